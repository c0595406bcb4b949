// The plant check as the network runs it: the checks in their order, the check list, the redraw
// and the results dialog, on sample plans that pass and that fail.
#include "KXPCable4.h"
#include "PruefFixture.h"
#include "modSchutzGlobal.h"

#include <QFile>
#include <limits>

using namespace prueftest;
using namespace modRQCalc;

namespace {

class AblaufTest : public PruefTest {
protected:
    std::unique_ptr<IKabelmodul> kabel;
    // House: main board -> house connection box NH00 gL 63 A (PEN) -> board H -> supply meter and
    // NH00 gL 35 A (N+PE) -> board M -> B16 to board E1 with a socket outlet (single-phase) and
    // RCD 30 mA + B16 to board E2 with a three-phase fixed load.
    qint32 zH = -1, zZ = -1, zE1 = -1, zE2 = -1, H = -1, M = -1, E1 = -1, E2 = -1, dose = -1, motor = -1;

    void SetUp() override
    {
        PruefTest::SetUp();
        kabel = ErzeugeKabelmodul();
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
        kxpgrid::SetzeKabelmodul(kabel.get());
        for (short k = 0; k <= Zustand().intPruefungMax; ++k)
            Waehlen(k, true);
    }
    void TearDown() override
    {
        kxpgrid::SetzeKabelmodul(nullptr);
        kabel.reset();
        PruefTest::TearDown();
    }
    void Pole(qint32 id, short pole, short geraete)
    {
        el<clsSicherung>(id).AnzahlPole(pole);
        el<clsSicherung>(id).AnzahlGeraete(geraete);
    }
    void Wohnhaus(const QString &system = QStringLiteral("TN"))
    {
        NeuesNetz(system);
        zH = Strang(haupt, Dreiphasig(2), {KlassenID::Hausanschlusskasten}, 0.005, &H, 100, QStringLiteral("NYY-J 4x"));
        const qint32 hak = Geraet(zH, KlassenID::Hausanschlusskasten);
        Katalogeintrag(hak, kat::NH00_gL_63, 63, QStringLiteral("gL"));
        Pole(hak, 1, 3);
        zZ = Strang(H, Dreiphasig(0), {KlassenID::Zaehler, KlassenID::Sicherung}, 0.05, &M, 50,
                    QStringLiteral("NYM-J 5x"));
        const qint32 f = Geraet(zZ, KlassenID::Sicherung);
        Katalogeintrag(f, kat::NH00_gL_35, 35, QStringLiteral("gL"));
        Pole(f, 1, 3);
        zE1 = Strang(M, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0.1, &E1, 20, QStringLiteral("NYM-J 3x"));
        const qint32 ls1 = Geraet(zE1, KlassenID::Leitungsschutzschalter);
        Katalogeintrag(ls1, kat::LS_B_16, 16, QStringLiteral("B"));
        Pole(ls1, 1, 1);
        zE2 = Strang(M, Dreiphasig(0), {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter}, 0.1,
                     &E2, 20, QStringLiteral("NYM-J 5x"));
        const qint32 fi = Geraet(zE2, KlassenID::Fehlerstromschutzschalter);
        Katalogeintrag(fi, kat::FI_30mA, 0.03, QStringLiteral("FI"));
        Pole(fi, 4, 1);
        const qint32 ls2 = Geraet(zE2, KlassenID::Leitungsschutzschalter);
        Katalogeintrag(ls2, kat::LS_B_16, 16, QStringLiteral("B"));
        Pole(ls2, 3, 1);
        dose = b().Last(E1, Einphasig(1), 2000, 1, true);
        el<clsVerbraucher>(dose).Set_Steckdose(true);
        motor = b().Last(E2, Dreiphasig(0), 6000, 0.9, true);
    }
    void AllesOK(const char *fall)
    {
        for (short k = 0; k <= Zustand().intPruefungMax; ++k) {
            const bool gewaehlt = Zustand().udtPruefung[static_cast<size_t>(k)].blnPruefen;
            EXPECT_EQ(Geprueft(k), gewaehlt) << fall << " Prüfung " << k;
            EXPECT_TRUE(OK(k)) << fall << " Prüfung " << k;
        }
    }
};

TEST_F(AblaufTest, MusterplanBestehtWohnhausUndGewerbeBeideAusgaben)
{
    for (bool gewerbe : {false, true})
        for (bool vdeNeu : {false, true}) {
            const std::string fall = std::string(gewerbe ? "Gewerbe" : "Wohnhaus") + (vdeNeu ? " 2007" : " 1997");
            kxpgrid::SetzeGewerbebau(gewerbe);
            kxpgrid::SetzeVDE_neu(vdeNeu);
            Wohnhaus();
            // Selectivity is shown by its own plans below.
            Waehlen(PruefSelektivitaet, false);
            angezeigt = neuGezeichnet = 0;
            EXPECT_TRUE(n().Pruefung()) << fall;
            AllesOK(fall.c_str());
            EXPECT_TRUE(meldungen.Texte().isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(neuGezeichnet, 1);
            EXPECT_EQ(angezeigt, 1);
            for (qint32 v : {H, M, E1, E2})
                EXPECT_EQ(St(v), St::Geprueft) << fall << " board " << v;
            EXPECT_EQ(St(dose), St::Geprueft);
            EXPECT_EQ(St(motor), St::Geprueft);
            // The boards hold their results.
            double lim = 0;
            V(E1).Get_Strombegrenzung(lim);
            EXPECT_DOUBLE_EQ(lim, 16);
            EXPECT_GT(V(E1).Kurzschlussstrom_min(), 80);
            double t = 0;
            V(E1).Get_Abschaltzeit(t);
            EXPECT_GT(t, 0);
            EXPECT_LE(t, 0.4);
            EXPECT_TRUE(V(E1).Steckdose());
            EXPECT_TRUE(V(E2).Endstromkreis());
            Waehlen(PruefSelektivitaet, true);
        }
}

// Each check fails on its own fault in the house; the overall result stays True (every check was
// carried out) and the check list shows the failure.
TEST_F(AblaufTest, JedePruefungFaelltAufIhremFehler)
{
    struct Fall {
        const char *name;
        short pruefung;
        std::function<void()> fehler;
        std::function<qint32()> element;
        short status;
    };
    const Fall faelle[] = {
        {"Spannungsfall", PruefSpannungsfall,
         [this] { el<clsLeitung>(Geraet(zE1, KlassenID::Leitung)).Set_Parameter(0.25, 0.025, 0, 0); },
         [this] { return E1; }, St::Spannungsfall},
        {"Staffelung", PruefStaffelung,
         [this] { el<clsSicherung>(Geraet(zZ, KlassenID::Sicherung)).Nennstrom(10); },
         [this] { return Geraet(zE1, KlassenID::Leitungsschutzschalter); }, St::Staffelung},
        {"Ueberstromschutz", PruefUeberstromschutz,
         [this] {
             el<clsLeitung>(Geraet(zE1, KlassenID::Leitung)).Set_Parameter2(QStringLiteral("C"), 0, 1, 0, 13);
         },
         [this] { return Geraet(zE1, KlassenID::Leitung); }, St::Ueberstromschutz},
        {"Versorgung", PruefVersorgungVerbraucher,
         [this] { el<clsVerbraucher>(dose).Set_Anzahl(2); el<clsVerbraucher>(dose).Set_PNenn(3000); },
         [this] { return dose; }, St::Verbraucherstromversorgung},
        {"Abschaltung", PruefAbschaltbedingung,
         [this] { el<clsLeitung>(Geraet(zE1, KlassenID::Leitung)).Set_Parameter(1.5, 0.15, 0, 0); },
         [this] { return E1; }, St::SpannungsfallKurzschlussschutz},
        {"Pole", PruefSchutzorganePole,
         [this] { Pole(Geraet(zE2, KlassenID::Fehlerstromschutzschalter), 2, 1); },
         [this] { return Geraet(zE2, KlassenID::Fehlerstromschutzschalter); }, St::SchutzorganPole},
        {"Lasten", PruefVersorgungLasten,
         [this] { el<clsVerbraucher>(motor).Set_PNenn(12000); },
         [this] { return Geraet(zE2, KlassenID::Leitungsschutzschalter); }, St::Laststrom},
        {"Adern", PruefAdernanzahl,
         [this] { el<clsLeitung>(Geraet(zE2, KlassenID::Leitung)).Set_Leitungtyp(QStringLiteral("NYM-J 3x"), 2.5, 20, 1); },
         [this] { return Geraet(zE2, KlassenID::Leitung); }, St::AderanzahlNichtAusreichend},
    };
    for (const Fall &f : faelle) {
        Wohnhaus();
        Waehlen(PruefSelektivitaet, false);
        f.fehler();
        EXPECT_TRUE(n().Pruefung()) << f.name;
        EXPECT_TRUE(Geprueft(f.pruefung)) << f.name;
        EXPECT_FALSE(OK(f.pruefung)) << f.name;
        EXPECT_EQ(St(f.element()), f.status) << f.name;
        meldungen.Anfragen.clear();
    }
}

TEST_F(AblaufTest, NichtsGewaehltGradingUndKurzschlussLaufenTrotzdem)
{
    Wohnhaus();
    NurWaehlen({});
    EXPECT_TRUE(n().Pruefung());
    for (short k = 0; k <= Zustand().intPruefungMax; ++k)
        EXPECT_EQ(Geprueft(k), k == PruefLeiterzuordnung || k == PruefStaffelung) << k;
    double lim = 0;
    V(E1).Get_Strombegrenzung(lim);
    EXPECT_DOUBLE_EQ(lim, 16);
    EXPECT_GT(V(E1).Kurzschlussstrom_min(), 0);
    EXPECT_EQ(St(E1), 0);
    EXPECT_EQ(angezeigt, 1);
}

TEST_F(AblaufTest, FehlgeschlageneStaffelungBlendetSpannungsfallAus)
{
    Wohnhaus();
    el<clsSicherung>(Geraet(zZ, KlassenID::Sicherung)).Nennstrom(10);
    bool gewaehltImDialog = false;
    SetzePruefungAnzeigen([&] { gewaehltImDialog = Zustand().udtPruefung[PruefSpannungsfall].blnPruefen; });
    EXPECT_TRUE(n().Pruefung());
    EXPECT_FALSE(OK(PruefStaffelung));
    EXPECT_FALSE(Geprueft(PruefSpannungsfall));
    // The dialog shows the voltage drop as selected but not carried out, and says why.
    EXPECT_TRUE(gewaehltImDialog);
    EXPECT_EQ(Grund(PruefSpannungsfall), QStringLiteral("nicht durchgeführt: Staffelung der Schutzorgane fehlerhaft"));
    EXPECT_TRUE(Grund(PruefStaffelung).isEmpty());
    // The network restores the selection after the dialog.
    EXPECT_TRUE(Zustand().udtPruefung[PruefSpannungsfall].blnPruefen);
    EXPECT_TRUE(Geprueft(PruefUeberstromschutz));
}

TEST_F(AblaufTest, LeiterfehlerLaesstNur6Und9Laufen)
{
    Wohnhaus();
    // The socket outlet uses L2, which its single-phase board (L1 only) does not have.
    el<clsVerbraucher>(dose).Set_Verschaltung(0, {false, false, true, false}, 1);
    EXPECT_TRUE(n().Pruefung());
    EXPECT_TRUE(Geprueft(PruefLeiterzuordnung));
    EXPECT_FALSE(OK(PruefLeiterzuordnung));
    // Selectivity needs the short-circuit currents of this run, which were not computed.
    for (short k : {PruefSpannungsfall, PruefStaffelung, PruefUeberstromschutz, PruefVersorgungVerbraucher,
                    PruefAbschaltbedingung, PruefVersorgungLasten, PruefSelektivitaet})
        EXPECT_FALSE(Geprueft(k)) << k;
    for (short k : {PruefSchutzorganePole, PruefAdernanzahl})
        EXPECT_TRUE(Geprueft(k)) << k;
    for (short k : {PruefSpannungsfall, PruefStaffelung, PruefUeberstromschutz, PruefVersorgungVerbraucher,
                    PruefAbschaltbedingung, PruefVersorgungLasten, PruefSelektivitaet})
        EXPECT_EQ(Grund(k), QStringLiteral("nicht durchgeführt: Leiterzuordnung fehlerhaft")) << k;
    EXPECT_FALSE(meldungen.Texte().isEmpty());
}

// A conductor fault is reported once per user action: the check runs a load flow of its own that
// finds the fault too, and still the message comes once; the next check and a calculation report
// it again, once each.
TEST_F(AblaufTest, LeiterfehlerEinmalJeBenutzeraktion)
{
    const QString pen = QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                                       "Prüfen Sie die Definition dieser Leiter!");
    Wohnhaus();
    // A PEN again below the N-PE of board M.
    el<clsZweig>(zE2).Set_Verschaltung(2, {false, true, true, true}, 1);
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        meldungen.Anfragen.clear();
        EXPECT_TRUE(n().Pruefung());
        EXPECT_FALSE(OK(PruefLeiterzuordnung));
        EXPECT_EQ(meldungen.Texte(), QStringList{pen});
    }
    meldungen.Anfragen.clear();
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), QStringList{pen});
}

