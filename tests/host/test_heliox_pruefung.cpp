// A solar plant imported with the real components (catalogues as shipped, the cable component in
// its calculation-only mode) and checked at once: the whole plant check runs without an error, the
// plant's own branch passes, and every verdict is the one the plant gets when its fuse is chosen in
// the fuse dialog instead.
#include "HostFixture.h"
#include "KXPCable4.h"
#include "KXPCable4Fenster.h"
#include "ZweigGeraeteDialoge.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "frmSicherung.h"
#include "modHeliox.h"
#include "modRQCalc.h"
#include "modRQCalc_Pruefung.h"
#include "modVTGlobal.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

using modRQCalc::Zustand;

class HelioxPruefung : public hosttest::HostTest {
protected:
    std::unique_ptr<IKabelmodul> kabel = ErzeugeKabelmodul();
    std::unique_ptr<_clsQZSchutz> schutz = ErzeugeQZSchutz();
    clsNetz netz;
    qint32 uv = -1;
    qint32 letzteVorImport = -1; // the highest element ID of the plan before the import

    void SetUp() override
    {
        HostTest::SetUp();
        kxp::KopiereDatendateien();
        KabelFensterAnmelden();
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
        kxpgrid::SetzeKabelmodul(kabel.get());
        kxpgrid::SetzeSchutz(schutz.get());
        kxpgrid::SetzeVDE_neu(true);
        modRQCalc::InitBerechnung();
        for (short k = 0; k <= Zustand().intPruefungMax; ++k)
            Zustand().udtPruefung[static_cast<size_t>(k)].blnPruefen = true;
        modRQCalc::SetzePruefungAnzeigen([] {});
        // TN at 400 V from a 630 kVA transformer; main board -> D02 gL 63 A, NYY-J 5x16 mm² 20 m,
        // installation C -> board "UV" with a free output.
        ASSERT_TRUE(netz.Create());
        netz.Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
        netz.Ub(400);
        kxpgrid::SetzeAktuellesNetz(&netz);
        const qint32 zweig = netz.AddObject(KlassenID::Zweig, QStringLiteral("Zuleitung UV"), -1, -1, QString());
        uv = netz.AddObject(KlassenID::Verteilung, QStringLiteral("UV"), -1, -1, QString());
        netz.GetObjectByID(uv, false)->AddAbgang_Ende();
        ASSERT_TRUE(netz.Connect(NetzID::Hauptverteilung, zweig, 1));
        ASSERT_TRUE(netz.Connect(zweig, uv, 1));
        clsNetzElementPtr f = netz.CreateObject(KlassenID::Sicherung, QString(), -1, true);
        ASSERT_GE(netz.InsertObject(f), 0);
        auto &s = dynamic_cast<clsSicherung &>(*f);
        ASSERT_TRUE(schutz->oSchutzkennlinien()->OpenKennlinienDatabase());
        SicherungWerte w = s.Werte();
        ASSERT_TRUE(kxpguard::SicherungAusKatalog(*schutz->oSchutzkennlinien(), QStringLiteral("D02"),
                                                  QStringLiteral("gL"), 63, w));
        schutz->oSchutzkennlinien()->CloseKennlinienDatabase();
        w.intAnzahlPole = 3;
        s.Uebernehmen(w);
        clsNetzElementPtr l = netz.CreateObject(KlassenID::Leitung, QString(), -1, true);
        ASSERT_GE(netz.InsertObject(l), 0);
        QString bauart;
        ASSERT_TRUE(kabel->HELIOXGetKabelBauart(QStringLiteral("NYY-J"), 5, 16, bauart));
        double q = 16, laenge = 20, r = 0, x = 0, r0 = 0, x0 = 0, iz = 0;
        QString va = QStringLiteral("C");
        qint32 temp = 20, kreise = 1, anordnung = 0, anzahl = 1;
        ASSERT_TRUE(kabel->FormularKabelparamauswahl(bauart, q, laenge, r, x, r0, x0, va, temp, kreise, anordnung, iz,
                                                     anzahl, 3, -1, true));
        auto &kab = dynamic_cast<clsLeitung &>(*l);
        kab.Set_Parameter(r, x, r0, x0);
        kab.Set_Leitungtyp(bauart, q, laenge, anzahl);
        kab.Set_Parameter2(va, temp, kreise, 0, iz);
        auto &z = dynamic_cast<clsZweig &>(*netz.GetObjectByID(zweig, false));
        z.Set_ZweigObjects({f->ID(), l->ID()});
        z.Set_Verschaltung(2, LeiterFlags{false, true, true, true}, 1);
        for (const auto &o : netz.colObjects)
            letzteVorImport = std::max(letzteVorImport, o->ID());
    }
    void TearDown() override
    {
        modRQCalc::SetzePruefungAnzeigen({});
        kxpgrid::SetzeAktuellesNetz(nullptr);
        kxpgrid::SetzeKabelmodul(nullptr);
        kxpgrid::SetzeSchutz(nullptr);
        hosttest::HostTest::TearDown();
    }
    template <class T>
    T *Neu(short klasse)
    {
        for (const auto &o : netz.colObjects)
            if (o->ID() > letzteVorImport && o->ClassID() == klasse)
                return dynamic_cast<T *>(o.get());
        return nullptr;
    }
    // Every verdict of a plant check: the check list and the status of every element.
    std::string Urteile()
    {
        QStringList r;
        for (short k = 0; k <= Zustand().intPruefungMax; ++k) {
            const auto &e = Zustand().udtPruefung[static_cast<size_t>(k)];
            r << QStringLiteral("Prüfung %1 geprüft %2 ok %3").arg(k).arg(e.blnGeprueft).arg(e.blnOK);
        }
        for (const auto &o : netz.colObjects)
            r << QStringLiteral("%1 K%2 Status %3").arg(o->ID()).arg(o->ClassID()).arg(o->Status());
        return r.join(QLatin1Char('\n')).toStdString();
    }
};

