// The conductor assignment check, on its own and as the first step of the load flow.
#include "RechenFixture.h"
#include "clsNetzeinspeisung.h"

using namespace rechentest;

namespace {

const QString kKnoten = QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Knoten.\r\n"
                                       "Prüfen Sie den Anschluss der Leiter!");
const QString kVerbraucher = QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Verbraucher.\r\n"
                                            "Prüfen Sie den Anschluss der Leiter!");
const QString kPEN = QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                                    "Prüfen Sie die Definition dieser Leiter!");

class LeiterTest : public RechenTest {
protected:
    // The devices of a branch (fuse and cable) with their statuses.
    std::vector<short> GeraeteStatus(qint32 zweig)
    {
        std::vector<qint32> ids;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        std::vector<short> s;
        for (qint32 id : ids)
            if (id > 0)
                s.push_back(n().GetObjectByID(id, false)->Status());
        return s;
    }
    // Loads the records of the network into the module and runs the check alone.
    bool Pruefen()
    {
        n().RechendatenAufbauen();
        const udtRechendaten &d = n().Rechendaten();
        modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                    d.Verbraucher);
        return modRQCalc::LeiterPruefen();
    }
    const udtKnoten &KnotenVon(qint32 boardID)
    {
        for (const udtKnoten &k : modRQCalc::Zustand().aKnoten)
            if (k.oVerteilung && k.oVerteilung->ID() == boardID)
                return k;
        throw std::runtime_error("kein Knoten");
    }
    static std::vector<short> Alle(short s, size_t n) { return std::vector<short>(n, s); }
};

TEST_F(LeiterTest, ZweigMitLeiterDerNichtAnkommt)
{
    qint32 zA = -1, zB = -1;
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Einphasig(1), {KlassenID::Sicherung}, &zA);
    const qint32 c = Unterverteilung(a, 0.1, 0, Verdrahtung{0, true, true, false}, {KlassenID::Sicherung}, &zB);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), QStringList{kKnoten});
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
    EXPECT_EQ(neuGezeichnet, 1);
    const auto &z = modRQCalc::Zustand();
    EXPECT_TRUE(z.blnFehlerKnoten);
    EXPECT_FALSE(z.blnFehlerVerbraucher);
    EXPECT_FALSE(z.blnFehlerPEN);
    EXPECT_EQ(el<clsZweig>(zB).Status(), 1);
    EXPECT_EQ(GeraeteStatus(zB), Alle(1, 2));
    EXPECT_EQ(el<clsVerteilung>(c).Status(), 1);
    EXPECT_EQ(el<clsZweig>(zA).Status(), 0);
    EXPECT_EQ(GeraeteStatus(zA), Alle(0, 2));
    EXPECT_EQ(el<clsVerteilung>(a).Status(), 0);
    EXPECT_EQ(el<clsVerteilung>(haupt).Status(), 0);
    const LeiterVorhanden nurL1{false, true, false, false};
    EXPECT_EQ(KnotenVon(c).blnLeiter, nurL1);
    EXPECT_EQ(KnotenVon(a).blnLeiter, nurL1);
    EXPECT_EQ(KnotenVon(haupt).blnLeiter, (LeiterVorhanden{false, true, true, true}));
}

TEST_F(LeiterTest, LastAufL3WoNurL1Ankommt)
{
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Einphasig(1));
    const qint32 l = b().Last(a, Einphasig(3), 500, 1, false);
    const qint32 gut = b().Last(a, Einphasig(1), 500, 1, false);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerbraucher});
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), 1);
    EXPECT_EQ(el<clsVerbraucher>(gut).Status(), 0);
    EXPECT_TRUE(modRQCalc::Zustand().blnFehlerVerbraucher);
    EXPECT_FALSE(modRQCalc::Zustand().blnFehlerKnoten);
}

// Arrangement codes: may the lower follow the upper one, in TN and in TT.
struct PENFall {
    short oben, unten;
    bool tn, tt;
};

class PENZuordnung : public RechenTest, public ::testing::WithParamInterface<PENFall> {};

