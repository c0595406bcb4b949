// The conductor assignment check: which line conductors reach every board, and whether every
// branch, branch device and load uses only those and follows the arrangement of neutral and
// protective conductors above it.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_Pruefung.h"
#include "modRQCalc_intern.h"

#include <utility>

namespace modRQCalc {

namespace {

// Status codes of the check.
constexpr short kOK = StatusCode::Ok;
constexpr short kLeiter = StatusCode::Leiterzuordnung; // a line conductor is used that does not reach the element
constexpr short kPEN = StatusCode::NullSchutzleiter;   // the arrangement may not follow the one above
constexpr short kBeides = StatusCode::LeiterNullSchutzleiter;
constexpr short kUndefiniert = StatusCode::Undefiniert;

// The arrangement rule for an earthing system known to be TT or not (the walks ask it once).
bool PENZulaessig(short intOben, short intUnten, bool blnTT)
{
    if (intUnten == 2 && blnTT)
        return false;
    switch (intOben) {
    case 2:
        return true;
    case 0:
        return intUnten == 0 || intUnten == 1;
    case 1:
        return intUnten == 1;
    default:
        return true;
    }
}

bool IstTT()
{
    return Netz().NetzSystem() == QStringLiteral("TT");
}

short StatusAus(bool blnLeiterOK, bool blnPENOK)
{
    if (blnLeiterOK)
        return blnPENOK ? kOK : kPEN;
    return blnPENOK ? kLeiter : kBeides;
}

// What reaches a board: its line conductors (1..3) and the arrangement code of its feeding branch.
struct Zufuehrung {
    LeiterFlags L{};
    short P = -1;
};

// Judges one branch and its devices against what reaches the board it leaves; what the branch
// passes on to the board below lands in unten. Returns whether the branch's line conductors all
// reach its board.
bool ZweigPruefen(udtZustand &z, clsNetz &netz, const udtZweig &b, const Zufuehrung &oben, bool blnPruefen,
                  bool blnTT, Zufuehrung &unten)
{
    unten = Zufuehrung{};
    unten.P = 0;
    if (!b.oZweig)
        return true;
    clsZweig &zw = *b.oZweig;
    if (zw.Status() == kUndefiniert)
        z.blnParameterUndefiniert = true;
    else
        zw.Status(kOK);
    bool blnLeiterOK = true;
    bool blnPENOK = true;
    if (blnPruefen) {
        short intPEN = 0;
        LeiterFlags ablnL{};
        zw.Get_Verschaltung(intPEN, ablnL, 1);
        for (int k = 1; k <= 3; ++k) {
            if (ablnL[k] && !oben.L[k])
                blnLeiterOK = false;
            unten.L[k] = ablnL[k] && oben.L[k]; // only what reaches the board goes on
        }
        unten.P = intPEN;
        blnPENOK = PENZulaessig(oben.P, intPEN, blnTT);
        if (!blnLeiterOK || !blnPENOK)
            zw.Status(StatusAus(blnLeiterOK, blnPENOK));
    }
    for (qint32 id : zw.ZweigObjekte()) {
        if (id <= 0)
            continue;
        clsNetzElement *g = netz.GetObjectByID(id, true);
        if (!g)
            kxp::RaiseObjektFehlt(QStringLiteral("modRQCalc"));
        if (g->Status() == kUndefiniert) {
            z.blnParameterUndefiniert = true;
            continue;
        }
        if (!blnPruefen) {
            g->Status(kOK);
            continue;
        }
        if (!blnLeiterOK)
            z.blnFehlerKnoten = true;
        if (!blnPENOK)
            z.blnFehlerPEN = true;
        g->Status(StatusAus(blnLeiterOK, blnPENOK));
    }
    return blnLeiterOK;
}

// The arrangement code of the element feeding a board (a branch or the feed-in); -1 without one.
short ArtDerZufuehrung(clsNetz &netz, const clsVerteilung &v)
{
    qint32 lngIN = 0, lngKlemme = 0;
    v.Get_ConnectionIN(lngIN, lngKlemme);
    if (lngIN <= 0)
        return -1;
    clsNetzElement *o = netz.GetObjectByID(lngIN, true);
    if (!o)
        return -1;
    short intPEN = -1;
    LeiterFlags ablnL{};
    o->Get_Verschaltung(intPEN, ablnL, 1);
    return intPEN;
}

// The walk over the boards and branches from node 0. Every branch is judged on its own wiring
// against the conductors that actually reach its board, whatever its place among the board's
// outputs; a board is marked when the branch feeding it uses a line conductor that does not reach
// that branch's own board.
bool LeiterPruefen_Baum(udtZustand &z, clsNetz &netz, bool blnPruefen, const std::vector<intern::Schritt> &folge)
{
    // Kept per thread for their capacity, and borrowed for the walk: reaching a thread's own
    // variable costs a call in a shared library at every use.
    thread_local std::vector<Zufuehrung> zuKeep;
    std::vector<Zufuehrung> zu = std::exchange(zuKeep, {});
    zu.assign(static_cast<size_t>(std::max<qint32>(z.lngAnzahlKnoten, 0)), Zufuehrung{});
    const bool blnTT = IstTT();
    const auto KnotenSetzen = [&](qint32 n, const Zufuehrung &f, bool blnLeiterOK) {
        zu[static_cast<size_t>(n)] = f;
        udtKnoten &k = z.aKnoten[static_cast<size_t>(n)];
        for (int i = 1; i <= 3; ++i)
            k.blnLeiter[i] = f.L[i];
        if (k.oVerteilung)
            k.oVerteilung->Status(blnLeiterOK || !blnPruefen ? kOK : kLeiter);
    };
    for (const intern::Schritt &s : folge) {
        if (s.lngZweig < 0) {
            Zufuehrung haupt;
            haupt.L = {false, true, true, true};
            haupt.P = -1;
            KnotenSetzen(s.lngKnoten, haupt, true);
            continue;
        }
        Zufuehrung unten;
        const bool blnLeiterOK = ZweigPruefen(z, netz, z.aZweige[static_cast<size_t>(s.lngZweig)],
                                              zu[static_cast<size_t>(s.lngVon)], blnPruefen, blnTT, unten);
        if (s.lngKnoten >= 0)
            KnotenSetzen(s.lngKnoten, unten, blnLeiterOK);
    }
    zuKeep = std::move(zu);
    return true;
}

void VerbraucherPruefen(udtZustand &z, clsNetz &netz, bool blnPruefen)
{
    const bool blnTT = IstTT();
    for (qint32 m = 0; m < z.lngAnzahlVerbraucher; ++m) {
        const udtVerbraucher &r = z.aVerbraucher[static_cast<size_t>(m)];
        if (!r.oVerbraucher)
            continue;
        clsVerbraucher &v = *r.oVerbraucher;
        short intPu = 0;
        LeiterFlags Lu{};
        v.Get_Verschaltung(intPu, Lu, 1);
        if (v.Status() == kUndefiniert) {
            z.blnParameterUndefiniert = true;
            continue;
        }
        if (!blnPruefen) {
            v.Status(kOK);
            continue;
        }
        const bool blnKnoten = r.lngKnoten >= 0 && r.lngKnoten < z.lngAnzahlKnoten;
        bool blnLeiterOK = true;
        for (int k = 1; k <= 3; ++k)
            if (Lu[k] && !(blnKnoten && z.aKnoten[static_cast<size_t>(r.lngKnoten)].blnLeiter[k])) {
                blnLeiterOK = false;
                break;
            }
        short intPo = -1;
        if (blnKnoten && z.aKnoten[static_cast<size_t>(r.lngKnoten)].oVerteilung)
            intPo = ArtDerZufuehrung(netz, *z.aKnoten[static_cast<size_t>(r.lngKnoten)].oVerteilung);
        const bool blnPENOK = PENZulaessig(intPo, intPu, blnTT);
        if (!blnLeiterOK)
            z.blnFehlerVerbraucher = true;
        if (!blnPENOK)
            z.blnFehlerPEN = true;
        v.Status(StatusAus(blnLeiterOK, blnPENOK));
    }
}

} // namespace

bool PENZuordnungZulaessig(short intOben, short intUnten)
{
    return PENZulaessig(intOben, intUnten, IstTT());
}

namespace {

// The check on the given walk, or on one taken here (folge nullptr).
bool LeiterPruefenAuf(const std::vector<intern::Schritt> *folge)
{
    udtZustand &z = Zustand();
    z.blnFehlerKnoten = false;
    z.blnParameterUndefiniert = false;
    z.blnFehlerVerbraucher = false;
    z.blnFehlerPEN = false;
    return Prozedur(QStringLiteral("LeiterPruefen"), false, [&] {
        clsNetz &netz = Netz();
        const bool blnPruefen = PruefungGewaehlt(PruefLeiterzuordnung);
        thread_local std::vector<intern::Schritt> eigeneKeep;
        if (!folge) {
            std::vector<intern::Schritt> &eigene = eigeneKeep;
            intern::Baumfolge(z, eigene);
            folge = &eigene;
        }
        if (!LeiterPruefen_Baum(z, netz, blnPruefen, *folge))
            return false;
        VerbraucherPruefen(z, netz, blnPruefen);
        return true;
    });
}

} // namespace

bool LeiterPruefen()
{
    return LeiterPruefenAuf(nullptr);
}

bool intern::LeiterPruefen(const std::vector<Schritt> &folge)
{
    return LeiterPruefenAuf(&folge);
}

namespace {

// The messages shown in the current round (bits 1 nodes, 2 loads, 4 PEN) and its depth.
struct Meldungsrunde {
    int tiefe = 0;
    unsigned gezeigt = 0;
};
Meldungsrunde &Runde()
{
    static Meldungsrunde r;
    return r;
}

} // namespace

LeiterMeldungsRunde::LeiterMeldungsRunde()
{
    if (Runde().tiefe++ == 0)
        Runde().gezeigt = 0;
}

LeiterMeldungsRunde::~LeiterMeldungsRunde()
{
    --Runde().tiefe;
}

void LeiterFehlerMelden()
{
    const udtZustand &z = Zustand();
    Meldungsrunde &r = Runde();
    const auto zeige = [&r](unsigned bit, const QString &text) {
        if (r.tiefe > 0 && (r.gezeigt & bit))
            return;
        r.gezeigt |= bit;
        kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, kxp::AppTitel());
    };
    if (z.blnFehlerKnoten)
        zeige(1, QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Knoten.\r\n"
                                "Prüfen Sie den Anschluss der Leiter!"));
    if (z.blnFehlerVerbraucher)
        zeige(2, QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Verbraucher.\r\n"
                                "Prüfen Sie den Anschluss der Leiter!"));
    if (z.blnFehlerPEN)
        zeige(4, QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                                "Prüfen Sie die Definition dieser Leiter!"));
}

} // namespace modRQCalc
