// The feed-in dialog and the transformer catalogue, opened through the window registry as the
// editor opens the feed-in dialog on its network.
#include "Tastenkuerzel.h"
#include "ZweigFixture.h"
#include "fpNumFeld.h"
#include "frmNSTraffos.h"
#include "frmRefSpannung.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

namespace {

using namespace zweigtest;
using kxpgrid::frmNSTraffos;
using kxpgrid::frmRefSpannung;

struct Kurzschluss {
    QString system, einspeisung;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short anzahl = 0;
    bool operator==(const Kurzschluss &) const = default;
};
Kurzschluss Lies(clsNetz &n)
{
    Kurzschluss k;
    n.Get_Kurzschluss(k.system, k.einspeisung, k.skq, k.ikq, k.ur, k.sr, k.uk, k.pk, k.ra, k.rx, k.anzahl);
    return k;
}

class EinspeisungTest : public ZweigEditorTest {
protected:
    std::unique_ptr<IfrmRefSpannung> dialog;
    QString alterPfad;

    void SetUp() override
    {
        ZweigEditorTest::SetUp();
        kxpgrid::SetzeGewerbebau(false);
        alterPfad = kxp::GlobalePfade().strDatenbankPfad;
        kxp::GlobalePfade().strDatenbankPfad = QStringLiteral(KXP_DATA_OUT_DIR);
    }
    void TearDown() override
    {
        dialog.reset();
        kxp::GlobalePfade().strDatenbankPfad = alterPfad;
        ZweigEditorTest::TearDown();
    }
    frmRefSpannung &Oeffne()
    {
        dialog.reset();
        dialog = kxpgrid::ErzeugeFenster<IfrmRefSpannung>(nullptr);
        EXPECT_NE(dialog, nullptr);
        dialog->Init(&netz);
        return dynamic_cast<frmRefSpannung &>(*dialog);
    }
    void Bild(frmRefSpannung &f, const char *name)
    {
        f.tabSpannung()->setCurrentIndex(1);
        f.grab().save(KXP_AUSGABE(QString::fromLatin1(name)));
    }
    // A catalogue of our own in a fresh database folder: rows of (Us, Sr, uk, Pk, Default).
    void EigenerKatalog(QTemporaryDir &ordner, const QStringList &zeilen)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trafotest"));
            db.setDatabaseName(ordner.filePath(QStringLiteral("RQTrafo.sqlite")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE VIEW_NSTrafos (Us_V, Sr_kVA, uk_proz, PCu_kW, \"Default\")")));
            for (const QString &z : zeilen)
                ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO VIEW_NSTrafos VALUES (%1)").arg(z)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trafotest"));
        kxp::GlobalePfade().strDatenbankPfad = ordner.path();
    }
};

TEST_F(EinspeisungTest, NeuesNetzOeffnetMitSeinenVorgabenUndOkSchreibtAlles)
{
    kxpgrid::SetzeGewerbebau(true);
    const Kurzschluss vorher = Lies(netz);
    frmRefSpannung &f = Oeffne();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(f.tabSpannung()->currentIndex(), 0);
    EXPECT_EQ(f.tabSpannung()->tabText(1), QStringLiteral("Kurzschluss"));
    EXPECT_EQ(f.txtUn(0)->text(), QStringLiteral("230,9"));
    EXPECT_EQ(f.txtUn(1)->text(), QStringLiteral("400,0"));
    EXPECT_EQ(f.txtUb(0)->text(), QStringLiteral("242,5"));
    EXPECT_EQ(f.txtUb(1)->text(), QStringLiteral("420,0"));
    EXPECT_EQ(f.sldPu()->value(), 95);
    EXPECT_FALSE(f.fraOrtsnetztrafo()->isHidden());
    EXPECT_FALSE(f.txtNetz_SKQ()->isHidden());
    EXPECT_TRUE(f.txtNetz_IKQ()->isHidden());
    EXPECT_TRUE(f.fraNSNetz()->isHidden());
    EXPECT_EQ(f.txtTrafo_Sr()->text(), QStringLiteral("630"));
    EXPECT_EQ(f.txtTrafo_Pk()->text(), QStringLiteral("6,3"));
    Bild(f, "frmRefSpannung_TN_MS.png");
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(f.blnExitOk());
    EXPECT_DOUBLE_EQ(netz.Un(), 400);
    EXPECT_DOUBLE_EQ(netz.Ub(), 420);
    EXPECT_DOUBLE_EQ(netz.U_zul(), 3);
    EXPECT_EQ(Lies(netz), vorher);
}

