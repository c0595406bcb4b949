// Circuit diagram of a board plan: root and PE source, default arrangement, automatic placement on
// the raster, the user's adjustments (move, mirror) and the print parameters of the diagram.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modDrucken.h"
#include "modRunden.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Lays out the circuit diagram of a board plan as columns and rows on a raster. SLP_Init finds the
// root and the PE source; SLP_AutoPositionierung then walks the network from the root through
// SLP_PositionNext, which places branches, boards and consumers recursively, shifts the result
// into the positive range and stores its size. Each board terminal has a slot (left-to-right
// order) and a side (1 is down, otherwise up), and the adjustments change only these and then
// place everything again. The print parameters build on the stored raster size, so they are
// current only after a placement.
const QString kModul = QStringLiteral("clsVerteilerplan");

// Runs one procedure of the diagram; a failure shows its description and the procedure's name in
// a box with only an OK button, and the procedure returns fehlerWert.
template <class T, class F>
T MitMeldung(const char *proc, T fehlerWert, F &&f)
{
    // The type of fehlerWert fixes the return type. Procedures nest: an inner one reports its own
    // failure and hands fehlerWert to its caller, which carries on with that value and sees no
    // exception.
    try {
        return f();
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description + QStringLiteral("\r\n") + QString::fromLatin1(proc));
        return fehlerWert;
    }
}

// True when the wiring at the terminal carries a separate PE conductor (PEN mode 0 or 1).
bool HatPE(const clsNetzElement &o, qint32 lngKlemme)
{
    // Preset to -1, so a terminal for which no PEN mode is filled in counts as having no PE.
    short intPEN = -1;
    LeiterFlags l{};
    o.Get_Verschaltung(intPEN, l, lngKlemme);
    return intPEN == 0 || intPEN == 1;
}

// Raises a type error instead of returning null, so callers can use the reference without a check.
clsVerteilung &AlsVerteilung(clsNetzElement *o)
{
    auto *v = dynamic_cast<clsVerteilung *>(o);
    if (!v)
        kxp::RaiseTypenUnvertraeglich(kModul);
    return *v;
}

// The side of an entry flipped: +1 becomes -1, any other value +1.
qint32 Gespiegelt(qint32 r) { return r == 1 ? -1 : 1; }
// Any value but 1 counts as up, so 0 and -1 are the same side here although they differ as
// numbers.
bool GleicheSeite(qint32 a, qint32 b) { return (a == 1) == (b == 1); }

} // namespace

// Raises an error when the network is not set or the ID is unknown. The result is never null, so
// callers must filter out negative IDs of free terminals first.
clsNetzElement *clsVerteilerplan::SLP_Objekt(qint32 lngID) const
{
    if (!m_oNetz)
        kxp::RaiseObjektFehlt(kModul);
    clsNetzElement *o = m_oNetz->GetObjectByID(lngID, true);
    if (!o)
        kxp::RaiseObjektFehlt(kModul);
    return o;
}

bool clsVerteilerplan::SLP_Mitglied(const clsNetzElement *o) const { return o && o->VerteilerplanID() == m_lngID; }

// A member the placement walk never reached (it lies behind a board outside the plan) keeps
// whatever position it had: it is neither drawn nor counted nor found on the raster.
bool clsVerteilerplan::SLP_Platziert(const clsNetzElement *o) const
{
    // m_slpErreicht is emptied and refilled by each SLP_AutoPositionierung, so the answer refers
    // to the latest walk and may be incomplete while one is running.
    return SLP_Mitglied(o) && m_slpErreicht.count(o->ID()) > 0;
}

// ---- root and PE source ---------------------------------------------------------------------

bool clsVerteilerplan::SLP_Init()
{
    // Reset first, so that a repeated call does not keep the PE source of an earlier one.
    m_lngPEEinspeisung = -1;
    // The root rule of the layout plan: when the element feeding a non-board first member is the
    // feed-in, the feed-in is the root without joining the plan.
    if (!VAP_Init())
        return false;
    clsNetzElement *oRoot = Root();
    // The PE source is judged at terminal 1 of the feeding element: the root itself when it is the
    // feed-in, otherwise the element the root is fed from. The value 0 means a source with PE, and
    // getAnzahl_PEKlemmen counts one more terminal for it.
    if (m_lngPEEinspeisung <= 0) {
        clsNetzElement *oFeed = oRoot;
        if (oRoot->ClassID() != KlassenID::Netzeinspeisung) {
            qint32 lngIN = -1, lngKlemme = -1;
            oRoot->Get_ConnectionIN(lngIN, lngKlemme);
            oFeed = SLP_Objekt(lngIN);
        }
        m_lngPEEinspeisung = HatPE(*oFeed, 1) ? 0 : -1;
    }
    // Paper and margins are computed here with the raster size stored so far; the result of this
    // call does not affect that of SLP_Init.
    SLP_PrintParamUpdate();
    return true;
}

// ---- default arrangement ------------------------------------------------------------------------

bool clsVerteilerplan::SLP_ResetPositionierung()
{
    // Only slots and sides are set here; positions change with the next SLP_AutoPositionierung.
    // Members that are not boards keep their values.
    return MitMeldung("SLP_ResetPositionierung", false, [&] {
        const qint32 n = m_oNetz->colObjects.Count();
        for (qint32 i = 1; i <= n; ++i) {
            clsNetzElement *o = m_oNetz->colObjects.Item(i);
            if (!o || o->ClassID() != KlassenID::Verteilung || !SLP_Mitglied(o))
                continue;
            auto &v = AlsVerteilung(o);
            const qint32 a = v.AnzahlAbgaenge();
            v.Set_ConfigSLP(1, -1, 0);
            // The feed takes slot 1, facing up, and the outgoings face down. With three outgoings
            // they get slots 2, 3 and 4; a single one gets slot 1 and so stands in the feed's
            // column, straight below it.
            for (qint32 c = 1; c <= a; ++c)
                v.Set_ConfigSLP(a > 1 ? c + 1 : c, 1, c);
        }
        m_blnSLP_Positioniert = true;
        return true;
    });
}

