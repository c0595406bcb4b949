/*
 * Ties a board plan to its network and owns the plan's layout items. Find_Root walks the network
 * for the first fitting member; VAP_Init uses it to open the plan, and Planverteilung asks the
 * same without changing the stored root. Hoch and WegNachOben climb from an element towards that
 * root, and the answers on adding and removing elements rest on this climb. VAP_Objektliste goes
 * the other way, down from the stored root, and reports what is not yet placed, so a root must
 * have been found before it is called.
 */
#include "clsVerteilerplan.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzWMF.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilung.h"
#include "modDB.h"
#include "modRunden.h"

#include <algorithm>
#include <functional>

namespace {
const QString kModul = QStringLiteral("clsVerteilerplan");

// "H" when the text reads "H" after trimming and upper-casing, "Q" for every other text.
QString Ausrichtung(const QString &strFormat)
{
    return strFormat.trimmed().toUpper() == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("Q");
}

// Listens to the network's walk for the time of one root search only.
class Zuhoerer {
public:
    // Connects on construction and keeps the number it was given, which the destructor needs to
    // disconnect. The network must outlive this object, as only a reference is held.
    Zuhoerer(clsNetz &n, std::function<void(qint32, short, qint32, bool &)> h)
        : m_netz(n), m_nummer(n.ObjectFound.Verbinde(std::move(h)))
    {
    }
    // Also runs when the walk is left by an exception, which the handler can raise, so no handler
    // holding the plan's pointer stays connected.
    ~Zuhoerer() { m_netz.ObjectFound.Trenne(m_nummer); }
    // A copy would disconnect the same number a second time.
    Zuhoerer(const Zuhoerer &) = delete;
    Zuhoerer &operator=(const Zuhoerer &) = delete;

private:
    clsNetz &m_netz;
    int m_nummer;
};
} // namespace

clsVerteilerplan::clsVerteilerplan() = default;
clsVerteilerplan::~clsVerteilerplan() = default;

void clsVerteilerplan::Set_SLP_Papier(const QString &strGroesse, const QString &strFormat)
{
    // The size is stored trimmed and in upper case, so " a4 " becomes "A4"; it is not compared
    // with a list of known sizes.
    m_strSLP_Papiergroesse = strGroesse.trimmed().toUpper();
    m_strSLP_Papierformat = Ausrichtung(strFormat);
}

void clsVerteilerplan::Set_VAP_Papier(const QString &strGroesse, const QString &strFormat)
{
    m_strVAP_Papiergroesse = strGroesse.trimmed().toUpper();
    m_strVAP_Papierformat = Ausrichtung(strFormat);
}

void clsVerteilerplan::SetData(const QString &strSetHersteller, const QString &strSetTypbezeichnung)
{
    m_strHersteller = strSetHersteller;
    m_strTypbezeichnung = strSetTypbezeichnung;
}

void clsVerteilerplan::GetData(QString &strGetHersteller, QString &strGetTypbezeichnung) const
{
    strGetHersteller = m_strHersteller;
    strGetTypbezeichnung = m_strTypbezeichnung;
}

void clsVerteilerplan::VAP_SetParam(float sngHoehe, float sngBreite)
{
    m_sngVAP_Hoehe = sngHoehe;
    m_sngVAP_Breite = sngBreite;
}

void clsVerteilerplan::VAP_GetParam(float &sngHoehe, float &sngBreite) const
{
    // 0 stands for "not set" and is read as 800. The stored value stays 0, so the default is
    // applied at each reading.
    sngHoehe = m_sngVAP_Hoehe == 0 ? 800.0f : m_sngVAP_Hoehe;
    sngBreite = m_sngVAP_Breite == 0 ? 800.0f : m_sngVAP_Breite;
}

void clsVerteilerplan::VAP_SetRaster(float sngX, float sngY)
{
    m_sngVAP_RasterX = sngX;
    m_sngVAP_RasterY = sngY;
}

