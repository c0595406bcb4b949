// The cable parameter dialog (type, cross-section, length, installation, Iz, R and X) and the cable
// type dialog, through the component's dialog members and directly.
#include "testsupport.h"
#include "KXPCable4.h"
#include "KabelTestkatalog.h"
#include "Meldung.h"
#include "Tastenkuerzel.h"
#include "fpNumFeld.h"
#include "frmBauart.h"
#include "frmKabelparamauswahl.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Rows the tests add to the fixture catalogue: 6 mm² with 26 A, 16 mm² whose next tabulated
// capacity is that of 25 mm², 35 °C with 0.94, three circuits at arrangement 3 with 0.8, an
// arrangement of A1 whose circuit counts have a gap (1, 2, 3, 6) and a type without cross-sections.
const char *kZusatz = R"SQL(
INSERT INTO LtgParameter (BauartID, Querschnitt, RStrich, XStrich, Inaktiv) VALUES
  ('NYM-J 3', 6, 3.08, 0.08, 0), ('NYM-J 3', 16, 1.15, 0.08, 0);
INSERT INTO Belastbarkeit (Land, RefVAID, BetriebsartID, IsoMaterialID, LeitermaterialID, Querschnitt, Imax30) VALUES
  ('D', 'C', 3, 1, 1, 6, 26), ('D', 'C', 3, 1, 1, 25, 101);
INSERT INTO TempUmg (TempUmgID) VALUES (35);
INSERT INTO TempFaktor (Land, Bezugstemp, IsoMaterialID, TempUmg, TempFaktor) VALUES ('D', 30, 1, 35, 0.94);
INSERT INTO Haeufungsfaktor (Land, RefVAID, AnordnungID, Stromkreise, Faktor) VALUES ('D', 'C', 3, 3, 0.8);
INSERT INTO Anordnungen2_D (RefVAID, AnordnungId, Erlaeuterung) VALUES ('A1', 1, 'gebündelt');
INSERT INTO Bauart (BauartID, Land, Sortierung, BauartBez, BauartU, BauartErl, IsoMaterialID, LeitungsartID, LeitermaterialID, BetriebsartID, Leiteranzahl) VALUES
  ('LEERTYP', 'D', 5, 'Ohne Querschnitte', '300/500', NULL, 1, 3, 1, NULL, 3);
)SQL";

class ZaehlInfo : public IclsInfo {
public:
    bool HideMsg(short) const override { return false; }
    void SetHideMsg(short, bool) override {}
    void ShowInfo(const QString &text, short id) override { Hinweise << QStringLiteral("%1:%2").arg(id).arg(text); }
    QStringList Hinweise;
};

// The caller's cable as FormularKabelparamauswahl takes and writes it.
struct Kabel {
    QString typ = QStringLiteral("NYM-J 3");
    double q = 2.5, l = 10, r = -7, x = -7, r0 = -7, x0 = -7;
    QString va = QStringLiteral("C");
    qint32 temp = -1, kreise = -1, anordnung = -1;
    double iz = -7;
    qint32 anzahl = 1;
    bool operator==(const Kabel &) const = default;
};

bool Oeffne(IKabelmodul &k, Kabel &c, bool calcOnly = false, qint16 betriebsart = 3)
{
    return k.FormularKabelparamauswahl(c.typ, c.q, c.l, c.r, c.x, c.r0, c.x0, c.va, c.temp, c.kreise, c.anordnung,
                                       c.iz, c.anzahl, betriebsart, -1, calcOnly);
}

// Runs `aktion` on the modal window of type W once it is shown (the dialog's Init lets events run
// before the window appears, so the check repeats until it is there).
template <class W>
void BeimAnzeigen(std::function<void(W *)> aktion, int versuche = 200)
{
    QTimer::singleShot(versuche == 200 ? 0 : 10, [aktion, versuche] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (w) {
            aktion(w);
            return;
        }
        if (versuche > 0)
            return BeimAnzeigen<W>(aktion, versuche - 1);
        ADD_FAILURE() << "no modal window";
        if (QWidget *m = QApplication::activeModalWidget())
            m->hide();
    });
}

void Bild(QWidget *w, const char *name)
{
    EXPECT_TRUE(w->grab().save(QStringLiteral(KXP_TEST_OUT_DIR "/") + QString::fromLatin1(name)));
}