// ---- placement ----------------------------------------------------------------------------------

bool clsVerteilerplan::SLP_AutoPositionierung()
{
    return MitMeldung("SLP_AutoPositionierung", false, [&] {
        // The counter and the set of reached elements are filled during the walk, so both must be
        // empty before it starts, or terminals would be counted twice.
        m_lngAnzahlPEKlemmen = 0;
        m_slpErreicht.clear();
        clsNetzElement *oRoot = Root();
        if (!oRoot)
            kxp::RaiseObjektFehlt(kModul);
        bool ende = false;
        qint32 links = 0;
        // The start at 1, 1 is provisional: outgoings turned upward get rows below 1, and a board
        // whose feed is not in its first slot reaches into columns left of 1.
        SLP_PositionNext(1, 1, oRoot->ID(), true, ende, links);
        qint32 xMax = 0, yMax = 0, xMin = 0, yMin = 0;
        SLP_CalcSizeRaster(xMax, yMax, xMin, yMin);
        // The whole tree is moved so that its smallest column and row become 1. With xMin = -1 and
        // yMin = 0 it moves by 2 columns and 1 row. The size must then be measured again, since
        // the maxima have moved too. With nothing placed the minima stay at 1000000 and nothing
        // moves.
        if (xMin < 1 || yMin < 1) {
            SLP_PositionTeilbaum_Verschiebung(oRoot->ID(), 1 - xMin, 1 - yMin, -1);
            SLP_CalcSizeRaster(xMax, yMax, xMin, yMin);
        }
        m_sngSLPSpalteMin = static_cast<float>(xMin);
        m_sngSLPSpalteMax = static_cast<float>(xMax);
        // SLP_CalcSizeRaster has added two rows to the last occupied one, so this is the row just
        // below it: last row 5 gives yMax = 7 and 6 here.
        m_sngSLPZeileMax = static_cast<float>(yMax - 1);
        SLP_SpaltenMerken();
        return true;
    });
}

// Records the first and last column of each placed element except the feed-in. Must run after the
// final shift, because the values are copies and do not follow later moves.
void clsVerteilerplan::SLP_SpaltenMerken()
{
    m_slpSpalten.clear();
    const qint32 n = m_oNetz->colObjects.Count();
    for (qint32 i = 1; i <= n; ++i) {
        clsNetzElement *o = m_oNetz->colObjects.Item(i);
        if (!o || !SLP_Platziert(o) || o->ClassID() == KlassenID::Netzeinspeisung)
            continue;
        float x = 0, y = 0;
        qint32 z = o->ClassID() == KlassenID::Verteilung ? 0 : 1;
        o->Get_PositionSLP(x, y, z);
        qint32 von = kxp::CLng(x), bis = von;
        if (o->ClassID() == KlassenID::Verteilung) {
            // A board spans from its leftmost to its rightmost terminal. The feed can stand
            // anywhere between them, so its column alone gives neither end.
            for (qint32 k = 1; k <= AlsVerteilung(o).AnzahlAbgaenge(); ++k) {
                qint32 zk = k;
                o->Get_PositionSLP(x, y, zk);
                von = std::min(von, kxp::CLng(x));
                bis = std::max(bis, kxp::CLng(x));
            }
        }
        m_slpSpalten.push_back({o->ID(), von, bis});
    }
    m_blnSLPSpaltenGueltig = true;
}

qint32 clsVerteilerplan::getAnzahl_PEKlemmen()
{
    // The count exists only as a by-product of the walk, so the diagram is placed again on each
    // call. The PE source adds one when SLP_Init has found it.
    SLP_AutoPositionierung();
    return m_lngAnzahlPEKlemmen + (m_lngPEEinspeisung >= 0 ? 1 : 0);
}

// Places the element and all that hangs on it from column x, row y, and returns the next free
// column. lngLinks receives the leftmost column used, which can be less than x; blnEnde becomes
// true when the path stops at a board outside the plan. After an error the result is 0.
qint32 clsVerteilerplan::SLP_PositionNext(qint32 x, qint32 y, qint32 lngID, bool blnAbwaerts, bool &blnEnde,
                                          qint32 &lngLinks)
{
    blnEnde = false;
    lngLinks = x;
    return MitMeldung("SLP_PositionNext", qint32(0), [&]() -> qint32 {
        clsNetzElement *o = SLP_Objekt(lngID);
        switch (o->ClassID()) {
        case KlassenID::Verteilung:
            return SLP_PositionVerteilung(x, y, *o, blnEnde, lngLinks);
        case KlassenID::Zweig:
            return SLP_PositionZweig(x, y, *o, blnAbwaerts, lngLinks);
        case KlassenID::Verbraucher: {
            // A consumer outside the plan still takes up its column, but gets no position and is
            // not marked as reached.
            if (!SLP_Mitglied(o))
                return x + 1;
            m_slpErreicht.insert(o->ID());
            o->Set_PositionSLP(static_cast<float>(x), static_cast<float>(y), 1);
            qint32 lngIN = -1, lngKlemme = -1;
            o->Get_ConnectionIN(lngIN, lngKlemme);
            clsNetzElement *oV = SLP_Objekt(lngIN);
            if (SLP_Mitglied(oV)) {
                qint32 s = 0, r = 0;
                // The consumer's own entry 0 takes over slot and side of the terminal feeding it,
                // with the side reduced to 1 or -1.
                oV->Get_ConfigSLP(s, r, lngKlemme);
                o->Set_ConfigSLP(s, r == 1 ? 1 : -1, 0);
            }
            if (HatPE(*o, 1))
                ++m_lngAnzahlPEKlemmen;
            return x + 1;
        }
        case KlassenID::Netzeinspeisung: {
            std::vector<qint32> aus, kl;
            o->Get_ConnectionsOUT(aus, kl);
            // A feed-in with nothing connected ends the walk with 0. Otherwise the walk goes on
            // one row lower; the feed-in itself gets no position and is not marked as reached.
            if (aus.empty() || aus[0] < 0)
                return 0;
            return SLP_PositionNext(x, y + 1, aus[0], true, blnEnde, lngLinks);
        }
        default:
            return 0;
        }
    });
}

