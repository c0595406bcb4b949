// End to end: the program's own start-up with the six real components and the built catalogues,
// each start in a process of its own (this test program started again). The first start makes a
// project and does a planner's whole job on a house installation: draws it with the mouse, the
// editor's tool buttons and the element dialogs, calculates and checks it from the tool panel, opens
// the board plan's layout plan and circuit diagram and the bill of materials and prints each into a
// PDF, saves the plan with F2 and ends; the second start opens the plan again and finds the same
// network, the same results and the same symbols in the branch editor. Modal windows are answered
// from timers; a watchdog fails the run on any window it does not expect.
#include "testsupport.h"

#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "clsLeitung.h"
#include "clsSicherung.h"
#include "clsVTRQVorAvev.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "ctlNetz.h"
#include "ctlKXPUnitInput.h"
#include "ctlAnschluss.h"
#include "clsVerbraucher.h"
#include "fpNumFeld.h"
#include "frmDeckblatt.h"
#include "frmInfotext.h"
#include "frmPrinter.h"
#include "frmStueck.h"
#include "frmVP_Aufbauplan.h"
#include "frmVP_Stromlaufplan.h"
#include "frmVerteilerplan.h"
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
#include "clsPdfDruck.h"
#include "modDruckDokumente.h"
#include "modDruckenPDF.h"
#include "modKalvex.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

const char *const kRolle = "KXP_E2E_ROLLE";
const char *const kOrdner = "KXP_E2E_ORDNER";
const QString kPlan = QStringLiteral("Testanlage Halle");
// The firm of the user file the program reads at start, and the address the planner enters.
const QString kFirma = QStringLiteral("Elektro Kraft GmbH");
const QString kStrasse = QStringLiteral("Hafengasse 3");
const QString kOrt = QStringLiteral("89073 Ulm");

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
                // A window class without meta data of its own is known by its C++ type.
                const QString typ = QString::fromLatin1(typeid(*w).name());
                if (m_erlaubt.contains(art) ||
                    std::any_of(m_erlaubt.begin(), m_erlaubt.end(), [&](const QString &e) {
                        return typ.contains(e.section(QLatin1String("::"), -1));
                    }))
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
                                     QStringLiteral("kxpgrid::frmVerteilung"), QStringLiteral("kxpgrid::frmVerteilerplan"),
                                     QStringLiteral("frmInfotext"), QStringLiteral("kxpgrid::frmVP_Aufbauplan"),
                                     QStringLiteral("kxpgrid::frmVP_Stromlaufplan"), QStringLiteral("kxpgrid::frmPrinter"),
                                     QStringLiteral("kxpgrid::frmStueck"),
                                     QStringLiteral("frmStromBelastNeu")};
};