int Position(const QComboBox *cmb, const QString &text)
{
    return cmb->findText(text, Qt::MatchStartsWith);
}

int ZeileMit(const QTableWidget *grd, const QString &text)
{
    for (int z = 0; z < grd->rowCount(); ++z)
        if (grd->item(z, 0)->text() == text)
            return z;
    return -1;
}

class KabelDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.Ok()) << katalog.Fehler().toStdString();
        QString fehler;
        ASSERT_TRUE(kabeltest::SkriptAusfuehren(katalog.KatalogOrdner() + QStringLiteral("/RAZevuv.sqlite"),
                                                QString::fromUtf8(kZusatz), &fehler))
            << fehler.toStdString();
        kabel = ErzeugeKabelmodul();
        kabel->Init(katalog.ProgrammOrdner(), &info);
        ASSERT_TRUE(kabel->OpenDatabase(katalog.KatalogOrdner()));
    }
    // A dialog initialised like the network editor would for `c`.
    std::unique_ptr<frmKabelparamauswahl> Dialog(const Kabel &c, qint16 betriebsart = 3)
    {
        auto dlg = std::make_unique<frmKabelparamauswahl>();
        EXPECT_TRUE(dlg->Init(c.typ, c.q, c.l, c.va, c.temp, c.kreise, c.anordnung, c.anzahl, betriebsart, -1));
        EXPECT_EQ(dlg->BerechnungenImInit(), 0) << "no current may be computed on half-built lists";
        return dlg;
    }

    kabeltest::HeimOrdner heim;
    kabeltest::Testkatalog katalog;
    ZaehlInfo info;
    kxp::SkriptMeldungen meldungen;
    std::unique_ptr<IKabelmodul> kabel;
};

} // namespace

TEST_F(KabelDialog, NutzerWaehltUndUebernimmtZwoelfWerte)
{
    Kabel c;
    BeimAnzeigen<frmKabelparamauswahl>([this](frmKabelparamauswahl *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Auswahl des Kabels/der Leitung"));
        EXPECT_TRUE(kxptest::HatGroesse(dlg, QSize(970, 710)));
        EXPECT_EQ(dlg->BerechnungenImInit(), 0);
        EXPECT_EQ(dlg->lblBetriebsart()->text(), QStringLiteral("Drehstrom"));
        EXPECT_EQ(dlg->cboTempUmg()->currentData().toInt(), 30) << "-1 preselects 30 °C";
        EXPECT_EQ(dlg->fpLaenge()->Text(), QStringLiteral("10,0"));
        // Filters: PVC, mehradrig, Kupfer; then the type and 6 mm².
        dlg->cmbIsoMaterial()->setCurrentIndex(Position(dlg->cmbIsoMaterial(), QStringLiteral("PVC")));
        dlg->cmbLeitungsart()->setCurrentIndex(Position(dlg->cmbLeitungsart(), QStringLiteral("mehradrig")));
        dlg->cmbLeitermaterial()->setCurrentIndex(Position(dlg->cmbLeitermaterial(), QStringLiteral("Kupfer")));
        EXPECT_EQ(dlg->grdBauart()->rowCount(), 2) << "NYM-J 3 and the type without cross-sections";
        dlg->grdBauart()->setCurrentCell(ZeileMit(dlg->grdBauart(), QStringLiteral("NYM-J 3x")), 0);
        dlg->grdQ()->setCurrentCell(ZeileMit(dlg->grdQ(), QStringLiteral("6")), 0);
        // 25 m typed, 3 cables, method C, arrangement 3 ("Decke"), 35 °C.
        QLineEdit *laenge = dlg->fpLaenge()->Eingabe();
        laenge->selectAll();
        QTest::keyClicks(laenge, QStringLiteral("25"));
        dlg->cboRefVA()->setCurrentIndex(dlg->cboRefVA()->findText(QStringLiteral("C")));
        dlg->cboAnordnung()->setCurrentIndex(dlg->cboAnordnung()->findData(3));
        dlg->cboTempUmg()->setCurrentIndex(dlg->cboTempUmg()->findData(35));
        dlg->cmbAnzahl()->setCurrentIndex(2);
        EXPECT_EQ(info.Hinweise, QStringList{QStringLiteral("1:Anzahl der Stromkreise zu niedrig!")});
        EXPECT_EQ(dlg->cboAnzKreise()->currentData().toInt(), 3) << "raised to the number of cables";
        EXPECT_TRUE(dlg->cboAnordnung()->isEnabled());
        EXPECT_TRUE(dlg->fraErgStrom()->isVisibleTo(dlg));
        EXPECT_EQ(dlg->lblErgStrom()->text(), QStringLiteral("19,6 A   x   3   =   58,7 A"));
        EXPECT_EQ(dlg->lblR()->text(), QStringLiteral("0,026 Ohm "));
        EXPECT_EQ(dlg->lblX()->text(), QStringLiteral("0,001 Ohm "));
        Bild(dlg, "kabelparamauswahl.png");
        QTest::mouseClick(dlg->cmdUebernahme(), Qt::LeftButton);
    });
    ASSERT_TRUE(Oeffne(*kabel, c));
    EXPECT_EQ(c.typ, QStringLiteral("NYM-J 3"));
    EXPECT_DOUBLE_EQ(c.q, 6);
    EXPECT_DOUBLE_EQ(c.l, 25);
    EXPECT_DOUBLE_EQ(c.r, 3.08 * 25 / 1000 / 3);
    EXPECT_DOUBLE_EQ(c.x, 0.08 * 25 / 1000 / 3);
    EXPECT_DOUBLE_EQ(c.r0, c.r);
    EXPECT_DOUBLE_EQ(c.x0, c.x);
    EXPECT_EQ(c.va, QStringLiteral("C"));
    EXPECT_EQ(c.temp, 35);
    EXPECT_EQ(c.kreise, 3);
    EXPECT_EQ(c.anordnung, 3);
    EXPECT_NEAR(c.iz, 58.656, 1e-9);
    EXPECT_EQ(c.anzahl, 3);
}

