#include "FensterRegister.h"

#include <QWidget>

#include <unordered_map>

namespace kxpgrid {

std::any &FensterEintrag(std::type_index schnittstelle)
{
    static std::unordered_map<std::type_index, std::any> eintraege;
    return eintraege[schnittstelle];
}

std::map<std::type_index, FensterMacher<QWidget>> &AlleFenster()
{
    static std::map<std::type_index, FensterMacher<QWidget>> fenster;
    return fenster;
}

} // namespace kxpgrid
