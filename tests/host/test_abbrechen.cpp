// Every window with number fields, every button of it: a button that leaves the window without
// taking its values must be known as a cancel (it ends no typing, so that it leaves without a word
// whatever a field holds), and a button known as a cancel must leave. A forgotten mark would
// otherwise bring the refusal message back to a button that only leaves, and a wrong one would let a
// button act on the value held before the typing.
#include "HostFixture.h"

#include "FensterListe.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "modVTGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

namespace {

// The buttons the planner presses, in the order the window holds them: not the spin and sign
// buttons inside a number field.
std::vector<QAbstractButton *> Knoepfe(QWidget *fenster)
{
    std::vector<QAbstractButton *> knoepfe;
    for (QAbstractButton *k : fenster->findChildren<QAbstractButton *>()) {
        if (k->window() != fenster || !k->isVisibleTo(fenster))
            continue;
        bool imFeld = false;
        for (QWidget *w = k->parentWidget(); w && w != fenster; w = w->parentWidget())
            imFeld = imFeld || qobject_cast<kxp::fpNumFeld *>(w) || qobject_cast<ctlKXPUnitInput *>(w);
        if (!imFeld)
            knoepfe.push_back(k);
    }
    return knoepfe;
}

class LeavingButtons : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // A program folder of the test's own: no updater or catalogue of the build is reached.
        kxp::InitPfade(programm.path(), umgebung.Pfad());
    }
    QTemporaryDir programm;
};

} // namespace

TEST_F(LeavingButtons, EveryButtonThatLeavesAWindowWithNumberFieldsTakesItsValuesOrIsACancel)
{
    // The buttons that store what the window shows (they end the typing first). Any other button
    // that leaves is a cancel.
    const QStringList nehmen = {QStringLiteral("&Ok"),    QStringLiteral("OK"),       QStringLiteral("&Übernehmen"),
                                QStringLiteral("Übernehmen"), QStringLiteral("&Import"), QStringLiteral("&Drucken")};
    const auto macher = hosttest::AlleFensterMacher();

    QWidget haupt;
    haupt.show();
    QStringList gesehen;
    for (const auto &[name, mach] : macher) {
        std::unique_ptr<QWidget> w = mach(&haupt);
        if (!w || !w->isWindow() || w->findChildren<kxp::fpNumFeld *>().isEmpty())
            continue;
        const QString klasse = QString::fromLatin1(w->metaObject()->className());
        gesehen << klasse;
        w->show();
        const std::size_t anzahl = Knoepfe(w.get()).size();
        w.reset();
        for (std::size_t i = 0; i < anzahl; ++i) {
            // A fresh window for every button, as the planner finds it.
            w = mach(&haupt);
            w->show();
            QApplication::setActiveWindow(w.get());
            const std::vector<QAbstractButton *> knoepfe = Knoepfe(w.get());
            ASSERT_EQ(knoepfe.size(), anzahl) << klasse.toStdString();
            QAbstractButton *knopf = knoepfe[i];
            const std::string was = klasse.toStdString() + " \"" + knopf->text().toStdString() + "\"";
            if (nehmen.contains(knopf->text())) {
                EXPECT_FALSE(kxp::IstAbbrechen(knopf)) << was << " stores values and must end the typing";
                continue;
            }
            if (!knopf->isEnabled())
                continue;
            // A window the button opens over this one is closed again at once.
            QObject wache;
            kxptest::BeiModalemFenster(&wache, [](QWidget *m) {
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            });
            const bool abbrechen = kxp::IstAbbrechen(knopf);
            knopf->click();
            const bool verlassen = !w->isVisible();
            if (abbrechen)
                EXPECT_TRUE(verlassen) << was << " is known as a cancel but does not leave the window";
            else
                EXPECT_FALSE(verlassen) << was << " leaves the window without taking values and is not known as a cancel";
        }
        w.reset();
    }
    // The walk reached the windows with number fields of every component.
    for (const char *k : {"kxpgrid::frmZweig", "kxpgrid::frmVerbraucher", "frmMotorschutz", "frmStromBelastNeu",
                          "frmKabelparamauswahl", "frmUpdateCheck"})
        EXPECT_TRUE(gesehen.contains(QString::fromLatin1(k))) << k << " in " << gesehen.join(QLatin1Char(' ')).toStdString();
}