TEST_F(KabelDialog, NegativeLaengeWirdMitDemFeldnamenAbgewiesen)
{
    Kabel c;
    BeimAnzeigen<frmKabelparamauswahl>([this](frmKabelparamauswahl *dlg) {
        dlg->cmbIsoMaterial()->setCurrentIndex(Position(dlg->cmbIsoMaterial(), QStringLiteral("PVC")));
        dlg->cmbLeitungsart()->setCurrentIndex(Position(dlg->cmbLeitungsart(), QStringLiteral("mehradrig")));
        dlg->cmbLeitermaterial()->setCurrentIndex(Position(dlg->cmbLeitermaterial(), QStringLiteral("Kupfer")));
        dlg->grdBauart()->setCurrentCell(ZeileMit(dlg->grdBauart(), QStringLiteral("NYM-J 3x")), 0);
        dlg->grdQ()->setCurrentCell(ZeileMit(dlg->grdQ(), QStringLiteral("6")), 0);
        QLineEdit *laenge = dlg->fpLaenge()->Eingabe();
        laenge->setFocus();
        laenge->selectAll();
        QTest::keyClicks(laenge, QStringLiteral("-5"));
        meldungen.Anfragen.clear();
        QTest::mouseClick(dlg->cmdUebernahme(), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible()) << "refused: the dialog stays open";
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text,
                  QStringLiteral("Der Wert für 'Länge des Kabels / der Leitung' muss zwischen 0,0 und 100000,0 liegen!"));
        laenge->selectAll();
        QTest::keyClicks(laenge, QStringLiteral("12.5"));
        QTest::mouseClick(dlg->cmdUebernahme(), Qt::LeftButton);
    });
    ASSERT_TRUE(Oeffne(*kabel, c));
    EXPECT_DOUBLE_EQ(c.l, 12.5);
}

