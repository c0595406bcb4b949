#pragma once
// Every window the walks over windows open: each window of the network component's registry, the
// device dialogs of the protection component, the windows of the cable, capacity and archive
// components, the update window and the windows made by class within the network component. Each
// comes with a maker that opens it afresh, as the planner finds it (no Init).
#include "FensterRegister.h"
#include "SchutzDialoge.h"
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

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hosttest {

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

inline std::vector<std::pair<std::string, Macher>> AlleFensterMacher()
{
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
    return macher;
}

} // namespace hosttest
