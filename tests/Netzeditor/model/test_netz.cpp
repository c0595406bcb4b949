// The network object: supply parameters, registry, links, look-ups and hit tests.
#include "TestElemente.h"

#include <cmath>

using namespace testnetz;

namespace {
const QString kTitel = QStringLiteral("KXPGrid4");

// The eleven values of Get_Kurzschluss: the two texts, the eight doubles in order, the count.
struct Kurzschluss {
    QString sys, typ;
    std::vector<double> werte;
    short anzahl = 0;
    bool ergebnis = false;
};

Kurzschluss LiesKurzschluss(clsNetz &netz)
{
    Kurzschluss k;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    k.ergebnis = netz.Get_Kurzschluss(k.sys, k.typ, skq, ikq, ur, sr, uk, pk, ra, rx, k.anzahl);
    k.werte = {skq, ikq, ur, sr, uk, pk, ra, rx};
    return k;
}
} // namespace

// ---- supply parameters ---------------------------------------------------------------------------

TEST_F(NetzTest, NeuesNetzHatDieVersorgungsvorgaben)
{
    EXPECT_EQ(n().ClassID(), 0);
    EXPECT_DOUBLE_EQ(n().Un(), 400.0);
    EXPECT_DOUBLE_EQ(n().Ub(), 420.0);
    EXPECT_DOUBLE_EQ(n().Ub0(), 420.0 / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(n().Un0(), 400.0 / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(n().TT_RA(), 4.0);
    EXPECT_EQ(n().NetzSystem(), QStringLiteral("TN"));
    EXPECT_EQ(n().EinspeisungTyp(), QStringLiteral("MS"));
    kxpgrid::SetzeGewerbebau(true);
    EXPECT_DOUBLE_EQ(n().U_zul(), 3.0);

    const Kurzschluss k = LiesKurzschluss(n());
    EXPECT_TRUE(k.ergebnis);
    EXPECT_EQ(k.sys, QStringLiteral("TN"));
    EXPECT_EQ(k.typ, QStringLiteral("MS"));
    // Short-circuit power and current, transformer Ur, Sr, uk, Pk, earth electrode, R/X.
    EXPECT_EQ(k.werte, std::vector<double>({500, 15, 400, 630, 6, 6.3, 4, 0.4}));
    EXPECT_EQ(k.anzahl, 1);
    EXPECT_EQ(n().colObjects.Count(), 0);
    EXPECT_EQ(n().ObjectRoot(), nullptr);
    EXPECT_EQ(n().NextID(), 1);
}

TEST_F(NetzTest, LeereTexteDerNetzartLiefernIhreErsatzwerte)
{
    struct Fall {
        QString gespeichert;
        QString netzSystem;
        QString einspeisung;
    };
    const Fall faelle[] = {
        {QString(), QStringLiteral("TN"), QStringLiteral("NS")},
        {QStringLiteral("   "), QStringLiteral("TN"), QStringLiteral("NS")},
        {QStringLiteral("TT"), QStringLiteral("TT"), QStringLiteral("TT")},
    };
    for (const Fall &f : faelle) {
        n().NetzSystem(f.gespeichert);
        n().EinspeisungTyp(f.gespeichert);
        EXPECT_EQ(n().NetzSystem(), f.netzSystem) << f.gespeichert.toStdString();
        EXPECT_EQ(n().EinspeisungTyp(), f.einspeisung) << f.gespeichert.toStdString();
    }
}

TEST_F(NetzTest, ZulaessigerSpannungsfallNurImGewerbebauGespeichert)
{
    struct Fall {
        bool gewerbe;
        double gespeichert;
        double erwartet;
    };
    const Fall faelle[] = {{false, 5.0, 3.0}, {false, 1.5, 3.0}, {true, 5.0, 5.0}, {true, 1.5, 1.5}};
    for (const Fall &f : faelle) {
        kxpgrid::SetzeGewerbebau(f.gewerbe);
        n().U_zul(f.gespeichert);
        EXPECT_DOUBLE_EQ(n().U_zul(), f.erwartet) << f.gewerbe << " " << f.gespeichert;
    }
}

TEST_F(NetzTest, GetKurzschlussStelltBeiLeeremNetzsystemDieVorgabenHerAusserSpannungen)
{
    kxpgrid::SetzeGewerbebau(true);
    n().Un(230);
    n().Ub(250);
    n().U_zul(7);
    n().Set_Kurzschluss(QString(), QStringLiteral("NS"), 1, 2, 3, 4, 5, 6, 7, 8, 9);

    const Kurzschluss k = LiesKurzschluss(n());
    EXPECT_EQ(k.sys, QStringLiteral("TN"));
    EXPECT_EQ(k.typ, QStringLiteral("MS"));
    EXPECT_EQ(k.werte, std::vector<double>({500, 15, 400, 630, 6, 6.3, 4, 0.4}));
    EXPECT_EQ(k.anzahl, 1);
    EXPECT_DOUBLE_EQ(n().U_zul(), 3.0);
    EXPECT_DOUBLE_EQ(n().Un(), 230.0);
    EXPECT_DOUBLE_EQ(n().Ub(), 250.0);
}

TEST_F(NetzTest, SetKurzschlussSpeichertUndLaesstSpannungenUndUzulStehen)
{
    kxpgrid::SetzeGewerbebau(true);
    n().U_zul(4.5);
    EXPECT_TRUE(n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("NS"), 250, 10, 410, 400, 4, 4.6, 20, 0.5, 2));
    const Kurzschluss k = LiesKurzschluss(n());
    EXPECT_EQ(k.sys, QStringLiteral("TT"));
    EXPECT_EQ(k.typ, QStringLiteral("NS"));
    EXPECT_EQ(k.werte, std::vector<double>({250, 10, 410, 400, 4, 4.6, 20, 0.5}));
    EXPECT_EQ(k.anzahl, 2);
    EXPECT_DOUBLE_EQ(n().TT_RA(), 20.0);
    EXPECT_DOUBLE_EQ(n().U_zul(), 4.5);
    EXPECT_DOUBLE_EQ(n().Un(), 400.0);
    EXPECT_DOUBLE_EQ(n().Ub(), 420.0);
}

TEST_F(NetzTest, UnAendernLaesstUbStehen)
{
    n().Un(230);
    EXPECT_DOUBLE_EQ(n().Ub(), 420.0);
    EXPECT_DOUBLE_EQ(n().Un0(), 230.0 / std::sqrt(3.0));
}

// ---- Create, Init, DeleteAll ----------------------------------------------------------------------

TEST_F(NetzTest, CreateBautEinspeisungUndErsteVerteilung)
{
    ASSERT_TRUE(n().Create());
    ASSERT_EQ(n().colObjects.Count(), 2);
    clsNetzElement *e = n().colObjects.Item(1);
    clsNetzElement *v = n().colObjects.Item(2);
    EXPECT_EQ(e->ID(), 1);
    EXPECT_EQ(e->ClassID(), KlassenID::Netzeinspeisung);
    EXPECT_EQ(e->NO(), 1);
    EXPECT_EQ(e->Name(), QStringLiteral("Netzeinspeisung"));
    EXPECT_EQ(e->Net(), &n());
    EXPECT_EQ(n().ObjectRoot(), e);
    EXPECT_EQ(v->ID(), 2);
    EXPECT_EQ(v->ClassID(), KlassenID::Verteilung);
    EXPECT_EQ(v->NO(), 1);
    EXPECT_EQ(v->Name(), QStringLiteral(" "));
    EXPECT_EQ(el<TEinspeisung>(1).lngOut, 2);
    EXPECT_EQ(el<TVerteilung>(2).lngIn, 1);
    EXPECT_EQ(el<TVerteilung>(2).lngInKlemme, 1);
    EXPECT_EQ(el<TVerteilung>(2).abgaenge.size(), 1u);
    EXPECT_EQ(n().NextID(), 3);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    // The next element continues the numbering: ID 3, first of its class, blank name.
    const qint32 id = n().AddObject(KlassenID::Verbraucher, QString(), 0, 0, QString());
    EXPECT_EQ(id, 3);
    EXPECT_EQ(n().GetObjectByID(3, false)->NO(), 1);
    EXPECT_EQ(n().GetObjectByID(3, false)->Name(), QStringLiteral(" "));
}

TEST_F(NetzTest, CreateOhneVerteilerklasseMeldetFehlerUndLiefertFalse)
{
    ElementKlasseErsatz keineVerteilung({KlassenID::Verteilung}, nullptr);
    EXPECT_FALSE(n().Create());
    ASSERT_FALSE(err.Aufrufe.isEmpty());
    EXPECT_EQ(err.Aufrufe.front(), std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("CreateObject")));
}

