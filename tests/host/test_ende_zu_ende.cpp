// End to end: the program's own start-up with the six real components and the built catalogues,
// each start in a process of its own (this test program started again). The first start makes a
// project, draws a plan with the mouse, the editor's tool buttons and the element dialogs, calculates
// and checks it from the tool panel, saves it with F2 and ends; the second opens the plan again and
// finds the same network and the same results. Modal windows are answered from timers; a watchdog
// fails the run on any window it does not expect.
#include "testsupport.h"

#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "clsLeitung.h"
#include "clsSicherung.h"
#include "clsVTRQVorAvev.h"
#include "clsVerteilung.h"
#include "ctlNetz.h"
#include "ctlKXPUnitInput.h"
#include "ctlAnschluss.h"
#include "clsVerbraucher.h"
#include "fpNumFeld.h"
#include "frmDeckblatt.h"
#include "frmKabelparamauswahl.h"
#include "frmPruefung.h"
#include "frmSicherung.h"
#include "frmVerbraucher.h"
#include "frmVerteilung.h"
#include "frmZweig.h"
#include "modFPButton.h"
#include "frmSpannungsfall.h"
#include "frmStromBelastNeu.h"
#include "modDB.h"
#include "modKalvex.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMap>
#include <QMimeData>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char *const kRolle = "KXP_E2E_ROLLE";
const char *const kOrdner = "KXP_E2E_ORDNER";
const QString kPlan = QStringLiteral("Testanlage Halle");

QString Ordner() { return qEnvironmentVariable(kOrdner); }
QString ProjektDatei() { return QDir(Ordner()).filePath(QStringLiteral("Projekt E2E.sqlite")); }

// Fails the run on any visible top-level window that is none of the expected ones, and closes it.
class Wachhund : public QObject {
public:
    Wachhund()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                    continue;
                const QString art = QString::fromLatin1(w->metaObject()->className());
                if (m_erlaubt.contains(art))
                    continue;
                const auto *box = qobject_cast<QMessageBox *>(w);
                ADD_FAILURE() << "unerwartetes Fenster " << art.toStdString() << " '" << w->windowTitle().toStdString()
                              << "' " << (box ? box->text().toStdString() : std::string());
                w->close();
            }
        });
        m_timer.start(100);
    }

private:
    QTimer m_timer;
    const QSet<QString> m_erlaubt = {QStringLiteral("frmSpannungsfall"), QStringLiteral("QFileDialog"),
                                     QStringLiteral("frmDeckblatt"), QStringLiteral("kxparchiv::frmSpeichern"),
                                     QStringLiteral("kxparchiv::frmLaden"), QStringLiteral("kxpgrid::frmPruefung"),
                                     QStringLiteral("kxpgrid::frmZweig"), QStringLiteral("frmSicherung"),
                                     QStringLiteral("frmKabelparamauswahl"), QStringLiteral("kxpgrid::frmVerbraucher"),
                                     QStringLiteral("kxpgrid::frmVerteilung"), QStringLiteral("frmStromBelastNeu")};
};

// Answers the next modal window of class W as soon as it is the active one (a window that opens
// another one may still be active for a moment); fails when none comes within about 30 s.
template <class W>
void Antworte(std::function<void(W *)> handle, int versuche = 3000)
{
    QTimer::singleShot(10, qApp, [handle, versuche] {
        QWidget *w = QApplication::activeModalWidget();
        W *fenster = qobject_cast<W *>(w);
        if (!fenster || !fenster->isVisible()) {
            if (versuche > 0) {
                Antworte<W>(handle, versuche - 1);
                return;
            }
            ADD_FAILURE() << "kein " << W::staticMetaObject.className() << " erschienen; offen: "
                          << (w ? w->metaObject()->className() : "nichts");
            if (w)
                w->hide();
            return;
        }
        handle(fenster);
        if (fenster->isVisible())
            fenster->hide();
    });
}

void Bild(QWidget *w, const char *name)
{
    QCoreApplication::processEvents();
    w->grab().save(kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, QString::fromLatin1(name)));
}

