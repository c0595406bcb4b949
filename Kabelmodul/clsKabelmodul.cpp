#include "clsKabelmodul.h"
#include "Fehler.h"
#include "KXPCable4.h"
#include "KabelHilfen.h"
#include "KabelZustand.h"
#include "Meldung.h"
#include "KabelFenster.h"
#include "modKabelmodul.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <cmath>

using namespace KabelHilfen;
namespace mk = modKabelmodul;

namespace {

const QString kTitel = QStringLiteral("KXPCable4");
const QString kKatalogDatei = QStringLiteral("RAZevuv.sqlite");
const QString kKeinBild = QStringLiteral("keinBild.bmp");
// Error number shown when the catalogue file cannot be opened (as the shared open routine shows it).
constexpr qint32 kDateiFehlt = -2147467259;

KabelZustand &Z() { return KabelZustand::Get(); }
const kxp::DbVerbindung &Cnn() { return KabelZustand::Verbindung(); }
const QString &LandCode() { return KabelZustand::Get().strLand; }

// Starts a list fill: the list is cleared and nothing is selected.
void Leeren(KabelListe &cmb)
{
    cmb.Eintraege.clear();
    cmb.ListIndex = -1;
}

void Hinzu(KabelListe &cmb, QString text, std::optional<qint32> daten = std::nullopt)
{
    cmb.Eintraege.push_back({std::move(text), daten});
}

void Abschliessen(KabelListe &cmb)
{
    cmb.Enabled = cmb.ListCount() > 0;
}

// The factor of the first row, or `fehlt` when there is none; a negative factor is reported.
double ErsterFaktor(const kxp::Recordset &rs, const char *feld, double fehlt)
{
    if (rs.IsEOF())
        return fehlt;
    const QString name = QString::fromUtf8(feld);
    return Faktor(rs.Feld(name), name);
}

// Loads a sketch into a picture box. A missing sketch folder hides the box and the member goes on
// (true); any other failure, a missing file included, ends the member (false).
bool SkizzeZeigen(const QString &name, KabelBild &bild)
{
    switch (LadeSkizze(name, bild)) {
    case BildErgebnis::Geladen:
        return true;
    case BildErgebnis::OrdnerFehlt:
        bild.Visible = false;
        return true;
    case BildErgebnis::Fehler:
        break;
    }
    return false;
}

// Grouping and simultaneity factor of the grids; 1 where the catalogue holds none.
std::pair<double, double> GruppenFaktoren(const QString &strRefVAID, qint32 lngAnordungsID, qint32 lngAnzStromkreise)
{
    const double fH = ErsterFaktor(Pflicht(mk::rsHaeufungsfaktor(Cnn(), LandCode(), strRefVAID,
                                                                 QString::number(lngAnordungsID), lngAnzStromkreise)),
                                   "Faktor", 1);
    const double fG =
        ErsterFaktor(Pflicht(mk::rsGleichzeitigkeitsfaktor(Cnn(), LandCode(), lngAnzStromkreise)), "Faktor", 1);
    return {fH, fG};
}

QString F2(double x)
{
    return kxp::FormatZahl(x, 2);
}

} // namespace

std::unique_ptr<IKabelmodul> ErzeugeKabelmodul()
{
    return std::make_unique<clsKabelmodul>();
}

clsKabelmodul::clsKabelmodul()
{
    // The record sets the country code to "DE" when it is created; the component's code is "D".
    Z().strLand = QStringLiteral("D");
    Z().oKabelmodul = this;
}

clsKabelmodul::~clsKabelmodul()
{
    CloseDatabase();
    if (Z().oKabelmodul == this)
        Z().oKabelmodul = nullptr; // no dangling interface once the object is gone
}

