#include "frmSelektivitaet.h"

#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsLeistungsschalter.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsSchutzgeraet.h"
#include "clsSicherung.h"
#include "clsTabPrint.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "frmPrinter.h"
#include "modDruckenPDF.h"
#include "modFenster.h"
#include "modRQCalc_Pruefung.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"
#include "modZAK.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmSelektivitaet> registriert(
    [](QWidget *p) { return std::make_unique<frmSelektivitaet>(p); });

constexpr int kSpalten = 8;

// The device's data text (its designation), by class.
QString GetSicherungDaten(clsNetzElement &o)
{
    if (auto *s = dynamic_cast<clsSicherung *>(&o))
        return s->Bezeichnung();
    if (auto *l = dynamic_cast<clsLeistungsschalter *>(&o))
        return l->Bezeichnung();
    if (auto *m = dynamic_cast<clsMotorschutz *>(&o))
        return m->Bezeichnung();
    return QString();
}

qint32 SelStatus(clsNetzElement &o) { return clsZweig::Als<clsSchutzgeraet>(o).SelektivitaetStatus(); }

// Walks the branch's devices from position intIndex (-1: the last) towards its input. The first
// rated protective device ends the walk (intIndex then points in front of it); otherwise the
// protective device nearest the input is the result. False when the branch holds none.
bool SchutzorganSuchen(clsNetz &netz, clsZweig &zweig, clsNetzElement *&oSchutz, int &intIndex)
{
    std::vector<qint32> ids;
    if (zweig.Get_ZweigObjects(ids) <= 0 || ids.empty())
        return false;
    int i = intIndex == -1 ? static_cast<int>(ids.size()) - 1 : intIndex;
    bool gefunden = false;
    for (; i >= 0; --i) {
        const qint32 id = ids[static_cast<size_t>(i)];
        if (id <= 0)
            continue;
        clsNetzElement *o = netz.GetObjectByID(id, true);
        if (!o || !clsZweig::IstSchutzorgan(o->ClassID()))
            continue;
        oSchutz = o;
        gefunden = true;
        if (SelStatus(*o) != 0) {
            intIndex = i - 1;
            return true;
        }
    }
    return gefunden;
}

qint32 Eingang(const clsNetzElement &o)
{
    qint32 in = 0, klemme = 0;
    return o.Get_ConnectionIN(in, klemme) ? in : 0;
}

// Ikmax from the board feeding the branch and Ikmin from the board it feeds. With blnNurBerechnet
// a cell stays empty while its board holds no calculated current (no run yet, or a branch at the
// feed-in, which has no board above it).
void KurzschlussZellen(clsNetz &netz, clsZweig &zweig, clsNetzElement &oSchutz, QStringList &z,
                       bool blnNurBerechnet = false)
{
    if (!blnNurBerechnet) {
        z[6] = StromZelle(clsZweig::Fehlerstrom(netz, oSchutz));
    } else if (auto *oben = dynamic_cast<clsVerteilung *>(netz.GetObjectByID(Eingang(zweig), false))) {
        double i1 = 0, i2 = 0, i3 = 0;
        oben->Get_KurzschlussstromMax(i1, i2, i3);
        if (i1 > 0)
            z[6] = StromZelle(clsZweig::Fehlerstrom(netz, oSchutz));
    }
    std::vector<qint32> aus, klemmen;
    if (zweig.Get_ConnectionsOUT(aus, klemmen) && !aus.empty())
        if (auto *v = dynamic_cast<clsVerteilung *>(netz.GetObjectByID(aus.front(), true))) {
            double i1 = 0, i2 = 0, i3 = 0;
            v->Get_KurzschlussstromMin(i1, i2, i3);
            if (!blnNurBerechnet || i1 > 0)
                z[7] = StromZelle(i1);
        }
}