// "Übernehmen" pressed with Alt+Ü while the length still holds typed text: the field ends its typing
// first. A length with a decimal more than the field shows is refused with its message, the dialog
// stays open and the old length stands; the length typed then is taken.
TEST_F(KabelDialog, AltUeNimmtDieGetippteLaengeOderWeistSieAb)
{
    Kabel c;
    BeimAnzeigen<frmKabelparamauswahl>([this](frmKabelparamauswahl *dlg) {
        QApplication::setActiveWindow(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        QLineEdit *laenge = dlg->fpLaenge()->Eingabe();
        laenge->setFocus();
        laenge->selectAll();
        QTest::keyClicks(laenge, QStringLiteral("23,55"));
        meldungen.Anfragen.clear();
        kxptest::AltTaste(laenge, Qt::Key_Udiaeresis, dlg->cmdUebernahme());
        EXPECT_TRUE(dlg->isVisible()) << "refused: the dialog stays open";
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("Die Eingabe „23,55“ wurde nicht übernommen.")))
            << meldungen.Anfragen[0].Text.toStdString();
        EXPECT_EQ(dlg->fpLaenge()->Text(), QStringLiteral("10,0"));
        EXPECT_DOUBLE_EQ(dlg->fpLaenge()->Value(), 10);
        laenge->selectAll();
        QTest::keyClicks(laenge, QStringLiteral("23,5"));
        kxptest::AltTaste(laenge, Qt::Key_Udiaeresis, dlg->cmdUebernahme());
        if (dlg->isVisible()) {
            ADD_FAILURE() << "dialog still open";
            dlg->hide();
        }
    });
    ASSERT_TRUE(Oeffne(*kabel, c));
    EXPECT_DOUBLE_EQ(c.l, 23.5);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
}

TEST_F(KabelDialog, AbbruchEscapeUndSchliessfeldAendernNichts)
{
    const std::function<void(frmKabelparamauswahl *)> wege[] = {
        [](frmKabelparamauswahl *d) { QTest::mouseClick(d->cmdAbbruch(), Qt::LeftButton); },
        [](frmKabelparamauswahl *d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](frmKabelparamauswahl *d) { d->close(); },
    };
    for (const auto &weg : wege) {
        Kabel c;
        BeimAnzeigen<frmKabelparamauswahl>([&weg](frmKabelparamauswahl *d) {
            d->grdQ()->setCurrentCell(0, 0);
            weg(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "dialog still open";
                d->hide();
            }
        });
        EXPECT_FALSE(Oeffne(*kabel, c));
        EXPECT_EQ(c, Kabel{});
    }
}

