#include "KabelListenFenster.h"
#include <QHeaderView>
#include <QSignalBlocker>

namespace KabelFensterHilfen {

void FuelleListe(QComboBox *cmb, const KabelListe &liste, bool alle)
{
    const QSignalBlocker sperre(cmb);
    cmb->clear();
    if (alle)
        cmb->addItem(QStringLiteral("[alle]"), 0);
    for (const KabelListenEintrag &e : liste.Eintraege)
        cmb->addItem(e.Text, e.ItemData ? QVariant(*e.ItemData) : QVariant());
    cmb->setCurrentIndex(-1);
    cmb->setEnabled(liste.Enabled);
}

void Waehle(QComboBox *cmb, int index)
{
    if (index >= -1 && index < cmb->count())
        cmb->setCurrentIndex(index);
}

int PositionMitDaten(const QComboBox *cmb, qint32 wert)
{
    for (int i = 0; i < cmb->count(); ++i) {
        const QVariant d = cmb->itemData(i);
        if (d.isValid() && d.toInt() == wert)
            return i;
    }
    return -1;
}

int PositionMitAnfang(const QComboBox *cmb, const QString &anfang)
{
    int gefunden = 0;
    if (anfang.isEmpty())
        return gefunden;
    for (int i = 1; i < cmb->count(); ++i)
        if (cmb->itemText(i).startsWith(anfang, Qt::CaseSensitive))
            gefunden = i;
    return gefunden;
}

qint32 GewaehlteDaten(const QComboBox *cmb)
{
    if (cmb->currentIndex() < 0)
        return -1;
    const QVariant d = cmb->currentData();
    return d.isValid() ? d.toInt() : -1;
}

void LeereGrid(QTableWidget *grd, const QStringList &kopf)
{
    const QSignalBlocker sperre(grd);
    grd->setRowCount(0);
    grd->setColumnCount(static_cast<int>(kopf.size()));
    grd->setHorizontalHeaderLabels(kopf);
    grd->setCurrentCell(-1, -1);
}

int NeueZeile(QTableWidget *grd, const QStringList &texte, const QVariant &zeilendaten)
{
    const QSignalBlocker sperre(grd);
    const int zeile = grd->rowCount();
    grd->insertRow(zeile);
    for (int s = 0; s < texte.size(); ++s) {
        auto *zelle = new QTableWidgetItem(texte.at(s));
        zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grd->setItem(zeile, s, zelle);
    }
    if (grd->item(zeile, 0))
        grd->item(zeile, 0)->setData(Qt::UserRole, zeilendaten);
    return zeile;
}

QVariant Zeilendaten(const QTableWidget *grd, int zeile)
{
    const QTableWidgetItem *z = zeile >= 0 ? grd->item(zeile, 0) : nullptr;
    return z ? z->data(Qt::UserRole) : QVariant();
}

} // namespace KabelFensterHilfen

#include "Fehler.h"
#include "KabelZustand.h"
#include "modDB.h"

namespace KabelFensterHilfen {

bool PasstFilter(const kxp::Recordset &rs, qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                 qint32 lngLeitermaterialID)
{
    const auto passt = [&rs](const char *feld, qint32 filter) {
        return filter <= 0 || kxp::FeldZahl(rs.Feld(QString::fromLatin1(feld)), -1) == filter;
    };
    return passt("IsoMaterialID", lngIsoMaterialID) && passt("LeitungsartID", lngLeitungsartID) &&
           passt("LeitermaterialID", lngLeitermaterialID);
}

IKabelmodul &Komponente()
{
    IKabelmodul *k = KabelZustand::Get().oKabelmodul;
    if (!k)
        kxp::Raise(91, QStringLiteral("KXPCable4"), QStringLiteral("Keine Kabelkomponente."));
    return *k;
}

} // namespace KabelFensterHilfen
