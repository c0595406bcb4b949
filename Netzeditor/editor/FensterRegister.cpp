#include "FensterRegister.h"

#include <unordered_map>

namespace kxpgrid {

std::any &FensterEintrag(std::type_index schnittstelle)
{
    static std::unordered_map<std::type_index, std::any> eintraege;
    return eintraege[schnittstelle];
}

std::vector<RegistriertesFenster> &AlleFenster()
{
    static std::vector<RegistriertesFenster> alle;
    return alle;
}

} // namespace kxpgrid
