#include "modRQNetz.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetzElement.h"

#include <array>

namespace {
// Indexed by (class of the feeding element, class of the fed element), 0 to 17 each. Only node
// classes are checked; their identifiers all lie inside the table.
constexpr int kGroesse = 18;
std::array<std::array<bool, kGroesse>, kGroesse> g_regeln{};
} // namespace

void InitVerbindungsregeln()
{
    for (auto &zeile : g_regeln)
        zeile.fill(false);
    g_regeln[KlassenID::Netzeinspeisung][KlassenID::Zweig] = true;
    g_regeln[KlassenID::Netzeinspeisung][KlassenID::Verteilung] = true;
    g_regeln[KlassenID::Verteilung][KlassenID::Zweig] = true;
    g_regeln[KlassenID::Verteilung][KlassenID::Verbraucher] = true;
    g_regeln[KlassenID::Zweig][KlassenID::Verteilung] = true;
}

bool VerbindungErlaubt(short intVon, short intNach)
{
    if (intVon < 0 || intVon >= kGroesse || intNach < 0 || intNach >= kGroesse)
        kxp::RaiseIndexAusserhalb(QStringLiteral("KXPGrid4"));
    return g_regeln[intVon][intNach];
}

bool PruefeVerbindung(short intVon, short intNach)
{
    return VerbindungErlaubt(intVon, intNach) || VerbindungAbgelehnt();
}

bool VerbindungAbgelehnt()
{
    kxp::MsgBox(QStringLiteral("Invalid Connection!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins,
                kxpgrid::KomponentenTitel());
    return false;
}