TEST_F(EinspeisungTest, BetriebsspannungIstEinGanzerProzentsatzDerNennspannung)
{
    struct Fall {
        double ub;
        int regler;
        bool gleichsetzen;
        double gespeichert;
    };
    const Fall faelle[] = {
        {415, 96, false, 416},
        {400, 100, false, 400},
        {500, 80, false, 480},  // beyond +20 %: opens at the nearest end
        {420, 95, true, 400},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.ub);
        netz.Un(400);
        netz.Ub(c.ub);
        frmRefSpannung &f = Oeffne();
        EXPECT_EQ(f.sldPu()->value(), c.regler);
        if (c.gleichsetzen) {
            f.Gleichsetzen();
            EXPECT_EQ(f.txtUb(1)->text(), f.txtUn(1)->text());
            EXPECT_EQ(f.sldPu()->toolTip(), QStringLiteral("0,0 %"));
        }
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(netz.Ub(), c.gespeichert);
    }
}

TEST_F(EinspeisungTest, ErdungssystemUndEinspeisungTauschenIhreFelder)
{
    kxpgrid::SetzeGewerbebau(true);
    frmRefSpannung &f = Oeffne();
    f.optEinspeisungTyp(0)->setChecked(true);
    EXPECT_FALSE(f.txtNetz_IKQ()->isHidden());
    EXPECT_FALSE(f.fraNSNetz()->isHidden());
    EXPECT_TRUE(f.txtNetz_SKQ()->isHidden());
    EXPECT_TRUE(f.fraOrtsnetztrafo()->isHidden());
    EXPECT_EQ(f.lblNetzKurzSchluss()->text(), QStringLiteral("Netzkurzschlussstrom (NS):"));
    EXPECT_EQ(f.lblTitMegaVoltAmpere()->text(), QStringLiteral("kA"));
    EXPECT_EQ(f.fraNSNetz()->title(), QStringLiteral("vorgelagertes Netz"));
    Bild(f, "frmRefSpannung_TN_NS.png");

    const Kurzschluss vorher = Lies(netz);
    f.optNetz_System(1)->setChecked(true);
    EXPECT_TRUE(f.optEinspeisungTyp(0)->isHidden() || f.optEinspeisungTyp(0)->parentWidget()->isHidden());
    EXPECT_TRUE(f.txtNetz_IKQ()->isHidden());
    EXPECT_TRUE(f.fraNSNetz()->isHidden());
    EXPECT_TRUE(f.lblNetzKurzSchluss()->isHidden());
    EXPECT_FALSE(f.txtTT_RA()->isHidden());
    Bild(f, "frmRefSpannung_TT.png");
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    Kurzschluss erwartet = vorher;
    erwartet.system = QStringLiteral("TT");
    erwartet.einspeisung = QStringLiteral("NS");
    EXPECT_EQ(Lies(netz), erwartet) << "hidden values are stored unchanged";

    frmRefSpannung &g = Oeffne();
    EXPECT_TRUE(g.optNetz_System(1)->isChecked());
    EXPECT_TRUE(g.fraOrtsnetztrafo()->isHidden());
}

TEST_F(EinspeisungTest, WohnbauSperrtNennspannungUndSpannungsfall)
{
    for (bool gewerbe : {false, true}) {
        SCOPED_TRACE(gewerbe);
        kxpgrid::SetzeGewerbebau(gewerbe);
        netz.U_zul(4);
        frmRefSpannung &f = Oeffne();
        EXPECT_EQ(f.txtUn(1)->isReadOnly(), !gewerbe);
        EXPECT_EQ(f.txtSpannungsfall_max()->isReadOnly(), !gewerbe);
        EXPECT_EQ(f.txtSpannungsfall_max()->text(), gewerbe ? QStringLiteral("4") : QStringLiteral("3"));
        EXPECT_TRUE(f.txtUn(0)->isReadOnly());
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(netz.U_zul(), gewerbe ? 4 : 3);
    }
}

TEST_F(EinspeisungTest, FeldpruefungWeistNullNegativeUndLeereTexteAb)
{
    struct Fall {
        const char *text;
        double grenze;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"0", 0, "Negative Zahlen oder Null sind nicht zulässig!"},
        {"-5", 0, "Negative Zahlen oder Null sind nicht zulässig!"},
        {"", 0, "Zahlenangaben ungültig!"},
        {"abc", 0, "Zahlenangaben ungültig!"},
        {"1", 2, "Die Zahl muss größer als 2 sein!"},
        {"6,3", 0, ""},
        {"-7", -1, ""},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.text);
        meldungen.Anfragen.clear();
        QLineEdit t(QString::fromUtf8(c.text));
        EXPECT_EQ(frmRefSpannung::ZahlPruefen(t, c.grenze), *c.meldung == 0);
        if (*c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(c.meldung));
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Keins);
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        }
    }
}