TEST_P(PENZuordnung, Tabelle)
{
    const PENFall f = GetParam();
    n().NetzSystem(QStringLiteral("TN"));
    EXPECT_EQ(modRQCalc::PENZuordnungZulaessig(f.oben, f.unten), f.tn);
    n().NetzSystem(QStringLiteral("TT"));
    EXPECT_EQ(modRQCalc::PENZuordnungZulaessig(f.oben, f.unten), f.tt);
    n().NetzSystem(QStringLiteral("tt")); // only the exact text is a TT system
    EXPECT_EQ(modRQCalc::PENZuordnungZulaessig(f.oben, f.unten), f.tn);
}

INSTANTIATE_TEST_SUITE_P(Codes, PENZuordnung,
                         ::testing::Values(PENFall{2, 2, true, false}, PENFall{2, 0, true, true}, PENFall{2, 1, true, true},
                                           PENFall{0, 0, true, true}, PENFall{0, 1, true, true},
                                           PENFall{0, 2, false, false}, PENFall{1, 1, true, true},
                                           PENFall{1, 0, false, false}, PENFall{1, 2, false, false},
                                           PENFall{-1, 2, true, false}, PENFall{-1, 0, true, true},
                                           PENFall{-1, 1, true, true}));

TEST_F(LeiterTest, PENUnterNPEWirdMarkiertUmgekehrtNicht)
{
    qint32 zA = -1, zB = -1;
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Dreiphasig(0), {KlassenID::Sicherung}, &zA);
    Unterverteilung(a, 0.1, 0, Dreiphasig(2), {KlassenID::Sicherung}, &zB);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), QStringList{kPEN});
    EXPECT_EQ(el<clsZweig>(zB).Status(), 11);
    EXPECT_EQ(GeraeteStatus(zB), Alle(11, 2));
    EXPECT_EQ(el<clsZweig>(zA).Status(), 0);
    EXPECT_TRUE(modRQCalc::Zustand().blnFehlerPEN);

    el<clsZweig>(zA).Set_Verschaltung(2, {false, true, true, true}, 1);
    el<clsZweig>(zB).Set_Verschaltung(0, {false, true, true, true}, 1);
    meldungen.Anfragen.clear();
    EXPECT_TRUE(n().Berechnung());
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    EXPECT_EQ(el<clsZweig>(zB).Status(), 0);
    EXPECT_EQ(GeraeteStatus(zB), Alle(0, 2));
}

TEST_F(LeiterTest, TTSystemKenntKeinenPEN)
{
    // A plan stored with PEN branches in a TT system: they are marked as ever; N - PE and PE
    // below the feed-in (which delivers N and PE apart in TT) pass.
    n().NetzSystem(QStringLiteral("TT"));
    qint32 z = -1, zN = -1, zPE = -1;
    Unterverteilung(haupt, 0.1, 0, Dreiphasig(2), {KlassenID::Sicherung}, &z);
    Unterverteilung(haupt, 0.1, 0, Dreiphasig(0), {KlassenID::Sicherung}, &zN);
    Unterverteilung(haupt, 0.1, 0, Dreiphasig(1), {KlassenID::Sicherung}, &zPE);
    const qint32 l = b().Last(haupt, Einphasig(2, 2), 100, 1, false);
    ASSERT_TRUE(Pruefen());
    EXPECT_EQ(el<clsZweig>(zN).Status(), 0);
    EXPECT_EQ(el<clsZweig>(zPE).Status(), 0);
    EXPECT_EQ(el<clsZweig>(z).Status(), 11);
    EXPECT_EQ(GeraeteStatus(z), Alle(11, 2));
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), 11);
    EXPECT_TRUE(modRQCalc::Zustand().blnFehlerPEN);
}