bool clsKabelmodul::Init(const QString &strAppPath, IclsInfo *oInfoInit)
{
    kxp::InitPfade(strAppPath);
    Z().strAppPfad = kxp::GlobalePfade().strProgrammPfad;
    if (oInfoInit) {
        Z().oInfo = oInfoInit;
        Z().oKabelmodul = this;
    } else {
        kxp::MsgBox(QStringLiteral("Falscher Objekttyp 'KXPNotice4'!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler,
                    kTitel);
    }
    return false;
}

const kxp::DbVerbindung *clsKabelmodul::KabelConn() const
{
    return Z().cnnKabel.IstOffen() ? &Z().cnnKabel : nullptr;
}

bool clsKabelmodul::OpenDatabase(const QString &strDBPfad)
{
    CloseDatabase();
    QString pfad = strDBPfad;
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    const QString datei = pfad + kKatalogDatei;
    QString fehler;
    for (int versuch = 0; versuch < 2; ++versuch)
        if (kxp::OeffneDatei(datei, Z().cnnKabel, true, &fehler))
            return true;
    Z().cnnKabel.Schliessen();
    kxp::MsgBox(QString::number(kDateiFehlt) + QStringLiteral("\r\n") + fehler, kxp::MsgKnoepfe::OK,
                kxp::MsgSymbol::Keins, kTitel);
    return false;
}

void clsKabelmodul::CloseDatabase()
{
    Z().cnnKabel.Schliessen();
}

void clsKabelmodul::Land(const QString &value)
{
    Z().strLand = value;
}

qint16 clsKabelmodul::Bezugstemperatur(const QString &strRefVAID)
{
    kxp::Recordset rs = Pflicht(mk::rsRefVAListe(Cnn(), LandCode()));
    for (; !rs.IsEOF(); rs.MoveNext())
        if (Text(rs.Feld(QStringLiteral("RefVAID"))) == strRefVAID)
            return kxp::CInt(Zahl(rs.Feld(QStringLiteral("Bezugstemperatur"))));
    return -1;
}

bool clsKabelmodul::Rueckleiter(const QString &strBauartID, double dblQuerschnitt, double &dblQuerschnittRueck,
                                double &dblRStrichRueck)
{
    try {
        if (!KabelConn())
            return false;
        auto rs = mk::rsRueckleiter(Cnn(), strBauartID, dblQuerschnitt);
        if (!rs || rs->IsEOF())
            return false;
        const QVariant q = rs->Feld(QStringLiteral("QuerschnittRueck"));
        const QVariant r = rs->Feld(QStringLiteral("RStrichRueck"));
        if (q.isNull() || r.isNull())
            return false;
        const double qr = kxp::FeldZahl(q, 0), rr = kxp::FeldZahl(r, 0);
        // Only a smaller conductor is one of its own; an equal one is a core like the others.
        if (!(qr > 0) || !(qr < dblQuerschnitt - 0.001) || !(rr > 0) || !std::isfinite(rr))
            return false;
        dblQuerschnittRueck = qr;
        dblRStrichRueck = rr;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool clsKabelmodul::HELIOXGetKabelBauart(const QString &strTyp, qint16 intAdern, double dblQ, QString &strBauart)
{
    strBauart.clear();
    try {
        auto rs = mk::rsHELIOXBauart(Cnn(), strTyp, intAdern, dblQ);
        if (!rs)
            return false; // the mapping could not be read: not a success
        if (!rs->IsEOF())
            strBauart = TextPflicht(rs->Feld(QStringLiteral("BauartID")));
        return true;
    } catch (const std::exception &) {
        strBauart.clear();
        return false;
    }
}

// ---- lists ----

bool clsKabelmodul::ComboBauarten(KabelListe &cbo, QStringList &astrBauartIDs)
{
    astrBauartIDs = QStringList{QString()};
    Leeren(cbo);
    kxp::Recordset rs = Pflicht(mk::rsBauarten(Cnn(), LandCode()));
    for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i) {
        Hinzu(cbo, Text(rs.Feld(QStringLiteral("BauartBez"))));
        if (i > 0)
            astrBauartIDs.push_back(QString());
        astrBauartIDs[i] = Text(rs.Feld(QStringLiteral("BauartID")));
    }
    if (cbo.ListCount() > 0)
        cbo.ListIndex = 0;
    Abschliessen(cbo);
    return false;
}

bool clsKabelmodul::ComboAnordnung(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsAnordnungen(Cnn(), LandCode()));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, Text(rs.Feld(QStringLiteral("Erlaeuterung"))), Ganzzahl(rs.Feld(QStringLiteral("AnordnungId"))));
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboRefVA(KabelListe &cmb, const QString &strRefVAID)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(strRefVAID.isEmpty() ? mk::rsRefVAListe(Cnn(), LandCode())
                                                     : mk::rsRefVA(Cnn(), LandCode(), strRefVAID));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, Text(rs.Feld(QStringLiteral("RefVAID"))));
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboStromkreise(KabelListe &cmb, const QString &strAnordnungID)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsStromkreise(Cnn(), LandCode(), strAnordnungID));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QVariant wert = rs.Feld(QStringLiteral("Stromkreise"));
        qint32 daten = -1;
        try {
            daten = Ganzzahl(wert);
        } catch (const std::exception &) {
            daten = -1; // an entry whose count is no number carries -1
        }
        Hinzu(cmb, Text(wert), daten);
    }
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboVAEinzel(KabelListe &cmb, const QString &strRefVAID)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsVerlegeartenZuRefVA(Cnn(), LandCode(), strRefVAID));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, TextPflicht(rs.Feld(QStringLiteral("VerlegeartID"))) + QStringLiteral(": ") +
                       TextPflicht(rs.Feld(QStringLiteral("VerlegeartErl"))));
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboIsoMaterial(KabelListe &cmb, bool blnOhne)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsIsoMaterial(Cnn(), LandCode()));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString text = Text(rs.Feld(QStringLiteral("Bezeichnung")));
        const QString erl = Text(rs.Feld(QStringLiteral("Erlaeuterung")));
        if (!blnOhne && !erl.isEmpty())
            text += QStringLiteral(": ") + erl;
        // The id column of the material table comes first in the joined row.
        Hinzu(cmb, text, Ganzzahl(rs.Feld(0)));
    }
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboLeitungsarten(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsLeitungsarten(Cnn(), LandCode()));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, Text(rs.Feld(QStringLiteral("Bezeichnung"))), Ganzzahl(rs.Feld(0)));
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboLeitermaterial(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsLeitermaterial(Cnn()));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, TextPflicht(rs.Feld(QStringLiteral("Bezeichnung"))),
              Ganzzahl(rs.Feld(QStringLiteral("LeitermaterialID"))));
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboVerlegearten(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsVerlegearten(Cnn(), LandCode(), QString()));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QVariant id = rs.Feld(QStringLiteral("VerlegeartID"));
        Hinzu(cmb, TextPflicht(id) + QStringLiteral(": ") + TextPflicht(rs.Feld(QStringLiteral("VerlegeartErl"))),
              Ganzzahl(id));
    }
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboQuerschnitte(KabelListe &cmb, const QString &strBauartID)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsQuerschnitte(Cnn(), strBauartID));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const double q = Querschnitt(rs.Feld(0));
        Hinzu(cmb, ZahlAllgemein(q) + QStringLiteral(" mm²"), kxp::CLng(q));
    }
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboTempUmg(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsTempUmg(Cnn()));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const double t = Zahl(rs.Feld(QStringLiteral("TempUmgID")));
        Hinzu(cmb, QStringLiteral(" ") + ZahlAllgemein(t) + QStringLiteral(" °C"), kxp::CLng(t));
    }
    Abschliessen(cmb);
    return false;
}

