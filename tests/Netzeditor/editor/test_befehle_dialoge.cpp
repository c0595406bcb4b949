// Element dialogs from the editor: arguments handed to the dialogs, values written back, the
// result flags and the control's changed and results state.
#include "BefehlFixture.h"
#include "IfrmVerteilung.h"
#include "IfrmZaehler.h"
#include "ZweigGeraeteDialoge.h"
#include "clsLeitung.h"
#include "clsSicherung.h"
#include "clsZaehler.h"

#include <tuple>

using namespace befehltest;

namespace {

// One call of the cable dialog as the component received it.
struct KabelAufruf {
    kxpgrid::KabelWerte rein;
    short betriebsart = -1;
    bool nurRechnen = false;
    bool ctlAktiv = true;
};

struct MeterDialog : IfrmZaehler {
    QStringList *protokoll;
    short antwortTyp = 1;
    explicit MeterDialog(QStringList *p) : protokoll(p) {}
    bool Init(const QString &n, short t, const QString &u, const QString &b, float h, float w) override
    {
        *protokoll << QStringLiteral("Init %1 %2 %3 %4 %5 %6").arg(n).arg(t).arg(u, b).arg(h).arg(w);
        return true;
    }
    void ZeigeModal() override { *protokoll << QStringLiteral("Zeige"); }
    void FetchData(QString &n, short &t, QString &u, QString &b, float &h, float &w) override
    {
        n = QStringLiteral("Z neu");
        t = antwortTyp;
        u = QStringLiteral("100/5");
        b = QStringLiteral("+A0-P9");
        h = 90;
        w = 45;
    }
};

struct VerteilungDialog : IfrmVerteilung {
    bool ok;
    explicit VerteilungDialog(bool o) : ok(o) {}
    void Init(clsNetz *, clsNetzElement *, bool &blnVerteilung) override { EXPECT_TRUE(blnVerteilung); }
    void ZeigeModal() override {}
    bool blnChanged() const override { return ok; }
};

class DialogTest : public BefehlTest {
protected:
    qint32 zweig = 0, kabel = 0, sicherung = 0, zaehler = 0;
    std::vector<KabelAufruf> kabelAufrufe;
    bool kabelOk = true, kabelWirft = false;
    std::vector<kxpgrid::SicherungWerte> sicherungRein;
    kxpgrid::SicherungWerte sicherungRaus;
    std::unique_ptr<kxpgrid::GeraeteDialogeErsatz> ersatz;

    void SetUp() override
    {
        BefehlTest::SetUp();
        const qint32 uv = B().Unterverteilung(
            2, {KlassenID::Sicherung, KlassenID::Zaehler, KlassenID::Leitung}, QStringLiteral("UV"));
        zweig = Oben(uv).first;
        std::vector<qint32> g;
        E(zweig).Get_ZweigObjects(g);
        sicherung = g[0];
        zaehler = g[1];
        kabel = g[2];
        kxpgrid::ZweigGeraeteDialoge d;
        d.FormularKabelparamauswahl = [this](kxpgrid::KabelWerte &k, short art, bool nur) {
            kabelAufrufe.push_back({k, art, nur, ctl->isEnabled()});
            if (kabelWirft)
                kxp::Raise(13, QStringLiteral("KXPCable4"), QStringLiteral("Katalog fehlt"));
            if (!kabelOk)
                return false;
            k.strBauartID = QStringLiteral("NYY");
            k.dblQuerschnitt = 16;
            k.dblL = 25;
            k.lngAnzahl = 2;
            k.dblR = 1.15;
            k.dblX = 0.08;
            k.dblR0 = 1.15;
            k.dblX0 = 0.08;
            k.strVerlegeArtID = QStringLiteral("C");
            k.dblStrom_zul = 92;
            return true;
        };
        d.FormularSicherung = [this](const QString &, kxpgrid::SicherungWerte &w) {
            sicherungRein.push_back(w);
            w = sicherungRaus;
            return true;
        };
        ersatz = std::make_unique<kxpgrid::GeraeteDialogeErsatz>(d);
    }
    void TearDown() override
    {
        ersatz.reset();
        BefehlTest::TearDown();
    }
    void Phasen(bool l1, bool l2, bool l3)
    {
        LeiterFlags l{false, l1, l2, l3};
        E(zweig).Set_Verschaltung(0, l, 1);
    }
    // The branch's meter as Z1, +A0-P1, 50/5, kind 0.
    clsZaehler &Z1()
    {
        auto &z = dynamic_cast<clsZaehler &>(E(zaehler));
        z.Name(QStringLiteral("Z1"));
        z.BMK(QStringLiteral("+A0-P1"));
        z.Uebersetzung(QStringLiteral("50/5"));
        z.Set_Parameter(0);
        return z;
    }
};

} // namespace