// A missing phase and a wrong arrangement on the same branch and on a load: status 12, and the
// messages in their order.
TEST_F(LeiterTest, FehlenderLeiterUndFalscherPEN)
{
    qint32 zA = -1, zB = -1;
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Verdrahtung{0, true, true, false}, {KlassenID::Sicherung}, &zA);
    const qint32 c = Unterverteilung(a, 0.1, 0, Dreiphasig(2), {KlassenID::Leitungsschutzschalter}, &zB);
    const qint32 l = b().Last(a, Verdrahtung{2, false, false, true}, 100, 1, false);
    const qint32 lOk = b().Last(a, Einphasig(2, 1), 100, 1, false);
    const qint32 lUnten = b().Last(c, Einphasig(1, 2), 100, 1, false);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), (QStringList{kKnoten, kVerbraucher, kPEN}));
    EXPECT_EQ(el<clsZweig>(zA).Status(), 0);
    EXPECT_EQ(el<clsZweig>(zB).Status(), 12);
    EXPECT_EQ(GeraeteStatus(zB), Alle(12, 2));
    EXPECT_EQ(el<clsVerteilung>(c).Status(), 1);
    // L3 does not reach board a, and PEN may not follow the N - PE of its feeding branch.
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), 12);
    EXPECT_EQ(el<clsVerbraucher>(lOk).Status(), 0);
    EXPECT_EQ(el<clsVerbraucher>(lUnten).Status(), 0); // PEN below the PEN branch, on L1 that arrives
    EXPECT_EQ(KnotenVon(c).blnLeiter, (LeiterVorhanden{false, true, true, false}));
}

// Every branch is judged on its own wiring against what reaches its board, wherever it sits among
// the board's outputs: below a faulty branch, correct branches and their loads stay unmarked.
class Reihenfolge : public LeiterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Reihenfolge, UrteilHaengtNichtVonDerAbgangsfolgeAb)
{
    const bool fehlerhaftZuerst = GetParam();
    qint32 zA = -1, zFalsch = -1, zGut1 = -1, zGut2 = -1;
    // Board a gets L1 and L2 only; its feeding branch wrongly uses L3 as well.
    const qint32 oben = Unterverteilung(haupt, 0.1, 0, Verdrahtung{0, true, true, false});
    const qint32 a = Unterverteilung(oben, 0.1, 0, Dreiphasig(0), {KlassenID::Sicherung}, &zA);
    qint32 gut1 = -1, falsch = -1;
    if (fehlerhaftZuerst)
        falsch = Unterverteilung(a, 0.1, 0, Einphasig(3), {KlassenID::Sicherung}, &zFalsch);
    gut1 = Unterverteilung(a, 0.1, 0, Einphasig(1), {KlassenID::Sicherung}, &zGut1);
    if (!fehlerhaftZuerst)
        falsch = Unterverteilung(a, 0.1, 0, Einphasig(3), {KlassenID::Sicherung}, &zFalsch);
    const qint32 gut2 = Unterverteilung(a, 0.1, 0, Einphasig(2), {KlassenID::Sicherung}, &zGut2);
    const qint32 lGut = b().Last(gut1, Einphasig(1), 100, 1, false);
    const qint32 lFalsch = b().Last(falsch, Einphasig(3), 100, 1, false);
    ASSERT_TRUE(Pruefen());
    EXPECT_EQ(el<clsZweig>(zA).Status(), 1);
    EXPECT_EQ(el<clsVerteilung>(a).Status(), 1);
    EXPECT_EQ(el<clsZweig>(zGut1).Status(), 0);
    EXPECT_EQ(GeraeteStatus(zGut1), Alle(0, 2));
    EXPECT_EQ(el<clsVerteilung>(gut1).Status(), 0);
    EXPECT_EQ(el<clsZweig>(zGut2).Status(), 0);
    EXPECT_EQ(el<clsVerteilung>(gut2).Status(), 0);
    EXPECT_EQ(el<clsVerbraucher>(lGut).Status(), 0);
    EXPECT_EQ(el<clsZweig>(zFalsch).Status(), 1);
    EXPECT_EQ(GeraeteStatus(zFalsch), Alle(1, 2));
    EXPECT_EQ(el<clsVerteilung>(falsch).Status(), 1);
    EXPECT_EQ(el<clsVerbraucher>(lFalsch).Status(), 1);
    EXPECT_EQ(KnotenVon(gut1).blnLeiter, (LeiterVorhanden{false, true, false, false}));
    EXPECT_EQ(KnotenVon(gut2).blnLeiter, (LeiterVorhanden{false, false, true, false}));
    EXPECT_EQ(KnotenVon(falsch).blnLeiter, (LeiterVorhanden{false, false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(FehlerhafterZweig, Reihenfolge, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "zuerst" : "spaeter"; });

TEST_F(LeiterTest, UndefinierteElementeBehaltenIhrenStatus)
{
    qint32 zOk = -1, zFalsch = -1;
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Einphasig(1), {KlassenID::Sicherung}, &zOk);
    Unterverteilung(a, 0.1, 0, Einphasig(2), {KlassenID::Sicherung}, &zFalsch);
    const qint32 l = b().Last(a, Einphasig(3), 100, 1, false);
    el<clsZweig>(zOk).Status(-1);
    el<clsZweig>(zFalsch).Status(-1);
    el<clsVerbraucher>(l).Status(-1);
    std::vector<qint32> ids;
    el<clsZweig>(zOk).Get_ZweigObjects(ids);
    el<clsSicherung>(ids[0]).Charakteristik(QString()); // a fuse without characteristic is undefined
    ASSERT_TRUE(Pruefen());
    const auto &z = modRQCalc::Zustand();
    EXPECT_TRUE(z.blnParameterUndefiniert);
    EXPECT_EQ(el<clsZweig>(zOk).Status(), -1);                // not at fault: keeps -1
    EXPECT_EQ(GeraeteStatus(zOk), (std::vector<short>{-1, 0})); // skipped device keeps -1
    EXPECT_EQ(el<clsZweig>(zFalsch).Status(), 1);             // at fault: marked anyway
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), -1);            // skipped
    EXPECT_FALSE(z.blnFehlerVerbraucher);
}

