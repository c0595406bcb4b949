// Structural editing in the editor: terminals added, loads and branches connected and deleted.
#include "BefehlFixture.h"
#include "IfrmVerbraucher.h"
#include "IfrmZweig.h"

using namespace befehltest;

namespace {

// The load dialog: OK on a free output adds a load there.
struct LastDialog : IfrmVerbraucher {
    bool ok = true;
    int *oeffnungen;
    clsNetz *netz = nullptr;
    clsNetzElement *verteilung = nullptr;
    qint32 abgang = 0, id = -1;
    explicit LastDialog(int *z) : oeffnungen(z) {}
    void Init(clsNetz *n, clsNetzElement *v, qint32 a) override
    {
        netz = n;
        verteilung = v;
        abgang = a;
    }
    void ZeigeModal() override
    {
        ++*oeffnungen;
        if (!ok)
            return;
        id = netz->AddObject(KlassenID::Verbraucher, QStringLiteral("Neu"), 0, 0, QString());
        netz->Connect(verteilung->ID(), id, abgang);
    }
    bool blnChanged() const override { return ok; }
    qint32 VerbraucherID() const override { return id; }
};

// The branch editor: OK adds a branch at the output and, unless told not to, its end board.
struct ZweigDialog : IfrmZweig {
    bool ok = true, mitEnde = true;
    clsNetz *netz = nullptr;
    clsNetzElement *verteilung = nullptr;
    qint32 abgang = 0;
    void Init(clsNetz *n, clsNetzElement *v, qint32 a) override
    {
        netz = n;
        verteilung = v;
        abgang = a;
    }
    void ZeigeModal() override
    {
        if (!ok)
            return;
        const qint32 z = netz->AddObject(KlassenID::Zweig, QStringLiteral("Neu"), 0, 0, QString());
        netz->Connect(verteilung->ID(), z, abgang);
        if (!mitEnde)
            return;
        const qint32 e = netz->AddObject(KlassenID::Verteilung, QString(), 0, 0, QString());
        netz->GetObjectByID(e, false)->AddAbgang_Ende();
        netz->Connect(z, e, 1);
    }
    bool blnChanged() const override { return ok; }
};

class StrukturTest : public BefehlTest {
protected:
    int lastDialoge = 0;
    bool lastOk = true;
    ZweigDialog zweigVorlage;
    kxpgrid::FensterErsatz<IfrmVerbraucher> lastErsatz{[this](QWidget *) {
        auto d = std::make_unique<LastDialog>(&lastDialoge);
        d->ok = lastOk;
        return d;
    }};
    kxpgrid::FensterErsatz<IfrmZweig> zweigErsatz{
        [this](QWidget *) { return std::make_unique<ZweigDialog>(zweigVorlage); }};

    // The main board taken off the feed-in and hung behind a branch there; the branch's id (or -1).
    qint32 HauptzweigAnDerEinspeisung()
    {
        const qint32 haupt = N().AddObject(KlassenID::Zweig, QStringLiteral("Hauptzweig"), 0, 0, QString());
        const bool ok = N().Disconnect(2) && N().Connect(1, haupt, 1) && N().Connect(haupt, 2, 1);
        return ok ? haupt : -1;
    }
};

} // namespace

TEST_F(StrukturTest, AbgangHinzufuegenHinterDerGewaehltenKlemme)
{
    // Terminal 2 of 4 gets a new terminal 3; the last one appends.
    const std::pair<qint32, qint32> faelle[] = {{2, 3}, {4, 5}};
    for (auto [gewaehlt, neu] : faelle) {
        ctl->Init(false);
        auto b = B();
        std::vector<qint32> lasten;
        for (int i = 0; i < 4; ++i)
            lasten.push_back(b.Last(2, QStringLiteral("L%1").arg(i)));
        Waehle(2, gewaehlt);
        ctl->mnuAbgangAdd_Click();
        EXPECT_EQ(V(2).AnzahlAbgaenge(), 5);
        EXPECT_EQ(Am(2, neu), -1);
        EXPECT_EQ(ctl->lngSelZusatz, neu);
        EXPECT_TRUE(ctl->blnChanged);
        EXPECT_EQ(Am(2, 5 == neu ? 4 : 5), lasten[3]);
    }
    // Not a board: the hint, nothing else.
    Waehle(1, 1);
    ctl->mnuAbgangAdd_Click();
    EXPECT_EQ(Texte().last(), QStringLiteral("Wählen Sie zunächst eine Verteilung aus!"));
}