// The rows of one branch, most upstream device first.
void ZweigZeilen(clsNetz &netz, qint32 lngID, std::vector<QStringList> &zeilen)
{
    auto *zweig = dynamic_cast<clsZweig *>(netz.GetObjectByID(lngID, true));
    if (!zweig)
        return;
    clsNetzElement *oSchutz = nullptr;
    int index = -1;
    if (!SchutzorganSuchen(netz, *zweig, oSchutz, index))
        return;
    std::vector<QStringList> eigene;
    // A step limit guards the loop; every pass moves index towards the input.
    for (int schritt = 0; oSchutz && schritt <= zweig->AnzahlObjekte(); ++schritt) {
        QStringList z;
        for (int c = 0; c < kSpalten; ++c)
            z << QString();
        z[0] = zweig->Name();
        z[1] = oSchutz->BMK();
        const qint32 status = SelStatus(*oSchutz);
        clsNetzElement *oOben = nullptr;
        bool imZweig = false;
        if (status >= 1 && status <= 3) {
            KurzschlussZellen(netz, *zweig, *oSchutz, z);
            clsNetzElement *kandidat = nullptr;
            int weiter = index;
            if (index >= 0 && SchutzorganSuchen(netz, *zweig, kandidat, weiter)) {
                oOben = kandidat;
                imZweig = true;
            } else {
                std::vector<qint32> darueber;
                short anzahl = -1;
                if (modRQCalc::ZweigListe(Eingang(*zweig), -1, darueber, anzahl))
                    for (short k = 0; k < anzahl && !oOben; ++k) {
                        auto *z2 = dynamic_cast<clsZweig *>(netz.GetObjectByID(darueber[static_cast<size_t>(k)], true));
                        int i2 = -1;
                        clsNetzElement *gef = nullptr;
                        if (z2 && SchutzorganSuchen(netz, *z2, gef, i2))
                            oOben = gef;
                    }
            }
            if (oOben) {
                z[5] = oOben->BMK();
                z[4] = status == 3 ? QStringLiteral("nein") : QStringLiteral("ja");
            }
            if (imZweig)
                index = weiter;
        } else if (status == 0) {
            z[4] = QStringLiteral("-");
            z[5] = QStringLiteral("-");
            // A device with nothing upstream (the outgoings of the main board) is not rated, but
            // a planner still chooses its breaking capacity by the currents at its boards.
            KurzschlussZellen(netz, *zweig, *oSchutz, z, true);
        }
        z[2] = oSchutz->Name();
        z[3] = GetSicherungDaten(*oSchutz);
        eigene.push_back(z);
        oSchutz = imZweig ? oOben : nullptr;
    }
    zeilen.insert(zeilen.end(), eigene.rbegin(), eigene.rend());
}

} // namespace

QString StromZelle(double dblStrom)
{
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(dblStrom, praefix, faktor);
    return QLocale().toString(dblStrom / faktor, 'f', 1) + QStringLiteral(" ") + praefix + QStringLiteral("A");
}

std::vector<QStringList> SelektivitaetsZeilen(clsNetz &oNetz)
{
    std::vector<QStringList> zeilen;
    const int abo = oNetz.ListObjectFound.Verbinde([&](qint32 lngID, short intClassID, qint32) {
        if (intClassID == KlassenID::Zweig)
            ZweigZeilen(oNetz, lngID, zeilen);
    });
    try {
        oNetz.GetListen();
    } catch (...) {
        oNetz.ListObjectFound.Trenne(abo);
        throw;
    }
    oNetz.ListObjectFound.Trenne(abo);
    return zeilen;
}

QString SelektivitaetPdfPfad(const QString &strOrdner, const QString &strAnlage)
{
    return QDir(strOrdner).filePath(
        modDrucken::AusgabeDateiname(QString(), modDrucken::AusgabeBasisname(strAnlage), QStringLiteral("_Sel.pdf")));
}

const QStringList &frmSelektivitaet::Spaltentitel()
{
    static const QStringList t{QStringLiteral("Zweig/Abgang"), QStringLiteral("BMK"), QStringLiteral("Bezeichnung"),
                               QStringLiteral("Daten"),        QStringLiteral("Selektiv"), QStringLiteral("zu"),
                               QStringLiteral("Ikmax"),        QStringLiteral("Ikmin")};
    return t;
}