TEST_F(NetzTest, InitLaesstElementeStehenVergisstAberWurzelUndZaehler)
{
    ASSERT_TRUE(n().Create());
    n().Un(230);
    n().Zoom(1);
    n().SetDrawParam_SLP(5, 6, 700, 800, true);
    n().Init();
    EXPECT_EQ(n().colObjects.Count(), 2);
    EXPECT_EQ(n().ObjectRoot(), nullptr);
    EXPECT_EQ(n().NextID(), 1);
    EXPECT_DOUBLE_EQ(n().Un(), 400.0);
    EXPECT_DOUBLE_EQ(n().Ub(), 420.0);
    // Drawing state back to zoom 1, cells of 60 pixels, windows at the origin with 500 x 500.
    EXPECT_FLOAT_EQ(n().ZoomFaktor(), 1.0f);
    EXPECT_EQ(n().RectL(), 60);
    int32_t x, y, w, h;
    n().GetDrawParam(x, y, w, h);
    EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), std::vector<int32_t>({0, 0, 500, 500}));
    n().GetDrawParam_SLP(x, y, w, h);
    EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), std::vector<int32_t>({0, 0, 500, 500}));
}

TEST_F(NetzTest, DeleteAllLeertDasNetz)
{
    ASSERT_TRUE(n().Create());
    n().DeleteAll();
    EXPECT_EQ(n().colObjects.Count(), 0);
    EXPECT_EQ(n().ObjectRoot(), nullptr);
    EXPECT_EQ(n().NextID(), 1);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verteilung), 1);
    EXPECT_EQ(n().AddObject(KlassenID::Verteilung, QStringLiteral("UV"), 0, 0, QString()), 1);
}

