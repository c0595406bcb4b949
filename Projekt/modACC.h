#pragma once
// State shared by the whole archive component.
#define KXPARCHIVE4_EXPORT __attribute__((visibility("default")))

namespace kxparchiv::modACC {

// The plan type in hand: True commercial building ("Gewerbebau"), False residential building
// ("Wohnungsbau"). Set by Laden and Speichern from their caller, by the plan chooser's open and
// edit buttons and by a confirmed plan information dialog; kept apart from the network editor's
// own plan flag.
KXPARCHIVE4_EXPORT extern bool blnGewerbeBau;

} // namespace kxparchiv::modACC