TEST_F(AblaufTest, LastflussOhneKonvergenzLaesstPruefung7Aus)
{
    Wohnhaus();
    el<clsVerbraucher>(motor).Set_PNenn(2e6);
    EXPECT_TRUE(n().Pruefung());
    EXPECT_FALSE(Geprueft(PruefVersorgungLasten));
    EXPECT_EQ(Grund(PruefVersorgungLasten), QStringLiteral("nicht durchgeführt: Lastflussrechnung ohne Ergebnis"));
    EXPECT_TRUE(Geprueft(PruefVersorgungVerbraucher));
    EXPECT_TRUE(Geprueft(PruefAbschaltbedingung));
}

TEST_F(AblaufTest, UndefinierteParameterBrechenAb)
{
    Wohnhaus();
    el<clsSicherung>(Geraet(zE1, KlassenID::Leitungsschutzschalter)).Charakteristik(QString());
    EXPECT_FALSE(n().Pruefung());
    EXPECT_EQ(meldungen.Texte(),
              QStringList{QStringLiteral("Die Parameter der grau hinterlegten Objekte sind noch nicht definiert!")});
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro - Prüfung"));
    EXPECT_EQ(angezeigt, 0);
    EXPECT_EQ(neuGezeichnet, 0);
}

TEST_F(AblaufTest, KurzschlussparameterFehlenBrichtAbOhneDialog)
{
    Wohnhaus();
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 0, 0, 400, 0, 0, 0, 4, 0.4, 1);
    EXPECT_FALSE(n().Pruefung());
    EXPECT_TRUE(Geprueft(PruefStaffelung));
    EXPECT_FALSE(Geprueft(PruefAbschaltbedingung));
    EXPECT_FALSE(Geprueft(PruefSchutzorganePole));
    EXPECT_EQ(angezeigt, 0);
    EXPECT_EQ(neuGezeichnet, 0);
}