// ---- class identifiers and creation ---------------------------------------------------------------

TEST_F(NetzTest, ClassIDNameKenntAchtzehnKlassen)
{
    const QStringList namen = {"Netzeinspeisung", "Leitung", "Verbraucher", "Verteilung", "Zähler",
                               "Hausanschlusskasten", "Sicherung", "Fehlerstromschutzschalter", "Zweig",
                               "Leitungsschutzschalter", "Motorschutzschalter", "Sicherungslasttrenner",
                               "Selektiver Hauptleitungsschutzschalter", "Schalter", "Klemme", "Allg. Komponente",
                               "Leistungsschalter", "Kombinierter FI-LS-Schalter"};
    for (short k = 1; k <= 18; ++k)
        EXPECT_EQ(n().ClassIDName(k), namen[k - 1]) << k;
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    for (short k : {short(0), short(19)}) {
        EXPECT_EQ(n().ClassIDName(k), QStringLiteral("????"));
        ASSERT_FALSE(meldungen.Anfragen.isEmpty());
        EXPECT_EQ(meldungen.Anfragen.last().Text, QStringLiteral("Unbekannter Objekt-Typ [%1] in Netzdaten!").arg(k));
        EXPECT_EQ(meldungen.Anfragen.last().Symbol, kxp::MsgSymbol::Warnung);
    }
}