TEST_F(StrukturTest, VerbraucherAnschliessen)
{
    const qint32 alt = B().Last(2, QStringLiteral("Alt"));
    Waehle(2, 1);
    ctl->mnuAbgangVerbraucherAdd_Click();
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Die Abgangsklemme ist bereits belegt!")});
    EXPECT_EQ(lastDialoge, 0);

    V(2).AddAbgang_Ende();
    ctl->StatusAktuell(true);
    Waehle(2, 2);
    ctl->mnuAbgangVerbraucherAdd_Click();
    const qint32 neu = Am(2, 2);
    ASSERT_GT(neu, alt);
    EXPECT_EQ(ctl->lngSelID, neu);
    EXPECT_TRUE(ctl->blnChanged);
    EXPECT_FALSE(ctl->StatusAktuell());
}

TEST_F(StrukturTest, ZweigVorEinenVerbraucherEinfuegen)
{
    struct Fall {
        bool ok, mitEnde;
        bool eingefuegt;
    };
    for (const Fall f : {Fall{true, true, true}, Fall{false, true, false}, Fall{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << f.ok << f.mitEnde);
        ctl->Init(false);
        const qint32 last = B().Last(2, QStringLiteral("Herd"));
        const int elemente = N().colObjects.Count();
        zweigVorlage.ok = f.ok;
        zweigVorlage.mitEnde = f.mitEnde;
        meldungen.Anfragen.clear();
        Waehle(2, 1);
        ctl->mnuAbgangZweigAdd_Click();
        const auto [oben, klemme] = Oben(last);
        if (f.eingefuegt) {
            // The load hangs at terminal 1 of the new end board, which is selected.
            EXPECT_EQ(E(oben).ClassID(), KlassenID::Verteilung);
            EXPECT_EQ(klemme, 1);
            EXPECT_EQ(Oben(Oben(oben).first).first, 2);
            EXPECT_EQ(ctl->lngSelID, oben);
            EXPECT_TRUE(ctl->blnChanged);
            Bild(QStringLiteral("zweig_eingefuegt.png"));
        } else {
            // Cancelled, or the new branch has no end board: the load is back, nothing else left.
            EXPECT_EQ(oben, 2);
            EXPECT_EQ(klemme, 1);
            EXPECT_EQ(N().colObjects.Count(), elemente);
            EXPECT_FALSE(ctl->blnChanged);
            EXPECT_EQ(meldungen.Anfragen.size(), f.ok ? 1 : 0);
        }
    }
}

TEST_F(StrukturTest, VerbraucherLoeschenWaehltSeineVerteilungAnKlemmeEins)
{
    auto b = B();
    b.Last(2, QStringLiteral("A"));
    b.Last(2, QStringLiteral("B"));
    const qint32 c = b.Last(2, QStringLiteral("C"));
    Waehle(c);
    ctl->mnuVerbraucherDel_Click();
    EXPECT_FALSE(Da(c));
    EXPECT_EQ(Am(2, 3), -1);
    EXPECT_EQ(ctl->lngSelID, 2);
    EXPECT_EQ(ctl->lngSelZusatz, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(ctl->blnChanged);
}

TEST_F(StrukturTest, ZweigLoeschenHaengtDieAbgaengeDerEndverteilungUm)
{
    // Last terminal k = 2, end board with three terminals, 1 and 3 occupied: they arrive at 2 and 3.
    auto b = B();
    const qint32 vorn = b.Last(2, QStringLiteral("Vorn"));
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("UV"));
    const qint32 zweig = Oben(uv).first;
    const qint32 x = b.Last(uv, QStringLiteral("X"));
    V(uv).AddAbgang_Ende();
    V(uv).AddAbgang_Ende();
    const qint32 yZweig = N().AddObject(KlassenID::Zweig, QStringLiteral("Y"), 0, 0, QString());
    ASSERT_TRUE(N().Connect(uv, yZweig, 3));
    std::vector<qint32> geraete;
    E(zweig).Get_ZweigObjects(geraete);

    // No: nothing goes.
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    Waehle(zweig, 1);
    EXPECT_FALSE(ctl->ZweigLoeschen());
    EXPECT_TRUE(Da(zweig));
    EXPECT_FALSE(ctl->blnChanged);

    meldungen.Antworte(kxp::MsgAntwort::Ja);
    Waehle(zweig, 1);
    EXPECT_TRUE(ctl->ZweigLoeschen());
    EXPECT_EQ(Texte().last(), QStringLiteral("Löschen des markierten Zweiges?"));
    for (qint32 id : {zweig, uv, geraete[0], geraete[1]})
        EXPECT_FALSE(Da(id)) << id;
    EXPECT_EQ(V(2).AnzahlAbgaenge(), 3);
    EXPECT_EQ(Am(2, 1), vorn);
    EXPECT_EQ(Am(2, 2), x);
    EXPECT_EQ(Am(2, 3), yZweig);
    EXPECT_EQ(ctl->lngSelID, 2);
    EXPECT_EQ(ctl->lngSelZusatz, 2);
    Bild(QStringLiteral("zweig_geloescht.png"));
}

TEST_F(StrukturTest, ZweigLoeschenAnMittlererKlemme)
{
    // A middle terminal: the one element of the end board takes the branch's terminal.
    auto b = B();
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Leitung}, QStringLiteral("UV"));
    const qint32 zweig = Oben(uv).first;
    const qint32 x = b.Last(uv, QStringLiteral("X"));
    const qint32 hinten = b.Last(2, QStringLiteral("Hinten"));
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    Waehle(zweig, 1);
    EXPECT_TRUE(ctl->ZweigLoeschen());
    EXPECT_EQ(Am(2, 1), x);
    EXPECT_EQ(Am(2, 2), hinten);
}

