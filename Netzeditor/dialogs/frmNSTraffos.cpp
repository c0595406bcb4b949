#include "frmNSTraffos.h"
#include "fpNumFeld.h"

#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modFenster.h"
#include "modSchutzDB.h"
#include "modVTGlobal.h"
#include "modZahlText.h"

#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace kxpgrid {

namespace {
const QString kModul = QStringLiteral("frmNSTraffos");

// A stored truth value: a number (not 0 is true) or the words true/false; anything else,
// Null included, cannot be converted.
bool Wahrheitswert(const QVariant &wert)
{
    const QString t = kxp::FeldText(wert).trimmed();
    bool zahl = false;
    const double d = QLocale().toDouble(t, &zahl);
    if (zahl)
        return d != 0;
    const QString k = t.toLower();
    if (k == QLatin1String("true") || k == QLatin1String("wahr"))
        return true;
    if (k == QLatin1String("false") || k == QLatin1String("falsch"))
        return false;
    kxp::RaiseTypenUnvertraeglich(kModul);
}
} // namespace

frmNSTraffos::frmNSTraffos(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("Standardtransformatoren"));
    setFixedSize(680, 380);
    m_grdListe = new QTableWidget(this);
    m_grdListe->setGeometry(10, 10, 660, 310);
    m_grdListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdListe->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdListe->verticalHeader()->hide();
    m_grdListe->verticalHeader()->setDefaultSectionSize(24);
    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdOk->setGeometry(10, 335, 120, 28);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    m_cmdCancel->setGeometry(550, 335, 120, 28);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(m_grdListe, &QTableWidget::cellDoubleClicked, this, [this] { Uebernehmen(); });
    kxp::FormZentrieren(this);
    GridEinrichten();
    FillGrid();
}

QString frmNSTraffos::KatalogPfad()
{
    return QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(QStringLiteral("RQTrafo.sqlite"));
}

void frmNSTraffos::GridEinrichten()
{
    m_grdListe->setColumnCount(4);
    m_grdListe->setRowCount(0);
    m_grdListe->setHorizontalHeaderLabels({QStringLiteral("Nennspannung\n[V]"), QStringLiteral("Nennleistung\n[kVA]"),
                                           QStringLiteral("relative Kurzschlussspannung\n[%]"),
                                           QStringLiteral("Kurzschlussverluste\n[kW]")});
    m_grdListe->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grdListe->horizontalHeader()->setStretchLastSection(true);
    m_grdListe->resizeColumnsToContents();
    for (int s = 0; s < 3; ++s)
        m_grdListe->setColumnWidth(s, m_grdListe->columnWidth(s) + 12);
    m_cmdOk->setEnabled(false);
}

bool frmNSTraffos::OpenDB(kxp::DbVerbindung &cnn)
{
    return kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("OpenDB"), false, [&] {
        const QString pfad = KatalogPfad();
        // The access settings are handed to the opener as they are; SQLite needs none of them.
        const kxpguard::KatalogZugang zugang = kxpguard::LiesKatalogZugang();
        const QString workgroup = zugang.Arbeitsgruppendatei.isEmpty()
                                      ? QString()
                                      : QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(zugang.Arbeitsgruppendatei);
        if (kxp::OeffneJetDatenbank(pfad, cnn, workgroup, zugang.Benutzer, zugang.Kennwort, true))
            return true;
        kxp::MsgBox(QStringLiteral("Die Datenbank '") + QDir::toNativeSeparators(pfad) +
                        QStringLiteral("'\r\nkann nicht geöffnet werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return false;
    });
}

bool frmNSTraffos::FillGrid()
{
    const bool ok = kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("FillGrid"), false, [&] {
        m_grdListe->setRowCount(0);
        kxp::DbVerbindung cnn;
        if (!OpenDB(cnn))
            return false;
        QString fehler;
        const auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * From VIEW_NSTrafos"), {}, &fehler);
        if (!rs)
            kxp::Raise(3001, kModul, fehler);
        static const char *const spalten[] = {"Us_V", "Sr_kVA", "uk_proz", "PCu_kW"};
        int aktuell = -1;
        for (int i = 0; i < rs->RecordCount(); ++i) {
            const QSqlRecord &z = rs->Zeile(i);
            m_grdListe->setRowCount(i + 1);
            for (int s = 0; s < 4; ++s) {
                const double wert = kxp::FeldZahl(z.value(QString::fromLatin1(spalten[s])), 0);
                auto *zelle = new QTableWidgetItem(kxp::ZahlTextInvariant(wert, true).trimmed());
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grdListe->setItem(i, s, zelle);
            }
            // With several default rows the last one wins.
            if (Wahrheitswert(z.value(QStringLiteral("Default"))))
                aktuell = i;
        }
        if (aktuell >= 0)
            m_grdListe->setCurrentCell(aktuell, 0);
        for (int s = 0; s < 3; ++s) {
            m_grdListe->resizeColumnToContents(s);
            m_grdListe->setColumnWidth(s, m_grdListe->columnWidth(s) + 12);
        }
        return true;
    });
    m_cmdOk->setEnabled(ok && m_grdListe->rowCount() > 0);
    return ok;
}

void frmNSTraffos::Uebernehmen()
{
    const int zeile = m_grdListe->currentRow();
    if (zeile < 0 || zeile >= m_grdListe->rowCount())
        return;
    double w[4];
    for (int s = 0; s < 4; ++s) {
        bool ok = false;
        const QTableWidgetItem *zelle = m_grdListe->item(zeile, s);
        w[s] = zelle ? QLocale().toDouble(zelle->text(), &ok) : 0;
        if (!ok)
            return;
    }
    m_dblUs = w[0];
    m_dblSr = w[1];
    m_dblUk = w[2];
    m_dblPCu = w[3];
    m_blnOK = true;
    done(1);
}

void frmNSTraffos::Abbrechen()
{
    m_blnOK = false;
    Verbergen();
}

void frmNSTraffos::GetData(double &dblUs_V_Ref, double &dblSr_kVA_Ref, double &dblUgk_proz_Ref,
                           double &dblPCu_kW_Ref) const
{
    dblUs_V_Ref = m_dblUs;
    dblSr_kVA_Ref = m_dblSr;
    dblUgk_proz_Ref = m_dblUk;
    dblPCu_kW_Ref = m_dblPCu;
}

} // namespace kxpgrid