TEST_F(NetzTest, CreateObjectVergibtIDsNachDemZaehler)
{
    struct Fall {
        qint32 initID;
        bool inkrement;
        qint32 id;
        qint32 zaehlerDanach;
    };
    // The counter stands at 3 after Create.
    const Fall faelle[] = {
        {10, true, 10, 11},   // above the counter: lifted past the ID
        {2, true, 2, 4},      // below the counter: still advances by one
        {3, true, 3, 4},      // equal to the counter
        {0, true, 3, 4},      // taken from the counter
        {-5, true, 3, 4},     // not positive: taken from the counter
        {10, false, 10, 3},   // copies: counter untouched
        {0, false, 3, 3},
    };
    for (const Fall &f : faelle) {
        ASSERT_TRUE(n().Create());
        clsNetzElementPtr o = n().CreateObject(KlassenID::Verteilung, QStringLiteral("UV 1"), f.initID, f.inkrement);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->ID(), f.id) << f.initID;
        EXPECT_EQ(n().NextID(), f.zaehlerDanach) << f.initID;
        EXPECT_EQ(o->NO(), -1);
        EXPECT_EQ(o->Net(), &n());
        EXPECT_EQ(o->Name(), QStringLiteral("UV 1"));
        EXPECT_EQ(n().colObjects.Count(), 2) << "created elements are not registered";
    }
}

TEST_F(NetzTest, CreateObjectSagtDerSicherungsfamilieIhreKlasse)
{
    for (short k : {short(6), short(7), short(8), short(10), short(12), short(13), short(18)}) {
        clsNetzElementPtr o = n().CreateObject(k, QString(), 0, true);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->ClassID(), k);
        EXPECT_EQ(o->BMK_KeyArt(), QStringLiteral("F"));
    }
}

TEST_F(NetzTest, CreateObjectUnbekannterKlasseWarntUndLiefertNichts)
{
    for (short k : {short(0), short(19), short(-1)}) {
        EXPECT_EQ(n().CreateObject(k, QString(), 0, true), nullptr);
        ASSERT_FALSE(meldungen.Anfragen.isEmpty());
        EXPECT_EQ(meldungen.Anfragen.last().Text, QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(k));
    }
    EXPECT_EQ(n().NextID(), 1);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(NetzTest, AddObjectSetztPlanUndKennzeichen)
{
    const qint32 a = n().AddObject(KlassenID::Verbraucher, QStringLiteral("Herd"), 0, 4, QStringLiteral("+A0-E1"));
    const qint32 b = n().AddObject(KlassenID::Verbraucher, QString(), 0, 0, QString());
    EXPECT_EQ(n().GetObjectByID(a, false)->VerteilerplanID(), 4);
    EXPECT_EQ(n().GetObjectByID(a, false)->BMK(), QStringLiteral("+A0-E1"));
    EXPECT_EQ(n().GetObjectByID(a, false)->Name(), QStringLiteral("Herd"));
    EXPECT_LE(n().GetObjectByID(b, false)->VerteilerplanID(), 0);
    EXPECT_EQ(n().GetObjectByID(b, false)->BMK(), QString());
    EXPECT_EQ(n().GetObjectByID(b, false)->NO(), 2);
    EXPECT_EQ(n().AddObject(99, QString(), 0, 0, QString()), -1);
}

TEST_F(NetzTest, InsertObjectMitVergebenerIDMeldetFehlerUndAendertNichts)
{
    ASSERT_TRUE(n().Create());
    clsNetzElementPtr o = n().CreateObject(KlassenID::Verteilung, QString(), 2, true);
    EXPECT_EQ(n().InsertObject(o), -1);
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("InsertObject")));
    EXPECT_EQ(n().colObjects.Count(), 2);
    EXPECT_EQ(n().GetObjectByID(2, false)->ClassID(), KlassenID::Verteilung);
    EXPECT_NE(n().GetObjectByID(2, false), o.get());
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verteilung), 2);
}

TEST_F(NetzTest, RegistryBehaeltEinfuegereihenfolge)
{
    const std::vector<qint32> ids = {50, 7, 31, 2, 99};
    for (qint32 id : ids)
        n().AddObject(KlassenID::Verbraucher, QString(), id, 0, QString());
    ASSERT_EQ(n().colObjects.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(n().colObjects.Item(i + 1)->ID(), ids[i]);
        EXPECT_EQ(n().colObjects.Item(i + 1)->NO(), i + 1);
    }
    EXPECT_EQ(n().colObjects.Item(0), nullptr);
    EXPECT_EQ(n().colObjects.Item(6), nullptr);
    n().DelObject(31);
    std::vector<qint32> rest;
    for (const auto &o : n().colObjects)
        rest.push_back(o->ID());
    EXPECT_EQ(rest, (std::vector<qint32>{50, 7, 2, 99}));
    EXPECT_EQ(n().colObjects.Find(2), n().colObjects.Item(3));
}