TEST_F(EinspeisungTest, UngueltigeZahlNenntIhrFeld)
{
    kxpgrid::SetzeGewerbebau(true);
    frmRefSpannung &f = Oeffne();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.tabSpannung()->setCurrentIndex(1);
    f.txtTrafo_Sr()->setFocus();
    f.txtTrafo_Sr()->selectAll();
    QTest::keyClicks(f.txtTrafo_Sr(), QStringLiteral("x"));
    meldungen.Anfragen.clear();
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_FALSE(f.blnExitOk());
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Zahlenangaben ungültig!\r\nFeld: Nennleistung")});
}

TEST_F(EinspeisungTest, AbgewiesenesFeldImFokusHaeltOkAufUndAbbrechenSchreibtNichts)
{
    kxpgrid::SetzeGewerbebau(true);
    const Kurzschluss vorher = Lies(netz);
    frmRefSpannung &f = Oeffne();
    f.txtTrafo_Sr()->setText(QStringLiteral("0"));
    QFocusEvent rein(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.txtTrafo_Sr(), &rein);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_FALSE(f.blnExitOk());
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Negative Zahlen oder Null sind nicht zulässig!\r\nFeld: Nennleistung")))
        << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lies(netz), vorher);
    // The nominal voltage carries its value into the other voltage fields when it is left.
    f.txtUn(1)->setText(QStringLiteral("230"));
    QCoreApplication::sendEvent(f.txtUn(1), &rein);
    QFocusEvent raus(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.txtUn(1), &raus);
    EXPECT_EQ(f.txtUn(0)->text(), QStringLiteral("132,8"));
    EXPECT_EQ(f.txtUb(1)->text(), QStringLiteral("241,5"));
    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(f.blnExitOk());
    EXPECT_DOUBLE_EQ(netz.Un(), 400);
    EXPECT_EQ(Lies(netz), vorher);
}