TEST_F(LeiterTest, AbgeschaltetMarkiertNichts)
{
    qint32 zB = -1;
    const qint32 a = Unterverteilung(haupt, 0.1, 0, Einphasig(1));
    const qint32 c = Unterverteilung(a, 0.1, 0, Dreiphasig(2), {KlassenID::Sicherung}, &zB);
    const qint32 l = b().Last(c, Einphasig(3), 500, 1, false);
    el<clsZweig>(zB).Status(12);
    el<clsVerbraucher>(l).Status(1);
    SetzePruefung0(false);
    ASSERT_TRUE(n().Berechnung());
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    EXPECT_EQ(neuGezeichnet, 0);
    const auto &z = modRQCalc::Zustand();
    EXPECT_FALSE(z.blnFehlerKnoten || z.blnFehlerVerbraucher || z.blnFehlerPEN);
    EXPECT_EQ(el<clsZweig>(zB).Status(), 0);
    EXPECT_EQ(GeraeteStatus(zB), Alle(0, 2));
    EXPECT_EQ(el<clsVerteilung>(c).Status(), 0);
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), 0);
    // Without the check the boards below the main board record no line conductors.
    EXPECT_EQ(KnotenVon(a).blnLeiter, (LeiterVorhanden{}));
}

TEST_F(LeiterTest, LastAnDerHauptverteilungFolgtDerEinspeisung)
{
    // The feed-in brings PEN: every arrangement may follow it in TN.
    short intPEN = -1;
    LeiterFlags L{};
    el<clsNetzeinspeisung>(1).Get_Verschaltung(intPEN, L, 1);
    ASSERT_EQ(intPEN, 2);
    const qint32 l0 = b().Last(haupt, Einphasig(1, 0), 100, 1, false);
    const qint32 l1 = b().Last(haupt, Einphasig(2, 1), 100, 1, false);
    const qint32 l2 = b().Last(haupt, Einphasig(3, 2), 100, 1, false);
    ASSERT_TRUE(Pruefen());
    EXPECT_EQ(el<clsVerbraucher>(l0).Status(), 0);
    EXPECT_EQ(el<clsVerbraucher>(l1).Status(), 0);
    EXPECT_EQ(el<clsVerbraucher>(l2).Status(), 0);
    // A branch at the main board is compared with no arrangement and passes.
    qint32 z = -1;
    Unterverteilung(haupt, 0.1, 0, Dreiphasig(2), {KlassenID::Sicherung}, &z);
    ASSERT_TRUE(Pruefen());
    EXPECT_EQ(el<clsZweig>(z).Status(), 0);
}

TEST_F(LeiterTest, LeiterFehlerMeldenZeigtNurGesetzteFlags)
{
    auto &z = modRQCalc::Zustand();
    z.blnFehlerKnoten = false;
    z.blnFehlerVerbraucher = false;
    z.blnFehlerPEN = true;
    modRQCalc::LeiterFehlerMelden();
    EXPECT_EQ(meldungen.Texte(), QStringList{kPEN});
}

} // namespace