// ---- numbers --------------------------------------------------------------------------------------

TEST_F(NetzTest, NextNoOfClassNachLoeschenDerHoechstenNummer)
{
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 2);
    const qint32 a = Neu(KlassenID::Verbraucher);
    const qint32 b = Neu(KlassenID::Verbraucher);
    const qint32 c = Neu(KlassenID::Verbraucher);
    ASSERT_TRUE(n().Connect(2, c, 1));
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verbraucher), 4);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Zweig), 1);

    n().DelObject(c); // the highest number: given out again
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verbraucher), 3);
    n().DelObject(a); // a lower number: not reused
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verbraucher), 3);
    EXPECT_EQ(n().GetObjectByID(b, false)->NO(), 2);
    const qint32 d = Neu(KlassenID::Verbraucher);
    EXPECT_EQ(n().GetObjectByID(d, false)->NO(), 3);

    // A number set after registration counts as well.
    n().GetObjectByID(b, false)->NO(17);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verbraucher), 18);
    n().GetObjectByID(b, false)->NO(1);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verbraucher), 4);
}

// ---- connection rules -----------------------------------------------------------------------------

TEST_F(NetzTest, PruefeVerbindungNachRegeltabelle)
{
    struct Fall {
        short von, nach;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {4, 3, true}, {9, 3, false}, {4, 1, false}, {1, 4, true}, {9, 4, true},
        {1, 9, true}, {4, 9, true},  {1, 3, false}, {9, 9, false}, {4, 4, false},
        {3, 4, false}, {2, 4, false}, {0, 4, false}, {17, 17, false},
    };
    for (const Fall &f : faelle) {
        meldungen.Anfragen.clear();
        EXPECT_EQ(PruefeVerbindung(f.von, f.nach), f.erlaubt) << f.von << "->" << f.nach;
        if (f.erlaubt) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        } else {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Invalid Connection!"));
            EXPECT_EQ(meldungen.Anfragen[0].Titel, kTitel);
            EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::OK);
        }
    }
}