bool clsKabelmodul::ComboBetriebsarten(KabelListe &cmb)
{
    Leeren(cmb);
    kxp::Recordset rs = Pflicht(mk::rsBetriebsarten(Cnn(), LandCode()));
    for (; !rs.IsEOF(); rs.MoveNext())
        Hinzu(cmb, TextPflicht(rs.Feld(QStringLiteral("BetriebsartBez"))),
              Ganzzahl(rs.Feld(QStringLiteral("BetriebsartID"))));
    Abschliessen(cmb);
    return false;
}

// ---- texts and pictures ----

bool clsKabelmodul::InfoAnordnung(const QString &strAnordnungID, QString &txtErl, KabelBild &PicBild)
{
    kxp::Recordset rs = Pflicht(mk::rsAnordnung(Cnn(), LandCode(), strAnordnungID));
    if (rs.IsEOF()) {
        txtErl.clear();
        PicBild.Visible = false;
        return false;
    }
    txtErl = Text(rs.Feld(QStringLiteral("Erlaeuterung"))) + QStringLiteral("\r\n") +
             Text(rs.Feld(QStringLiteral("Erlaeuterung2")));
    const QString bild = Text(rs.Feld(QStringLiteral("Bild")));
    if (bild.isEmpty()) {
        PicBild.Visible = false;
    } else {
        if (!SkizzeZeigen(bild, PicBild))
            return false;
    }
    return false;
}