frmSelektivitaet::frmSelektivitaet(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    resize(900, 500);
    auto *menu = new QMenuBar(this);
    QMenu *extras = menu->addMenu(QStringLiteral("Extras"));
    m_print = extras->addAction(QStringLiteral("Drucken"));
    connect(m_print, &QAction::triggered, this, [this] { Drucken(); });
    m_grd = new QTableWidget(0, kSpalten, this);
    m_grd->setHorizontalHeaderLabels(Spaltentitel());
    m_grd->verticalHeader()->hide();
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setMenuBar(menu);
    v->addWidget(m_grd);
}

frmSelektivitaet::~frmSelektivitaet() = default;

bool frmSelektivitaet::Init(clsNetz *oNetzInit, const IHauptfenster *host)
{
    m_oNetz = oNetzInit;
    m_host = host;
    setWindowTitle(QStringLiteral("Selektivitätsformular"));
    TabelleAufbauen();
    kxp::FormZentrieren(this);
    return true;
}

void frmSelektivitaet::TabelleAufbauen()
{
    m_grd->setRowCount(0);
    if (m_oNetz) {
        const std::vector<QStringList> zeilen = SelektivitaetsZeilen(*m_oNetz);
        m_grd->setRowCount(static_cast<int>(zeilen.size()));
        for (int r = 0; r < static_cast<int>(zeilen.size()); ++r)
            for (int c = 0; c < kSpalten; ++c)
                m_grd->setItem(r, c, new QTableWidgetItem(zeilen[static_cast<size_t>(r)].value(c)));
    }
    m_grd->resizeColumnsToContents();
    m_print->setEnabled(m_grd->rowCount() > 0);
}

void frmSelektivitaet::Drucken()
{
    const std::optional<bool> wahl = PdfOderDrucker(this);
    if (!wahl)
        return;
    const bool pdf = *wahl;
    const QString anlage = m_host ? m_host->AnlagenBezeichnung() : QString();
    QString pfad;
    if (pdf) {
        modDrucken::PDFTabellenStarten(m_host ? m_host->PdfCtl() : nullptr, kxp::MsgSymbol::Keins, kxp::AppTitel());
        pfad = SelektivitaetPdfPfad(kxp::GlobalePfade().strDokumentePfad, anlage);
    }
    TabZeilen daten;
    for (int r = 0; r < m_grd->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < kSpalten; ++c)
            z << (m_grd->item(r, c) ? m_grd->item(r, c)->text() : QString());
        daten.push_back(z);
    }
    QStringList titel, ausr, codes;
    for (int c = 0; c < kSpalten; ++c) {
        titel << (m_grd->horizontalHeaderItem(c) ? m_grd->horizontalHeaderItem(c)->text() : QString());
        ausr << QStringLiteral("L");
    }
    for (size_t r = 0; r < daten.size(); ++r)
        codes << QString();
    clsTabPrint druck(anlage);
    bool geschrieben = false;
    if (druck.InitPrint(QStringLiteral("Q"), !pdf, pfad)) {
        druck.InitTable(kSpalten, {70, 25, 62, 40, 15, 25, 20, 20}, titel, ausr, true);
        druck.InitFusszeile(QStringLiteral("Selektivität"));
        geschrieben = druck.PrintTable(30, 185, 10, daten, ausr, codes, true);
    }
    if (pdf && !pfad.isEmpty()) {
        if (geschrieben)
            modDrucken::PDFDokumenteOeffnen({pfad});
        modDrucken::PDFBeenden();
    }
}

void frmSelektivitaet::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyReleaseEvent(e);
}

void frmSelektivitaet::closeEvent(QCloseEvent *e)
{
    m_oNetz = nullptr;
    QDialog::closeEvent(e);
}

} // namespace kxpgrid