TEST_F(NetzTest, PruefeVerbindungAusserhalbDerTabelleWirftIndexfehler)
{
    for (auto [von, nach] : {std::pair<short, short>{18, 4}, {4, 18}, {4, -1}}) {
        try {
            PruefeVerbindung(von, nach);
            ADD_FAILURE() << "kein Fehler für " << von << "->" << nach;
        } catch (const kxp::KxpFehler &f) {
            EXPECT_EQ(f.number(), kxp::errIndexAusserhalb);
        }
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

// ---- Connect and Disconnect -----------------------------------------------------------------------

TEST_F(NetzTest, ConnectMitKlemmeMinusEinsVerbindetAbgangEins)
{
    ASSERT_TRUE(n().Create());
    const qint32 l = Neu(KlassenID::Verbraucher);
    EXPECT_TRUE(n().Connect(2, l, -1));
    EXPECT_EQ(el<TVerteilung>(2).abgaenge[0].id, l);
    EXPECT_EQ(el<TVerbraucher>(l).lngIn, 2);
    EXPECT_EQ(el<TVerbraucher>(l).lngInKlemme, 1);
}

TEST_F(NetzTest, ConnectAufBelegtenAbgangLaesstZielOhneEingang)
{
    ASSERT_TRUE(n().Create());
    const qint32 a = Neu(KlassenID::Verbraucher);
    const qint32 b = Neu(KlassenID::Verbraucher);
    ASSERT_TRUE(n().Connect(2, a, 1));
    EXPECT_FALSE(n().Connect(2, b, 1));
    EXPECT_EQ(el<TVerbraucher>(b).lngIn, -1);
    EXPECT_EQ(el<TVerteilung>(2).abgaenge[0].id, a);
    EXPECT_EQ(el<TVerbraucher>(a).lngIn, 2);
    // A missing output number is refused the same way.
    EXPECT_FALSE(n().Connect(2, b, 2));
    EXPECT_EQ(el<TVerbraucher>(b).lngIn, -1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(NetzTest, ConnectGegenDieRegelZeigtMeldungUndAendertNichts)
{
    ASSERT_TRUE(n().Create());
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 l = Neu(KlassenID::Verbraucher);
    EXPECT_FALSE(n().Connect(z, l, 1)); // branch -> load
    // board -> feed-in: the feed-in has no input, and the link would close a loop, which the
    // network refuses with the same message
    EXPECT_FALSE(n().Connect(2, 1, 1));
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Invalid Connection!"));
    EXPECT_EQ(meldungen.Anfragen[1].Text, QStringLiteral("Invalid Connection!"));
    EXPECT_EQ(el<TVerbraucher>(l).lngIn, -1);
    EXPECT_EQ(el<TZweig>(z).lngOut, -1);
    EXPECT_TRUE(err.Aufrufe.isEmpty()) << "refusals are not errors";
}

// The network refuses links that would break the tree: a second feeder for an input, and any
// link that closes a loop. Both show the rule message; neither element changes.
TEST_F(NetzTest, ConnectVerweigertGespeistenEingangUndSchleifen)
{
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 2); // board 2: outputs 1 to 3
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 v = Neu(KlassenID::Verteilung);
    Abgaenge(v, 2);
    const qint32 z2 = Neu(KlassenID::Zweig);
    ASSERT_TRUE(n().Connect(2, z, 1));
    ASSERT_TRUE(n().Connect(z, v, 1));
    ASSERT_TRUE(n().Connect(v, z2, 1));
    const qint32 l = Neu(KlassenID::Verbraucher);
    ASSERT_TRUE(n().Connect(v, l, 2));
    // A part not yet linked to the feed-in: its board has no feeder, so only the loop check
    // stands between its own branch and its input.
    const qint32 w = Neu(KlassenID::Verteilung);
    Abgaenge(w, 1);
    const qint32 zw = Neu(KlassenID::Zweig);
    ASSERT_TRUE(n().Connect(w, zw, 1));
    ASSERT_TRUE(meldungen.Anfragen.isEmpty());

    struct Fall {
        const char *was;
        qint32 von, nach, klemme;
    };
    const Fall faelle[] = {
        {"a fed load onto another free output", 2, l, 2},
        {"a fed board onto a free branch output", z2, v, 1},
        {"a branch into the fed board above it", z2, 2, 1},
        {"a board's own branch back into its free input", zw, w, 1},
    };
    for (const Fall &f : faelle) {
        meldungen.Anfragen.clear();
        const auto vorher = [&](qint32 id) {
            qint32 in = -1, k = -1;
            std::vector<qint32> out, outK;
            clsNetzElement *o = n().GetObjectByID(id, false);
            o->Get_ConnectionIN(in, k);
            o->Get_ConnectionsOUT(out, outK);
            out.push_back(in);
            out.push_back(k);
            return out;
        };
        const auto vonVorher = vorher(f.von), nachVorher = vorher(f.nach);
        EXPECT_FALSE(n().Connect(f.von, f.nach, f.klemme)) << f.was;
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << f.was;
        EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Invalid Connection!"));
        EXPECT_EQ(vorher(f.von), vonVorher) << f.was;
        EXPECT_EQ(vorher(f.nach), nachVorher) << f.was;
    }
    EXPECT_TRUE(err.Aufrufe.isEmpty()) << "refusals are not errors";

    // The walks still end and see every element once.
    Aufzeichnen();
    funde.clear();
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(funde.size(), 6u);
    funde.clear();
    n().CollectBack(n().GetObjectByID(l, false));
    EXPECT_EQ(funde.size(), 5u);

    // Once the load is free again it may be linked elsewhere.
    ASSERT_TRUE(n().Disconnect(l));
    EXPECT_TRUE(n().Connect(2, l, 2));
}

TEST_F(NetzTest, ConnectMitUnbekannterIDMeldetFehler)
{
    ASSERT_TRUE(n().Create());
    EXPECT_FALSE(n().Connect(2, 77, 1));
    ASSERT_FALSE(meldungen.Anfragen.isEmpty());
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("clsNetz GetObjectByID"));
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0].Proc, QStringLiteral("Connect"));
}