TEST_F(KabelDialog, RechenwerteUndMeldungen)
{
    Kabel c;
    c.q = 10;
    c.l = 25;
    auto dlg = Dialog(c);
    // C, arrangement 1, one circuit, 30 °C: 57 A; the arrangement list is locked with one circuit.
    EXPECT_EQ(dlg->cboAnzKreise()->currentData().toInt(), 1);
    EXPECT_FALSE(dlg->cboAnordnung()->isEnabled());
    EXPECT_EQ(dlg->lblErgStrom()->text(), QStringLiteral("57,0 A"));
    EXPECT_DOUBLE_EQ(dlg->Iz(), 57);
    // 10 mm², 25 m, R' 1.83: one cable, then two (which raises the circuits to 2: 0.8 x 57 each).
    EXPECT_EQ(dlg->lblR()->text(), QStringLiteral("0,046 Ohm "));
    dlg->cmbAnzahl()->setCurrentIndex(1);
    EXPECT_EQ(dlg->lblR()->text(), QStringLiteral("0,023 Ohm "));
    EXPECT_EQ(dlg->cboAnzKreise()->currentData().toInt(), 2);
    EXPECT_TRUE(dlg->cboAnordnung()->isEnabled());
    EXPECT_EQ(dlg->lblErgStrom()->text(), QStringLiteral("45,6 A   x   2   =   91,2 A"));

    struct Fall {
        const char *name;
        std::function<void(frmKabelparamauswahl &)> schritt;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"no method", [](frmKabelparamauswahl &d) { d.cboRefVA()->setCurrentIndex(0); },
         "Bitte wählen Sie eine Referenz-Verlegeart aus."},
        {"no temperature factor for method D at 40 °C",
         [](frmKabelparamauswahl &d) {
             d.cboRefVA()->setCurrentIndex(d.cboRefVA()->findText(QStringLiteral("D")));
             d.cboTempUmg()->setCurrentIndex(d.cboTempUmg()->findData(40));
         },
         "Gemäß VDE0298-4 nicht zulässig!"},
        {"16 mm² has no capacity of its own (25 mm² is next)",
         [](frmKabelparamauswahl &d) { d.grdQ()->setCurrentCell(ZeileMit(d.grdQ(), QStringLiteral("16")), 0); },
         "Auswahl nicht zulässig!"},
    };
    for (const Fall &f : faelle) {
        auto d = Dialog(c);
        ASSERT_GT(d->Iz(), 0) << f.name;
        f.schritt(*d);
        EXPECT_EQ(d->lblMeldung()->text(), QString::fromUtf8(f.meldung)) << f.name;
        EXPECT_TRUE(d->lblMeldung()->isVisibleTo(d.get())) << f.name;
        EXPECT_FALSE(d->fraErgStrom()->isVisibleTo(d.get())) << f.name;
        // The red text lies clear of the buttons and fits its label.
        const QRect m = d->lblMeldung()->geometry();
        EXPECT_FALSE(m.intersects(d->cmdUebernahme()->geometry())) << f.name;
        EXPECT_FALSE(m.intersects(d->cmdAbbruch()->geometry())) << f.name;
        EXPECT_LE(d->lblMeldung()->fontMetrics()
                      .boundingRect(QRect(0, 0, m.width(), 1000), Qt::TextWordWrap, d->lblMeldung()->text())
                      .height(),
                  m.height())
            << f.name;
        EXPECT_EQ(d->Iz(), 0) << f.name << ": no current from an earlier choice stays behind";
        double l, q, r, x, r0, x0, iz;
        QString va;
        qint32 t, k, a, n;
        d->GetParameter(l, q, r, x, r0, x0, va, t, k, a, iz, n);
        EXPECT_EQ(iz, 0) << f.name;
        if (std::string(f.name).starts_with("16"))
            EXPECT_DOUBLE_EQ(q, 16) << "the selected cross-section is handed back";
    }
    // A length outside 0 ... 100000 or not yet a number never reaches the cable.
    for (const char *getippt : {"200000", "-", ","}) {
        auto d = Dialog(c);
        d->fpLaenge()->Eingabe()->setText(QString::fromLatin1(getippt)); // as pasted
        double l, q, r, x, r0, x0, iz;
        QString va;
        qint32 t, k, a, n;
        ASSERT_TRUE(d->GetParameter(l, q, r, x, r0, x0, va, t, k, a, iz, n));
        EXPECT_DOUBLE_EQ(l, 25) << getippt;
    }
    // No cross-section row: the impedances show dashes.
    Kabel leer;
    leer.typ = QStringLiteral("LEERTYP");
    auto d = Dialog(leer);
    EXPECT_EQ(d->lblR()->text(), QStringLiteral(" ------- "));
    EXPECT_EQ(d->lblX()->text(), QStringLiteral(" ------- "));
}

TEST_F(KabelDialog, VorauswahlDesQuerschnittsUndDerTemperatur)
{
    struct Fall {
        double gegeben;
        const char *gewaehlt;
    };
    for (const Fall &f : {Fall{16.000001, "16"}, Fall{20, "25"}, Fall{1000, "0,5"}, Fall{0.1, "0,5"}}) {
        Kabel c;
        c.typ = QStringLiteral("VIEL");
        c.q = f.gegeben;
        auto d = Dialog(c);
        ASSERT_GE(d->grdQ()->currentRow(), 0);
        EXPECT_EQ(d->grdQ()->item(d->grdQ()->currentRow(), 0)->text(), QString::fromUtf8(f.gewaehlt)) << f.gegeben;
    }
    // A temperature the list lacks: nothing selected, the red line asks for one.
    Kabel c;
    c.temp = 33;
    auto d = Dialog(c);
    EXPECT_EQ(d->cboTempUmg()->currentIndex(), -1);
    EXPECT_EQ(d->lblMeldung()->text(), QStringLiteral("Bitte wählen Sie die Umgebungstemperatur aus!"));
    // A cable count outside the list leaves the dialog usable.
    c.temp = 30;
    c.anzahl = 99;
    d = Dialog(c);
    d->cmbAnzahl()->setCurrentIndex(1);
    EXPECT_GT(d->Iz(), 0);
    // Without a type the cable kind with id 3 is preset.
    c.typ.clear();
    d = Dialog(c);
    EXPECT_EQ(d->cmbLeitungsart()->currentData().toInt(), 3);
}