qint32 clsVerteilerplan::SLP_PositionVerteilung(qint32 x, qint32 y, clsNetzElement &o, bool &blnEnde, qint32 &lngLinks)
{
    // A board outside the plan ends the path: it uses one column, and blnEnde tells the branch
    // leading here to mark itself as an end.
    if (!SLP_Mitglied(&o)) {
        blnEnde = true;
        return x + 1;
    }
    m_slpErreicht.insert(o.ID());
    auto &v = AlsVerteilung(&o);
    std::vector<qint32> aus, kl;
    v.Get_ConnectionsOUT(aus, kl);
    const qint32 n = static_cast<qint32>(aus.size());

    // Slots of the entries 0..n; a slot below 1 takes the entry's default (feed 1, outgoing i + 1).
    std::vector<qint32> reihe(static_cast<size_t>(n) + 1);
    std::vector<qint32> slot(static_cast<size_t>(n) + 1);
    for (qint32 e = 0; e <= n; ++e) {
        qint32 s = 0, r = 0;
        v.Get_ConfigSLP(s, r, e);
        if (s < 1)
            s = e == 0 ? 1 : e + 1;
        // Written back even when it is the default, so that moving a terminal left or right later
        // starts from the slot used in the placement.
        v.Set_ConfigSLP(s, r, e);
        slot[static_cast<size_t>(e)] = s;
        reihe[static_cast<size_t>(e)] = e;
    }
    // Equal slots keep the order of their entry numbers.
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](qint32 a, qint32 b) { return slot[static_cast<size_t>(a)] < slot[static_cast<size_t>(b)]; });

    // Entries with equal slots form a group in one column, cur. nextFree is the free column after
    // the entry placed last, groupMax the largest such value in the group, and groupMin the
    // leftmost column its subtrees reach. partner is the order position of the group's earlier
    // entry, or -1.
    qint32 cur = x, nextFree = x, groupMax = x, groupMin = x, links = x;
    qint32 prevSlot = -1000, partner = -1;
    const float fy = static_cast<float>(y);

    // Moves the entry at order position j by d columns from the group's start column, with the
    // subtree at an outgoing terminal.
    auto verschiebeEintrag = [&](qint32 j, qint32 d) {
        const qint32 e = reihe[static_cast<size_t>(j)];
        v.Set_PositionSLP(static_cast<float>(cur + d), fy, e);
        // The feed has no subtree to move here; a free outgoing terminal has the ID -1, which the
        // shift ignores.
        if (e >= 1)
            SLP_PositionTeilbaum_Verschiebung(aus[static_cast<size_t>(e - 1)], d, 0, -1);
    };
    // Moves a group right when one of its subtrees reaches left of the group's column and would
    // run into the group before it. With cur = 4 and groupMin = 2 the entries and their subtrees
    // move by 2, so the subtree starts at column 4 and the terminals stand at 6.
    auto gruppeNachRechts = [&](qint32 j) {
        if (groupMin >= cur)
            return;
        const qint32 d = cur - groupMin;
        // j is the order position after the group's last entry, so j - 1 is that entry; at j = 0
        // no group exists yet.
        if (j >= 1)
            verschiebeEintrag(j - 1, d);
        if (partner >= 0)
            verschiebeEintrag(partner, d);
        nextFree += d;
        groupMax += d;
    };

    for (qint32 j = 0; j <= n; ++j) {
        const qint32 e = reihe[static_cast<size_t>(j)];
        qint32 s = 0, r = 0;
        v.Get_ConfigSLP(s, r, e);
        if (s == prevSlot) {
            partner = j - 1;
        } else {
            const qint32 gMin = groupMin;
            // A new slot closes the group before it. The group must be moved before the next
            // column is taken, since the move also raises nextFree and groupMax.
            gruppeNachRechts(j);
            links = std::min(links, gMin);
            cur = std::max(nextFree, groupMax);
            partner = -1;
            groupMin = cur;
            groupMax = cur;
        }
        prevSlot = s;
        // The terminal's position is set before the descent, because boards further down read this
        // board's row through SLP_SpeisendeVerteilung.
        v.Set_PositionSLP(static_cast<float>(cur), fy, e);
        qint32 subLinks = cur;
        const qint32 ziel = e >= 1 ? aus[static_cast<size_t>(e - 1)] : -1;
        // The feed and free outgoings use just their own column.
        if (ziel < 0) {
            nextFree = cur + 1;
            if (e >= 1)
                v.Abgang_SLP(e, false);
        } else {
            // An outgoing whose target is not a member leaves the plan right at this terminal. It
            // is flagged as such, and its PE terminal is counted here.
            const bool abgang = !SLP_Mitglied(SLP_Objekt(ziel));
            v.Abgang_SLP(e, abgang);
            bool subEnde = false;
            // The side sets the direction: 1 continues in the row below the board, otherwise in
            // the row above.
            nextFree = r == 1 ? SLP_PositionNext(cur, y + 1, ziel, true, subEnde, subLinks)
                              : SLP_PositionNext(cur, y - 1, ziel, false, subEnde, subLinks);
            if (abgang && HatPE(v, e))
                ++m_lngAnzahlPEKlemmen;
        }
        // Two entries of a group run to opposite sides of the board and may use the same columns,
        // so the wider one decides. If the lower subtree returns 6 and the upper 4, the next group
        // starts at 6, although nextFree is 4.
        groupMax = std::max(groupMax, nextFree);
        groupMin = std::min(groupMin, subLinks);
    }
    links = std::min(links, groupMin);
    // The last group has no successor to close it, so the same correction is made once more after
    // the loop.
    gruppeNachRechts(n + 1);
    cur = std::max(nextFree, groupMax);

    // The feed terminal stands in the column where the board was entered.
    float c0 = 0, y0 = 0;
    qint32 z = 0;
    v.Get_PositionSLP(c0, y0, z);
    // The feeding conductor arrives in column x, but the feed may have ended up elsewhere. If x =
    // 4 and the feed stands at 6, the board and its subtrees move 2 columns left; the returned
    // column and the left edge must follow.
    const qint32 ic0 = kxp::CLng(c0);
    if (ic0 != x) {
        SLP_PositionTeilbaum_Verschiebung(v.ID(), x - ic0, 0, -1);
        cur += x - ic0;
        links += x - ic0;
    }
    // Outgoings turned towards the feed (upward under a board fed from above, downward under one
    // fed from below) run between this board and the board that feeds it. Their columns end one
    // row short of the feeding board, in the row that holds their labels, so that none of their
    // busbars shares the feeding board's row and no column of theirs reaches its rails or name:
    // the board moves away with its subtree by the rows they need, as the whole diagram moves
    // down for outgoings turned upward at its root. The feed column's gap is drawn as conductors
    // of the feed branch (Draw_Abgaenge).
    if (clsNetzElement *p = SLP_SpeisendeVerteilung(v)) {
        const qint32 zp = SLP_Zeile(*p, 0);
        const bool vonOben = zp < y;
        qint32 oben = y, unten = y;
        // oben and unten start at the board's own row and are widened only by outgoings that run
        // towards the feed.
        bool gegenSpeisung = false;
        for (qint32 e = 1; e <= n; ++e) {
            qint32 s = 0, r = 0;
            v.Get_ConfigSLP(s, r, e);
            if (aus[static_cast<size_t>(e - 1)] >= 0 && (r == 1) != vonOben) {
                gegenSpeisung = true;
                SLP_TeilbaumZeilen(aus[static_cast<size_t>(e - 1)], oben, unten);
            }
        }
        // Example: the feeding board is in row 1, this one in row 4, with three devices upward in
        // rows 3, 2 and 1. oben = 1 is less than 3, so all move down by 2: the board to row 6, the
        // devices to rows 5, 4 and 3. Fed from below, the same happens mirrored.
        if (gegenSpeisung && vonOben && oben < zp + 2)
            SLP_PositionTeilbaum_Verschiebung(v.ID(), 0, zp + 2 - oben, -1);
        else if (gegenSpeisung && !vonOben && unten > zp - 2)
            SLP_PositionTeilbaum_Verschiebung(v.ID(), 0, zp - 2 - unten, -1);
    }
    lngLinks = links;
    return cur;
}