TEST_F(StrukturTest, ZweigLoeschenAnDerEinspeisungNimmtNurDenZweig)
{
    // The main board hangs behind a branch at the feed-in; deleting that branch takes only the
    // branch and the main board: the one outgoing branch behind it moves up to the feed-in.
    auto b = B();
    const qint32 haupt = HauptzweigAnDerEinspeisung();
    ASSERT_GT(haupt, 0);
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Leitung}, QStringLiteral("UV"));
    const qint32 abzweig = Oben(uv).first;
    const qint32 x = b.Last(uv, QStringLiteral("X"));
    ctl->NetzZeichnen();

    Waehle(haupt, 1);
    Menue();
    ASSERT_NE(ctl->Eintrag(QStringLiteral("Zweig &löschen")), nullptr);
    EXPECT_TRUE(ctl->Eintrag(QStringLiteral("Zweig &löschen"))->an);
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    Menue(QStringLiteral("Zweig &löschen"));
    EXPECT_FALSE(Da(haupt));
    EXPECT_FALSE(Da(2));
    for (qint32 id : {abzweig, uv, x})
        EXPECT_TRUE(Da(id)) << id;
    EXPECT_EQ(Oben(abzweig), std::make_pair(qint32(1), qint32(1)));
    EXPECT_EQ(Oben(x).first, uv);
    EXPECT_TRUE(ctl->blnChanged);
}

TEST_F(StrukturTest, ZweigLoeschenAnDerEinspeisungGesperrtWennNichtAllesNachruecktKann)
{
    struct Fall {
        const char *was;
        bool zweiAbgaenge;
    } faelle[] = {{"a load behind the board", false}, {"two occupied outputs", true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ctl->Init(false);
        auto b = B();
        const qint32 haupt = HauptzweigAnDerEinspeisung();
        ASSERT_GT(haupt, 0);
        const qint32 last = b.Last(2, QStringLiteral("Last"));
        if (f.zweiAbgaenge)
            b.Zweig(2, {KlassenID::Leitung});
        ctl->NetzZeichnen();
        Waehle(haupt, 1);
        Menue();
        ASSERT_NE(ctl->Eintrag(QStringLiteral("Zweig &löschen")), nullptr);
        EXPECT_FALSE(ctl->Eintrag(QStringLiteral("Zweig &löschen"))->an);
        // Called all the same, it deletes nothing.
        meldungen.Antworte(kxp::MsgAntwort::Ja);
        Waehle(haupt, 1);
        EXPECT_FALSE(ctl->ZweigLoeschen());
        for (qint32 id : {haupt, qint32(2), last})
            EXPECT_TRUE(Da(id)) << id;
    }
}

TEST_F(StrukturTest, DeletingAMarkedLoadClearsTheMark)
{
    auto b = B();
    const qint32 last = b.Last(2, QStringLiteral("Last"));
    b.Last(2, QStringLiteral("Andere"));
    ctl->NetzZeichnen();
    Waehle(2, 1);
    Menue(QStringLiteral("Markieren"));
    ASSERT_EQ(ctl->lngMarkiertID, last);
    Waehle(last, 1);
    ctl->mnuVerbraucherDel_Click();
    EXPECT_FALSE(Da(last));
    EXPECT_EQ(ctl->lngMarkiertID, -1);
    // Copy and move are no longer offered on the freed output, and a new plan asks nothing.
    Waehle(2, 1);
    Menue();
    for (const char *t : {"&Kopieren", "&Verschieben"}) {
        const Punkt *p = ctl->Eintrag(QString::fromUtf8(t));
        ASSERT_NE(p, nullptr) << t;
        EXPECT_FALSE(p->an) << t;
    }
    meldungen.Anfragen.clear();
    ctl->Init(false);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << Texte().join(QLatin1Char('|')).toStdString();
}
