#include "IElementWerte.h"
#include "Fehler.h"

namespace {
[[noreturn]] void nichtUnterstuetzt(const char *member)
{
    kxp::RaiseMethodeFehlt(QStringLiteral("KXPGrid4"), QLatin1String(member));
}
} // namespace

bool IElementWerte::Get_PQ(short, double &, double &) { nichtUnterstuetzt("Get_PQ"); }
void IElementWerte::Get_U(short, double &, double &) { nichtUnterstuetzt("Get_U"); }
void IElementWerte::Get_I(short, double &, double &) { nichtUnterstuetzt("Get_I"); }