// Finds the feeding board one step up, and only across a branch: a board fed by anything else
// yields null. So does a feeding board that is outside the plan or not yet reached in the current
// walk.
clsNetzElement *clsVerteilerplan::SLP_SpeisendeVerteilung(const clsNetzElement &oVerteilung) const
{
    qint32 lngIN = -1, lngKlemme = -1;
    oVerteilung.Get_ConnectionIN(lngIN, lngKlemme);
    clsNetzElement *z = lngIN > 0 ? SLP_Objekt(lngIN) : nullptr;
    if (!z || z->ClassID() != KlassenID::Zweig)
        return nullptr;
    z->Get_ConnectionIN(lngIN, lngKlemme);
    clsNetzElement *p = lngIN > 0 ? SLP_Objekt(lngIN) : nullptr;
    return p && p->ClassID() == KlassenID::Verteilung && SLP_Platziert(p) ? p : nullptr;
}

qint32 clsVerteilerplan::SLP_Zeile(const clsNetzElement &o, qint32 lngZusatz)
{
    float x = 0, y = 0;
    o.Get_PositionSLP(x, y, lngZusatz);
    return kxp::CLng(y);
}

// Gives the last row that a column starting at lngVon may reach in the given direction. Without a
// board in the way that is 0 upward, or one below m_sngSLPZeileMax downward. Going up from row 5
// with feeding boards in rows 3 and 1, the limits are 4 and 2, and the nearer one, 4, holds. Needs
// a finished placement.
qint32 clsVerteilerplan::SLP_EndZeile(const clsNetzElement &oVerteilung, qint32 lngVon, qint32 lngRichtung) const
{
    qint32 ende = lngRichtung == 1 ? kxp::CLng(m_sngSLPZeileMax) + 1 : 0;
    // Every board up the feeding chain whose row lies on the column's way: the nearest one stops it.
    for (const clsNetzElement *p = SLP_SpeisendeVerteilung(oVerteilung); p; p = SLP_SpeisendeVerteilung(*p)) {
        const qint32 zp = SLP_Zeile(*p, 0);
        if (lngRichtung == 1 && zp > lngVon)
            ende = std::min(ende, zp - 1);
        else if (lngRichtung != 1 && zp < lngVon)
            ende = std::max(ende, zp + 1);
    }
    return ende;
}

// Only widens the range passed in, so the caller must preset both values. A free terminal, or a
// subtree with nothing placed, leaves them unchanged.
void clsVerteilerplan::SLP_TeilbaumZeilen(qint32 lngID, qint32 &lngMin, qint32 &lngMax)
{
    if (lngID < 0)
        return;
    clsNetzElement *o = SLP_Objekt(lngID);
    const auto zeile = [&](clsNetzElement &e, qint32 k) {
        float x = 0, y = 0;
        e.Get_PositionSLP(x, y, k);
        lngMin = std::min(lngMin, kxp::CLng(y));
        lngMax = std::max(lngMax, kxp::CLng(y));
    };
    std::vector<qint32> aus, kl;
    switch (o->ClassID()) {
    case KlassenID::Verteilung:
        if (!SLP_Platziert(o))
            return;
        zeile(*o, 0);
        o->Get_ConnectionsOUT(aus, kl);
        for (qint32 id : aus)
            SLP_TeilbaumZeilen(id, lngMin, lngMax);
        return;
    case KlassenID::Zweig: {
        std::vector<qint32> ids;
        // Same selection as in SLP_PositionZweig: devices outside the plan and lines without
        // length take no row, so their stored positions must not count.
        o->Get_ZweigObjects(ids);
        for (qint32 id : ids)
            if (clsNetzElement *g = id >= 0 ? SLP_Objekt(id) : nullptr;
                g && SLP_Mitglied(g) && !(g->ClassID() == KlassenID::Leitung && g->Get_Laenge() <= 0))
                zeile(*g, 1);
        o->Get_ConnectionsOUT(aus, kl);
        if (!aus.empty())
            SLP_TeilbaumZeilen(aus[0], lngMin, lngMax);
        return;
    }
    case KlassenID::Verbraucher:
        if (SLP_Platziert(o))
            zeile(*o, 1);
        return;
    default:
        return;
    }
}