TEST_F(DialogTest, KabeldialogBekommtBetriebsartAusDerVerschaltung)
{
    struct Fall {
        bool l1, l2, l3;
        short art;
    };
    for (const Fall f : {Fall{true, false, false, 2}, Fall{true, true, false, 2}, Fall{true, true, true, 3},
                         Fall{false, false, false, 0}}) {
        Phasen(f.l1, f.l2, f.l3);
        kabelAufrufe.clear();
        EXPECT_TRUE(ctl->EditZweigObject(&E(zweig), false));
        ASSERT_EQ(kabelAufrufe.size(), 1u);
        EXPECT_EQ(kabelAufrufe[0].betriebsart, f.art);
        EXPECT_EQ(kabelAufrufe[0].rein.intAdernBelastet, 0);
        EXPECT_FALSE(kabelAufrufe[0].nurRechnen);
    }
    // Impedances are never passed in, the control is disabled exactly while the dialog is open, and
    // the values come back into the cable.
    auto &k = dynamic_cast<clsLeitung &>(E(kabel));
    k.Set_Parameter(9, 9, 9, 9);
    kabelAufrufe.clear();
    ASSERT_TRUE(ctl->EditZweigObject(&k, true));
    const KabelAufruf &a = kabelAufrufe[0];
    EXPECT_EQ(a.rein.dblR + a.rein.dblX + a.rein.dblR0 + a.rein.dblX0, 0);
    EXPECT_FALSE(a.ctlAktiv);
    EXPECT_TRUE(a.nurRechnen);
    EXPECT_TRUE(ctl->isEnabled());
    QString typ;
    double q = 0, l = 0;
    qint32 n = 0;
    k.Get_Leitungtyp(typ, q, l, n);
    EXPECT_EQ(std::make_tuple(typ, q, l, n), std::make_tuple(QStringLiteral("NYY"), 16.0, 25.0, 2));
}

TEST_F(DialogTest, ZweigObjektOhneDialogGibtFalsch)
{
    // Feed-in, load, board and a branch without cable open nothing.
    const qint32 last = B().Last(2, QStringLiteral("Herd"));
    const qint32 ohneKabel = B().Zweig(2, {KlassenID::Sicherung});
    for (qint32 id : {1, last, 2, ohneKabel}) {
        EXPECT_FALSE(ctl->EditZweigObject(&E(id), false)) << id;
        EXPECT_FALSE(ctl->EditZweigObject(&E(id), true)) << id;
    }
    EXPECT_TRUE(kabelAufrufe.empty());
    // Cancelled: nothing written.
    kabelOk = false;
    EXPECT_FALSE(ctl->EditZweigObject(&E(kabel), false));
    QString typ;
    double q = 0, l = 0;
    qint32 n = 0;
    dynamic_cast<clsLeitung &>(E(kabel)).Get_Leitungtyp(typ, q, l, n);
    EXPECT_NE(typ, QStringLiteral("NYY"));
}

TEST_F(DialogTest, FehlerImKabeldialogGibtFreigabeZurueckUndMeldet)
{
    kabelWirft = true;
    EXPECT_FALSE(ctl->EditZweigObject(&E(zweig), false));
    EXPECT_TRUE(ctl->isEnabled());
    ASSERT_EQ(fehler.Aufrufe.size(), 1);
    EXPECT_EQ(fehler.Aufrufe[0], std::make_pair(QStringLiteral("ctlNetz"), QStringLiteral("EditZweigObject")));
}

TEST_F(DialogTest, ReiheneinbauBestimmtDieGroesseZuletzt)
{
    auto &s = dynamic_cast<clsSicherung &>(E(sicherung));
    sicherungRaus.strBezeichnung = QStringLiteral("F1 neu");
    sicherungRaus.strBMK = QStringLiteral("+A0-F7");
    sicherungRaus.dblNennstrom = 35;
    sicherungRaus.intAnzahlGerate = 2;
    sicherungRaus.sngPLE = 3;
    sicherungRaus.sngHoehe = 80;
    sicherungRaus.sngBreite = 70;
    sicherungRaus.blnReiheneinbau = true;
    // Through the branch-command button on the fuse's position: the network counts as changed.
    const QString alterName = s.Name();
    ctl->StatusAktuell(true);
    Waehle(zweig, 1);
    ctl->fpbMenu_Click(1);
    ASSERT_EQ(sicherungRein.size(), 1u);
    EXPECT_EQ(sicherungRein[0].strBezeichnung, alterName);
    double h = 0, w = 0;
    s.Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(w, 3 * 18 * 2);
    EXPECT_EQ(s.Name(), QStringLiteral("F1 neu"));
    EXPECT_EQ(s.Nennstrom(), 35);
    EXPECT_TRUE(ctl->blnChanged);
    EXPECT_FALSE(ctl->StatusAktuell());
}