// Without the characteristics catalogue no disconnection time can be found: check 5 is not
// carried out (no tick), in every earthing system and edition, and no board is judged.
TEST_F(AblaufTest, OhneKennlinienAbschaltungNichtDurchgefuehrt)
{
    const std::pair<const char *, bool> faelle[] = {{"TN", false}, {"TT", false}, {"TT", true}};
    for (const auto &[system, neu] : faelle) {
        kxpgrid::SetzeVDE_neu(neu);
        Wohnhaus(QString::fromLatin1(system));
        NurWaehlen({PruefAbschaltbedingung});
        QFile::remove(kxp::GlobalePfade().strDatenbankPfad + QStringLiteral("/Schutzmodul.sqlite"));
        katalog.k().CloseKennlinienDatabase();
        angezeigt = 0;
        EXPECT_TRUE(n().Pruefung()) << system << neu;
        EXPECT_FALSE(Geprueft(PruefAbschaltbedingung)) << system << neu;
        EXPECT_EQ(Grund(PruefAbschaltbedingung), QStringLiteral("nicht durchgeführt: Schutzkennlinien nicht verfügbar"))
            << system << neu;
        EXPECT_EQ(Grund(PruefSpannungsfall), QStringLiteral("nicht gewählt (Prüfungsparameter)")) << system << neu;
        EXPECT_TRUE(OK(PruefAbschaltbedingung)) << system << neu;
        double t = 0;
        V(E1).Get_Abschaltzeit(t);
        EXPECT_DOUBLE_EQ(t, -1) << system << neu;
        EXPECT_EQ(St(E1), 0) << system << neu;
        EXPECT_EQ(angezeigt, 1) << system << neu;
        // The shipped catalogue back for the next case.
        kxp::KopiereDatendateien();
    }
}