// The guide's example: two three-phase inverters of 10 A on NYM-J 5x10 mm², 15 m, installation C.
const char kDatei[] = "[Allgemein]\r\nProjekt=Halle\r\nAnlage=PV\r\n[Anzahl]\r\nWechselrichter=2\r\nLeitungen=1\r\n"
                      "[Wechselrichter]\r\nImax=10\r\nTyp=3\r\n[Leitung]\r\nL\xC3\xA4nge=15\r\nQuerschnitt=10\r\n"
                      "Adern=5\r\nVA_RV=C\r\nTyp=NYM-J\r\n";

TEST_F(HelioxPruefung, PruefungGleichNachImportUndMitDerSicherungDesDialogs)
{
    const QString datei = umgebung.Datei(QStringLiteral("pv.cfg"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDatei);
    }
    kxpheliox::HelioxHinweise hinweise;
    ASSERT_TRUE(kxpheliox::Import_Heliox(uv, 1, datei, &hinweise));
    EXPECT_FALSE(hinweise.blnKeinLastfluss);
    EXPECT_FALSE(hinweise.blnKeineSicherung);
    EXPECT_FALSE(hinweise.blnKeinKabeltyp);
    // 2 x 1,732 x 400 V x 10 A = 13 856 W; at the plant's voltage a little below 400 V the branch
    // carries a little more than 20 A, so the fuse is D02 gL 25 A with three poles.
    EXPECT_GT(hinweise.dblStrom, 20);
    EXPECT_LT(hinweise.dblStrom, 20.2);
    // Constant power: the current is the power over the line voltage at the plant times 1,732.
    double re = 0, im = 0;
    Neu<clsVerteilung>(KlassenID::Verteilung)->Get_U(1, re, im);
    const double uLL = std::sqrt(3.0) * std::hypot(re, im);
    EXPECT_NEAR(hinweise.dblStrom, 2 * std::sqrt(3.0) * 400 * 10 / (std::sqrt(3.0) * uLL), 0.005);
    // The guide's figures: by hand about 20 A through 20 m of 16 mm² (about 23 mOhm per conductor)
    // and 15 m of 10 mm² (about 27 mOhm) drop 1,0 V to N, 1,75 V between the lines: 398,2 V, and
    // 13 856 W / (1,732 x 398,2 V) = 20,09 A.
    EXPECT_NEAR(uLL, 398.25, 0.05);
    EXPECT_NEAR(hinweise.dblStrom, 20.09, 0.005);
    clsSicherung *s = Neu<clsSicherung>(KlassenID::Sicherung);
    ASSERT_TRUE(s);
    const SicherungWerte importiert = s->Werte();
    EXPECT_EQ(importiert.strBauform, QStringLiteral("D02"));
    EXPECT_EQ(importiert.strChrakteristik, QStringLiteral("gL"));
    EXPECT_EQ(importiert.dblNennstrom, 25);
    EXPECT_GT(importiert.lngSicherungID, 0);
    EXPECT_EQ(importiert.intAnzahlPole, 3);
    EXPECT_EQ(importiert.intAnzahlGerate, 1);
    // A D0 fuse up to 63 A takes 1,5 PLE per pole: 3 poles, 4,5 PLE, 4,5 x 18 mm = 81 mm wide.
    EXPECT_FLOAT_EQ(importiert.sngPLE, 4.5f);
    EXPECT_TRUE(importiert.blnReiheneinbau);
    EXPECT_FLOAT_EQ(importiert.sngBreite, 81);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    Neu<clsLeitung>(KlassenID::Leitung)->Get_Parameter(r, x, r0, x0);
    EXPECT_GT(r, 0);

    // The whole plant check right after the import: no error, and the plant's own branch passes
    // overcurrent protection of the cable (3), supply of the load (4), disconnection (5), line
    // currents (7) and selectivity (8); so does the rest of this plan.
    meldungen.Anfragen.clear();
    netz.Pruefung();
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    for (short k : {modRQCalc::PruefUeberstromschutz, modRQCalc::PruefVersorgungVerbraucher,
                    modRQCalc::PruefAbschaltbedingung, modRQCalc::PruefVersorgungLasten,
                    modRQCalc::PruefSelektivitaet, modRQCalc::PruefSchutzorganePole}) {
        EXPECT_TRUE(Zustand().udtPruefung[static_cast<size_t>(k)].blnGeprueft) << k;
        EXPECT_TRUE(Zustand().udtPruefung[static_cast<size_t>(k)].blnOK) << k;
    }
    const std::string nachImport = Urteile();
    const QStringList texteNachImport = meldungen.Texte();

    // The same fuse chosen in the dialog on a device with nothing chosen.
    SicherungWerte leer = importiert;
    leer.strBauform.clear();
    leer.strChrakteristik.clear();
    leer.lngSicherungID = 0;
    leer.dblNennstrom = 0;
    leer.intAnzahlPole = 0;
    leer.sngPLE = 3; // the element's default mounting width
    s->Uebernehmen(leer);
    QObject ctx;
    bool gezeigt = false;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *fenster) {
        auto *d = qobject_cast<frmSicherung *>(fenster);
        ASSERT_TRUE(d);
        gezeigt = true;
        d->cmbBauform->setCurrentIndex(d->cmbBauform->findText(QStringLiteral("D02")));
        d->cmbCharakteristik->setCurrentIndex(d->cmbCharakteristik->findText(QStringLiteral("gL")));
        d->cmbNennstrom->setCurrentIndex(d->cmbNennstrom->findText(QStringLiteral("25 A")));
        d->cmbPole->setCurrentIndex(d->cmbPole->findText(QStringLiteral("3-polig")));
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    ASSERT_TRUE(kxpgrid::SchutzgeraetBearbeiten(*s));
    EXPECT_TRUE(gezeigt);
    const SicherungWerte ausDialog = s->Werte();
    EXPECT_EQ(ausDialog.strBauform, importiert.strBauform);
    EXPECT_EQ(ausDialog.strChrakteristik, importiert.strChrakteristik);
    EXPECT_EQ(ausDialog.lngSicherungID, importiert.lngSicherungID);
    EXPECT_EQ(ausDialog.dblNennstrom, importiert.dblNennstrom);
    EXPECT_EQ(ausDialog.intAnzahlPole, importiert.intAnzahlPole);
    EXPECT_EQ(ausDialog.intAnzahlGerate, importiert.intAnzahlGerate);
    EXPECT_EQ(ausDialog.blnReiheneinbau, importiert.blnReiheneinbau);
    EXPECT_EQ(ausDialog.sngPLE, importiert.sngPLE);
    EXPECT_EQ(ausDialog.sngHoehe, importiert.sngHoehe);
    EXPECT_EQ(ausDialog.sngBreite, importiert.sngBreite);

    meldungen.Anfragen.clear();
    netz.Pruefung();
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    EXPECT_EQ(Urteile(), nachImport);
    EXPECT_EQ(meldungen.Texte(), texteNachImport);
}