void clsVerteilerplan::VAP_GetRaster(float &sngX, float &sngY) const
{
    // Anything below 1, including 0 and negative values, is read as 1, so a caller may divide by
    // the grid. A stored 0.5 gives 1, while 2.5 is returned as it is.
    sngX = m_sngVAP_RasterX < 1 ? 1.0f : m_sngVAP_RasterX;
    sngY = m_sngVAP_RasterY < 1 ? 1.0f : m_sngVAP_RasterY;
}

void clsVerteilerplan::Dispose()
{
    if (!m_oNetz)
        return;
    const qint32 n = m_oNetz->colObjects.Count();
    // Only elements of this plan are released to -1; members of other plans and this plan's own
    // layout items are left alone.
    for (qint32 i = 1; i <= n; ++i)
        if (clsNetzElement *o = m_oNetz->colObjects.Item(i); o && o->VerteilerplanID() == m_lngID)
            o->VerteilerplanID(-1);
}

clsNetzElement *clsVerteilerplan::Root() const
{
    // Only the ID is kept and the element is looked up at each call, so no pointer is held between
    // calls.
    if (!m_oNetz || m_lngRootID < 0)
        return nullptr;
    return m_oNetz->colObjects.Find(m_lngRootID);
}

// ---- root search ----------------------------------------------------------------------------

void clsVerteilerplan::Find_Root()
{
    // Reset before anything else, so that a missing network or a search without a hit leaves "no
    // root" and not the former one.
    m_lngRootID = -1;
    if (!m_oNetz)
        return;
    m_lngSuchmodus = 1;
    // Resets the search mode however the function is left, also by an exception. Being declared
    // before the listener, it is destroyed after it, so the listener is already disconnected when
    // the mode returns to 0.
    struct Ende {
        qint32 &modus;
        ~Ende() { modus = 0; }
    } ende{m_lngSuchmodus};
    // The plan listens only during its own search, so other walks of the network do not reach it.
    Zuhoerer z(*m_oNetz, [this](qint32 id, short k, qint32 level, bool &stop) { oNetz_ObjectFound(id, k, level, stop); });
    // The walk reports through ObjectFound, and oNetz_ObjectFound does the choosing; the result is
    // in m_lngRootID afterwards.
    m_oNetz->CollectSubtree(m_oNetz->ObjectRoot());
}

void clsVerteilerplan::oNetz_ObjectFound(qint32 lngID, short, qint32, bool &)
{
    if (m_lngSuchmodus == 0)
        return;
    clsNetzElement *o = m_oNetz->GetObjectByID(lngID, true);
    if (!o)
        return;
    const short k = o->ClassID();
    // Branches, the feed-in and cables of no length are never the root of a plan.
    if (k == KlassenID::Zweig || k == KlassenID::Netzeinspeisung)
        return;
    if (k == KlassenID::Leitung && o->Get_Laenge() <= 0)
        return;
    if (o->VerteilerplanID() != m_lngID)
        return;
    // The first hit in walking order becomes the root. The walk is not stopped there, because
    // boards found later can still set m_lngPEEinspeisung below.
    if (m_lngRootID < 0)
        m_lngRootID = lngID;
    if (k == KlassenID::Verteilung) {
        qint32 lngIN = -1, lngKlemme = -1;
        o->Get_ConnectionIN(lngIN, lngKlemme);
        clsNetzElement *oIn = m_oNetz->GetObjectByID(lngIN, true);
        // Every board of the plan needs an element at its input; without one the whole search ends
        // with error 91.
        if (!oIn)
            kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
        short intPEN = 0;
        LeiterFlags l{};
        oIn->Get_Verschaltung(intPEN, l, 1);
        // Overwritten at each match, so with several such boards the last one in walking order
        // stays.
        if (intPEN == 2)
            m_lngPEEinspeisung = lngID;
    }
}