TEST_F(KabelDialog, StromkreiseNachIhrerAnzahlAuchMitLuecke)
{
    // Arrangement 1 lists 1, 2, 3, 4, 6 circuits; choosing 6 keeps 6 and uses A1's factor 0.57.
    Kabel c;
    c.q = 1.5;
    c.va = QStringLiteral("A1");
    auto d = Dialog(c);
    ASSERT_EQ(d->cboAnzKreise()->count(), 5);
    d->cboAnzKreise()->setCurrentIndex(d->cboAnzKreise()->findData(6));
    EXPECT_EQ(d->cboAnzKreise()->currentText(), QStringLiteral("6"));
    EXPECT_NEAR(d->Iz(), 13.5 * 0.57, 1e-9);
    EXPECT_EQ(d->lblErgStrom()->text(), QStringLiteral("7,7 A"));
}

TEST_F(KabelDialog, NurRechnenOhneFenster)
{
    // A known type: written back without a window; the length comes back exactly.
    Kabel c;
    c.l = 12.34;
    c.temp = 30;
    ASSERT_TRUE(Oeffne(*kabel, c, true));
    EXPECT_EQ(c.typ, QStringLiteral("NYM-J 3"));
    EXPECT_DOUBLE_EQ(c.q, 2.5);
    EXPECT_DOUBLE_EQ(c.l, 12.34);
    EXPECT_DOUBLE_EQ(c.r, 7.41 * 12.34 / 1000);
    EXPECT_DOUBLE_EQ(c.iz, 24) << "C, one circuit, 30 °C";
    EXPECT_EQ(c.anzahl, 1);

    // Empty, unknown, and a type without cross-sections: nothing is written back.
    for (const char *typ : {"", "UNBEKANNT", "LEERTYP"}) {
        Kabel u;
        u.typ = QString::fromUtf8(typ);
        const Kabel vorher = u;
        EXPECT_FALSE(Oeffne(*kabel, u, true)) << typ;
        EXPECT_EQ(u, vorher) << typ;
    }
}

// A new cable (temperature -1) is rated at the reference temperature of its installation method:
// 20 °C in the ground (D), 30 °C in air (C), following the method until the user picks a
// temperature; a stored temperature stays whatever the method. The calculation without a window
// takes the same value.
TEST_F(KabelDialog, NeuesKabelBeiDerBezugstemperaturDerVerlegeart)
{
    Kabel c;
    c.va = QStringLiteral("D");
    auto d = Dialog(c);
    EXPECT_EQ(d->cboTempUmg()->currentData().toInt(), 20);
    d->cboRefVA()->setCurrentIndex(d->cboRefVA()->findText(QStringLiteral("C")));
    EXPECT_EQ(d->cboTempUmg()->currentData().toInt(), 30);
    d->cboTempUmg()->setCurrentIndex(d->cboTempUmg()->findData(25));
    d->cboRefVA()->setCurrentIndex(d->cboRefVA()->findText(QStringLiteral("D")));
    EXPECT_EQ(d->cboTempUmg()->currentData().toInt(), 25) << "the user's pick stays";

    Kabel gespeichert;
    gespeichert.temp = 20;
    d = Dialog(gespeichert);
    EXPECT_EQ(d->cboTempUmg()->currentData().toInt(), 20) << "a stored cable keeps its temperature";

    for (auto [va, t] : {std::pair{"C", 30}, std::pair{"D", 20}}) {
        Kabel k;
        k.va = QString::fromLatin1(va);
        ASSERT_TRUE(Oeffne(*kabel, k, true)) << va;
        EXPECT_EQ(k.temp, t) << va;
    }
}