// One line per element, in the order of the element IDs (a loaded network holds its elements in
// another order than the one they were drawn in).
QString JeElement(clsNetz &netz, const std::function<void(clsNetzElement &, QTextStream &)> &zeile)
{
    QMap<qint32, QString> zeilen;
    for (int i = 1; i <= netz.colObjects.Count(); ++i) {
        clsNetzElement *e = netz.colObjects.Item(i);
        QString z;
        QTextStream t(&z);
        t.setRealNumberPrecision(6);
        t << e->ID();
        zeile(*e, t);
        t << '\n';
        t.flush();
        zeilen.insert(e->ID(), z);
    }
    return QStringList(zeilen.values()).join(QString());
}

// The network as text: every element with its class, name, outputs and wiring, a branch's devices,
// the parameters of cable, fuse and loads.
QString Aufbau(clsNetz &netz)
{
    return JeElement(netz, [](clsNetzElement &e, QTextStream &t) {
        std::vector<qint32> aus, kl, geraete;
        e.Get_ConnectionsOUT(aus, kl);
        t << ' ' << e.ClassID() << ' ' << e.Name() << " ->";
        for (qint32 a : aus)
            t << ' ' << a;
        short pen = 0;
        LeiterFlags l{};
        e.Get_Verschaltung(pen, l, 1);
        t << " | " << pen << l[1] << l[2] << l[3];
        if (e.ClassID() == KlassenID::Zweig) {
            e.Get_ZweigObjects(geraete);
            for (qint32 g : geraete)
                t << ' ' << g;
        }
        if (auto *k = dynamic_cast<clsLeitung *>(&e)) {
            QString bauart;
            double q = 0, len = 0, r = 0, x = 0, r0 = 0, x0 = 0;
            qint32 n = 0;
            k->Get_Leitungtyp(bauart, q, len, n);
            k->Get_Parameter(r, x, r0, x0);
            t << " | " << bauart << ' ' << q << ' ' << len << ' ' << n << ' ' << r << ' ' << x;
        }
        if (auto *f = dynamic_cast<clsSicherung *>(&e)) {
            qint32 id = 0;
            double in = 0;
            QString bez, bauform;
            f->Get_Parameter(id, in, bez, bauform);
            t << " | " << id << ' ' << in << ' ' << bez << ' ' << bauform;
        }
        if (auto *v = dynamic_cast<clsVerbraucher *>(&e))
            t << " | " << v->Get_VerbraucherID() << ' ' << v->Get_PNenn() << ' ' << v->Get_Cos();
    });
}

// Voltages and currents of every element and the boards' short-circuit currents.
QString Ergebnisse(clsNetz &netz)
{
    return JeElement(netz, [](clsNetzElement &e, QTextStream &t) {
        t << " S" << e.Status();
        for (short l = 1; l <= 3; ++l) {
            double ure = 0, uim = 0, ire = 0, iim = 0;
            try {
                e.Get_U(l, ure, uim);
                e.Get_I(l, ire, iim);
            } catch (...) {
            }
            t << " U" << std::hypot(ure, uim) << " I" << std::hypot(ire, iim);
        }
        if (auto *v = dynamic_cast<clsVerteilung *>(&e)) {
            double a = 0, b = 0, c = 0;
            v->Get_KurzschlussstromMax(a, b, c);
            t << " Ikmax" << a << '/' << b << '/' << c;
            v->Get_KurzschlussstromMin(a, b, c);
            t << " Ikmin" << a << '/' << b << '/' << c;
        }
    });
}