// Selectivity: one plan rated selective, one not; the walk and the missing catalogues.
class SelektivitaetTest : public AblaufTest {
protected:
    qint32 S(qint32 id) { return clsZweig::Als<clsSchutzgeraet>(*n().GetObjectByID(id, false)).SelektivitaetStatus(); }
    // A new plan: main board -> gL 63 A to board A -> B16 to board B, single-phase with long
    // cables (a weak supply); returns the B16 (and the fuse in *f63).
    qint32 GL63UeberB16(qint32 &A, qint32 &B, qint32 *f63 = nullptr)
    {
        NeuesNetz();
        const qint32 z1 = Strang(haupt, Einphasig(1), {KlassenID::Sicherung}, 0.2, &A);
        Katalogeintrag(Geraet(z1, KlassenID::Sicherung), kat::NH00_gL_63, 63, QStringLiteral("gL"));
        if (f63)
            *f63 = Geraet(z1, KlassenID::Sicherung);
        const qint32 z2 = Strang(A, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0.1, &B);
        const qint32 b16 = Geraet(z2, KlassenID::Leitungsschutzschalter);
        Katalogeintrag(b16, kat::LS_B_16, 16, QStringLiteral("B"));
        return b16;
    }
};

TEST_F(SelektivitaetTest, KetteGeschwisterUndZweigOhneGeraet)
{
    Wohnhaus();
    NurWaehlen({PruefSelektivitaet});
    // A branch without protective device at M with a B10 below it.
    qint32 D = -1, F = -1;
    Strang(M, Einphasig(2), {}, 0.01, &D);
    const qint32 z = Strang(D, Einphasig(2), {KlassenID::Leitungsschutzschalter}, 0.1, &F);
    Katalogeintrag(Geraet(z, KlassenID::Leitungsschutzschalter), 202, 10, QStringLiteral("B"));
    EXPECT_TRUE(n().Pruefung());
    EXPECT_TRUE(Geprueft(PruefSelektivitaet));
    // The first device below the feed-in is not rated; every other one is.
    EXPECT_EQ(S(Geraet(zH, KlassenID::Hausanschlusskasten)), 0);
    for (qint32 id : {Geraet(zZ, KlassenID::Sicherung), Geraet(zE1, KlassenID::Leitungsschutzschalter),
                      Geraet(zE2, KlassenID::Leitungsschutzschalter), Geraet(z, KlassenID::Leitungsschutzschalter)})
        EXPECT_NE(S(id), 0) << id;
    // The residual-current device is no protective device of this check.
    EXPECT_EQ(S(Geraet(zE2, KlassenID::Fehlerstromschutzschalter)), 0);
}