bool clsVerteilerplan::VAP_Init()
{
    Find_Root();
    clsNetzElement *oRoot = Root();
    if (!oRoot || oRoot->ClassID() == KlassenID::Netzeinspeisung)
        return false;
    if (oRoot->ClassID() != KlassenID::Verteilung) {
        clsNetzElement *oStart = oRoot;
        // A branch or a load has an input of its own. Any other device sits in a branch, so the
        // search for the feeding element starts from that branch.
        if (oRoot->ClassID() != KlassenID::Zweig && oRoot->ClassID() != KlassenID::Verbraucher)
            oStart = m_oNetz->GetObjectByID(oRoot->ZweigID(), true);
        if (!oStart)
            kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
        qint32 lngIN = -1, lngKlemme = -1;
        oStart->Get_ConnectionIN(lngIN, lngKlemme);
        clsNetzElement *oFeed = m_oNetz->GetObjectByID(lngIN, true);
        if (!oFeed)
            kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
        m_lngRootID = oFeed->ID();
        // The feed-in never joins a plan: it is the root of this opening only.
        if (oFeed->ClassID() == KlassenID::Netzeinspeisung)
            return true;
        // The feeding element has to join the plan before the second search, since the search
        // accepts members of the plan only. That search also overwrites the root ID set above.
        oFeed->VerteilerplanID(m_lngID);
        Find_Root();
    }
    return true;
}

clsNetzElement *clsVerteilerplan::Hoch(const clsNetzElement &o) const
{
    const short k = o.ClassID();
    if (k == KlassenID::Netzeinspeisung)
        return nullptr;
    // A device goes up to its branch; a board, branch or load goes to the element at its input.
    // Repeated calls thus lead from device to branch to board and on, until the feed-in returns
    // nullptr.
    if (k != KlassenID::Verteilung && k != KlassenID::Zweig && k != KlassenID::Verbraucher)
        return m_oNetz->GetObjectByID(o.ZweigID(), false);
    qint32 lngIN = -1, lngKlemme = -1;
    // An input ID below 1 means nothing is connected, which ends the climb like the feed-in does.
    if (!o.Get_ConnectionIN(lngIN, lngKlemme) || lngIN < 1)
        return nullptr;
    return m_oNetz->GetObjectByID(lngIN, false);
}

qint32 clsVerteilerplan::Planverteilung()
{
    if (!m_oNetz)
        return -1;
    // Find_Root overwrites both values. They are put back after the search, so asking for the
    // board does not disturb a plan that is already open.
    const qint32 rootVorher = m_lngRootID, peVorher = m_lngPEEinspeisung;
    Find_Root();
    clsNetzElement *oRoot = Root();
    m_lngRootID = rootVorher;
    m_lngPEEinspeisung = peVorher;
    // The rule of VAP_Init: a first member that is no board stands for the element feeding it.
    if (oRoot && oRoot->ClassID() != KlassenID::Verteilung && oRoot->ClassID() != KlassenID::Netzeinspeisung) {
        // Unlike VAP_Init, this only looks: the feeding element is not taken into the plan, and a
        // missing link gives -1 instead of an error.
        clsNetzElement *oStart = oRoot->ClassID() == KlassenID::Zweig || oRoot->ClassID() == KlassenID::Verbraucher
                                     ? oRoot
                                     : Hoch(*oRoot);
        oRoot = oStart ? Hoch(*oStart) : nullptr;
    }
    return oRoot ? oRoot->ID() : -1;
}

qint32 clsVerteilerplan::WegNachOben(const clsNetzElement &o, qint32 lngRoot, bool &blnErreicht) const
{
    qint32 sperre = -1;
    blnErreicht = false;
    // A step count bounds the walk should the network hold a loop.
    const qint64 schritteMax = static_cast<qint64>(m_oNetz->colObjects.Count()) + 1;
    qint64 schritte = 0;
    // The climb starts above o, so o itself is neither the target nor a barrier.
    for (clsNetzElement *c = Hoch(o); c && ++schritte <= schritteMax; c = Hoch(*c)) {
        if (c->ID() == lngRoot) {
            blnErreicht = true;
            break;
        }
        // Keeps the first board of another plan, the one nearest to o. With boards 8 and 5, both
        // outside the plan, between o and the root, met in that order, the result is 8. The root
        // is tested earlier in the loop and never counts as a barrier.
        if (sperre < 0 && c->ClassID() == KlassenID::Verteilung && c->VerteilerplanID() != m_lngID)
            sperre = c->ID();
    }
    // A barrier may be returned even if the root was not reached, so callers have to look at
    // blnErreicht as well.
    return sperre;
}