void Schreibe(const QString &name, const QString &text)
{
    QFile f(QDir(Ordner()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

QString Lies(const QString &name)
{
    QFile f(QDir(Ordner()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ---- the editor as the planner uses it: the drawing area, the tool buttons, the dialogs -------------

// Pixel point in the drawing area at the middle of the element's cell (a board: its output row).
QPoint Mitte(ctlNetz &ctl, qint32 id, qint32 zusatz = 1)
{
    clsNetz &netz = *ctl.Netz();
    float x = 0, y = 0;
    netz.GetObjectByID(id, false)->Get_Position(x, y, zusatz);
    qint32 l = 0, t = 0, w = 0, h = 0;
    netz.GetDrawParam(l, t, w, h);
    const qint32 c = netz.RectL();
    return QPoint(static_cast<int>(x) - l + c / 2, static_cast<int>(y) - t + c / 2);
}

// The drawing area of the editor.
QWidget *Flaeche(ctlNetz &ctl)
{
    for (QWidget *w : ctl.findChildren<QWidget *>())
        if (dynamic_cast<clsBildFlaeche *>(w))
            return w;
    return nullptr;
}

void Klick(ctlNetz &ctl, qint32 id, qint32 zusatz = 1)
{
    QTest::mouseClick(Flaeche(ctl), Qt::LeftButton, {}, Mitte(ctl, id, zusatz));
}

void Doppelklick(ctlNetz &ctl, qint32 id, qint32 zusatz = 1)
{
    Klick(ctl, id, zusatz);
    QTest::mouseDClick(Flaeche(ctl), Qt::LeftButton, {}, Mitte(ctl, id, zusatz));
}

// Clicks the cell of the tool panel that carries the hint text.
void Knopf(ctlNetz &ctl, const QString &hinweis)
{
    for (kxp::fpBtn *b : ctl.findChildren<kxp::fpBtn *>())
        for (int i = 0; b->isVisible() && i < b->CellCount(); ++i)
            if (b->CellHint(i) == hinweis) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center());
                return;
            }
    ADD_FAILURE() << "kein Knopf " << hinweis.toStdString();
}

// The element at output k of an element (-1 free).
qint32 Am(clsNetz &netz, qint32 id, int k = 1)
{
    std::vector<qint32> aus, kl;
    netz.GetObjectByID(id, false)->Get_ConnectionsOUT(aus, kl);
    return k <= static_cast<int>(aus.size()) ? aus[static_cast<size_t>(k - 1)] : -1;
}

// Drops one box of the branch editor onto another, as the mouse releases a drag there.
void Ablegen(kxpgrid::ZweigBox *quelle, kxpgrid::ZweigBox *ziel)
{
    QMimeData daten;
    daten.setData(QString::fromLatin1(kxpgrid::frmZweig::kDragTyp), quelle->DragText().toUtf8());
    const QPointF p = QRectF(ziel->rect()).center();
    QDragEnterEvent rein(p.toPoint(), Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(ziel, &rein);
    ASSERT_TRUE(rein.isAccepted());
    QDropEvent ab(p, Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(ziel, &ab);
}

int ZeileMit(const QTableWidget *grd, const QString &text)
{
    for (int z = 0; z < grd->rowCount(); ++z)
        if (grd->item(z, 0) && grd->item(z, 0)->text() == text)
            return z;
    return -1;
}

void Waehle(QComboBox *cmb, const QString &text)
{
    const int i = cmb->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    cmb->setCurrentIndex(i);
}

void Tippe(QLineEdit *feld, const QString &text)
{
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
}

// The fuse dialog: D02, gL, 35 A from the catalogue.
void SicherungWaehlen(frmSicherung *d)
{
    Waehle(d->cmbBauform, QStringLiteral("D02"));
    Waehle(d->cmbCharakteristik, QStringLiteral("gL"));
    Waehle(d->cmbNennstrom, QStringLiteral("35 A"));
    Bild(d, "e2e_sicherung.png");
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
}

// The cable dialog: NYM-J 5 x 10 mm², 25 m, installation method C.
void KabelWaehlen(frmKabelparamauswahl *d)
{
    const int typ = ZeileMit(d->grdBauart(), QStringLiteral("NYM-J 5x"));
    ASSERT_GE(typ, 0);
    d->grdBauart()->setCurrentCell(typ, 0);
    const int q = ZeileMit(d->grdQ(), QStringLiteral("10"));
    ASSERT_GE(q, 0);
    d->grdQ()->setCurrentCell(q, 0);
    Tippe(d->fpLaenge()->Eingabe(), QStringLiteral("25"));
    Waehle(d->cboRefVA(), QStringLiteral("C"));
    Bild(d, "e2e_kabel.png");
    QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
}

// "Zweig anschließen" at the main board's first output: the branch editor gets a fuse from the
// palette in front of its cable; both are set in their dialogs from the catalogues.
void ZweigAnschliessen(ctlNetz &ctl, qint32 hauptverteilung)
{
    Klick(ctl, hauptverteilung, 1);
    Antworte<kxpgrid::frmZweig>([](kxpgrid::frmZweig *f) {
        f->txtBez()->setText(QStringLiteral("Zuleitung Halle"));
        ASSERT_EQ(f->LeitungSlot(), 1) << "a new branch starts with its cable";
        int sicherung = -1;
        for (int p = 0; p < kxpgrid::frmZweig::kPalette; ++p)
            if (f->PaletteClassID(p) == KlassenID::Sicherung)
                sicherung = p;
        ASSERT_GE(sicherung, 0);
        Ablegen(f->pbE(sicherung), f->pb(0));
        ASSERT_EQ(f->Anzahl(), 2);
        ASSERT_EQ(f->SlotElement(1)->ClassID(), KlassenID::Sicherung);
        ASSERT_EQ(f->LeitungSlot(), 2);
        Antworte<frmSicherung>(SicherungWaehlen);
        QTest::mouseDClick(f->pb(0), Qt::LeftButton);
        Antworte<frmKabelparamauswahl>(KabelWaehlen);
        QTest::mouseDClick(f->pb(1), Qt::LeftButton);
        Bild(f, "e2e_zweig.png");
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Knopf(ctl, QStringLiteral("Zweig anschließen"));
}

// "Verbraucher anschließen" at the selected output: a load of the catalogue, named; for one outer
// conductor only L1 stays ticked; a power of 0 in the catalogue is typed.
void VerbraucherAnschliessen(ctlNetz &ctl, const QString &typ, const QString &name, bool nurL1, const QString &leistung,
                             const char *bild)
{
    Antworte<kxpgrid::frmVerbraucher>([=](kxpgrid::frmVerbraucher *f) {
        if (nurL1) {
            f->Anschluss()->chkL(1)->setChecked(false);
            f->Anschluss()->chkL(2)->setChecked(false);
        }
        Waehle(f->cmbVerbraucher(), typ);
        f->txtBez()->setText(name);
        if (!leistung.isEmpty())
            Tippe(f->ucvP()->Feld()->Eingabe(), leistung);
        Bild(f, bild);
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Knopf(ctl, QStringLiteral("Verbraucher anschließen"));
}

// The plan of the test, drawn with the editor: a branch with a catalogue fuse and a catalogue cable
// on the main board below the feed-in, its end board "UV Halle" with two loads.
void PlanZeichnen(ctlNetz &ctl)
{
    clsNetz &netz = *ctl.Netz();
    qint32 einspeisung = -1;
    for (int i = 1; i <= netz.colObjects.Count(); ++i)
        if (netz.colObjects.Item(i)->ClassID() == KlassenID::Netzeinspeisung)
            einspeisung = netz.colObjects.Item(i)->ID();
    ASSERT_GT(einspeisung, 0);
    const qint32 hv = Am(netz, einspeisung);
    ASSERT_GT(hv, 0);
    ASSERT_EQ(netz.GetObjectByID(hv, false)->ClassID(), KlassenID::Verteilung);

    ZweigAnschliessen(ctl, hv);
    const qint32 zweig = Am(netz, hv, 1);
    ASSERT_GT(zweig, 0);
    ASSERT_EQ(netz.GetObjectByID(zweig, false)->ClassID(), KlassenID::Zweig);
    const qint32 uv = Am(netz, zweig);
    ASSERT_GT(uv, 0);
    qint32 sel = 0, zusatz = 0;
    ctl.GetSelectObject(sel, zusatz);
    EXPECT_EQ(std::make_pair(sel, zusatz), std::make_pair(uv, 1)) << "the new end board is selected";

    // The end board is named in its dialog (double click).
    Antworte<kxpgrid::frmVerteilung>([](kxpgrid::frmVerteilung *f) {
        f->txtBez()->setText(QStringLiteral("UV Halle"));
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Doppelklick(ctl, uv, 1);
    EXPECT_EQ(netz.GetObjectByID(uv, false)->Name(), QStringLiteral("UV Halle"));

    // Output 1: the compressor; a second output added, the hall light on L1.
    Klick(ctl, uv, 1);
    VerbraucherAnschliessen(ctl, QStringLiteral("Drehstrommotor 11 kW"), QStringLiteral("Kompressor"), false, QString(),
                            "e2e_kompressor.png");
    Klick(ctl, uv, 1);
    Knopf(ctl, QStringLiteral("Abgang hinzufügen"));
    ctl.GetSelectObject(sel, zusatz);
    EXPECT_EQ(std::make_pair(sel, zusatz), std::make_pair(uv, 2));
    VerbraucherAnschliessen(ctl, QStringLiteral("Leuchte LED"), QStringLiteral("Hallenlicht"), true,
                            QStringLiteral("2000"), "e2e_hallenlicht.png");

    // What the dialogs wrote: the catalogue's fuse and cable, the loads at their outputs.
    std::vector<qint32> geraete;
    netz.GetObjectByID(zweig, false)->Get_ZweigObjects(geraete);
    ASSERT_GE(geraete.size(), 2u);
    auto *f = dynamic_cast<clsSicherung *>(netz.GetObjectByID(geraete[0], false));
    auto *l = dynamic_cast<clsLeitung *>(netz.GetObjectByID(geraete[1], false));
    ASSERT_TRUE(f && l);
    kxp::DbVerbindung schutz;
    ASSERT_TRUE(kxp::OeffneDatei(QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(QStringLiteral("Schutzmodul.sqlite")),
                                 schutz, true));
    auto rs = kxp::Recordset::Lies(schutz,
                                   QStringLiteral("SELECT ID FROM SICHERUNG WHERE BAUFORMKENNUNG = 'D02' AND "
                                                  "CHARAKTERISTIK = 'gL' AND IBEMESSUNG = 35"),
                                   {});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(f->SicherungID(), rs->Feld(0).toInt());
    EXPECT_EQ(f->Nennstrom(), 35);
    EXPECT_EQ(f->Bauform(), QStringLiteral("D02"));
    auto kabel = kxp::Recordset::Lies(*kxpgrid::Kabelmodul()->KabelConn(),
                                      QStringLiteral("SELECT RStrich, XStrich FROM LtgParameter WHERE BauartID = ? "
                                                     "AND Querschnitt = 10"),
                                      {QStringLiteral("NYM-J 5x")});
    ASSERT_TRUE(kabel && !kabel->IsEOF());
    QString bauart;
    double q = 0, laenge = 0, r = 0, x = 0, r0 = 0, x0 = 0;
    qint32 n = 0;
    l->Get_Leitungtyp(bauart, q, laenge, n);
    l->Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(std::make_tuple(bauart, q, laenge, n), std::make_tuple(QStringLiteral("NYM-J 5x"), 10.0, 25.0, 1));
    EXPECT_DOUBLE_EQ(r, kabel->Feld(0).toDouble() * 25 / 1000);
    EXPECT_DOUBLE_EQ(x, kabel->Feld(1).toDouble() * 25 / 1000);
    auto *kompressor = dynamic_cast<clsVerbraucher *>(netz.GetObjectByID(Am(netz, uv, 1), false));
    auto *licht = dynamic_cast<clsVerbraucher *>(netz.GetObjectByID(Am(netz, uv, 2), false));
    ASSERT_TRUE(kompressor && licht);
    EXPECT_EQ(kompressor->Name(), QStringLiteral("Kompressor"));
    EXPECT_DOUBLE_EQ(kompressor->Get_PNenn(), 11000);
    EXPECT_EQ(licht->Name(), QStringLiteral("Hallenlicht"));
    EXPECT_DOUBLE_EQ(licht->Get_PNenn(), 2000);
    short pen = 0;
    LeiterFlags phasen{};
    licht->Get_Verschaltung(pen, phasen, 1);
    EXPECT_EQ(phasen, (LeiterFlags{false, true, false, false}));
    EXPECT_TRUE(ctl.Changed());
}

// "Berechnung", then "Prüfung" from the tool panel; the check list is read off its window.
QString Rechnen(frmSpannungsfall &frm)
{
    ctlNetz &ctl = *frm.Editor();
    Knopf(ctl, QStringLiteral("Berechnung"));
    EXPECT_TRUE(ctl.StatusAktuell());
    QString liste;
    Antworte<kxpgrid::frmPruefung>([&liste](kxpgrid::frmPruefung *d) {
        for (int i = 0; i < kxpgrid::frmPruefung::kZeilen; ++i)
            if (d->lblBez(i)->isVisibleTo(d))
                liste += d->lblBez(i)->text() + QStringLiteral(": ") +
                         QString::number(static_cast<int>(d->lblErgebnis(i)->Marke())) + QLatin1Char('\n');
        Bild(d, "e2e_pruefung.png");
        d->reject();
    });
    Knopf(ctl, QStringLiteral("Prüfung"));
    EXPECT_TRUE(ctl.StatusAktuell());
    EXPECT_FALSE(liste.isEmpty());
    return liste;
}
void ErsterStart(frmSpannungsfall &frm, int &enden)
{
    // The first activation asks for a project file: cancelled.
    frm.ErsteAktivierung();
    Bild(&frm, "e2e_1_start.png");
    // "&Neu": the project data, then the file.
    Antworte<frmDeckblatt>([](frmDeckblatt *d) {
        d->Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Projekt E2E"));
        Antworte<QFileDialog>([](QFileDialog *dlg) {
            dlg->selectFile(ProjektDatei());
            static_cast<QDialog *>(dlg)->accept();
        });
        d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    frm.Menue(QStringLiteral("mnuDateiNeu"))->trigger();
    ASSERT_EQ(kxp::Projektdatenbank().Pfad, ProjektDatei());
    ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());

    clsNetz *netz = frm.Editor()->Netz();
    PlanZeichnen(*frm.Editor());
    if (::testing::Test::HasFatalFailure())
        return;
    Bild(&frm, "e2e_2_plan.png");
    const QString liste = Rechnen(frm);
    Bild(&frm, "e2e_3_ergebnisse.png");
    // The end board has a voltage and short-circuit currents after the calculation.
    for (int i = 1; i <= netz->colObjects.Count(); ++i)
        if (auto *v = dynamic_cast<clsVerteilung *>(netz->colObjects.Item(i)); v && v->Name() == QStringLiteral("UV Halle")) {
            double ure = 0, uim = 0, a = 0, b = 0, c = 0;
            v->Get_U(1, ure, uim);
            v->Get_KurzschlussstromMax(a, b, c);
            EXPECT_GT(std::hypot(ure, uim), 200.0);
            EXPECT_GT(c, 100.0);
        }
    Schreibe(QStringLiteral("aufbau.txt"), Aufbau(*netz));
    Schreibe(QStringLiteral("ergebnisse.txt"), Ergebnisse(*netz) + liste);

    // F2: the plan-record dialog of the archive takes the plan's name.
    Antworte<QDialog>([](QDialog *d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("frmSpeichern"));
        d->findChild<QLineEdit *>(QStringLiteral("txtBezeichnung"))->setText(kPlan);
        d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    QApplication::setActiveWindow(&frm);
    QTest::keyClick(&frm, Qt::Key_F2);
    if (kxpgrid::AktuelleProjektID() <= 0) {
        ADD_FAILURE() << "F2 kam nicht an";
        frm.Menue(QStringLiteral("mnuAnlagenplanSpeichern"))->trigger();
    }
    ASSERT_GT(kxpgrid::AktuelleProjektID(), 0);
    EXPECT_FALSE(frm.Editor()->Changed());
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung [") + kPlan + QStringLiteral("]"));
    Bild(&frm, "e2e_4_gespeichert.png");
    // "Be&enden": nothing to ask.
    frm.Menue(QStringLiteral("mnuDateiBeenden"))->trigger();
    EXPECT_EQ(enden, 1);
}

void ZweiterStart(frmSpannungsfall &frm, int &enden)
{
    // The first activation: "&Öffnen" with the project file, the chooser with the plan.
    Antworte<QFileDialog>([](QFileDialog *dlg) {
        ASSERT_EQ(dlg->objectName(), QStringLiteral("dlgProjekt"));
        Antworte<QDialog>([](QDialog *d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("frmLaden"));
            auto *grid = d->findChild<QTableWidget *>(QStringLiteral("grid"));
            for (int z = 0; z < grid->rowCount(); ++z)
                for (int s = 0; s < grid->columnCount(); ++s)
                    if (grid->item(z, s) && grid->item(z, s)->text() == kPlan)
                        grid->setCurrentCell(z, s);
            d->findChild<QPushButton *>(QStringLiteral("cmdOpen"))->click();
        });
        dlg->selectFile(ProjektDatei());
        static_cast<QDialog *>(dlg)->accept();
    });
    frm.ErsteAktivierung();
    ASSERT_GT(kxpgrid::AktuelleProjektID(), 0);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung [") + kPlan + QStringLiteral("]"));
    EXPECT_EQ(frm.Menue(QStringLiteral("mnuAnlagenplanPlan0"))->text(), kPlan);
    EXPECT_TRUE(frm.Menue(QStringLiteral("mnuAnlagenplanPlan0"))->isVisible());
    clsNetz *netz = frm.Editor()->Netz();
    EXPECT_EQ(Aufbau(*netz).toStdString(), Lies(QStringLiteral("aufbau.txt")).toStdString());
    Bild(&frm, "e2e_5_geoeffnet.png");
    const QString liste = Rechnen(frm);
    EXPECT_EQ((Ergebnisse(*netz) + liste).toStdString(), Lies(QStringLiteral("ergebnisse.txt")).toStdString());
    Bild(&frm, "e2e_6_ergebnisse.png");
    // "&Strombelastbarkeit" of the menu bar opens the ampacity dialog of the component the program
    // created, filled from the cable catalogue.
    bool geoeffnet = false;
    Antworte<frmStromBelastNeu>([&geoeffnet](frmStromBelastNeu *d) {
        geoeffnet = true;
        EXPECT_NE(d->oStrBel, nullptr);
        Bild(d, "e2e_7_strombelastbarkeit.png");
        d->reject();
    });
    frm.Menue(QStringLiteral("mnuStromBelast"))->trigger();
    EXPECT_TRUE(geoeffnet);
    frm.Editor()->Changed(false);
    frm.Menue(QStringLiteral("mnuDateiBeenden"))->trigger();
    EXPECT_EQ(enden, 1);
}

// One start of the program, in the child process.
TEST(EndeZuEnde, Lauf)
{
    const QString rolle = qEnvironmentVariable(kRolle);
    if (rolle.isEmpty())
        GTEST_SKIP() << "runs only as a child of EndeZuEnde.ZweiStarts";
    Wachhund wachhund;
    int enden = 0;
    kalvex::StartOptionen o;
    o.ProgrammPfad = QStringLiteral(KXP_PROGRAM_DIR);
    o.NachStart = [&](clsVTRQVorAvev &eintritt) {
        auto weiter = eintritt.OnEnd;
        eintritt.OnEnd = [weiter, &enden] {
            ++enden;
            weiter();
        };
        // Every start answers the file dialog of the first activation; the first start cancels it.
        if (rolle == QStringLiteral("erster"))
            Antworte<QFileDialog>([](QFileDialog *dlg) { dlg->reject(); });
        QTimer::singleShot(0, qApp, [&eintritt, &enden, rolle] {
            frmSpannungsfall &frm = *eintritt.Hauptfenster();
            if (rolle == QStringLiteral("erster"))
                ErsterStart(frm, enden);
            else
                ZweiterStart(frm, enden);
            if (enden == 0)
                QCoreApplication::exit(5);
        });
    };
    EXPECT_EQ(kalvex::Starte(o), 0);
    EXPECT_EQ(enden, 1);
}

// Runs the two starts one after the other, each in a process of its own with its own home folder.
TEST(EndeZuEnde, ZweiStarts)
{
    if (!qEnvironmentVariable(kRolle).isEmpty())
        GTEST_SKIP();
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    for (const char *rolle : {"erster", "zweiter"}) {
        SCOPED_TRACE(rolle);
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(kRolle), QString::fromLatin1(rolle));
        env.insert(QString::fromLatin1(kOrdner), home.path());
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EndeZuEnde.Lauf")});
        ASSERT_TRUE(kind.waitForStarted());
        const bool fertig = kind.waitForFinished(300000);
        if (!fertig)
            kind.kill();
        const QByteArray ausgabe = kind.readAll();
        EXPECT_TRUE(fertig);
        EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
    }
}

} // namespace
