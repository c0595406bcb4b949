// Every window with number fields, every button of it: a button that leaves the window without
// taking its values must be known as a cancel (it ends no typing, so that it leaves without a word
// whatever a field holds), and a button known as a cancel must leave. A forgotten mark would
// otherwise bring the refusal message back to a button that only leaves, and a wrong one would let a
// button act on the value held before the typing.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "SchutzDialoge.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmAnlagenimport.h"
#include "frmBauart.h"
#include "frmDrucken.h"
#include "frmKabelparamauswahl.h"
#include "frmMotorschutzAuswahl.h"
#include "frmNSTraffos.h"
#include "frmQuerschnitte.h"
#include "frmSpeichern.h"
#include "frmStromBelastNeu.h"
#include "frmUpdateCheck.h"
#include "modVTGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <functional>

namespace {

using Macher = std::function<std::unique_ptr<QWidget>(QWidget *)>;

template <class T>
Macher Klasse()
{
    return [](QWidget *eltern) -> std::unique_ptr<QWidget> { return std::make_unique<T>(eltern); };
}

template <class F>
Macher Schutzdialog(F f)
{
    return [f](QWidget *) -> std::unique_ptr<QWidget> {
        auto fenster = (kxpguard::Dialoge().*f)();
        if (!fenster)
            return nullptr;
        std::unique_ptr<QWidget> w(dynamic_cast<QWidget *>(fenster.get()));
        if (w)
            fenster.release();
        return w;
    };
}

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
    std::vector<std::pair<std::string, Macher>> macher;
    for (const kxpgrid::RegistriertesFenster &f : kxpgrid::AlleFenster())
        macher.emplace_back(f.Schnittstelle, f.Oeffnen);
    macher.emplace_back("frmSicherung", Schutzdialog(&kxpguard::DialogMacher::Sicherung));
    macher.emplace_back("frmMotorschutz", Schutzdialog(&kxpguard::DialogMacher::Motorschutz));
    macher.emplace_back("frmLstgSchalter", Schutzdialog(&kxpguard::DialogMacher::Leistungsschalter));
    macher.emplace_back("frmMotorschutzAuswahl", Klasse<frmMotorschutzAuswahl>());
    macher.emplace_back("frmQuerschnitte", Klasse<frmQuerschnitte>());
    macher.emplace_back("frmBauart", Klasse<frmBauart>());
    macher.emplace_back("frmKabelparamauswahl", Klasse<frmKabelparamauswahl>());
    macher.emplace_back("frmStromBelastNeu", Klasse<frmStromBelastNeu>());
    macher.emplace_back("frmSpeichern", Klasse<kxparchiv::frmSpeichern>());
    macher.emplace_back("frmAnlagenimport", Klasse<kxparchiv::frmAnlagenimport>());
    macher.emplace_back("frmUpdateCheck", Klasse<frmUpdateCheck>());
    macher.emplace_back("frmNSTraffos", Klasse<kxpgrid::frmNSTraffos>());
    macher.emplace_back("frmDrucken", Klasse<kxpgrid::frmDrucken>());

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