std::vector<clsVerteilerplan::Sperre> clsVerteilerplan::AufnahmeSperren(const std::vector<qint32> &ids, qint32 lngVorher)
{
    // Entry i answers for ids[i]. IDs not found in the network, and all of them when the plan has
    // no board, keep the default entry.
    std::vector<Sperre> sperren(ids.size());
    const qint32 lngRoot = Planverteilung();
    if (lngRoot < 0)
        return sperren;
    // Elements that would move the plan's board away from the former one lie beside it.
    bool blnVerlegt = false;
    if (lngVorher >= 0 && lngVorher != lngRoot)
        if (clsNetzElement *oVorher = m_oNetz->GetObjectByID(lngVorher, false)) {
            bool blnErreicht = false;
            // The plan's board has changed. If the former one still climbs to the new one without
            // a foreign board between, the plan has only grown upwards; otherwise it has been
            // moved aside, and every element found is answered with the former board.
            blnVerlegt = WegNachOben(*oVorher, lngRoot, blnErreicht) >= 0 || !blnErreicht;
        }
    for (size_t i = 0; i < ids.size(); ++i) {
        clsNetzElement *o = m_oNetz->GetObjectByID(ids[i], false);
        if (!o)
            continue;
        if (blnVerlegt) {
            sperren[i] = Sperre{lngVorher, true};
            continue;
        }
        // The board needs no way to itself, and a climb starting above it would not meet it.
        if (o->ID() == lngRoot)
            continue;
        bool blnErreicht = false;
        const qint32 sperre = WegNachOben(*o, lngRoot, blnErreicht);
        // Two kinds of answer: a root that was reached gives the barrier on the way, or -1 for
        // none, with false; a root that was not reached gives the root's own ID with true.
        sperren[i] = blnErreicht ? Sperre{sperre, false} : Sperre{lngRoot, true};
    }
    return sperren;
}

std::vector<clsVerteilerplan::Abgehaengt> clsVerteilerplan::Unerreichbar()
{
    std::vector<Abgehaengt> liste;
    const qint32 lngRoot = Planverteilung();
    if (lngRoot < 0)
        return liste;
    const qint32 n = m_oNetz->colObjects.Count();
    for (qint32 i = 1; i <= n; ++i) {
        clsNetzElement *o = m_oNetz->colObjects.Item(i);
        if (!o || o->VerteilerplanID() != m_lngID || o->ID() == lngRoot)
            continue;
        const short k = o->ClassID();
        // The same kinds the root search passes over are not judged here either.
        if (k == KlassenID::Zweig || k == KlassenID::Netzeinspeisung || (k == KlassenID::Leitung && o->Get_Laenge() <= 0))
            continue;
        bool blnErreicht = false;
        const qint32 sperre = WegNachOben(*o, lngRoot, blnErreicht);
        // Tested before the barrier, because a climb that misses the root can have met a foreign
        // board too.
        if (!blnErreicht)
            liste.push_back({o->ID(), Sperre{lngRoot, true}});
        else if (sperre >= 0)
            liste.push_back({o->ID(), Sperre{sperre, false}});
    }
    return liste;
}

std::vector<std::vector<qint32>> clsVerteilerplan::EntnahmeSperren(const std::vector<qint32> &ids,
                                                                   const std::vector<qint32> &vorher)
{
    std::vector<std::vector<qint32>> hinter(ids.size());
    // Without this return, index 0 used below as the fallback would not exist.
    if (ids.empty())
        return hinter;
    const std::unordered_set<qint32> alt(vorher.begin(), vorher.end());
    const qint64 schritteMax = static_cast<qint64>(m_oNetz->colObjects.Count()) + 1;
    for (const Abgehaengt &a : Unerreichbar()) {
        // What was already cut off beforehand is not blamed on the removal, so vorher has to be
        // collected before the elements are taken out.
        if (alt.count(a.lngID) > 0)
            continue;
        // If none of the removed elements lies on the way up, the first one is charged.
        size_t wem = 0;
        qint64 schritte = 0;
        const clsNetzElement *o = m_oNetz->GetObjectByID(a.lngID, false);
        // The nearest removed element above wins. With ids {7, 9} and the way 12, 8, 9, 7, element
        // 12 is entered under 9, that is in hinter[1]. The step count bounds the climb as in
        // WegNachOben.
        for (clsNetzElement *c = o ? Hoch(*o) : nullptr; c && ++schritte <= schritteMax; c = Hoch(*c))
            if (auto it = std::find(ids.begin(), ids.end(), c->ID()); it != ids.end()) {
                wem = static_cast<size_t>(it - ids.begin());
                break;
            }
        hinter[wem].push_back(a.lngID);
    }
    return hinter;
}