qint32 clsVerteilerplan::SLP_PositionZweig(qint32 x, qint32 y, clsNetzElement &o, bool blnAbwaerts, qint32 &lngLinks)
{
    auto *zweig = dynamic_cast<clsZweig *>(&o);
    if (!zweig)
        kxp::RaiseTypenUnvertraeglich(kModul);
    std::vector<qint32> ids;
    zweig->Get_ZweigObjects(ids);
    std::vector<clsNetzElement *> geraete;
    for (qint32 id : ids) {
        if (id < 0)
            continue;
        clsNetzElement *g = SLP_Objekt(id);
        if (!SLP_Mitglied(g))
            continue;
        // A line without length gets no row of its own; the later elements of the branch move up
        // to take its place.
        if (g->ClassID() == KlassenID::Leitung && g->Get_Laenge() <= 0)
            continue;
        geraete.push_back(g);
    }
    m_slpErreicht.insert(zweig->ID());
    // All IDs of the branch are marked, including devices left out above. SLP_Platziert also
    // checks membership, so those outside the plan still do not count as placed.
    for (qint32 id : ids)
        if (id >= 0)
            m_slpErreicht.insert(id);
    const qint32 schritt = blnAbwaerts ? 1 : -1;
    qint32 zeile = y;
    const float fx = static_cast<float>(x);
    if (!geraete.empty()) {
        // One row per device; the branch's own position ends on the last one. From row 2 downward,
        // two devices stand in rows 2 and 3, the branch in row 3, and the target follows in row 4.
        for (clsNetzElement *g : geraete) {
            g->Set_PositionSLP(fx, static_cast<float>(zeile), 1);
            zweig->Set_PositionSLP(fx, static_cast<float>(zeile), 1);
            zeile += schritt;
        }
    } else {
        // Without devices the branch takes the row it came from, one step back, and the target
        // moves directly to row y.
        zweig->Set_PositionSLP(fx, static_cast<float>(y - schritt), 1);
    }
    std::vector<qint32> aus, kl;
    zweig->Get_ConnectionsOUT(aus, kl);
    const qint32 ziel = aus.empty() ? -1 : aus[0];
    bool ende = false;
    qint32 erg = 0;
    if (ziel < 0) {
        ende = true;
        erg = x + 1;
        lngLinks = x;
    } else {
        clsNetzElement *oV = SLP_Objekt(ziel);
        if (SLP_Mitglied(oV)) {
            qint32 s = 0, r = 0;
            oV->Get_ConfigSLP(s, r, 0);
            // Entry 0 of the target is turned to face the incoming branch and only its slot is
            // kept. A side set there by hand would be overwritten, which is why SLP_AbgangSpiegeln
            // turns the path from the root as well.
            oV->Set_ConfigSLP(s, blnAbwaerts ? -1 : 1, 0);
        }
        erg = SLP_PositionNext(x, zeile, ziel, blnAbwaerts, ende, lngLinks);
    }
    // ende is true when nothing is connected or the target is a board outside the plan. Only then
    // does the branch count its own PE terminal; otherwise that is left to the elements after it.
    zweig->Set_ParamSLP(ende);
    if (ende && HatPE(*zweig, 1))
        ++m_lngAnzahlPEKlemmen;
    return erg;
}

// Adds dx and dy to the stored positions of an element and of all that hangs on it, so it is
// useful only after these were placed. The walk stops at lngStopID and at boards outside the plan;
// -1 means no stop.
bool clsVerteilerplan::SLP_PositionTeilbaum_Verschiebung(qint32 lngID, qint32 dx, qint32 dy, qint32 lngStopID)
{
    if (lngID < 0 || lngID == lngStopID)
        return true;
    clsNetzElement *o = SLP_Objekt(lngID);
    auto schiebe = [&](clsNetzElement &e, qint32 z, bool zeileAuch) {
        float x = 0, y = 0;
        qint32 zz = z;
        e.Get_PositionSLP(x, y, zz);
        e.Set_PositionSLP(static_cast<float>(double(x) + dx), zeileAuch ? static_cast<float>(double(y) + dy) : y, z);
    };
    switch (o->ClassID()) {
    case KlassenID::Verteilung: {
        if (!SLP_Mitglied(o))
            break;
        auto &v = AlsVerteilung(o);
        // The row shift is applied once, with entry 0. The outgoing terminals change only their
        // column and write back the row they have just read.
        schiebe(v, 0, true);
        for (qint32 k = 1; k <= v.AnzahlAbgaenge(); ++k)
            schiebe(v, k, false);
        std::vector<qint32> aus, kl;
        v.Get_ConnectionsOUT(aus, kl);
        for (qint32 id : aus)
            if (id >= 0)
                SLP_PositionTeilbaum_Verschiebung(id, dx, dy, lngStopID);
        break;
    }
    case KlassenID::Zweig: {
        std::vector<qint32> ids;
        o->Get_ZweigObjects(ids);
        for (qint32 id : ids)
            if (id >= 0)
                if (clsNetzElement *g = SLP_Objekt(id); SLP_Mitglied(g))
                    schiebe(*g, 1, true);
        schiebe(*o, 1, true);
        std::vector<qint32> aus, kl;
        o->Get_ConnectionsOUT(aus, kl);
        if (!aus.empty() && aus[0] >= 0)
            SLP_PositionTeilbaum_Verschiebung(aus[0], dx, dy, lngStopID);
        break;
    }
    case KlassenID::Verbraucher:
        if (SLP_Mitglied(o))
            schiebe(*o, 1, true);
        break;
    case KlassenID::Netzeinspeisung: {
        std::vector<qint32> aus, kl;
        o->Get_ConnectionsOUT(aus, kl);
        if (!aus.empty() && aus[0] >= 0)
            SLP_PositionTeilbaum_Verschiebung(aus[0], dx, dy, lngStopID);
        break;
    }
    default:
        break;
    }
    return true;
}