TEST_F(NetzTest, DisconnectLoestBeideSeiten)
{
    ASSERT_TRUE(n().Create());
    const qint32 l = Neu(KlassenID::Verbraucher);
    EXPECT_FALSE(n().Disconnect(l)) << "not connected";
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    ASSERT_TRUE(n().Connect(2, l, 1));
    EXPECT_TRUE(n().Disconnect(l));
    EXPECT_EQ(el<TVerbraucher>(l).lngIn, -1);
    EXPECT_EQ(el<TVerteilung>(2).abgaenge[0].id, -1);
    EXPECT_FALSE(n().Disconnect(l));
    EXPECT_FALSE(n().Disconnect(1)) << "the feed-in has no input";
}

TEST_F(NetzTest, InitObjectVerschaltungUebernimmtDieVerschaltungDesAbgangs)
{
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 1);
    el<TVerteilung>(2).abgaenge[1].pen = 1;
    el<TVerteilung>(2).abgaenge[1].L = {false, false, true, false};
    const qint32 l = Neu(KlassenID::Verbraucher);
    ASSERT_TRUE(n().Connect(2, l, 2));
    EXPECT_TRUE(n().InitObjectVerschaltung(l, 1));
    EXPECT_EQ(el<TVerbraucher>(l).intPEN, 1);
    EXPECT_EQ(el<TVerbraucher>(l).L, (LeiterFlags{false, false, true, false}));

    // A board copies nothing; an element without input and an ID <= 0 give False.
    EXPECT_TRUE(n().InitObjectVerschaltung(2, 1));
    const qint32 frei = Neu(KlassenID::Verbraucher);
    EXPECT_FALSE(n().InitObjectVerschaltung(frei, 1));
    EXPECT_EQ(el<TVerbraucher>(frei).intPEN, -1);
    EXPECT_FALSE(n().InitObjectVerschaltung(0, 1));
}

// ---- look-ups -------------------------------------------------------------------------------------

TEST_F(NetzTest, GetObjectByIDMeldetNurAufWunsch)
{
    ASSERT_TRUE(n().Create());
    EXPECT_EQ(n().GetObjectByID(2, true), n().colObjects.Item(2));
    EXPECT_EQ(n().GetObjectByID(42, false), nullptr);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_EQ(n().GetObjectByID(42, true), nullptr);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("clsNetz GetObjectByID"));
    EXPECT_TRUE(meldungen.Anfragen[0].Text.endsWith(QStringLiteral("\nObjekt-ID = 42")));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
}