bool clsKabelmodul::LabelRefVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2,
                                         KabelBild &objPicBild1, KabelBild &objPicBild2)
{
    kxp::Recordset rs = Pflicht(mk::rsRefVA(Cnn(), LandCode(), strVAID));
    if (rs.IsEOF()) {
        lblErl1.clear();
        lblErl2.clear();
        objPicBild1.Visible = false;
        objPicBild2.Visible = false;
        return false;
    }
    lblErl1 = Text(rs.Feld(QStringLiteral("RefVAErl")));
    lblErl2 = Text(rs.Feld(QStringLiteral("RefVAErl2")));

    objPicBild1.Visible = true;
    QString bild1 = Text(rs.Feld(QStringLiteral("RefVABild")));
    if (bild1.isEmpty())
        bild1 = QStringLiteral("keinbild.bmp");
    if (!SkizzeZeigen(bild1, objPicBild1))
        return false;

    const QString bild2 = Text(rs.Feld(QStringLiteral("RefVABild2")));
    if (bild2.isEmpty()) {
        objPicBild2.Visible = false;
    } else {
        objPicBild2.Visible = true;
        if (!SkizzeZeigen(bild2, objPicBild2))
            return false;
    }
    return false;
}

bool clsKabelmodul::LabelVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2, QString &strRefVAID)
{
    kxp::Recordset rs = Pflicht(mk::rsVerlegeart(Cnn(), LandCode(), strVAID));
    if (rs.IsEOF()) {
        lblErl1.clear();
        lblErl2.clear();
        return false;
    }
    strRefVAID = Text(rs.Feld(QStringLiteral("RefVAID")));
    lblErl1 = Text(rs.Feld(QStringLiteral("VerlegeartErl"))) + QStringLiteral("\r\n") +
              Text(rs.Feld(QStringLiteral("VerlegeartErl2")));
    lblErl2 = QStringLiteral("Referenzverlegeart: ") + strRefVAID + QStringLiteral("\r\n") +
              Text(rs.Feld(QStringLiteral("RefVAErl"))) + QStringLiteral("\r\n") +
              Text(rs.Feld(QStringLiteral("RefVAErl2")));
    return false;
}

QString clsKabelmodul::BildRefVA(const QString &strRefVAID)
{
    kxp::Recordset rs = Pflicht(mk::rsRefVABild(Cnn(), LandCode(), strRefVAID));
    const QString bild = rs.IsEOF() ? QString() : Text(rs.Feld(QStringLiteral("RefVABild")));
    return SkizzenPfad(bild.isEmpty() ? kKeinBild : bild);
}

QString clsKabelmodul::BildpfadAnordnung(const QString &strAnordnungsID)
{
    kxp::Recordset rs = Pflicht(mk::rsAnordnungBild(Cnn(), LandCode(), strAnordnungsID));
    const QString bild = rs.IsEOF() ? QString() : Text(rs.Feld(QStringLiteral("Bild")));
    return QLatin1Char('/') + (bild.isEmpty() ? kKeinBild : bild);
}

// ---- factors, capacities, grids ----

double clsKabelmodul::FaktorGleichzeitigkeit(qint32 lngAnzStromkreise)
{
    const kxp::Recordset rs = Pflicht(mk::rsGleichzeitigkeitsfaktor(Cnn(), LandCode(), lngAnzStromkreise));
    return ErsterFaktor(rs, "Faktor", -1);
}

double clsKabelmodul::FaktorHaeufigkeit(const QString &strRefVAID, qint32 lngAnordnungsID, qint32 lngAnzStromkreise)
{
    const kxp::Recordset rs = Pflicht(
        mk::rsHaeufungsfaktor(Cnn(), LandCode(), strRefVAID, QString::number(lngAnordnungsID), lngAnzStromkreise));
    return ErsterFaktor(rs, "Faktor", -1);
}