bool clsVerteilerplan::SLP_CalcSizeRaster(qint32 &lngX_Max, qint32 &lngY_Max, qint32 &lngX_Min, qint32 &lngY_Min)
{
    const bool ok = MitMeldung("SLP_CalcSizeRaster", false, [&] {
        // The minima start high so that any placed element lowers them, and the maxima start at 1,
        // so an empty diagram still has a size.
        lngX_Max = 1;
        lngY_Max = 1;
        lngX_Min = 1000000;
        lngY_Min = 1000000;
        auto nimm = [&](float x, float y) {
            if (x > lngX_Max)
                lngX_Max = kxp::CLng(x);
            if (y > lngY_Max)
                lngY_Max = kxp::CLng(y);
            if (x < lngX_Min)
                lngX_Min = kxp::CLng(x);
            if (y < lngY_Min)
                lngY_Min = kxp::CLng(y);
        };
        const qint32 n = m_oNetz->colObjects.Count();
        for (qint32 i = 1; i <= n; ++i) {
            clsNetzElement *o = m_oNetz->colObjects.Item(i);
            if (!o || !SLP_Platziert(o))
                continue;
            const short k = o->ClassID();
            // A branch repeats the row of its last device or of the point it starts from, and the
            // feed-in is never given a position, so neither may affect the size.
            if (k == KlassenID::Netzeinspeisung || k == KlassenID::Zweig)
                continue;
            if (k == KlassenID::Leitung && o->Get_Laenge() <= 0)
                continue;
            auto eintrag = [&](qint32 z) {
                float x = 0, y = 0;
                o->Get_PositionSLP(x, y, z);
                nimm(x, y);
            };
            if (k == KlassenID::Verteilung) {
                for (qint32 z = 0; z <= AlsVerteilung(o).AnzahlAbgaenge(); ++z)
                    eintrag(z);
            } else {
                eintrag(1);
            }
        }
        // Two more rows are reserved below the last occupied one. SLP_AutoPositionierung and the
        // print factors rely on this surplus.
        lngY_Max += 2;
        m_lngSLPSpalten = lngX_Max;
        m_lngSLPZeilen = lngY_Max;
        return true;
    });
    if (!ok) {
        // After an error the raster is 1 by 1, which SLP_PrintParamUpdate still accepts, as it
        // turns away only values below 1.
        m_lngSLPSpalten = 1;
        m_lngSLPZeilen = 1;
    }
    return ok;
}

bool clsVerteilerplan::SLP_Get_SizeRaster(qint32 &lngX_Max, qint32 &lngY_Max) const
{
    // Hands out the size last stored by SLP_CalcSizeRaster, with the two extra rows; nothing is
    // measured again.
    lngX_Max = m_lngSLPSpalten;
    lngY_Max = m_lngSLPZeilen;
    return false;
}

// ---- adjustments --------------------------------------------------------------------------------

qint32 clsVerteilerplan::SLP_GetObjectByRasterPos(qint32 lngXPos, qint32 lngYPos, qint32 &lngKlemme_Oben,
                                                  qint32 &lngKlemme_Unten)
{
    qint32 erg = -1;
    lngKlemme_Oben = -1;
    lngKlemme_Unten = -1;
    MitMeldung("SLP_GetObjectByRasterPos", 0, [&] {
        const qint32 n = m_oNetz->colObjects.Count();
        for (qint32 i = 1; i <= n; ++i) {
            clsNetzElement *o = m_oNetz->colObjects.Item(i);
            // The root is admitted even if it was not reached by the walk, as is the case for a
            // feed-in.
            if (!o || (o->ID() != m_lngRootID && !SLP_Platziert(o)))
                continue;
            const short k = o->ClassID();
            if (k == KlassenID::Zweig || (k == KlassenID::Leitung && o->Get_Laenge() <= 0))
                continue;
            if (k == KlassenID::Verteilung) {
                auto &v = AlsVerteilung(o);
                bool gefunden = false;
                // The search covers all terminals of the board instead of stopping at the first
                // hit, because an upper and a lower one can share a column. If the feed faces up
                // and outgoing 1 down in that column, the result is lngKlemme_Oben = 0 and
                // lngKlemme_Unten = 1. Here 0 is the feed and -1 means none.
                for (qint32 c = 0; c <= v.AnzahlAbgaenge(); ++c) {
                    float x = 0, y = 0;
                    qint32 z = c;
                    v.Get_PositionSLP(x, y, z);
                    if (kxp::CLng(x) != lngXPos || kxp::CLng(y) != lngYPos)
                        continue;
                    qint32 s = 0, r = 0;
                    v.Get_ConfigSLP(s, r, c);
                    erg = v.ID();
                    (r == 1 ? lngKlemme_Unten : lngKlemme_Oben) = c;
                    gefunden = true;
                }
                if (gefunden)
                    break;
                continue;
            }
            float x = 0, y = 0;
            qint32 z = 1;
            o->Get_PositionSLP(x, y, z);
            if (kxp::CLng(x) == lngXPos && kxp::CLng(y) == lngYPos) {
                erg = o->ID();
                lngKlemme_Oben = -1;
                lngKlemme_Unten = -1;
                break;
            }
        }
        return 0;
    });
    return erg;
}