QString clsVerteilerplan::Nennen(qint32 lngID) const
{
    clsNetzElement *o = m_oNetz ? m_oNetz->GetObjectByID(lngID, false) : nullptr;
    if (!o)
        return QString();
    const auto inHochkommas = [](const QString &t) { return QLatin1Char('\'') + t + QLatin1Char('\''); };
    QString n = o->Name().trimmed();
    // The name comes before the BMK, and both are trimmed, so a name made of blanks counts as
    // missing.
    if (n.isEmpty())
        n = o->BMK().trimmed();
    if (!n.isEmpty())
        return inHochkommas(n);
    // An unnamed node: by its running number once the boards are numbered, else by the named load
    // behind it or the named branch feeding it. The class name alone ("Verteilung") would not tell
    // which of many end nodes is meant, and the load's name alone would name the load.
    if (auto *v = dynamic_cast<clsVerteilung *>(o)) {
        if (v->Knotennummer() > 0)
            return inHochkommas(QStringLiteral("#") + QString::number(v->Knotennummer()));
        std::vector<qint32> aus, klemmen;
        v->Get_ConnectionsOUT(aus, klemmen);
        // The first named load in the order of the outputs is used; outputs without a connection
        // or leading to something else are passed over.
        for (qint32 id : aus)
            if (clsNetzElement *e = id > 0 ? m_oNetz->GetObjectByID(id, false) : nullptr;
                e && e->ClassID() == KlassenID::Verbraucher && !e->Name().trimmed().isEmpty())
                return QStringLiteral("Knoten vor ") + inHochkommas(e->Name().trimmed());
        qint32 ein = -1, klemme = -1;
        v->Get_ConnectionIN(ein, klemme);
        if (clsNetzElement *e = ein > 0 ? m_oNetz->GetObjectByID(ein, false) : nullptr;
            e && !e->Name().trimmed().isEmpty())
            return QStringLiteral("Knoten hinter ") + inHochkommas(e->Name().trimmed());
        return QStringLiteral("unbenannter Knoten");
    }
    return inHochkommas(m_oNetz->ClassIDName(o->ClassID()));
}

// ---- layout items -------------------------------------------------------------------------

qint32 clsVerteilerplan::VAP_AddObject(short intClassID, const QString &strObjectname, qint32 lngInitID)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("VAP_AddObject"), qint32(-1), [&]() -> qint32 {
        std::unique_ptr<clsVAPObjekt> o = clsVAPObjekt::Erzeuge(intClassID);
        // A class number unknown to Erzeuge gives -1 and uses up no ID.
        if (!o)
            return -1;
        o->Name(strObjectname);
        return ObjektAufnehmen(std::move(o), lngInitID);
    });
}

qint32 clsVerteilerplan::ObjektAufnehmen(std::unique_ptr<clsVAPObjekt> o, qint32 lngInitID)
{
    // Any initial ID below 1 asks for the next free number; others are taken as given.
    const qint32 id = lngInitID < 1 ? m_lngNextVAPID : lngInitID;
    o->ID(id);
    o->VerteilerplanID(m_lngID);
    // The running number counts within the class; numbers freed by removals are not filled.
    qint32 lngNO = 0;
    for (const auto &p : colVAPObjects)
        if (p->ClassID() == o->ClassID())
            lngNO = std::max(lngNO, p->NO());
    // Only the highest number present counts: after 1, 2 and 4 comes 5, but once 4 has been
    // removed the next is 3.
    o->NO(lngNO + 1);
    // The ID must be set by now because the list reads it as the key. A taken ID raises an error
    // here, before the counter is changed.
    colVAPObjects.Add(std::move(o));
    // The counter only grows: an ID handed out or given explicitly is never handed out again.
    m_lngNextVAPID = std::max(m_lngNextVAPID, id) + 1;
    // With the counter at 5, an explicit ID of 12 moves it to 13 and an explicit 3 moves it to 6.
    return id;
}

