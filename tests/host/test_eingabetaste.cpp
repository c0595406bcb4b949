// Enter in every window: in a number field, a quantity entry, a list, a check or radio button or a
// text box it presses no button and opens no window, whatever the window. A window that named no
// default button has none, and no button becomes the default by taking the focus or by standing
// first; the bill of materials' "Sonstiges" rows name their Ok, which Enter in a text box presses.
// Enter on a focused button presses it.
#include "HostFixture.h"

#include "FensterListe.h"
#include "frmSonstige.h"
#include "frmStueckSonst.h"
#include "modVTGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class EnterKey : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // A program folder of the test's own: no updater or catalogue of the build is reached.
        kxp::InitPfade(programm.path(), umgebung.Pfad());
    }
    QTemporaryDir programm;
};

// What a key did in a window: the buttons it pressed and the windows (message boxes included) it
// opened. Windows that open are noted and closed again at once, modal ones inside their own loop.
class Beobachter {
public:
    explicit Beobachter(QWidget *fenster) : m_fenster(fenster)
    {
        for (QAbstractButton *k : fenster->findChildren<QAbstractButton *>())
            QObject::connect(k, &QAbstractButton::clicked, &m_kontext, [this, k] {
                Gedrueckt << (k->text().isEmpty() ? k->objectName() : k->text());
            });
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_vorher.insert(w);
        m_uhr.setInterval(10);
        QObject::connect(&m_uhr, &QTimer::timeout, &m_kontext, [this] { Schliessen(); });
        m_uhr.start();
    }
    // Looks for new windows once more after the key.
    void Ende(kxp::SkriptMeldungen &meldungen, qsizetype meldungenVorher)
    {
        Schliessen();
        for (qsizetype i = meldungenVorher; i < meldungen.Anfragen.size(); ++i)
            Geoeffnet << QStringLiteral("message: ") + meldungen.Anfragen[i].Text;
    }
    QStringList Gedrueckt, Geoeffnet;

private:
    void Schliessen()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == m_fenster || !w->isVisible() || m_vorher.contains(w) || w->inherits("QMenu"))
                continue;
            Geoeffnet << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->windowTitle());
            m_vorher.insert(w);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            w->hide();
        }
    }
    QPointer<QWidget> m_fenster;
    QSet<QWidget *> m_vorher;
    QObject m_kontext;
    QTimer m_uhr;
};

// The controls of a window that take the focus and are no push or tool button: the text of number
// fields and quantity entries, lists, check and radio buttons, text boxes, tabs.
QList<QWidget *> Eingabeelemente(QWidget *fenster)
{
    QList<QWidget *> liste;
    for (QWidget *w : fenster->findChildren<QWidget *>()) {
        if (w->window() != fenster || !w->isVisibleTo(fenster) || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w))
            continue;
        liste << w;
    }
    return liste;
}

QString Name(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) +
           (w->objectName().isEmpty() ? QString() : QLatin1Char(' ') + w->objectName());
}

void Zeige(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << Name(w).toStdString();
}

} // namespace

// Every window of the walk, every control in it that takes the focus (enabled for the walk, with
// its frames): Return and keypad Enter press no button, open no window and leave the window open.
TEST_F(EnterKey, EnterInAnyControlOfAnyWindowPressesNoButtonAndOpensNoWindow)
{
    QWidget haupt;
    haupt.show();
    QStringList gesehen;
    int geprueft = 0;
    for (const auto &[name, mach] : hosttest::AlleFensterMacher()) {
        std::unique_ptr<QWidget> w = mach(&haupt);
        if (!w || !w->isWindow())
            continue;
        const QString klasse = QString::fromLatin1(w->metaObject()->className());
        gesehen << klasse;
        Zeige(w.get());
        const qsizetype anzahl = Eingabeelemente(w.get()).size();
        for (qsizetype i = 0; i < anzahl; ++i) {
            for (bool ziffernblock : {false, true}) {
                // Listed afresh: a control may have been made or dropped meanwhile (a cell editor).
                QList<QWidget *> elemente = Eingabeelemente(w.get());
                if (i >= elemente.size())
                    continue;
                QWidget *ziel = elemente[i];
                QApplication::setActiveWindow(w.get());
                for (QWidget *p = ziel; p && p != w.get(); p = p->parentWidget())
                    p->setEnabled(true);
                const std::string was = klasse.toStdString() + ", " + Name(ziel).toStdString() +
                                        (ziffernblock ? ", keypad Enter" : ", Return");
                ziel->setFocus(Qt::TabFocusReason);
                if (QApplication::focusWidget() != ziel) {
                    ADD_FAILURE() << was << ": takes no focus";
                    continue;
                }
                const qsizetype meldungenVorher = meldungen.Anfragen.size();
                Beobachter b(w.get());
                QTest::keyClick(ziel, ziffernblock ? Qt::Key_Enter : Qt::Key_Return,
                                ziffernblock ? Qt::KeypadModifier : Qt::NoModifier);
                b.Ende(meldungen, meldungenVorher);
                ++geprueft;
                EXPECT_TRUE(b.Gedrueckt.isEmpty()) << was << " pressed " << b.Gedrueckt.join(QStringLiteral(", ")).toStdString();
                EXPECT_TRUE(b.Geoeffnet.isEmpty()) << was << " opened " << b.Geoeffnet.join(QStringLiteral(", ")).toStdString();
                EXPECT_TRUE(w->isVisible()) << was << " closed the window";
                if (!w->isVisible()) {
                    // A fresh window for the controls left.
                    w = mach(&haupt);
                    Zeige(w.get());
                }
            }
        }
        w.reset();
    }
    // The walk reached windows of every component, the capacity dialog (whose information buttons
    // Enter pressed) and windows with lists and text boxes only among them.
    for (const char *k : {"kxpgrid::frmZweig", "kxpgrid::frmVerbraucher", "kxpgrid::frmSonstige", "frmMotorschutz",
                          "frmStromBelastNeu", "frmKabelparamauswahl", "frmUpdateCheck", "frmDeckblatt",
                          "kxparchiv::frmSpeichern"})
        EXPECT_TRUE(gesehen.contains(QString::fromLatin1(k))) << k << " in " << gesehen.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(geprueft, 100);
}