// Parallel cables without a window: a caller that counts each of them as a grouped circuit gets no
// hint; one that passes fewer circuits than cables gets the hint with nobody to read it, and the
// count is raised all the same.
TEST_F(KabelDialog, NurRechnenMitParallelenKabeln)
{
    for (const qint32 kreise : {2, 1}) {
        SCOPED_TRACE(kreise);
        info.Hinweise.clear();
        Kabel c;
        c.temp = 30;
        c.anzahl = 2;
        c.kreise = kreise;
        ASSERT_TRUE(Oeffne(*kabel, c, true));
        EXPECT_EQ(c.anzahl, 2);
        EXPECT_GE(c.kreise, 2);
        if (kreise >= 2)
            EXPECT_TRUE(info.Hinweise.isEmpty()) << info.Hinweise.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(KabelDialog, KatalogFehlerGibtFalseUndSchreibtNichts)
{
    kabel->CloseDatabase();
    Kabel c;
    EXPECT_FALSE(Oeffne(*kabel, c, true));
    EXPECT_EQ(c, Kabel{});
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen.at(0).Titel, QStringLiteral("KXPCable4"));
    EXPECT_TRUE(meldungen.Anfragen.at(0).Text.startsWith(QStringLiteral("91\r\n")));
}

TEST_F(KabelDialog, RefVAInfoZeigtErlaeuterung)
{
    auto d = Dialog(Kabel{});
    d->cmdRefVAInfo()->click();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen.at(0).Titel, QStringLiteral("Referenzverlegart C"));
    EXPECT_EQ(meldungen.Anfragen.at(0).Text, QStringLiteral("Direkt\r\n\r\nAuf der Wand"));
}

// ---- cable type dialog ----

TEST_F(KabelDialog, BauartwahlMitFilterUndUebernahme)
{
    QString id = QStringLiteral("NYM-J 3");
    BeimAnzeigen<frmBauart>([](frmBauart *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("kalvex pro - Auswahl der Bauart des Kabels/der Leitung"));
        EXPECT_TRUE(kxptest::HatGroesse(d, QSize(1000, 710)));
        QStringList kopf;
        for (int s = 0; s < d->grdBauart()->columnCount(); ++s)
            kopf << d->grdBauart()->horizontalHeaderItem(s)->text();
        EXPECT_EQ(kopf, (QStringList{"Typkennzeichen", "U [V]", "Erläuterung", "Isolation", "Leiterart",
                                     "Leitermaterial"}));
        EXPECT_EQ(d->cmbIsoMaterial()->currentText(), QStringLiteral("PVC: Polyvinylchlorid"));
        EXPECT_EQ(d->cmbLeitungsart()->currentText(), QStringLiteral("[alle]")) << "no entry begins with 'Zz'";
        EXPECT_EQ(d->cmbLeitermaterial()->currentText(), QStringLiteral("Kupfer"));
        EXPECT_EQ(d->grdBauart()->rowCount(), 3) << "NYM-J 3, H07V-U, the type without cross-sections";
        EXPECT_EQ(d->grdBauart()->item(d->grdBauart()->currentRow(), 0)->text(), QStringLiteral("NYM-J 3x"));
        Bild(d, "bauart.png");
        d->grdBauart()->setCurrentCell(ZeileMit(d->grdBauart(), QStringLiteral("H07V-U")), 0);
        QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
    });
    EXPECT_TRUE(kabel->FormularKabelVorausWahl(id, QString(), QStringLiteral("PVC"), QStringLiteral("Zz"),
                                               QStringLiteral("Kupfer")));
    EXPECT_EQ(id, QStringLiteral("H07V-U"));
}

TEST_F(KabelDialog, BauartwahlAbbruchSchliessfeldUndLeereListe)
{
    struct Fall {
        const char *name;
        std::function<void(frmBauart *)> weg;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"escape", [](frmBauart *d) { QTest::keyClick(d, Qt::Key_Escape); }, ""},
        {"cancel", [](frmBauart *d) { QTest::mouseClick(d->cmdAbbruch(), Qt::LeftButton); }, ""},
        {"close box keeps the initial id",
         [](frmBauart *d) {
             d->grdBauart()->setCurrentCell(1, 0);
             d->close();
         },
         "NYM-J 3"},
        {"empty grid: accept does nothing",
         [](frmBauart *d) {
             d->cmbLeitermaterial()->setCurrentIndex(Position(d->cmbLeitermaterial(), QStringLiteral("Aluminium")));
             EXPECT_EQ(d->grdBauart()->rowCount(), 0);
             QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
             EXPECT_TRUE(d->isVisible());
             d->reject();
         },
         ""},
    };
    for (const Fall &f : faelle) {
        QString id = QStringLiteral("NYM-J 3");
        BeimAnzeigen<frmBauart>(f.weg);
        EXPECT_EQ(kabel->FormularKabelwahl(id, QString()), *f.erwartet != 0) << f.name;
        EXPECT_EQ(id, QString::fromUtf8(f.erwartet)) << f.name;
    }
}