double clsKabelmodul::FaktorUmgebungsTemp(qint16 intUmgebTemp, qint32 lngIsoMatID, qint16 intBezugsTemp)
{
    const kxp::Recordset rs =
        Pflicht(mk::rsTempFaktor(Cnn(), LandCode(), intUmgebTemp, lngIsoMatID, intBezugsTemp));
    return ErsterFaktor(rs, "TempFaktor", -1);
}

bool clsKabelmodul::LinkRefID(const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID,
                              qint32 lngLeitungsMatID, qint32 lngLeiterMatID, double &dblImax, double &dblQuer)
{
    const kxp::Recordset rs = Pflicht(mk::rsStrombelastbarkeitFilter(
        Cnn(), LandCode(), strRefVAID, lngBetrID, lngIsoMatID, lngLeitungsMatID, lngLeiterMatID, dblImax, dblQuer));
    if (!rs.IsEOF()) {
        const double imax = Faktor(rs.Feld(QStringLiteral("Imax30")), QStringLiteral("Imax30"));
        const double quer = Querschnitt(rs.Feld(QStringLiteral("Querschnitt")));
        dblImax = imax;
        dblQuer = quer;
    }
    return false;
}

std::optional<kxp::Recordset> clsKabelmodul::dyBauartParameter(const QString &strBauartID)
{
    return mk::rsBauartParameter(Z().cnnKabel, LandCode(), strBauartID);
}

std::optional<kxp::Recordset> clsKabelmodul::dyStrombelastbarkeit(const QString &strRefVAID, qint32 lngBetriebsartID,
                                                                  qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                                                                  qint32 lngLeitermaterialID)
{
    return mk::rsStrombelastbarkeit(Z().cnnKabel, LandCode(), strRefVAID, lngBetriebsartID, lngIsoMaterialID,
                                    lngLeitungsartID, lngLeitermaterialID);
}

bool clsKabelmodul::GridVariationQuer(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID,
                                      qint32 lngIsoMatID, qint32 lngLeitungsMatID, qint32 lngLeiterMatID,
                                      qint32 lngUmgTemp, qint32 lngAnzStromkreise, qint32 lngAnordungsID)
{
    const qint16 bezug = Bezugstemperatur(strRefVAID);
    const double fT = ErsterFaktor(
        Pflicht(mk::rsTempFaktor(Cnn(), LandCode(), static_cast<qint16>(lngUmgTemp), lngIsoMatID, bezug)),
        "TempFaktor", 1);
    const auto [fH, fG] = GruppenFaktoren(strRefVAID, lngAnordungsID, lngAnzStromkreise);
    kxp::Recordset rs = Pflicht(mk::rsStrombelastbarkeitFilter(Cnn(), LandCode(), strRefVAID, lngBetrID, lngIsoMatID,
                                                               lngLeitungsMatID, lngLeiterMatID, 0, -2));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const double imax = Faktor(rs.Feld(QStringLiteral("Imax30")), QStringLiteral("Imax30"));
        if (fG == 0)
            kxp::RaiseDivisionDurchNull(kTitel);
        grd << ZahlAllgemein(Querschnitt(rs.Feld(QStringLiteral("Querschnitt")))) + QLatin1Char('\t') + F2(imax * fT) +
                   QLatin1Char('\t') + F2(imax * fT * fH) + QLatin1Char('\t') + F2(imax * fT * fH / fG);
    }
    return false;
}

bool clsKabelmodul::GridVariationTemp(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID,
                                      qint32 lngIsoMatID, qint32 lngLeitungsMatID, qint32 lngLeiterMatID,
                                      double dblQuerschnitt, qint32 lngAnzStromkreise, qint32 lngAnordungsID)
{
    const double imax = ErsterFaktor(Pflicht(mk::rsStrombelastbarkeitFilter(Cnn(), LandCode(), strRefVAID, lngBetrID,
                                                                            lngIsoMatID, lngLeitungsMatID,
                                                                            lngLeiterMatID, -1, dblQuerschnitt)),
                                     "Imax30", 0);
    const auto [fH, fG] = GruppenFaktoren(strRefVAID, lngAnordungsID, lngAnzStromkreise);
    const qint16 bezug = Bezugstemperatur(strRefVAID);
    kxp::Recordset rs = Pflicht(mk::rsTempFaktoren(Cnn(), LandCode(), lngIsoMatID, bezug));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const double f = Faktor(rs.Feld(QStringLiteral("TempFaktor")), QStringLiteral("TempFaktor"));
        if (fG == 0)
            kxp::RaiseDivisionDurchNull(kTitel);
        grd << QString::number(Ganzzahl(rs.Feld(QStringLiteral("TempUmg")))) + QLatin1Char('\t') + F2(f) +
                   QLatin1Char('\t') + F2(f * imax) + QLatin1Char('\t') + F2(f * imax * fH) + QLatin1Char('\t') +
                   F2(f * imax * fH / fG);
    }
    return false;
}