TEST_F(NetzTest, TrefferImZweigFindetDasGeraet)
{
    ASSERT_TRUE(n().Create());
    const qint32 z = ZweigMit({KlassenID::Sicherung, KlassenID::Leitung});
    const qint32 f = el<TZweig>(z).geraete[0];
    const qint32 w = el<TZweig>(z).geraete[1];
    el<TZweig>(z).intZeilen = 1;
    // The branch cell spans the two places; each device has its own cell inside it.
    n().GetObjectByID(z, false)->Set_Position(120, 60, 1);
    n().GetObjectByID(f, false)->Set_Position(120, 60, 1);
    n().GetObjectByID(w, false)->Set_Position(180, 60, 1);
    n().GetObjectByID(2, false)->Set_Position(60, 0, 1);

    struct Fall {
        float x, y;
        qint32 idErster;
        qint32 idGeraet;
    };
    const Fall faelle[] = {
        {130, 70, z, f},  // fuse inside the branch cell: the branch was registered first
        {190, 70, w, w},  // cable outside the branch cell
        {70, 10, 2, 2},   // the board
        {500, 500, -1, -1},
    };
    for (const Fall &c : faelle) {
        qint32 zusatz = 0;
        EXPECT_EQ(n().GetObjectIDByPos(c.x, c.y, zusatz), c.idErster) << c.x;
        clsNetzElement *o = n().GetObjectByPos(c.x, c.y, zusatz);
        EXPECT_EQ(o ? o->ID() : -1, c.idGeraet) << c.x;
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(NetzTest, TrefferNurAufZweigLiefertDenZweig)
{
    const qint32 z = ZweigMit({});
    n().GetObjectByID(z, false)->Set_Position(0, 0, 1);
    qint32 zusatz = 0;
    EXPECT_EQ(n().GetObjectByPos(10, 10, zusatz), n().GetObjectByID(z, false));
}

TEST_F(NetzTest, TrefferAufVerteilungMeldetDieAbgangszeile)
{
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 2);
    n().GetObjectByID(2, false)->Set_Position(60, 60, 1);
    qint32 zusatz = 0;
    EXPECT_EQ(n().GetObjectIDByPos(70, 185, zusatz), 2);
    EXPECT_EQ(zusatz, 3);
    EXPECT_EQ(n().GetObjectByPos(70, 125, zusatz)->ID(), 2);
    EXPECT_EQ(zusatz, 2);
}

TEST_F(NetzTest, FehlerImTrefferTestZeigtPositionsmeldung)
{
    ElementKlasseErsatz ohneTreffer({KlassenID::Leitung}, [] {
        struct Stumm : clsNetzElement {
            short ClassID() const override { return KlassenID::Leitung; }
            QString BMK_KeyArt() const override { return QStringLiteral("W"); }
        };
        return std::make_shared<Stumm>();
    });
    Neu(KlassenID::Leitung);
    qint32 zusatz = 0;
    EXPECT_EQ(n().GetObjectIDByPos(12.5f, 30, zusatz), -1);
    EXPECT_EQ(n().GetObjectByPos(12.5f, 30, zusatz), nullptr);
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    for (const auto &a : meldungen.Anfragen) {
        EXPECT_EQ(a.Titel, QStringLiteral("clsNetz GetObjectByPos"));
        EXPECT_TRUE(a.Text.endsWith(QStringLiteral("\nObjekt-Position = [12,5,30]"))) << a.Text.toStdString();
    }
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(NetzTest, ResetSelectionUndFillstyle)
{
    ASSERT_TRUE(n().Create());
    for (const auto &o : n().colObjects) {
        o->blnSelected = true;
        o->intFillstyle = 3;
    }
    n().ResetSelection();
    n().ResetFillstyle();
    for (const auto &o : n().colObjects) {
        EXPECT_FALSE(o->blnSelected);
        EXPECT_EQ(o->intFillstyle, 0);
    }
}

TEST_F(NetzTest, StatusIstDieselbeAblageWieIntStatus)
{
    clsNetzElementPtr o = n().CreateObject(KlassenID::Verbraucher, QString(), 0, true);
    o->Status(4);
    EXPECT_EQ(o->intStatus, 4);
    o->intStatus = -1;
    EXPECT_EQ(o->Status(), -1);
}

TEST_F(NetzTest, NichtBeantworteteMitgliederWerfenFehler438)
{
    clsNetzElementPtr o = n().CreateObject(KlassenID::Verbraucher, QString(), 0, true);
    try {
        o->CopyParam(*o);
        ADD_FAILURE() << "kein Fehler";
    } catch (const kxp::KxpFehler &f) {
        EXPECT_EQ(f.number(), 438);
    }
    EXPECT_THROW(o->ZweigID(), kxp::KxpFehler);
    std::vector<qint32> ids;
    EXPECT_THROW(o->Get_ZweigObjects(ids), kxp::KxpFehler);
    // Node members answer without a link: False and no input.
    qint32 in = 0, kl = 0;
    clsNetzElementPtr g = n().CreateObject(KlassenID::Leitung, QString(), 0, true);
    EXPECT_FALSE(g->Get_ConnectionIN(in, kl));
    EXPECT_EQ(in, -1);
    EXPECT_FALSE(g->ConnectIN(1, 1));
    EXPECT_FALSE(g->ConnectOUT(1, 1));
}

// ---- shared state ---------------------------------------------------------------------------------

TEST_F(NetzTest, AktuellesNetzWirdBeimZerstoerenVergessen)
{
    kxpgrid::SetzeAktuellesNetz(&n());
    EXPECT_EQ(kxpgrid::AktuellesNetz(), &n());
    netz.reset();
    EXPECT_EQ(kxpgrid::AktuellesNetz(), nullptr);
}