bool clsVerteilerplan::VAP_DelObject(qint32 lngID)
{
    try {
        clsVAPObjekt *o = VAP_GetObjectByID(lngID);
        if (!o)
            return false;
        if (auto *feld = dynamic_cast<clsVAPVerteilerfeld *>(o)) {
            if (kxp::MsgBox(QStringLiteral("Löschen des Verteilerfeldes:\r\nAuch die Geräte auf dem Verteilerfeld werden "
                                           "entfernt.\r\nMöchten Sie fortfahren?"),
                            kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage) != kxp::MsgAntwort::Ja)
                return false;
            // Must run while the field is still in the list, since it asks the plan what the field
            // carries. It calls back into this method once per component. A refused question has
            // already returned by then, with nothing changed.
            feld->Delete_Children(*this);
        }
        return colVAPObjects.Remove(lngID);
    } catch (...) {
        // False therefore stands for an unknown ID, a refused question or any error on the way.
        return false;
    }
}

clsVAPObjekt *clsVerteilerplan::VAP_GetObjectByID(qint32 lngID) const { return colVAPObjects.Find(lngID); }

void clsVerteilerplan::VAP_Objektliste()
{
    // Uses the root of the last search and does not search itself, so Find_Root or VAP_Init has to
    // come first; without a root error 91 is raised.
    clsNetzElement *oRoot = Root();
    if (!oRoot)
        kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
    VAP_ListobjectNext(oRoot->ID(), 0, true);
}