TEST_F(DialogTest, ZaehlerdialogInDerFestenReihenfolge)
{
    QStringList protokoll;
    short antwort = 1;
    kxpgrid::FensterErsatz<IfrmZaehler> meter([&](QWidget *) {
        auto d = std::make_unique<MeterDialog>(&protokoll);
        d->antwortTyp = antwort;
        return d;
    });
    auto &z = Z1();
    double h0 = 0, w0 = 0;
    z.Get_VAPHoeheBreite(h0, w0);
    EXPECT_TRUE(ctl->EditZweigObject(&z, false));
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("Init Z1 0 50/5 +A0-P1 %1 %2").arg(h0).arg(w0),
                                      QStringLiteral("Zeige")}));
    short typ = -2;
    z.Get_Parameter(typ);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(z.Name(), QStringLiteral("Z neu"));
    EXPECT_EQ(z.BMK(), QStringLiteral("+A0-P9"));
    EXPECT_EQ(z.Uebersetzung(), QStringLiteral("100/5"));

    // Cancelled (kind -1): nothing written.
    antwort = -1;
    z.Name(QStringLiteral("Z1"));
    EXPECT_FALSE(ctl->EditZweigObject(&z, false));
    EXPECT_EQ(z.Name(), QStringLiteral("Z1"));
}

// With the layout editor's check the meter's typed size is asked before anything is written
// (90 x 45 mm, no rail). The check here refuses its first question: the refusal is shown and the
// dialog comes again filled with what was typed; confirmed there, it is stored, cancelled there
// (kind -1), nothing is.
TEST_F(DialogTest, ZaehlerdialogKommtNachAblehnungMitDemGetipptenWieder)
{
    for (const short zweiteAntwort : {short(1), short(-1)}) {
        SCOPED_TRACE(zweiteAntwort);
        QStringList protokoll;
        int gezeigt = 0;
        kxpgrid::FensterErsatz<IfrmZaehler> meter([&](QWidget *) {
            auto d = std::make_unique<MeterDialog>(&protokoll);
            d->antwortTyp = ++gezeigt == 1 ? 1 : zweiteAntwort;
            return d;
        });
        auto &z = Z1();
        z.Set_VAPHoeheBreite(300, 150);
        std::vector<std::tuple<double, double, bool>> gefragt;
        const VAPEinbaupruefung pruefung = [&](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
            EXPECT_EQ(&e, &z);
            gefragt.emplace_back(h, b, reihe);
            grund = QStringLiteral("Überlappung mit Zähler Z2");
            return gefragt.size() > 1;
        };
        meldungen.Anfragen.clear();
        const bool gespeichert = zweiteAntwort != -1;
        EXPECT_EQ(ctl->EditZweigObject(&z, false, pruefung), gespeichert);
        EXPECT_EQ(protokoll, (QStringList{QStringLiteral("Init Z1 0 50/5 +A0-P1 300 150"), QStringLiteral("Zeige"),
                                          QStringLiteral("Init Z neu 1 100/5 +A0-P9 90 45"), QStringLiteral("Zeige")}));
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Das Verschieben an diese Position ist nicht "
                                                                "möglich!\r\nÜberlappung mit Zähler Z2")});
        ASSERT_GE(gefragt.size(), 1u);
        EXPECT_EQ(gefragt[0], std::make_tuple(90.0, 45.0, false));
        EXPECT_EQ(gefragt.size(), gespeichert ? 2u : 1u);
        double h = 0, w = 0;
        z.Get_VAPHoeheBreite(h, w);
        EXPECT_EQ(std::make_pair(h, w), gespeichert ? std::make_pair(90.0, 45.0) : std::make_pair(300.0, 150.0));
        EXPECT_EQ(z.Name(), gespeichert ? QStringLiteral("Z neu") : QStringLiteral("Z1"));
    }
}

TEST_F(DialogTest, FensterFehltImRegisterWieGescheitertesInit)
{
    kxpgrid::FensterErsatz<IfrmZaehler> keiner(nullptr);
    const QString name = E(zaehler).Name();
    EXPECT_FALSE(ctl->EditZweigObject(&E(zaehler), false));
    EXPECT_EQ(E(zaehler).Name(), name);
}

TEST_F(DialogTest, VerteilungsdialogAendertStatusUndGeaendertNachDerRegel)
{
    struct Fall {
        bool ok, geaendertVorher;
        bool geaendert, aktuell;
    };
    for (const Fall f : {Fall{false, true, true, true}, Fall{false, false, false, true}, Fall{true, false, true, false}}) {
        kxpgrid::FensterErsatz<IfrmVerteilung> d([&](QWidget *) { return std::make_unique<VerteilungDialog>(f.ok); });
        ctl->StatusAktuell(true);
        ctl->Changed(f.geaendertVorher);
        Waehle(2, 1);
        ctl->mnuAbgangBearbeiten_Click();
        EXPECT_EQ(ctl->Changed(), f.geaendert) << f.ok << f.geaendertVorher;
        EXPECT_EQ(ctl->StatusAktuell(), f.aktuell) << f.ok << f.geaendertVorher;
    }
}