bool clsVerteilerplan::SLP_KlemmeNachLinks(qint32 lngID, qint32 lngKlemme)
{
    return MitMeldung("SLP_KlemmeNachLinks", false, [&] {
        auto &v = AlsVerteilung(SLP_Objekt(lngID));
        qint32 s = 0, r = 0;
        v.Get_ConfigSLP(s, r, lngKlemme);
        if (s <= 0)
            return false;
        for (qint32 i = 0; i <= v.AnzahlAbgaenge(); ++i) {
            if (i == lngKlemme)
                continue;
            qint32 si = 0, ri = 0;
            v.Get_ConfigSLP(si, ri, i);
            // A neighbour on the same side changes places with the terminal. One on the opposite
            // side stays, and the two then share a slot and so a column.
            if (si == s - 1 && GleicheSeite(ri, r)) {
                if (ri == r)
                    v.Set_ConfigSLP(s, ri, i);
                break;
            }
        }
        // From slot 1 the terminal goes to 0 for a moment. If it shared slot 1 with a partner,
        // renumbering turns 0 and 1 into 1 and 2, and the pair is split.
        v.Set_ConfigSLP(s - 1, r, lngKlemme);
        // Must come before the placement, which would replace a slot below 1 with the entry's
        // default.
        SLP_PosNrNeuordnen(v);
        SLP_AutoPositionierung();
        return true;
    });
}

bool clsVerteilerplan::SLP_KlemmeNachRechts(qint32 lngID, qint32 lngKlemme)
{
    return MitMeldung("SLP_KlemmeNachRechts", false, [&] {
        auto &v = AlsVerteilung(SLP_Objekt(lngID));
        qint32 s = 0, r = 0;
        v.Get_ConfigSLP(s, r, lngKlemme);
        // With n outgoings there are n + 1 entries including the feed, so n + 1 is the last slot:
        // with three outgoings, a terminal in slot 4 cannot move further.
        if (s > v.AnzahlAbgaenge())
            return false;
        for (qint32 i = 0; i <= v.AnzahlAbgaenge(); ++i) {
            if (i == lngKlemme)
                continue;
            qint32 si = 0, ri = 0;
            v.Get_ConfigSLP(si, ri, i);
            if (si == s + 1 && GleicheSeite(ri, r)) {
                if (ri == r)
                    v.Set_ConfigSLP(s, ri, i);
                break;
            }
        }
        // A terminal that shared its slot with a partner moves into a column of its own, or joins
        // an entry of the opposite side in the next slot.
        v.Set_ConfigSLP(s + 1, r, lngKlemme);
        SLP_PosNrNeuordnen(v);
        SLP_AutoPositionierung();
        return true;
    });
}

bool clsVerteilerplan::SLP_AbgangSpiegeln(qint32 lngID, qint32 lngKlemme)
{
    return MitMeldung("SLP_AbgangSpiegeln", false, [&] {
        auto &v = AlsVerteilung(SLP_Objekt(lngID));
        qint32 s = 0, r = 0;
        v.Get_ConfigSLP(s, r, lngKlemme);
        v.Set_ConfigSLP(s, Gespiegelt(r), lngKlemme);
        // The placement derives the feed's side from the direction in which the branch arrives. So
        // everything from the root down is turned, up to this board, whose entry 0 is already
        // flipped and whose outgoings stay as they are.
        if (lngKlemme == 0) {
            if (clsNetzElement *oRoot = Root())
                SLP_WechselRichtung(oRoot->ID(), v.ID());
        } else {
            qint32 lngOut = -1;
            // An outgoing takes its subtree along, so the boards below it keep their arrangement
            // in mirror image. A free terminal has nothing to turn.
            v.Get_ConnectionAbgang(lngKlemme, lngOut);
            if (lngOut > 0)
                SLP_WechselRichtung(lngOut, -1);
        }
        // The flipped terminal may now have the same slot and side as its former partner.
        // Renumbering gives them separate slots, for example 2 and 3 instead of 2 and 2.
        SLP_PosNrNeuordnen(v);
        SLP_AutoPositionierung();
        return true;
    });
}

// Flips the sides of all entries on the boards in the subtree; slots and positions stay until the
// next placement. The stop board is left out together with all that hangs on it. Consumers need no
// change, as they take their side from the feeding terminal.
bool clsVerteilerplan::SLP_WechselRichtung(qint32 lngID, qint32 lngStopID)
{
    clsNetzElement *o = SLP_Objekt(lngID);
    std::vector<qint32> aus, kl;
    switch (o->ClassID()) {
    case KlassenID::Verteilung: {
        if (!SLP_Mitglied(o) || o->ID() == lngStopID)
            return true;
        auto &v = AlsVerteilung(o);
        auto flip = [&](qint32 k) {
            qint32 s = 0, r = 0;
            v.Get_ConfigSLP(s, r, k);
            v.Set_ConfigSLP(s, Gespiegelt(r), k);
        };
        flip(0);
        v.Get_ConnectionsOUT(aus, kl);
        for (size_t k = 1; k <= aus.size(); ++k) {
            flip(static_cast<qint32>(k));
            if (aus[k - 1] >= 0)
                SLP_WechselRichtung(aus[k - 1], lngStopID);
        }
        return true;
    }
    case KlassenID::Zweig:
    case KlassenID::Netzeinspeisung:
        if (o->ID() == lngStopID)
            return true;
        o->Get_ConnectionsOUT(aus, kl);
        if (!aus.empty() && aus[0] >= 0)
            SLP_WechselRichtung(aus[0], lngStopID);
        return true;
    default:
        return true;
    }
}