void clsVerteilerplan::VAP_ListobjectNext(qint32 lngID, qint32 lngLevel, bool blnEvents)
{
    try {
        clsNetzElement *o = m_oNetz->GetObjectByID(lngID, true);
        if (!o)
            kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
        std::vector<qint32> out, klemmen;
        switch (o->ClassID()) {
        case KlassenID::Verteilung: {
            // A board of another plan ends the descent, so nothing behind it is listed.
            if (o->VerteilerplanID() != m_lngID)
                return;
            o->Get_ConnectionsOUT(out, klemmen);
            for (size_t i = 0; i < out.size(); ++i) {
                if (out[i] < 0)
                    continue;
                // The number is the position of the output, and empty outputs count although they
                // are skipped. A board "UV" with outputs {4, -1, 9} is listed as "UV [1]" and "UV
                // [3]".
                const QString nr = QString::number(i + 1);
                const QString label = o->Name().trimmed().isEmpty()
                                          ? QStringLiteral("V [") + nr + QStringLiteral("]")
                                          : o->Name() + QStringLiteral(" [") + nr + QStringLiteral("]");
                if (blnEvents)
                    ListObjectFound.Ausloesen(o->ID(), KlassenID::Verteilung, label, lngLevel);
                // The level rises only below a board; branches and the feed-in pass it on
                // unchanged.
                VAP_ListobjectNext(out[i], lngLevel + 1, blnEvents);
            }
            break;
        }
        case KlassenID::Zweig: {
            std::vector<qint32> geraete;
            o->Get_ZweigObjects(geraete);
            for (qint32 g : geraete) {
                if (g < 0)
                    continue;
                clsNetzElement *d = m_oNetz->GetObjectByID(g, true);
                // Leaves only placeable devices of this plan that have no place yet; a VAPReferenz
                // of 0 or more means placed.
                if (!d || d->VerteilerplanID() != m_lngID || d->ClassID() == KlassenID::Leitung || d->VAPReferenz() >= 0)
                    continue;
                if (blnEvents)
                    ListObjectFound.Ausloesen(d->ID(), d->ClassID(), QString(), lngLevel);
                // Runs whatever blnEvents says: the flag governs only ListObjectFound, not the
                // check entries.
                VAP_CheckPlatzierung(*d);
            }
            o->Get_ConnectionsOUT(out, klemmen);
            // A branch is followed through its first output only, whichever plan the branch itself
            // belongs to.
            if (!out.empty() && out[0] >= 0)
                VAP_ListobjectNext(out[0], lngLevel, blnEvents);
            break;
        }
        case KlassenID::Verbraucher:
            if (o->VerteilerplanID() != m_lngID || o->VAPReferenz() >= 0)
                return;
            if (blnEvents)
                ListObjectFound.Ausloesen(o->ID(), KlassenID::Verbraucher, QString(), lngLevel);
            VAP_CheckPlatzierung(*o);
            break;
        case KlassenID::Netzeinspeisung:
            o->Get_ConnectionsOUT(out, klemmen);
            if (!out.empty() && out[0] >= 0)
                VAP_ListobjectNext(out[0], lngLevel, blnEvents);
            break;
        default:
            break;
        }
    } catch (...) {
        // Each level of the recursion catches its own errors, so a failure in one subtree is shown
        // and the caller goes on with its next output.
        QString text;
        try {
            // Rethrown only to find out the type; for an unknown type the text stays empty and the
            // message shows just the procedure's name.
            throw;
        } catch (const kxp::KxpFehler &e) {
            text = e.info().Description;
        } catch (const std::exception &e) {
            text = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
        kxp::MsgBox(text + QStringLiteral("\r\nVAP_ListobjectNext"));
    }
}

void clsVerteilerplan::VAP_CheckPlatzierung(clsNetzElement &oElement)
{
    if (oElement.VAPReferenz() >= 0)
        return;
    // Kind 0 with the element set and no layout item; the fields report their rail check as kind 6
    // through the same event.
    RaiseEvent_CheckEintrag(oElement.ID(), &oElement, nullptr, 0, QStringLiteral("Platzierung der Elemente"),
                            m_oNetz->ClassIDName(oElement.ClassID()), VAP_Bezeichnung(oElement),
                            QStringLiteral("nicht im Aufbauplan"));
}

void clsVerteilerplan::RaiseEvent_CheckEintrag(qint32 lngObjectID, clsNetzElement *oElement, clsVAPObjekt *oObjekt,
                                               short intTyp, const QString &strPruefung,
                                               const QString &strClassname, const QString &strObjektname,
                                               const QString &strText)
{
    // The single way out for check entries, used by the plan and by its fields, so a listener on
    // CheckEintrag receives both.
    CheckEintrag.Ausloesen(lngObjectID, oElement, oObjekt, intTyp, strPruefung, strClassname, strObjektname, strText);
}

void clsVerteilerplan::VAP_SetDrawParam(qint32 lngXLeft, qint32 lngYTop, qint32 lngW, qint32 lngH, bool)
{
    m_lngXLeft = lngXLeft;
    m_lngYTop = lngYTop;
    m_lngW = lngW;
    m_lngH = lngH;
}

void clsVerteilerplan::VAP_GetDrawParam(qint32 &lngXLeft, qint32 &lngYTop, qint32 &lngW, qint32 &lngH) const
{
    lngXLeft = m_lngXLeft;
    lngYTop = m_lngYTop;
    lngW = m_lngW;
    lngH = m_lngH;
}

// ---- selection marking ----------------------------------------------------------------------

void clsVerteilerplan::InitSelection()
{
    if (!m_oNetz)
        return;
    // The branches of this plan get a pass of their own before the marking, so that the second
    // loop reads the plan IDs as this pass leaves them.
    const qint32 n = m_oNetz->colObjects.Count();
    for (qint32 i = 1; i <= n; ++i)
        if (clsNetzElement *o = m_oNetz->colObjects.Item(i);
            o && o->ClassID() == KlassenID::Zweig && o->VerteilerplanID() == m_lngID)
            o->Set_VerteilerplanID_Zweigobjekte();
    for (qint32 i = 1; i <= n; ++i) {
        clsNetzElement *o = m_oNetz->colObjects.Item(i);
        if (!o)
            continue;
        const qint32 vp = o->VerteilerplanID();
        // For plan 3, elements with plan IDs 3, 7 and -1 get the fill styles 1, 2 and 0; a plan ID
        // of 0 also counts as belonging to none.
        o->intFillstyle = vp == m_lngID ? 1 : (vp > 0 ? 2 : 0);
    }
}
