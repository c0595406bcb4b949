#include "modACC.h"

namespace kxparchiv::modACC {

bool blnGewerbeBau = true;

} // namespace kxparchiv::modACC