// Numbers the slots from 1 without gaps, in their present order. Entries keep a common slot only
// if the side changes from one to the next. Slots 0, 2, 2, 5 with sides -1, -1, 1, 1 become 1, 2,
// 2, 3; if both entries in slot 2 faced down, the result would be 1, 2, 3, 4.
bool clsVerteilerplan::SLP_PosNrNeuordnen(clsNetzElement &oVerteilung)
{
    auto &v = AlsVerteilung(&oVerteilung);
    const qint32 n = v.AnzahlAbgaenge();
    std::vector<qint32> slot(static_cast<size_t>(n) + 1), seite(static_cast<size_t>(n) + 1),
        reihe(static_cast<size_t>(n) + 1);
    for (qint32 e = 0; e <= n; ++e)
        v.Get_ConfigSLP(slot[static_cast<size_t>(e)], seite[static_cast<size_t>(e)], e);
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](qint32 a, qint32 b) { return slot[static_cast<size_t>(a)] < slot[static_cast<size_t>(b)]; });
    // The start values match no real slot or side, so the first entry is given number 1.
    qint32 nummer = 0, vorSlot = -10000, vorSeite = 10000;
    for (qint32 e : reihe) {
        const qint32 s = slot[static_cast<size_t>(e)], r = seite[static_cast<size_t>(e)];
        if (s != vorSlot || r == vorSeite)
            ++nummer;
        v.Set_ConfigSLP(nummer, r, e);
        vorSlot = s;
        vorSeite = r;
    }
    return true;
}

// ---- print parameters ---------------------------------------------------------------------------

bool clsVerteilerplan::SLP_PrintParamUpdate()
{
    if (m_lngSLPSpalten < 1 || m_lngSLPZeilen < 1)
        return false;
    const qint16 intFormat = modDrucken::Blattformat(m_strSLP_Papiergroesse);
    modDrucken::Papiergroesse(intFormat, m_sngSLPPapierBreite, m_sngSLPPapierHoehe);
    if (m_strSLP_Papierformat.toUpper() == QLatin1String("Q"))
        std::swap(m_sngSLPPapierBreite, m_sngSLPPapierHoehe);
    // The binding margin of 10 lies either on the left or at the top. The origin is another 5
    // further in, and 5 is kept free on the opposite edge, hence the 10 subtracted from both sizes
    // below.
    const bool links = modDrucken::HeftrandLinks(intFormat, m_strSLP_Papierformat);
    const float randLinks = links ? 10.0f : 0.0f;
    const float randOben = links ? 0.0f : 10.0f;
    m_sngSLPRandLinks = randLinks + 5;
    m_sngSLPRandOben = randOben + 5;
    m_sngSLPDruckBreite = m_sngSLPPapierBreite - 10 - randLinks;
    m_sngSLPDruckHoehe = m_sngSLPPapierHoehe - 10 - randOben - 47;
    // At factor 1 a column is 37.5 wide and a row 15 high. The largest factor still fits two
    // columns and all rows plus one. With 277 by 153 to print on and 7 rows, the limits are 3.69
    // and 1.275, so 1.275 holds.
    m_sngSLPFaktorMax = std::min(m_sngSLPDruckBreite / 75.0f,
                                 m_sngSLPDruckHoehe / (static_cast<float>(m_lngSLPZeilen + 1) * 15.0f));
    // Normally 0.2, but never above the maximum, so the range stays valid for very tall diagrams.
    m_sngSLPFaktorMin = m_sngSLPFaktorMax < 0.2f ? m_sngSLPFaktorMax : 0.2f;
    // The current factor is applied again, because the columns, rows and pages derived from it
    // depend on the sizes just computed.
    SLP_PrintFaktor(m_sngSLP_PrintFaktor);
    return true;
}

void clsVerteilerplan::SLP_PrintFaktor(float sngWert)
{
    // Values this small are ignored and the old factor stays; this also keeps the divisions below
    // away from zero.
    if (sngWert < 0.01f)
        return;
    m_sngSLP_PrintFaktor = sngWert;
    const float spalte = sngWert * 37.5f;
    qint32 c = static_cast<qint32>(m_sngSLPDruckBreite / spalte);
    // At least half a column of width is to stay free. For a width of 277 at factor 1, 7.39
    // columns fit; the remainder 0.39 is below 0.5, so 6 are used. At least one column per page is
    // kept in any case.
    if ((m_sngSLPDruckBreite - static_cast<float>(c) * spalte) / spalte < 0.5f)
        --c;
    if (c < 1)
        c = 1;
    m_lngSLP_PrintSpaltenProSeite = c;
    m_lngSLP_PrintAnzahlSeiten =
        static_cast<qint32>(std::floor(static_cast<float>(m_lngSLPSpalten + c) / static_cast<float>(c)));
    m_lngSLPZeilenProSeite = std::max<qint32>(1, static_cast<qint32>(m_sngSLPDruckHoehe / (sngWert * 15.0f)));
}

void clsVerteilerplan::SLP_Get_PrintFaktorRange(float &sngMin, float &sngMax)
{
    // The limits depend on paper and row count, so they are refreshed first. If the raster size is
    // not yet valid, the earlier values are returned.
    SLP_PrintParamUpdate();
    sngMin = m_sngSLPFaktorMin;
    sngMax = m_sngSLPFaktorMax;
}

clsVerteilerplan::SLPSeite clsVerteilerplan::SLP_Seite() const
{
    // A plain copy of the values from the last SLP_PrintParamUpdate; changes to paper or raster
    // show up only after that has run again.
    SLPSeite s;
    s.PapierBreite = m_sngSLPPapierBreite;
    s.PapierHoehe = m_sngSLPPapierHoehe;
    s.DruckBreite = m_sngSLPDruckBreite;
    s.DruckHoehe = m_sngSLPDruckHoehe;
    s.UrsprungX = m_sngSLPRandLinks;
    s.UrsprungY = m_sngSLPRandOben;
    s.FaktorMin = m_sngSLPFaktorMin;
    s.FaktorMax = m_sngSLPFaktorMax;
    s.ZeilenProSeite = m_lngSLPZeilenProSeite;
    return s;
}