// Answers the next modal window of class W as soon as it is the active one (a window that opens
// another one may still be active for a moment); fails when none comes within about 30 s.
template <class W>
void Antworte(std::function<void(W *)> handle, int versuche = 3000)
{
    QTimer::singleShot(10, qApp, [handle, versuche] {
        QWidget *w = QApplication::activeModalWidget();
        W *fenster = dynamic_cast<W *>(w);
        if (!fenster || !fenster->isVisible()) {
            if (versuche > 0) {
                Antworte<W>(handle, versuche - 1);
                return;
            }
            ADD_FAILURE() << "kein " << typeid(W).name() << " erschienen; offen: "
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
    w->grab().save(kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, QString::fromUtf8(name)));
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

// Clicks the cell of a tool button of the window that carries the hint text.
void Knopf(QWidget &fenster, const QString &hinweis)
{
    for (kxp::fpBtn *b : fenster.findChildren<kxp::fpBtn *>())
        for (int i = 0; b->isVisible() && i < b->CellCount(); ++i)
            if (b->CellHint(i) == hinweis) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center());
                return;
            }
    ADD_FAILURE() << "kein Knopf " << hinweis.toStdString();
}

// Chooses the item of the next pop-up menu.
void MenuePunkt(const QString &text, int versuche = 3000)
{
    QTimer::singleShot(10, qApp, [text, versuche] {
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue) {
            if (versuche > 0)
                MenuePunkt(text, versuche - 1);
            else
                ADD_FAILURE() << "kein Menü erschienen";
            return;
        }
        for (QAction *a : menue->actions())
            if (a->text() == text && a->isVisible()) {
                menue->close();
                a->trigger();
                return;
            }
        ADD_FAILURE() << "kein Menüpunkt " << text.toStdString();
        menue->close();
    });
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

// ---- the house installation ---------------------------------------------------------------------
//
// Feed-in -> board "Hausanschluss" -> branch "Hauszuleitung" (house connection box NH00 gL 63 A,
// meter, NYY-J 4 x 16 mm², 15 m, PEN) -> main board "HV". At the main board: the cooker (LS B 16 A,
// NYM-J 5 x 2,5 mm², 8 m), the heat pump (LS C 16 A, NYM-J 5 x 2,5 mm², 12 m) and the feeder of the
// sub-board "UV OG" (D02 gL 35 A, NYY-J 4 x 10 mm², 20 m, PEN). At the sub-board, single-phase on L1
// with N-PE: the lights (LS B 10 A, NYM-J 3 x 1,5 mm², 15 m) and the sockets (LS B 16 A,
// NYM-J 3 x 2,5 mm², 18 m). Every circuit ends at a board with its load.

struct Schutz {
    short klasse;
    const char *bauform, *charakteristik, *nennstrom;
};
struct Kabel {
    const char *bauart, *querschnitt;
    const char *laenge;
};
struct Stromkreis {
    const char *name;       // of the branch
    int pen;                // 0 N - PE, 2 PEN
    bool nurL1;             // single-phase on L1
    std::vector<Schutz> geraete; // in front of the cable; a meter has no dialog
    Kabel kabel;
    const char *ende;       // name of the end board
};

const Stromkreis kHauszuleitung{"Hauszuleitung", 2, false,
                                {{KlassenID::Hausanschlusskasten, "NH00", "gL", "63 A"}, {KlassenID::Zaehler, "", "", ""}},
                                {"NYY-J 4x", "16", "15"}, "HV"};
const Stromkreis kHerd{"Herd", 0, false, {{KlassenID::Leitungsschutzschalter, "LS", "B", "16 A"}}, {"NYM-J 5x", "2,5", "8"}, "Küche Herd"};
const Stromkreis kWaermepumpe{"Wärmepumpe", 0, false, {{KlassenID::Leitungsschutzschalter, "LS", "C", "16 A"}},
                              {"NYM-J 5x", "2,5", "12"}, "Technik"};
const Stromkreis kZuleitungUV{"Zuleitung UV OG", 2, false, {{KlassenID::Sicherung, "D02", "gL", "35 A"}},
                              {"NYY-J 4x", "10", "20"}, "UV OG"};
const Stromkreis kLicht{"Licht OG", 0, true, {{KlassenID::Leitungsschutzschalter, "LS", "B", "10 A"}},
                        {"NYM-J 3x", "1,5", "15"}, "Flur OG"};
const Stromkreis kSteckdosen{"Steckdosen OG", 0, true, {{KlassenID::Leitungsschutzschalter, "LS", "B", "16 A"}},
                             {"NYM-J 3x", "2,5", "18"}, "Zimmer OG"};

// A fuse-family dialog: design, characteristic and rated current from the catalogue.
void SchutzWaehlen(frmSicherung *d, const Schutz &s)
{
    Waehle(d->cmbBauform, QString::fromUtf8(s.bauform));
    Waehle(d->cmbCharakteristik, QString::fromUtf8(s.charakteristik));
    Waehle(d->cmbNennstrom, QString::fromUtf8(s.nennstrom));
    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
}

// The cable dialog: type, cross-section and length, installation method C.
void KabelWaehlen(frmKabelparamauswahl *d, const Kabel &k)
{
    const int typ = ZeileMit(d->grdBauart(), QString::fromUtf8(k.bauart));
    ASSERT_GE(typ, 0) << k.bauart;
    d->grdBauart()->setCurrentCell(typ, 0);
    int q = ZeileMit(d->grdQ(), QString::fromUtf8(k.querschnitt));
    if (q < 0)
        q = ZeileMit(d->grdQ(), QString::fromUtf8(k.querschnitt).replace(QLatin1Char(','), QLatin1Char('.')));
    ASSERT_GE(q, 0) << k.querschnitt;
    d->grdQ()->setCurrentCell(q, 0);
    Tippe(d->fpLaenge()->Eingabe(), QString::fromUtf8(k.laenge));
    Waehle(d->cboRefVA(), QStringLiteral("C"));
    QTest::mouseClick(d->cmdUebernahme(), Qt::LeftButton);
}

// "Zweig anschließen" at the selected output of a board: the branch editor gets its devices from
// the palette in front of its cable, the connection of the circuit, and each device and the cable
// set in their dialogs from the catalogues. Returns the branch.
qint32 ZweigAnschliessen(ctlNetz &ctl, qint32 verteilung, int abgang, const Stromkreis &k)
{
    clsNetz &netz = *ctl.Netz();
    Antworte<kxpgrid::frmZweig>([k](kxpgrid::frmZweig *f) {
        f->txtBez()->setText(QString::fromUtf8(k.name));
        f->Anschluss()->optPEN(k.pen)->click();
        if (k.nurL1) {
            f->Anschluss()->chkL(1)->setChecked(false);
            f->Anschluss()->chkL(2)->setChecked(false);
        }
        ASSERT_EQ(f->LeitungSlot(), 1) << "a new branch starts with its cable";
        for (size_t i = 0; i < k.geraete.size(); ++i) {
            int platz = -1;
            for (int p = 0; p < kxpgrid::frmZweig::kPalette; ++p)
                if (f->PaletteClassID(p) == k.geraete[i].klasse)
                    platz = p;
            ASSERT_GE(platz, 0) << k.geraete[i].klasse;
            Ablegen(f->pbE(platz), f->pb(static_cast<int>(i)));
            ASSERT_EQ(f->Anzahl(), static_cast<int>(i) + 2);
            ASSERT_EQ(f->SlotElement(static_cast<int>(i) + 1)->ClassID(), k.geraete[i].klasse);
        }
        ASSERT_EQ(f->LeitungSlot(), static_cast<int>(k.geraete.size()) + 1);
        for (size_t i = 0; i < k.geraete.size(); ++i) {
            if (k.geraete[i].klasse == KlassenID::Zaehler)
                continue;
            const Schutz s = k.geraete[i];
            Antworte<frmSicherung>([s](frmSicherung *d) { SchutzWaehlen(d, s); });
            QTest::mouseDClick(f->pb(static_cast<int>(i)), Qt::LeftButton);
        }
        const Kabel kabel = k.kabel;
        Antworte<frmKabelparamauswahl>([kabel](frmKabelparamauswahl *d) { KabelWaehlen(d, kabel); });
        QTest::mouseDClick(f->pb(static_cast<int>(k.geraete.size())), Qt::LeftButton);
        Bild(f, (QStringLiteral("e2e_zweig_") + QString::fromUtf8(k.name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                 QStringLiteral(".png"))
                    .toUtf8()
                    .constData());
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Klick(ctl, verteilung, abgang);
    Knopf(ctl, QStringLiteral("Zweig anschließen"));
    const qint32 zweig = Am(netz, verteilung, abgang);
    EXPECT_GT(zweig, 0) << k.name;
    if (zweig <= 0)
        return -1;
    EXPECT_EQ(netz.GetObjectByID(zweig, false)->ClassID(), KlassenID::Zweig);
    // The end board is named in its dialog (double click).
    const qint32 ende = Am(netz, zweig);
    EXPECT_GT(ende, 0);
    Antworte<kxpgrid::frmVerteilung>([k](kxpgrid::frmVerteilung *f) {
        f->txtBez()->setText(QString::fromUtf8(k.ende));
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Doppelklick(ctl, ende, 1);
    EXPECT_EQ(netz.GetObjectByID(ende, false)->Name(), QString::fromUtf8(k.ende));
    return zweig;
}

// "Verbraucher anschließen" at output 1 of the end board of a branch: the load type typed into its
// list as the planner does, single-phase on L1 where the circuit is, a power typed when the
// catalogue has none. Returns the load.
qint32 VerbraucherAnschliessen(ctlNetz &ctl, qint32 zweig, const QString &typ, const QString &name, bool nurL1,
                               const QString &leistung)
{
    clsNetz &netz = *ctl.Netz();
    const qint32 ende = Am(netz, zweig);
    Antworte<kxpgrid::frmVerbraucher>([=](kxpgrid::frmVerbraucher *f) {
        if (nurL1) {
            f->Anschluss()->chkL(1)->setChecked(false);
            f->Anschluss()->chkL(2)->setChecked(false);
        }
        // The first letters typed into the list, then the arrow key down to the type.
        QComboBox *liste = f->cmbVerbraucher();
        liste->setFocus();
        for (const QChar c : typ.section(QLatin1Char(' '), 0, 0)) {
            // A key per letter, also where the keyboard has umlauts.
            QKeyEvent runter(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent hoch(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(liste, &runter);
            QApplication::sendEvent(liste, &hoch);
        }
        for (int i = 0; i < liste->count() && liste->currentText() != typ; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        EXPECT_EQ(liste->currentText(), typ);
        f->txtBez()->setText(name);
        if (!leistung.isEmpty())
            Tippe(f->ucvP()->Feld()->Eingabe(), leistung);
        Bild(f, (QStringLiteral("e2e_last_") + name + QStringLiteral(".png")).toUtf8().constData());
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Klick(ctl, ende, 1);
    Knopf(ctl, QStringLiteral("Verbraucher anschließen"));
    const qint32 last = Am(netz, ende, 1);
    EXPECT_GT(last, 0) << name.toStdString();
    if (last > 0) {
        EXPECT_EQ(netz.GetObjectByID(last, false)->Name(), name);
    }
    return last;
}

// A new output at a board: its last output selected, "Abgang hinzufügen".
void AbgangHinzufuegen(ctlNetz &ctl, qint32 verteilung, int abgaenge)
{
    Klick(ctl, verteilung, abgaenge);
    Knopf(ctl, QStringLiteral("Abgang hinzufügen"));
    qint32 sel = 0, zusatz = 0;
    ctl.GetSelectObject(sel, zusatz);
    EXPECT_EQ(std::make_pair(sel, zusatz), std::make_pair(verteilung, abgaenge + 1));
}

struct Haus {
    qint32 hv = -1, uv = -1, steckdosen = -1;
};

// The house drawn with the editor, checked against the catalogues.
Haus PlanZeichnen(ctlNetz &ctl)
{
    Haus h;
    clsNetz &netz = *ctl.Netz();
    qint32 einspeisung = -1;
    for (int i = 1; i <= netz.colObjects.Count(); ++i)
        if (netz.colObjects.Item(i)->ClassID() == KlassenID::Netzeinspeisung)
            einspeisung = netz.colObjects.Item(i)->ID();
    EXPECT_GT(einspeisung, 0);
    const qint32 hak = Am(netz, einspeisung);
    EXPECT_GT(hak, 0);
    if (hak <= 0)
        return h;
    Antworte<kxpgrid::frmVerteilung>([](kxpgrid::frmVerteilung *f) {
        f->txtBez()->setText(QStringLiteral("Hausanschluss"));
        QTest::mouseClick(f->cmdOk(), Qt::LeftButton);
    });
    Doppelklick(ctl, hak, 1);

    const qint32 zuleitung = ZweigAnschliessen(ctl, hak, 1, kHauszuleitung);
    if (zuleitung <= 0)
        return h;
    h.hv = Am(netz, zuleitung);
    const qint32 herd = ZweigAnschliessen(ctl, h.hv, 1, kHerd);
    VerbraucherAnschliessen(ctl, herd, QStringLiteral("Elektroherd"), QStringLiteral("Herd"), false, QString());
    AbgangHinzufuegen(ctl, h.hv, 1);
    const qint32 wp = ZweigAnschliessen(ctl, h.hv, 2, kWaermepumpe);
    VerbraucherAnschliessen(ctl, wp, QStringLiteral("Wärmepumpe"), QStringLiteral("Wärmepumpe"), false,
                            QStringLiteral("4500"));
    AbgangHinzufuegen(ctl, h.hv, 2);
    const qint32 uvZweig = ZweigAnschliessen(ctl, h.hv, 3, kZuleitungUV);
    h.uv = Am(netz, uvZweig);
    const qint32 licht = ZweigAnschliessen(ctl, h.uv, 1, kLicht);
    VerbraucherAnschliessen(ctl, licht, QStringLiteral("Leuchte LED"), QStringLiteral("Deckenleuchten"), true,
                            QStringLiteral("300"));
    AbgangHinzufuegen(ctl, h.uv, 1);
    h.steckdosen = ZweigAnschliessen(ctl, h.uv, 2, kSteckdosen);
    VerbraucherAnschliessen(ctl, h.steckdosen, QStringLiteral("Steckdosenstromkreis 16 A"), QStringLiteral("Steckdosen"),
                            true, QString());

    // What the dialogs wrote: the catalogue's devices and cables, the wiring of the circuits.
    const auto geraete = [&](qint32 zweig) {
        std::vector<qint32> g;
        netz.GetObjectByID(zweig, false)->Get_ZweigObjects(g);
        return g;
    };
    kxp::DbVerbindung schutz;
    EXPECT_TRUE(kxp::OeffneDatei(QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(QStringLiteral("Schutzmodul.sqlite")),
                                 schutz, true));
    const auto katalog = [&](const Schutz &s) {
        auto rs = kxp::Recordset::Lies(schutz,
                                       QStringLiteral("SELECT ID FROM SICHERUNG WHERE BAUFORMKENNUNG = ? AND "
                                                      "CHARAKTERISTIK = ? AND IBEMESSUNG = ?"),
                                       {QString::fromUtf8(s.bauform), QString::fromUtf8(s.charakteristik),
                                        QString::fromUtf8(s.nennstrom).section(QLatin1Char(' '), 0, 0).toDouble()});
        return rs && !rs->IsEOF() ? rs->Feld(0).toInt() : -1;
    };
    const std::vector<std::pair<qint32, Stromkreis>> kreise = {
        {zuleitung, kHauszuleitung}, {herd, kHerd}, {wp, kWaermepumpe}, {uvZweig, kZuleitungUV},
        {licht, kLicht},             {h.steckdosen, kSteckdosen}};
    for (const auto &[zweig, k] : kreise) {
        SCOPED_TRACE(k.name);
        const std::vector<qint32> g = geraete(zweig);
        if (g.size() != k.geraete.size() + 1) {
            ADD_FAILURE() << g.size() << " devices";
            continue;
        }
        for (size_t i = 0; i < k.geraete.size(); ++i) {
            clsNetzElement *e = netz.GetObjectByID(g[i], false);
            EXPECT_EQ(e->ClassID(), k.geraete[i].klasse);
            if (auto *f = dynamic_cast<clsSicherung *>(e)) {
                EXPECT_EQ(f->SicherungID(), katalog(k.geraete[i]));
                EXPECT_EQ(f->Bauform(), QString::fromUtf8(k.geraete[i].bauform));
            }
        }
        auto *l = dynamic_cast<clsLeitung *>(netz.GetObjectByID(g.back(), false));
        if (!l) {
            ADD_FAILURE() << "no cable";
            continue;
        }
        QString bauart;
        double q = 0, laenge = 0;
        qint32 n = 0;
        l->Get_Leitungtyp(bauart, q, laenge, n);
        EXPECT_EQ(bauart, QString::fromUtf8(k.kabel.bauart));
        EXPECT_DOUBLE_EQ(q, QString::fromUtf8(k.kabel.querschnitt).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        EXPECT_DOUBLE_EQ(laenge, QString::fromUtf8(k.kabel.laenge).toDouble());
        short pen = -1;
        LeiterFlags phasen{};
        netz.GetObjectByID(zweig, false)->Get_Verschaltung(pen, phasen, 1);
        EXPECT_EQ(pen, k.pen);
        EXPECT_EQ(phasen, (LeiterFlags{false, true, !k.nurL1, !k.nurL1}));
    }
    auto *steckdosen = dynamic_cast<clsVerbraucher *>(netz.GetObjectByID(Am(netz, Am(netz, h.steckdosen), 1), false));
    EXPECT_TRUE(steckdosen);
    if (steckdosen) {
        EXPECT_DOUBLE_EQ(steckdosen->Get_PNenn(), 3680);
    }
    EXPECT_TRUE(ctl.Changed());
    return h;
}

// "Berechnung", then "Prüfung" from the tool panel; the check list is read off its window.
QString Rechnen(frmSpannungsfall &frm)
{
    ctlNetz &ctl = *frm.Editor();
    Knopf(ctl, QStringLiteral("Berechnung"));
    EXPECT_TRUE(ctl.StatusAktuell()) << "the load flow converges";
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

// The branch editor opened on a branch with "Zweig bearbeiten": the pictures of its palette
// and of its row, side by side in one picture; the editor is cancelled.
QImage ZweigEditorBild(ctlNetz &ctl, qint32 zweig)
{
    QImage bild;
    Antworte<kxpgrid::frmZweig>([&bild](kxpgrid::frmZweig *f) {
        QList<QImage> teile;
        for (int p = 0; p < kxpgrid::frmZweig::kPalette; ++p)
            if (f->PaletteClassID(p) > 0)
                teile << f->pbE(p)->grab().toImage();
        for (int s = 0; s < f->Anzahl(); ++s)
            teile << f->pb(s)->grab().toImage();
        int breite = 0, hoehe = 0;
        for (const QImage &t : teile) {
            breite += t.width();
            hoehe = std::max(hoehe, t.height());
        }
        bild = QImage(breite, hoehe, QImage::Format_RGB32);
        bild.fill(Qt::black);
        QPainter p(&bild);
        int x = 0;
        for (const QImage &t : teile) {
            p.drawImage(x, 0, t);
            x += t.width();
        }
        QTest::mouseClick(f->cmdCancel(), Qt::LeftButton);
    });
    Klick(ctl, zweig, 1);
    Knopf(ctl, QStringLiteral("Zweig bearbeiten"));
    return bild;
}

// Pixels of a picture that are neither white nor the light grey of an empty box's background.
int Gezeichnet(const QImage &bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.lightness() < 150;
        }
    return n;
}

} // namespace

namespace e2e {
// The PDF documents the program opened after printing (the desktop's viewer is not started).
class Oeffner : public QObject {
    Q_OBJECT
public:
    QStringList Dateien;
public slots:
    void oeffne(const QUrl &url) { Dateien << url.toLocalFile(); }
};
} // namespace e2e

namespace {
using e2e::Oeffner;

QString PdfText(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the printer choice of the next output with "PDF".
void PdfWaehlen()
{
    Antworte<kxpgrid::frmPrinter>([](kxpgrid::frmPrinter *d) {
        d->optPDF()->setChecked(true);
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    });
}

// The board plan of the sub-board: "Verteilerplan" (a new plan named in its dialog), the
// surroundings of the sub-board marked from its pop-up menu and taken into the plan, then the layout
// plan and the circuit diagram opened from the plan buttons, each printed into a PDF.
void Verteilerplan(frmSpannungsfall &frm, const Haus &h)
{
    ctlNetz &ctl = *frm.Editor();
    clsNetz &netz = *ctl.Netz();
    Antworte<kxpgrid::frmVerteilerplan>([](kxpgrid::frmVerteilerplan *d) {
        d->txtBezeichnung()->setText(QStringLiteral("UV OG"));
        d->txtKennzeichen()->setText(QStringLiteral("UV1"));
        Antworte<frmInfotext>([](frmInfotext *i) { QTest::mouseClick(i->cmdClose(), Qt::LeftButton); });
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    });
    Knopf(ctl, QStringLiteral("Verteilerplan"));
    EXPECT_EQ(netz.VP_Anzahl(), 1);
    Klick(ctl, h.uv, 1);
    MenuePunkt(QStringLiteral("Umgebung markieren"));
    QTest::mouseClick(Flaeche(ctl), Qt::RightButton, {}, Mitte(ctl, h.uv, 1));
    Knopf(ctl, QStringLiteral("markierte Elemente in den Verteilerplan übernehmen"));
    const qint32 plan = netz.VP_AktuellID();
    EXPECT_EQ(netz.GetObjectByID(h.uv, false)->VerteilerplanID(), plan);
    EXPECT_EQ(netz.GetObjectByID(h.steckdosen, false)->VerteilerplanID(), plan);
    Bild(&frm, "e2e_verteilerplan.png");

    Antworte<kxpgrid::frmVP_Aufbauplan>([](kxpgrid::frmVP_Aufbauplan *f) {
        Bild(f, "e2e_aufbauplan.png");
        PdfWaehlen();
        Knopf(*f, QStringLiteral("Drucken des Aufbauplans"));
        f->close();
    });
    Knopf(ctl, QStringLiteral("Verteiler-Aufbauplan anzeigen/bearbeiten"));
    Antworte<kxpgrid::frmVP_Stromlaufplan>([](kxpgrid::frmVP_Stromlaufplan *f) {
        Bild(f, "e2e_stromlaufplan.png");
        PdfWaehlen();
        Knopf(*f, QStringLiteral("Drucken des Stromlaufplans"));
        f->close();
    });
    Knopf(ctl, QStringLiteral("Verteiler-Stromlaufplan anzeigen/bearbeiten"));
    Knopf(ctl, QStringLiteral("Verteilerplan"));
}

// The bill of materials from the main menu, printed into a PDF.
void Stueckliste(frmSpannungsfall &frm)
{
    Antworte<kxpgrid::frmStueck>([](kxpgrid::frmStueck *f) {
        Bild(f, "e2e_stueckliste.png");
        PdfWaehlen();
        f->mnuPrint->trigger();
        f->close();
    });
    frm.Menue(QStringLiteral("mnuStueckListenGesamt"))->trigger();
}

void ErsterStart(frmSpannungsfall &frm, int &enden)
{
    Oeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    // The first activation asks for a project file: cancelled.
    frm.ErsteAktivierung();
    Bild(&frm, "e2e_1_start.png");
    // "&Neu": the project data, then the file.
    Antworte<frmDeckblatt>([](frmDeckblatt *d) {
        // The firm from the user file heads the project data, read-only.
        QStringList firma;
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            if (e->isReadOnly() && e->isVisible() && !e->text().isEmpty())
                firma << e->text();
        EXPECT_EQ(firma, QStringList{kFirma});
        d->Feld(QStringLiteral("Strasse"))->setText(kStrasse);
        d->Feld(QStringLiteral("Ort"))->setText(kOrt);
        d->Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Projekt E2E"));
        Bild(d, "e2e_projektdaten.png");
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
    const Haus h = PlanZeichnen(*frm.Editor());
    if (::testing::Test::HasFailure())
        return;
    Bild(&frm, "e2e_2_plan.png");
    const QString liste = Rechnen(frm);
    Bild(&frm, "e2e_3_ergebnisse.png");

    // The socket circuit, checked by hand: its voltage drop at the rated current of its breaker,
    //   dU = In * |Z + Z0| / (Un / sqrt 3), the loop of the single-phase circuit out on L1 and back
    //   on N, both conductors of the same cable:
    //   NYM-J 3 x 2,5 mm², 18 m: R = 7,41 Ohm/km * 0,018 km = 0,13338 Ohm, X = 0,08 Ohm/km * 0,018 km
    //   = 0,00144 Ohm; |Z + Z0| = 2 * sqrt(0,13338² + 0,00144²) = 0,266776 Ohm;
    //   dU = 16 A * 0,266776 Ohm = 4,26842 V of 400 V / sqrt 3 = 230,940 V: 1,84828 %.
    auto *steckdosen = dynamic_cast<clsZweig *>(netz->GetObjectByID(h.steckdosen, false));
    ASSERT_TRUE(steckdosen);
    const double du = steckdosen->GetSpannungsfall(netz, 6);
    EXPECT_NEAR(du, 1.84828, 1.84828 * 0.001);
    // The boards have a voltage and short-circuit currents after the calculation.
    for (qint32 v : {h.hv, h.uv}) {
        auto *b = dynamic_cast<clsVerteilung *>(netz->GetObjectByID(v, false));
        ASSERT_TRUE(b);
        double ure = 0, uim = 0, a = 0, bb = 0, c = 0;
        b->Get_U(1, ure, uim);
        b->Get_KurzschlussstromMax(a, bb, c);
        EXPECT_GT(std::hypot(ure, uim), 200.0);
        EXPECT_GT(c, 100.0);
    }

    // The branch editor's symbols, for the second start.
    const QImage zweigBild = ZweigEditorBild(*frm.Editor(), h.steckdosen);
    EXPECT_GT(Gezeichnet(zweigBild), 500);
    zweigBild.save(QDir(Ordner()).filePath(QStringLiteral("zweig.png")));
    Bild(&frm, "e2e_3b_nach_zweig.png");

    // Board plan, circuit diagram, bill of materials: each into a PDF that the program opens.
    Verteilerplan(frm, h);
    Stueckliste(frm);
    ASSERT_EQ(oeffner.Dateien.size(), 3) << oeffner.Dateien.join(QLatin1Char('|')).toStdString();
    const QString vap = PdfText(oeffner.Dateien[0]), slp = PdfText(oeffner.Dateien[1]), stk = PdfText(oeffner.Dateien[2]);
    EXPECT_TRUE(QFileInfo(oeffner.Dateien[0]).fileName().startsWith(QLatin1String("VAP_UV OG"))) << oeffner.Dateien[0].toStdString();
    EXPECT_TRUE(QFileInfo(oeffner.Dateien[1]).fileName().startsWith(QLatin1String("SLP_UV OG"))) << oeffner.Dateien[1].toStdString();
    EXPECT_TRUE(oeffner.Dateien[2].endsWith(QLatin1String("_StkG.pdf"))) << oeffner.Dateien[2].toStdString();
    Schreibe(QStringLiteral("vap.txt"), vap);
    Schreibe(QStringLiteral("slp.txt"), slp);
    Schreibe(QStringLiteral("stk.txt"), stk);
    EXPECT_TRUE(vap.contains(QStringLiteral("UV OG"))) << vap.toStdString();
    // The circuit diagram of the sub-board: its feeder, its two circuits with their breakers, cables
    // and end boards.
    for (const char *t : {"UV OG", "NYY-J 4x10 mm²", "Flur OG", "Zimmer OG", "10A", "16A", "NYM-J 3x2,5 mm²"})
        EXPECT_TRUE(slp.contains(QString::fromUtf8(t))) << t << '\n' << slp.toStdString();
    for (const char *t : {"Stückliste Gesamt", "NYM-J", "Zähler"})
        EXPECT_TRUE(stk.contains(QString::fromUtf8(t))) << t << '\n' << stk.toStdString();
    // The title block of the layout plan and of the circuit diagram: the firm and its address.
    for (const QString &t : {kFirma, kStrasse, kOrt}) {
        EXPECT_TRUE(vap.contains(t)) << t.toStdString() << '\n' << vap.toStdString();
        EXPECT_TRUE(slp.contains(t)) << t.toStdString() << '\n' << slp.toStdString();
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
    // The cover sheet: the firm heads the sender box above its address.
    const QString deckblatt = QDir(Ordner()).filePath(QStringLiteral("Deckblatt.pdf"));
    {
        kxpgrid::clsPdfDruck pdf;
        ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
        modDrucken::DeckblattDrucken(false, deckblatt);
        modDrucken::PDFBeenden();
    }
    const QString deck = PdfText(deckblatt);
    Schreibe(QStringLiteral("deckblatt.txt"), deck);
    for (const QString &t : {kFirma, kStrasse, kOrt, QStringLiteral("Projekt E2E")})
        EXPECT_TRUE(deck.contains(t)) << t.toStdString() << '\n' << deck.toStdString();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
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
    ASSERT_EQ(netz->VP_Anzahl(), 1);
    // The loading hint stood only while the plan loaded: no tooltip over the cables and loads.
    EXPECT_NE(frm.Editor()->toolTip(), QStringLiteral("Laden Anlagenplan..."));
    EXPECT_TRUE(frm.Editor()->toolTip().isEmpty()) << frm.Editor()->toolTip().toStdString();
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

    // The branch editor draws the same symbols as before the plan was opened.
    qint32 steckdosen = -1;
    for (int i = 1; i <= netz->colObjects.Count(); ++i)
        if (netz->colObjects.Item(i)->ClassID() == KlassenID::Zweig &&
            netz->colObjects.Item(i)->Name() == QString::fromUtf8(kSteckdosen.name))
            steckdosen = netz->colObjects.Item(i)->ID();
    ASSERT_GT(steckdosen, 0);
    const QImage zweigBild = ZweigEditorBild(*frm.Editor(), steckdosen);
    zweigBild.save(kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, QStringLiteral("e2e_zweig_nach_oeffnen.png")));
    EXPECT_TRUE(zweigBild == QImage(QDir(Ordner()).filePath(QStringLiteral("zweig.png"))).convertToFormat(zweigBild.format()))
        << Gezeichnet(zweigBild) << " dark pixels";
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
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents/RuvozoRor4")));
    // The user file with the firm, as a planner writes it before the first start.
    {
        QFile benutzer(home.filePath(QStringLiteral("Documents/RuvozoRor4/KALVEX.INI")));
        ASSERT_TRUE(benutzer.open(QIODevice::WriteOnly));
        benutzer.write((QStringLiteral("[Benutzer]\r\nFirma=") + kFirma + QStringLiteral("\r\n")).toUtf8());
    }
    for (const char *rolle : {"erster", "zweiter"}) {
        SCOPED_TRACE(rolle);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(kRolle), QString::fromLatin1(rolle));
        env.insert(QString::fromLatin1(kOrdner), home.path());
        const kxptest::Kindlauf lauf = kxptest::KindtestLaufen(env, QStringLiteral("EndeZuEnde.Lauf"), 300000);
        ASSERT_TRUE(lauf.gestartet);
        EXPECT_TRUE(lauf.Bestanden()) << lauf.ausgabe.toStdString();
    }
}

} // namespace

#include "test_ende_zu_ende.moc"