// "Übernehmen" pressed with Alt+Ü while the R/X field still holds typed text: the field ends its
// typing first. A ratio with more decimals than the field's three is refused with its message, the
// dialog stays open and the old ratio stands; a ratio the field takes is stored.
TEST_F(EinspeisungTest, AltUeNimmtDasGetippteVerhaeltnisOderWeistEsAb)
{
    struct Fall {
        const char *getippt;
        bool gespeichert;
        double rx; // in the network afterwards
        const char *meldung;
    };
    const Fall faelle[] = {
        {"0,1234", false, 0.4, "Das Feld nimmt nur eine Zahl mit höchstens 3 Nachkommastellen"},
        {"0,123", true, 0.123, nullptr},
    };
    kxpgrid::SetzeGewerbebau(true);
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        frmRefSpannung &f = Oeffne();
        f.optEinspeisungTyp(0)->setChecked(true);
        f.tabSpannung()->setCurrentIndex(1);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpNetz_RX()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        meldungen.Anfragen.clear();
        kxptest::AltTaste(feld, Qt::Key_Udiaeresis, f.cmdOk());
        EXPECT_EQ(f.blnExitOk(), c.gespeichert);
        EXPECT_EQ(f.isVisible(), !c.gespeichert);
        EXPECT_DOUBLE_EQ(Lies(netz).rx, c.rx);
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_DOUBLE_EQ(f.fpNetz_RX()->Value(), 0.4);
            EXPECT_EQ(f.fpNetz_RX()->Text(), QStringLiteral("0,400"));
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST_F(EinspeisungTest, KatalogZeigtDenStandardtrafoUndGibtSeineWerte)
{
    frmNSTraffos k;
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Standardtransformatoren"));
    EXPECT_EQ(k.grdListe()->horizontalHeaderItem(3)->text(), QStringLiteral("Kurzschlussverluste\n[kW]"));
    ASSERT_GT(k.grdListe()->rowCount(), 10);
    EXPECT_TRUE(k.cmdOk()->isEnabled());
    const int r = k.grdListe()->currentRow();
    EXPECT_EQ(k.grdListe()->item(r, 1)->text(), QStringLiteral("630"));
    EXPECT_EQ(k.grdListe()->item(r, 2)->text(), QStringLiteral("6"));
    k.grab().save(KXP_AUSGABE(QStringLiteral("frmNSTraffos.png")));
    QTest::mouseClick(k.cmdOk(), Qt::LeftButton);
    ASSERT_TRUE(k.OK());
    double us = 0, sr = 0, uk = 0, pk = 0;
    k.GetData(us, sr, uk, pk);
    EXPECT_DOUBLE_EQ(us, 400);
    EXPECT_DOUBLE_EQ(sr, 630);
    EXPECT_DOUBLE_EQ(uk, 6);
    EXPECT_DOUBLE_EQ(pk, 4.6);
}

TEST_F(EinspeisungTest, EigenerKatalogZweiStandardzeilenNullUndLeer)
{
    {
        QTemporaryDir ordner;
        EigenerKatalog(ordner, {QStringLiteral("400, 250, 4, 3.25, '1'"), QStringLiteral("400, NULL, 4, 4.6, '0'"),
                                QStringLiteral("400, 1000, 6, 7.6, 'True'")});
        frmNSTraffos k;
        EXPECT_EQ(k.grdListe()->currentRow(), 2) << "with two default rows the last one wins";
        EXPECT_EQ(k.grdListe()->item(1, 1)->text(), QStringLiteral("0"));
        k.grdListe()->setCurrentCell(1, 0);
        k.Uebernehmen();
        double us = 0, sr = 9, uk = 0, pk = 0;
        k.GetData(us, sr, uk, pk);
        EXPECT_DOUBLE_EQ(sr, 0);
    }
    {
        QTemporaryDir ordner;
        EigenerKatalog(ordner, {});
        frmNSTraffos k;
        EXPECT_EQ(k.grdListe()->rowCount(), 0);
        EXPECT_FALSE(k.cmdOk()->isEnabled());
    }
    {
        QTemporaryDir ordner;
        EigenerKatalog(ordner, {QStringLiteral("400, 630, 6, 4.6, NULL")});
        frmNSTraffos k;
        ASSERT_FALSE(err.Aufrufe.empty());
        EXPECT_EQ(err.Aufrufe.back(), std::make_pair(QStringLiteral("frmNSTraffos"), QStringLiteral("FillGrid")));
        EXPECT_FALSE(k.cmdOk()->isEnabled());
    }
    {
        QTemporaryDir ordner;
        kxp::GlobalePfade().strDatenbankPfad = ordner.path();
        frmNSTraffos k;
        EXPECT_TRUE(meldungen.Texte().contains(
            QStringLiteral("Die Datenbank '") + QDir::toNativeSeparators(ordner.filePath(QStringLiteral("RQTrafo.sqlite"))) +
            QStringLiteral("'\r\nkann nicht geöffnet werden!")));
        EXPECT_FALSE(k.cmdOk()->isEnabled());
        EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("RQTrafo.sqlite"))));
    }
}

TEST_F(EinspeisungTest, AuswahlUebernimmtVierWerteUndLaesstDieAnzahl)
{
    kxpgrid::SetzeGewerbebau(true);
    frmRefSpannung &f = Oeffne();
    f.fpAnzahl()->SetValue(2);
    for (bool nehmen : {false, true}) {
        kxptest::BeiModalemFenster(&f, [&](QWidget *w) {
            auto *k = dynamic_cast<frmNSTraffos *>(w);
            ASSERT_NE(k, nullptr);
            k->grdListe()->setCurrentCell(3, 0); // 250 kVA
            if (nehmen)
                emit k->grdListe()->cellDoubleClicked(3, 0);
            else
                QTest::mouseClick(k->cmdCancel(), Qt::LeftButton);
        });
        f.Auswahl();
        EXPECT_EQ(f.txtTrafo_Sr()->text(), nehmen ? QStringLiteral("250") : QStringLiteral("630"));
        EXPECT_EQ(f.txtTrafo_Uk()->text(), nehmen ? QStringLiteral("4") : QStringLiteral("6"));
        EXPECT_EQ(f.txtTrafo_Pk()->text(), nehmen ? QStringLiteral("2,35") : QStringLiteral("6,3"));
    }
    EXPECT_EQ(f.fpAnzahl()->Value(), 2);
    EXPECT_DOUBLE_EQ(netz.Un(), 400) << "the network changes only with OK";
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    const Kurzschluss k = Lies(netz);
    EXPECT_DOUBLE_EQ(k.sr, 250);
    EXPECT_EQ(k.anzahl, 2);
}

} // namespace