// At a new plan's operating voltage, 420 V (242,5 V to N), the plant at a free output of the main
// board. The inverters' power is rated at 400 V, so at 420 V they draw less than Imax, and the fuse
// is sized for Anzahl x Imax, the larger current: two of Typ 3 at 10 A on NYM-J 5x10 mm² 15 m (about
// 27 mOhm per conductor): 4 619 W per phase, I = 4 619 / (242,5 - 0,027 x 19,1) = 19,1 A, below
// 2 x 10 A = 20 A; the first gL design of the kind, then its smallest rating not below 20 A: D02
// 20 A. One of Typ 2 at 16 A on NYM-J 3x2,5 mm² 15 m (loop about 0,22 Ohm): 3 680 W, I = 3 680 /
// (242,5 - 0,22 x 15,4) = 15,4 A, below 16 A: D01 16 A. The transformer adds a few tenths of a
// volt at most.
TEST_F(HelioxPruefung, StromUndSicherungBeiDerBetriebsspannungEinesNeuenPlans)
{
    struct Fall {
        const char *datei;
        double lastfluss; // the branch's line current in the load flow, A
        double strom;     // the current the fuse is sized for, A
        double nennstrom;
        short pole;
    };
    const Fall faelle[] = {
        {"[Allgemein]\r\nProjekt=\r\nAnlage=\r\n[Anzahl]\r\nWechselrichter=2\r\nLeitungen=1\r\n"
         "[Wechselrichter]\r\nImax=10\r\nTyp=3\r\n[Leitung]\r\n"
         "L\xC3\xA4nge=15\r\nQuerschnitt=10\r\nAdern=5\r\nVA_RV=C\r\nTyp=NYM-J\r\n",
         19.1, 20, 20, 3},
        {"[Allgemein]\r\nProjekt=\r\nAnlage=\r\n[Anzahl]\r\nWechselrichter=1\r\nLeitungen=1\r\n"
         "[Wechselrichter]\r\nImax=16\r\nTyp=2\r\n[Leitung]\r\n"
         "L\xC3\xA4nge=15\r\nQuerschnitt=2,5\r\nAdern=3\r\nVA_RV=C\r\nTyp=NYM-J\r\n",
         15.4, 16, 16, 1},
    };
    netz.Ub(420);
    qint32 vorher = letzteVorImport;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        // A free output of the main board for each plant; the earlier plant stays, its current
        // passes only the transformer.
        const qint32 abgang = netz.GetObjectByID(NetzID::Hauptverteilung, false)->AddAbgang_Ende();
        const QString datei = umgebung.Datei(QStringLiteral("pv%1.cfg").arg(f.pole));
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.datei);
        }
        kxpheliox::HelioxHinweise hinweise;
        ASSERT_TRUE(kxpheliox::Import_Heliox(NetzID::Hauptverteilung, abgang, datei, &hinweise));
        EXPECT_FALSE(hinweise.blnKeinLastfluss);
        EXPECT_FALSE(hinweise.blnKeineSicherung);
        EXPECT_EQ(hinweise.dblStrom, f.strom);
        letzteVorImport = vorher;
        auto *zweig = Neu<clsZweig>(KlassenID::Zweig);
        ASSERT_TRUE(zweig);
        EXPECT_NEAR(zweig->ILast_Max(), f.lastfluss, 0.05);
        clsSicherung *s = Neu<clsSicherung>(KlassenID::Sicherung);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Werte().strChrakteristik, QStringLiteral("gL"));
        EXPECT_EQ(s->Werte().dblNennstrom, f.nennstrom);
        EXPECT_EQ(s->Werte().intAnzahlPole, f.pole);
        for (const auto &o : netz.colObjects)
            vorher = std::max(vorher, o->ID());
    }
}

} // namespace