TEST_F(SelektivitaetTest, NichtSelektivIstNurWarnung)
{
    Wohnhaus();
    NurWaehlen({PruefSelektivitaet});
    // Two B16 one above the other are never selective.
    qint32 D = -1, F = -1;
    const qint32 z1 = Strang(M, Einphasig(2), {KlassenID::Leitungsschutzschalter}, 0.01, &D);
    const qint32 z2 = Strang(D, Einphasig(2), {KlassenID::Leitungsschutzschalter}, 0.01, &F);
    Katalogeintrag(Geraet(z1, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
    Katalogeintrag(Geraet(z2, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
    EXPECT_TRUE(n().Pruefung());
    EXPECT_TRUE(Geprueft(PruefSelektivitaet));
    EXPECT_FALSE(OK(PruefSelektivitaet));
    EXPECT_FALSE(Zustand().udtPruefung[PruefSelektivitaet].blnFehler);
    EXPECT_EQ(S(Geraet(z2, KlassenID::Leitungsschutzschalter)), 3);
    EXPECT_EQ(St(Geraet(z2, KlassenID::Leitungsschutzschalter)), 16);
}

TEST_F(SelektivitaetTest, SelektiverPlanBesteht)
{
    // A weak supply: B16 below gL 63 A, whose table limit current is 1312.38 A.
    qint32 A = -1, B = -1;
    const qint32 b16 = GL63UeberB16(A, B);
    NurWaehlen({PruefSelektivitaet});
    EXPECT_TRUE(n().Pruefung());
    double i1 = 0, i2 = 0, i3 = 0;
    V(A).Get_KurzschlussstromMax(i1, i2, i3);
    EXPECT_LT(i1, 1312.38);
    EXPECT_TRUE(OK(PruefSelektivitaet));
    const int s = S(b16);
    EXPECT_TRUE(s == 1 || s == 2) << s;
}

// A protective device without its curve (no catalogue key, as older files and the solar import
// leave it, or a key the catalogue lacks) is judged as the disconnection check judges it: its pair
// is not selective (status 16, the check not passed), whether it is the upstream or the downstream
// device, although the table holds a row for gL 63 A over B 16 A; and no internal error is raised
// in the middle of the plant check.
TEST_F(SelektivitaetTest, GeraetOhneKennlinieIstNichtSelektivOhneFehlermeldung)
{
    struct GuardFehler {
        explicit GuardFehler(IVTRQErrPtnr *e) { kxpguard::SetzeErrPtnr(e); }
        ~GuardFehler() { kxpguard::SetzeErrPtnr(nullptr); }
    } guard(&err);
    for (qint32 ohne : {0, 999999}) {
        for (bool obenOhne : {true, false}) {
            SCOPED_TRACE(testing::Message() << "key " << ohne << (obenOhne ? " upstream" : " downstream"));
            qint32 A = -1, B = -1, f63 = -1;
            const qint32 b16 = GL63UeberB16(A, B, &f63);
            Katalogeintrag(obenOhne ? f63 : b16, ohne, obenOhne ? 63 : 16, obenOhne ? QStringLiteral("gL")
                                                                                  : QStringLiteral("B"));
            NurWaehlen({PruefSelektivitaet});
            err.Aufrufe.clear();
            EXPECT_TRUE(n().Pruefung());
            EXPECT_TRUE(err.Aufrufe.isEmpty());
            EXPECT_TRUE(Geprueft(PruefSelektivitaet));
            EXPECT_FALSE(OK(PruefSelektivitaet));
            EXPECT_EQ(S(b16), clsSchutzgeraet::SelektivitaetNichtGezeigt);
            // The device without its curve is named with the reason; the other one of the pair
            // reads "Nicht selektiv!".
            EXPECT_EQ(St(b16), obenOhne ? St::NichtSelektiv : St::KennlinieFehlt);
            EXPECT_EQ(St(f63), obenOhne ? St::KennlinieFehlt : St(f63));
        }
    }
}

// A device without its curve: the result list names it with the reason in the status of its
// branch ("-F1: Kennlinie fehlt, Gerät neu wählen"), and the info panel of the device shows the
// reason as its status. Once per plant check: a second run does not repeat it, and a device on the
// path of several boards is named once, in its own branch.
TEST_F(SelektivitaetTest, GeraetOhneKennlinieWirdMitGrundGenannt)
{
    qint32 A = -1, B = -1, f63 = -1;
    const qint32 b16 = GL63UeberB16(A, B, &f63);
    Katalogeintrag(f63, 999999, 63, QStringLiteral("gL"));
    n().GetObjectByID(f63, false)->BMK(QStringLiteral("+A0-F1"));
    NurWaehlen({PruefAbschaltbedingung, PruefSelektivitaet});
    // The lists show the findings of the checks.
    const short anzeige = kxpgrid::StatusAktuell();
    kxpgrid::SetzeStatusAktuell(2);
    const QString grund = QStringLiteral("+A0-F1: Kennlinie fehlt, Gerät neu wählen");
    for (int lauf = 0; lauf < 2; ++lauf) {
        EXPECT_TRUE(n().Pruefung());
        EXPECT_EQ(St(f63), St::KennlinieFehlt);
        EXPECT_EQ(kxp::StatusText(St(f63)), QStringLiteral("Kennlinie fehlt, Gerät neu wählen"));
        const QString oben = Z(n().GetObjectByID(f63, false)->ZweigID()).Fehlerstatus();
        EXPECT_EQ(oben.count(grund), 1) << oben.toStdString();
        const QString unten = Z(n().GetObjectByID(b16, false)->ZweigID()).Fehlerstatus();
        EXPECT_FALSE(unten.contains(QStringLiteral("Kennlinie fehlt"))) << unten.toStdString();
    }
    // Chosen again from the catalogue, the device is judged and not named any more.
    Katalogeintrag(f63, kat::NH00_gL_63, 63, QStringLiteral("gL"));
    EXPECT_TRUE(n().Pruefung());
    EXPECT_NE(St(f63), St::KennlinieFehlt);
    EXPECT_FALSE(Z(n().GetObjectByID(f63, false)->ZweigID()).Fehlerstatus().contains(QStringLiteral("Kennlinie")));
    kxpgrid::SetzeStatusAktuell(anzeige);
}

// Everyday pairs behind a short three-phase cable, about 10 kA at the board between them, rated
// selective by the whole plant check:
// - a selective main breaker E 63 A over a C16: the E's lower band holds back to 0.03 s from
//   5 x 63 A = 315 A and falls to 0.01 s only at 25 kA, while the C16 clears within 0.02 s from
//   160 A and 0.01 s from 6 kA; the curves do not meet below 25 kA (table: 24,890.7 A);
// - a gL 100 A over a gL 63 A: one R5 step apart, selective by the gG rule up to 50 kA.
TEST_F(SelektivitaetTest, AlltaeglichePaareBeiEtwa10kASelektiv)
{
    struct Fall {
        short kOben;
        qint32 idOben;
        double inOben;
        const char *chOben;
        short kUnten;
        qint32 idUnten;
        double inUnten;
        const char *chUnten;
    };
    const Fall faelle[] = {
        {KlassenID::SelektiverHauptleitungsschutzschalter, 407, 63, "E", KlassenID::Leitungsschutzschalter, kat::LS_C_16,
         16, "C"},
        {KlassenID::Sicherung, kat::NH00_gL_100, 100, "gL", KlassenID::Sicherung, kat::NH00_gL_63, 63, "gL"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.chUnten << f.inUnten << " behind " << f.chOben << f.inOben);
        NeuesNetz();
        qint32 A = -1, B = -1;
        const qint32 z1 = Strang(haupt, Dreiphasig(0), {f.kOben}, 0.01, &A, 250);
        Katalogeintrag(Geraet(z1, f.kOben), f.idOben, f.inOben, QString::fromLatin1(f.chOben));
        const qint32 z2 = Strang(A, Dreiphasig(0), {f.kUnten}, 0.05, &B);
        const qint32 unten = Geraet(z2, f.kUnten);
        Katalogeintrag(unten, f.idUnten, f.inUnten, QString::fromLatin1(f.chUnten));
        NurWaehlen({PruefSelektivitaet});
        EXPECT_TRUE(n().Pruefung());
        double i1 = 0, i2 = 0, i3 = 0;
        V(A).Get_KurzschlussstromMax(i1, i2, i3);
        EXPECT_GT(std::max(i1, i3), 8000);
        EXPECT_LT(std::max(i1, i3), 12500);
        EXPECT_TRUE(OK(PruefSelektivitaet));
        EXPECT_NE(S(unten), clsSchutzgeraet::SelektivitaetNichtGezeigt);
        EXPECT_NE(St(unten), St::NichtSelektiv);
    }
}

// A six-flat house: the house connection box with NH00 gL 100 A feeds the meter board over a short
// cable, about 6 kA there; each flat's branch begins with its meter and a selective main breaker
// E 35 A. The pair is compared at the meter board's current: the bands part at 678.6 A (the
// breaker's tail 0.3 s x (I / 218.75 A)^-0.2318 meets the fuse's lower band
// 0.1 s x (820 A / I)^4.431), and the table, built from the same bands, holds the pair up to
// 675.85 A only. So every breaker is "not shown selective": status "Nicht selektiv!", check 8 not
// passed but only a warning.
TEST_F(SelektivitaetTest, SechsWohnungenHinterHausanschlussNichtGezeigt)
{
    NeuesNetz();
    qint32 Z = -1;
    const qint32 zH = Strang(haupt, Dreiphasig(2), {KlassenID::Hausanschlusskasten}, 0.033, &Z, 250,
                             QStringLiteral("NYY-J 4x"));
    const qint32 hak = Geraet(zH, KlassenID::Hausanschlusskasten);
    Katalogeintrag(hak, kat::NH00_gL_100, 100, QStringLiteral("gL"));
    Pole(hak, 1, 3);
    constexpr qint32 SHLS_E_35 = 404;
    std::vector<qint32> sh;
    for (int w = 0; w < 6; ++w) {
        qint32 W = -1;
        const qint32 z = Strang(Z, Dreiphasig(0), {KlassenID::Zaehler, KlassenID::SelektiverHauptleitungsschutzschalter},
                                0.05, &W, 63, QStringLiteral("NYM-J 5x"));
        sh.push_back(Geraet(z, KlassenID::SelektiverHauptleitungsschutzschalter));
        Katalogeintrag(sh.back(), SHLS_E_35, 35, QStringLiteral("E"));
        Pole(sh.back(), 3, 1);
    }
    NurWaehlen({PruefSelektivitaet});
    EXPECT_TRUE(n().Pruefung());
    double i1 = 0, i2 = 0, i3 = 0;
    V(Z).Get_KurzschlussstromMax(i1, i2, i3);
    EXPECT_GT(std::max(i1, i3), 5500);
    EXPECT_LT(std::max(i1, i3), 6500);
    EXPECT_TRUE(Geprueft(PruefSelektivitaet));
    EXPECT_FALSE(OK(PruefSelektivitaet));
    EXPECT_FALSE(Zustand().udtPruefung[PruefSelektivitaet].blnFehler);
    for (qint32 id : sh) {
        EXPECT_EQ(S(id), clsSchutzgeraet::SelektivitaetNichtGezeigt) << id;
        EXPECT_EQ(St(id), St::NichtSelektiv) << id;
        EXPECT_EQ(kxp::StatusText(St(id)), QStringLiteral("Nicht selektiv!"));
    }
}

// gL 63 A above a B16: rated on a sound plan; once the conductor check fails, the short-circuit
// currents are not computed, so the check is not carried out and the B16 keeps no rating of the
// earlier run; repaired, the check runs again.
TEST_F(SelektivitaetTest, NurAufStroemenDesselbenLaufs)
{
    qint32 A = -1, B = -1;
    const qint32 b16 = GL63UeberB16(A, B);
    const qint32 last = b().Last(B, Einphasig(1), 2000, 1, true);
    NurWaehlen({PruefLeiterzuordnung, PruefSelektivitaet});
    const struct {
        const char *fall;
        short phase; // the load's line conductor; L2 is missing on its single-phase board
        bool geprueft;
    } faelle[] = {{"sound", 1, true}, {"conductor check fails", 2, false}, {"repaired", 1, true}};
    for (const auto &f : faelle) {
        LeiterFlags l{false, false, false, false};
        l[static_cast<size_t>(f.phase)] = true;
        el<clsVerbraucher>(last).Set_Verschaltung(0, l, 1);
        n().Pruefung();
        EXPECT_EQ(OK(PruefLeiterzuordnung), f.geprueft) << f.fall;
        EXPECT_EQ(Geprueft(PruefSelektivitaet), f.geprueft) << f.fall;
        EXPECT_EQ(S(b16) != clsSchutzgeraet::SelektivitaetOffen, f.geprueft) << f.fall;
    }
}

// A board whose maximum current is 0 or not a number gives no fault current: the pairs are not
// rated at all, and none is called selective by the table.
TEST_F(SelektivitaetTest, UngueltigerFehlerstromNichtDurchgefuehrt)
{
    qint32 A = -1, B = -1;
    const qint32 b16 = GL63UeberB16(A, B);
    for (double ik : {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Laden();
        ASSERT_TRUE(KurzschlussstromBerechnen());
        V(A).Set_KurzschlussstromMax(ik, -1, -1);
        clsZweig::Als<clsSchutzgeraet>(*n().GetObjectByID(b16, false)).SelektivitaetStatus(0);
        EXPECT_FALSE(SelektivitaetPruefen()) << ik;
        EXPECT_EQ(S(b16), clsSchutzgeraet::SelektivitaetOffen) << ik;
        EXPECT_TRUE(OK(PruefSelektivitaet)) << ik;
    }
}

TEST_F(SelektivitaetTest, OhneSelektivitaetsdatenbankNichtDurchgefuehrt)
{
    Wohnhaus();
    NurWaehlen({PruefSelektivitaet});
    const QString datei = kxp::GlobalePfade().strDatenbankPfad + QStringLiteral("/Selektivitaet.sqlite");
    ASSERT_TRUE(QFile::remove(datei));
    EXPECT_TRUE(n().Pruefung());
    EXPECT_FALSE(Geprueft(PruefSelektivitaet));
    EXPECT_TRUE(OK(PruefSelektivitaet));
    // The opener's message and the check's own, once each.
    const QStringList texte = meldungen.Texte();
    ASSERT_EQ(texte.size(), 2) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Die Datenbank '")));
    EXPECT_TRUE(texte[1].endsWith(QStringLiteral("Selektivitaet.sqlite'\r\nkann nicht geöffnet werden!")));
    EXPECT_EQ(S(Geraet(zE1, KlassenID::Leitungsschutzschalter)), 0);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(SelektivitaetTest, OhneKennlinienNichtDurchgefuehrt)
{
    Wohnhaus();
    NurWaehlen({PruefSelektivitaet});
    QFile::remove(kxp::GlobalePfade().strDatenbankPfad + QStringLiteral("/Schutzmodul.sqlite"));
    katalog.k().CloseKennlinienDatabase();
    EXPECT_TRUE(n().Pruefung());
    EXPECT_FALSE(Geprueft(PruefSelektivitaet));
    EXPECT_TRUE(OK(PruefSelektivitaet));
    EXPECT_EQ(S(Geraet(zE1, KlassenID::Leitungsschutzschalter)), 0);
}

} // namespace

namespace {

// A run-time error inside a check (here: no current network) goes to the error partner under the
// module's name and the procedure's own name; the check answers False.
TEST_F(AblaufTest, LaufzeitfehlerGehenAnDieFehlerkomponente)
{
    Wohnhaus();
    Laden();
    const std::pair<const char *, std::function<bool()>> faelle[] = {
        // The walk of one branch reports under its own name; the check then stops with False.
        {"StaffelungSchutzorgane", [] { return modRQCalc::StaffelungSchutzorganePruefen(); }},
        {"SpannungsFallPruefen", [] { return modRQCalc::SpannungsFallPruefen(); }},
        {"VerbraucherPruefen", [] { return modRQCalc::VerbraucherPruefen(); }},
        {"VerbraucherLastbedingungPruefen", [] { return modRQCalc::VerbraucherLastbedingungPruefen(); }},
        {"SetzeSteckdosen", [] { return modRQCalc::SetzeSteckdosen(); }},
        {"SetzeEndstromkreise", [] { return modRQCalc::SetzeEndstromkreise(); }},
        {"TN_Kurzschlussschutz", [] { return modRQCalc::TN_Kurzschlussschutz(false); }},
        {"TT_Kurzschlussschutz", [] { return modRQCalc::TT_Kurzschlussschutz(true); }},
        {"VerschaltungSchutzorgane", [] { return modRQCalc::VerschaltungSchutzorgane(); }},
        {"AdernAnzahlPruefen", [] { return modRQCalc::AdernAnzahlPruefen(); }},
    };
    kxpgrid::SetzeAktuellesNetz(nullptr);
    for (const auto &[name, f] : faelle) {
        err.Aufrufe.clear();
        EXPECT_FALSE(f()) << name;
        ASSERT_FALSE(err.Aufrufe.isEmpty()) << name;
        EXPECT_EQ(err.Aufrufe.back().Modul, QStringLiteral("modRQCalc")) << name;
        EXPECT_EQ(err.Aufrufe.back().Proc, QString::fromLatin1(name));
    }
    kxpgrid::SetzeAktuellesNetz(&n());
}

} // namespace