TEST_F(KabelDialog, BauartwahlOhneStarttypNimmtNachFilterklickDieErsteZeile)
{
    frmBauart d;
    d.Init(QString(), QString(), QString(), QString(), QString());
    ASSERT_GE(d.grdBauart()->rowCount(), 2);
    d.grdBauart()->setCurrentCell(1, 0);
    d.cmbIsoMaterial()->setCurrentIndex(Position(d.cmbIsoMaterial(), QStringLiteral("PVC")));
    EXPECT_EQ(d.grdBauart()->currentRow(), 0);
}

// ---- the shipped catalogue ----

TEST(KabelDialogLieferdaten, ParameterUndBauartAufDemLieferkatalog)
{
    kabeltest::HeimOrdner heim;
    ZaehlInfo info;
    kxp::SkriptMeldungen meldungen;
    auto kabel = ErzeugeKabelmodul();
    kabel->Init(QStringLiteral(KXP_PROGRAM_DIR), &info);
    ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));

    Kabel c;
    c.q = 1.5;
    c.va.clear();
    BeimAnzeigen<frmKabelparamauswahl>([](frmKabelparamauswahl *d) {
        d->cmbLeitermaterial()->setCurrentIndex(Position(d->cmbLeitermaterial(), QStringLiteral("Kupfer")));
        d->grdBauart()->setCurrentCell(ZeileMit(d->grdBauart(), QStringLiteral("NYM-J 3x")), 0);
        d->grdQ()->setCurrentCell(ZeileMit(d->grdQ(), QStringLiteral("2,5")), 0);
        d->fpLaenge()->Eingabe()->selectAll();
        QTest::keyClicks(d->fpLaenge()->Eingabe(), QStringLiteral("25"));
        d->cboRefVA()->setCurrentIndex(d->cboRefVA()->findText(QStringLiteral("C")));
        d->cboTempUmg()->setCurrentIndex(d->cboTempUmg()->findData(35));
        d->cmbAnzahl()->setCurrentIndex(1);
        d->cboAnzKreise()->setCurrentIndex(d->cboAnzKreise()->findData(2));
        EXPECT_TRUE(d->fraErgStrom()->isVisibleTo(d));
        Bild(d, "kabelparamauswahl_lieferkatalog.png");
        QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
    });
    ASSERT_TRUE(Oeffne(*kabel, c));
    EXPECT_EQ(c.typ, QStringLiteral("NYM-J 3x"));
    EXPECT_DOUBLE_EQ(c.q, 2.5);
    EXPECT_DOUBLE_EQ(c.l, 25);
    EXPECT_DOUBLE_EQ(c.r, 7.41 * 25 / 1000 / 2);
    EXPECT_EQ(c.va, QStringLiteral("C"));
    EXPECT_EQ(c.temp, 35);
    EXPECT_EQ(c.kreise, 2);
    EXPECT_EQ(c.anzahl, 2);
    // Iz from the catalogue's own members: Imax30 x f_T x f_H, times two cables.
    double imax = -1, q = 2.5;
    kabel->LinkRefID(QStringLiteral("C"), 3, 1, 3, 1, imax, q);
    const double fT = kabel->FaktorUmgebungsTemp(35, 1, kabel->Bezugstemperatur(QStringLiteral("C")));
    const double fH = kabel->FaktorHaeufigkeit(QStringLiteral("C"), c.anordnung, 2);
    ASSERT_GT(imax, 0);
    EXPECT_NEAR(c.iz, 2 * imax * fT * fH, 1e-9);

    QString id = QStringLiteral("NYM-J 3x");
    BeimAnzeigen<frmBauart>([](frmBauart *d) {
        EXPECT_GT(d->grdBauart()->rowCount(), 0);
        Bild(d, "bauart_lieferkatalog.png");
        QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
    });
    EXPECT_TRUE(kabel->FormularKabelVorausWahl(id, QString(), QStringLiteral("PVC"), QStringLiteral("mehradrig"),
                                               QStringLiteral("Kupfer")));
    EXPECT_EQ(id, QStringLiteral("NYM-J 3x"));
}