// ---- dialogs ----

namespace {
IKabelFenster *&FensterZeiger()
{
    static IKabelFenster *fenster = nullptr;
    return fenster;
}
} // namespace

void SetzeKabelFenster(IKabelFenster *fenster) { FensterZeiger() = fenster; }
IKabelFenster *KabelFenster() { return FensterZeiger(); }

bool clsKabelmodul::FormularHaeufung()
{
    if (IKabelFenster *f = KabelFenster())
        f->Haeufung();
    return false;
}

double clsKabelmodul::FormularQuerschnitte()
{
    IKabelFenster *f = KabelFenster();
    return f ? f->Querschnitte(m_kabelparam.strBauartID) : -1;
}

bool clsKabelmodul::FormularKabelVorausWahl(QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                                            const QString &strLeitungsArt, const QString &strLeitermat)
{
    IKabelFenster *f = KabelFenster();
    strBauartID = f ? f->Bauartwahl(strBauartID, strRefVA, strIsoMat, strLeitungsArt, strLeitermat) : QString();
    return !strBauartID.isEmpty();
}

bool clsKabelmodul::FormularKabelwahl(QString &strBauartID, const QString &strRefVA)
{
    return FormularKabelVorausWahl(strBauartID, strRefVA, QString(), QString(), QString());
}

bool clsKabelmodul::FormularKabelparamauswahl(QString &strBauartID, double &dblQuerschnitt, double &dblL,
                                              double &dblRStrich, double &dblXStrich, double &dblR0Strich,
                                              double &dblX0Strich, QString &strVerlegeArtID, qint32 &lngTempUmgID,
                                              qint32 &lngAnzahlStromkreise, qint32 &lngAnordnungId,
                                              double &dblStrom_zul, qint32 &lngAnzahl, qint16 intBetriebsart,
                                              qint16 intAdernBelastet, bool blnCalcOnly)
{
    IKabelFenster *f = KabelFenster();
    if (!f)
        return false;
    KabelparamWerte w{strBauartID,  dblQuerschnitt,  dblL,           dblRStrich,
                      dblXStrich,   dblR0Strich,     dblX0Strich,    strVerlegeArtID,
                      lngTempUmgID, lngAnzahlStromkreise, lngAnordnungId, dblStrom_zul, lngAnzahl};
    try {
        if (!f->Kabelparamauswahl(w, intBetriebsart, intAdernBelastet, blnCalcOnly))
            return false;
    } catch (const kxp::KxpFehler &e) {
        kxp::MsgBox(QString::number(e.number()) + QLatin1Char('\n') + e.info().Description, kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Keins, kTitel);
        return false;
    } catch (const std::exception &e) {
        kxp::MsgBox(QString::number(kxp::errUngueltigerAufruf) + QLatin1Char('\n') + QString::fromUtf8(e.what()),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kTitel);
        return false;
    }
    strBauartID = w.strBauartID;
    dblQuerschnitt = w.dblQuerschnitt;
    dblL = w.dblL;
    dblRStrich = w.dblR;
    dblXStrich = w.dblX;
    dblR0Strich = w.dblR0;
    dblX0Strich = w.dblX0;
    strVerlegeArtID = w.strVerlegeArtID;
    lngTempUmgID = w.lngTempUmgID;
    lngAnzahlStromkreise = w.lngAnzahlStromkreise;
    lngAnordnungId = w.lngAnordnungId;
    dblStrom_zul = w.dblStrom_zul;
    lngAnzahl = w.lngAnzahl;
    return true;
}