// Guard rows: what Enter still does. On a focused button it presses that button (and only it); in
// a text box of the "Sonstiges" rows it presses their named Ok; in a blank name field it does
// nothing (the name field's own rule confirms only with a name).
TEST_F(EnterKey, EnterStillPressesAFocusedButtonANamedDefaultAndNothingOnABlankName)
{
    QWidget haupt;
    haupt.show();
    // Every button of the capacity dialog, focused: Enter presses it alone.
    {
        frmStromBelastNeu dlg(&haupt);
        Zeige(&dlg);
        for (QPushButton *k : dlg.findChildren<QPushButton *>()) {
            if (!k->isVisibleTo(&dlg) || !k->isEnabled() || k->focusPolicy() == Qt::NoFocus)
                continue;
            Zeige(&dlg);
            k->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), k);
            const qsizetype vorher = meldungen.Anfragen.size();
            Beobachter b(&dlg);
            QTest::keyClick(k, Qt::Key_Return);
            b.Ende(meldungen, vorher);
            EXPECT_EQ(b.Gedrueckt, QStringList{k->text().isEmpty() ? k->objectName() : k->text()})
                << Name(k).toStdString();
        }
    }
    // The "Sonstiges" rows: Enter in each text box takes the rows over (CloseState 1); Enter on the
    // focused "Abbruch" cancels (CloseState 2).
    const QStringList kopf = {QStringLiteral("Menge"), QString(), QStringLiteral("Bezeichnung"),
                              QStringLiteral("Artikel"), QStringLiteral("Bemerkung")};
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        kxpgrid::frmStueckSonst dlg(kopf, {QStringLiteral("2"), QString(), QStringLiteral("Kabelkanal")}, &haupt);
        Zeige(&dlg);
        QWidget *ziel = dlg.findChild<QLineEdit *>(QStringLiteral("txtInput%1").arg(i));
        for (QPushButton *k : dlg.findChildren<QPushButton *>())
            if (i == 5 && k->text() == QStringLiteral("Abbruch"))
                ziel = k;
        ASSERT_NE(ziel, nullptr);
        ziel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ziel, Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.CloseState(), i < 5 ? 1 : 2);
    }
    // A blank name in the component dialog: Enter does nothing.
    {
        auto w = kxpgrid::ErzeugeFenster<IfrmSonstige>(&haupt);
        auto *dlg = dynamic_cast<kxpgrid::frmSonstige *>(w.get());
        ASSERT_NE(dlg, nullptr);
        Zeige(dlg);
        dlg->txtBez()->setText(QStringLiteral("   "));
        dlg->txtBez()->setFocus(Qt::TabFocusReason);
        const qsizetype vorher = meldungen.Anfragen.size();
        Beobachter b(dlg);
        QTest::keyClick(dlg->txtBez(), Qt::Key_Return);
        b.Ende(meldungen, vorher);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(b.Gedrueckt.isEmpty()) << b.Gedrueckt.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(b.Geoeffnet.isEmpty()) << b.Geoeffnet.join(QStringLiteral(", ")).toStdString();
    }
}
