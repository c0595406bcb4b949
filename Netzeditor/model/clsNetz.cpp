#include "clsNetz.h"
#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetzWMF.h"
#include "modNetdraw.h"
#include "modRQNetz.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

const QString kModul = QStringLiteral("clsNetz");

// The class identifiers served by the fuse family: the object is told its identifier after creation.
bool IstSicherungsfamilie(short intClassID)
{
    switch (intClassID) {
    case 6: case 7: case 8: case 10: case 12: case 13: case 18:
        return true;
    default:
        return false;
    }
}

bool IstKnoten(short intClassID)
{
    return intClassID == KlassenID::Netzeinspeisung || intClassID == KlassenID::Verbraucher ||
           intClassID == KlassenID::Verteilung || intClassID == KlassenID::Zweig;
}

[[noreturn]] void KeinObjekt()
{
    kxp::RaiseObjektFehlt(kModul);
}

// Networks alive in the program.
int &NetzAnzahl()
{
    static int n = 0;
    return n;
}

void ZeigeUnbekanntenTyp(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxpgrid::KomponentenTitel());
}

} // namespace

clsNetz::clsNetz()
{
    InitVerbindungsregeln();
    // Every new network makes a fresh set of symbol prototypes; the set is released only when the
    // last network ends, so loading a plan (a new network swapped in, then the old one destroyed)
    // leaves the dialogs' symbols in place.
    ++NetzAnzahl();
    modNetdraw::InitSymbolObjects();
    Labeltyp(0);
    Init();
}

clsNetz::~clsNetz()
{
    PrintRun(false);
    DeleteAll();
    if (--NetzAnzahl() == 0)
        modNetdraw::ReleaseSymbolObjects();
    if (kxpgrid::AktuellesNetz() == this)
        kxpgrid::SetzeAktuellesNetz(nullptr);
}

// ---- supply parameters -------------------------------------------------------------------------

QString clsNetz::NetzSystem()
{
    if (m_strNetz_System.trimmed().isEmpty())
        m_strNetz_System = QStringLiteral("TN");
    return m_strNetz_System;
}

void clsNetz::NetzSystem(const QString &strWert) { m_strNetz_System = strWert; }

QString clsNetz::EinspeisungTyp()
{
    if (m_strEinspeisung_Typ.trimmed().isEmpty())
        m_strEinspeisung_Typ = QStringLiteral("NS");
    return m_strEinspeisung_Typ;
}

void clsNetz::EinspeisungTyp(const QString &strWert) { m_strEinspeisung_Typ = strWert; }

double clsNetz::U_zul() const { return kxpgrid::Gewerbebau() ? m_dblU_zul : 3.0; }

void clsNetz::U_zul(double dblWert) { m_dblU_zul = dblWert; }

double clsNetz::Ub0() const { return m_dblUb / std::sqrt(3.0); }

double clsNetz::Un0() const { return m_dblUn / std::sqrt(3.0); }

void clsNetz::ParameterStandard(bool blnMitSpannung)
{
    if (blnMitSpannung) {
        m_dblUn = 400;
        m_dblUb = m_dblUn * 1.05;
    }
    m_strNetz_System = QStringLiteral("TN");
    m_strEinspeisung_Typ = QStringLiteral("MS");
    m_dblTT_RA = 4;
    m_dblNetz_SKQ = 500;
    m_dblNetz_IKQ = 15;
    m_dblTrafo_Ur = 400;
    m_dblTrafo_Sr = 630;
    m_dblTrafo_Uk = 6;
    m_dblTrafo_Pk = 6.3;
    m_dblU_zul = 3;
    m_dblNetz_RX = 0.4;
    m_intTrafo_Anzahl = 1;
}

bool clsNetz::Get_Kurzschluss(QString &strNetz_System, QString &strEinspeisung_Typ, double &dblNetz_SKQ,
                              double &dblNetz_IKQ, double &dblTrafo_Ur, double &dblTrafo_Sr, double &dblTrafo_Uk,
                              double &dblTrafo_Pk, double &dblTT_RA, double &dblNetz_RX, short &intTrafo_Anzahl)
{
    if (m_strNetz_System.isEmpty())
        ParameterStandard(false);
    strNetz_System = m_strNetz_System;
    strEinspeisung_Typ = m_strEinspeisung_Typ;
    dblNetz_SKQ = m_dblNetz_SKQ;
    dblNetz_IKQ = m_dblNetz_IKQ;
    dblTrafo_Ur = m_dblTrafo_Ur;
    dblTrafo_Sr = m_dblTrafo_Sr;
    dblTrafo_Uk = m_dblTrafo_Uk;
    dblTrafo_Pk = m_dblTrafo_Pk;
    dblTT_RA = m_dblTT_RA;
    dblNetz_RX = m_dblNetz_RX;
    intTrafo_Anzahl = m_intTrafo_Anzahl;
    return true;
}

bool clsNetz::Set_Kurzschluss(QString strNetz_System, QString strEinspeisung_Typ, double dblNetz_SKQ,
                              double dblNetz_IKQ, double dblTrafo_Ur, double dblTrafo_Sr, double dblTrafo_Uk,
                              double dblTrafo_Pk, double dblTT_RA, double dblNetz_RX, short intTrafo_Anzahl)
{
    m_strNetz_System = std::move(strNetz_System);
    m_strEinspeisung_Typ = std::move(strEinspeisung_Typ);
    m_dblNetz_SKQ = dblNetz_SKQ;
    m_dblNetz_IKQ = dblNetz_IKQ;
    m_dblTrafo_Ur = dblTrafo_Ur;
    m_dblTrafo_Sr = dblTrafo_Sr;
    m_dblTrafo_Uk = dblTrafo_Uk;
    m_dblTrafo_Pk = dblTrafo_Pk;
    m_dblTT_RA = dblTT_RA;
    m_dblNetz_RX = dblNetz_RX;
    m_intTrafo_Anzahl = intTrafo_Anzahl;
    return true;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void clsNetz::Init()
{
    ParameterStandard(true);
    InitGeometrie();
    m_lngNextID = 1;
    m_oRoot.reset();
    VP_Freigeben();
}

bool clsNetz::Create()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Create"), false, [&]() -> bool {
        DeleteAll();
        Init();

        clsNetzElementPtr oEinspeisung =
            CreateObject(KlassenID::Netzeinspeisung, QStringLiteral("Netzeinspeisung"), NetzID::Einspeisung, true);
        if (!oEinspeisung)
            return false;
        if (InsertObject(oEinspeisung) <= 0)
            return false;
        m_oRoot = oEinspeisung;

        const qint32 lngVerteilung = AddObject(KlassenID::Verteilung, QString(), 0, 0, QString());
        if (lngVerteilung <= 0)
            return false;
        if (!Connect(oEinspeisung->ID(), lngVerteilung, 1))
            return false;
        InitObjectVerschaltung(lngVerteilung, 1);
        clsNetzElement *oVerteilung = GetObjectByID(lngVerteilung, true);
        if (!oVerteilung)
            KeinObjekt();
        oVerteilung->AddAbgang_Ende();
        return true;
    });
}

void clsNetz::DeleteAll()
{
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("DeleteAll"), false, [&] {
        for (const auto &o : colObjects) {
            o->m_blnRegistriert = false;
            if (m_intWalkTiefe > 0)
                m_walkEntfernt.push_back(o);
        }
        colObjects.Clear();
        m_klassenNummern.clear();
        m_lngNextID = 1;
        m_oRoot.reset();
        VP_Freigeben();
        return true;
    });
}

// ---- registry ----------------------------------------------------------------------------------

QString clsNetz::ClassIDName(short intClassID)
{
    static const std::array<const char *, 19> namen = {
        nullptr,
        "Netzeinspeisung",
        "Leitung",
        "Verbraucher",
        "Verteilung",
        "Zähler",
        "Hausanschlusskasten",
        "Sicherung",
        "Fehlerstromschutzschalter",
        "Zweig",
        "Leitungsschutzschalter",
        "Motorschutzschalter",
        "Sicherungslasttrenner",
        "Selektiver Hauptleitungsschutzschalter",
        "Schalter",
        "Klemme",
        "Allg. Komponente",
        "Leistungsschalter",
        "Kombinierter FI-LS-Schalter",
    };
    if (intClassID >= 1 && intClassID <= KlassenID::Hoechste)
        return QString::fromUtf8(namen[static_cast<size_t>(intClassID)]);
    ZeigeUnbekanntenTyp(QStringLiteral("Unbekannter Objekt-Typ [%1] in Netzdaten!").arg(intClassID));
    return QStringLiteral("????");
}

clsNetzElementPtr clsNetz::CreateObject(short intClassID, const QString &strObjectname, qint32 lngInitID,
                                        bool blnInkrement)
{
    return kxp::FehlerProzedur(
        kxpgrid::ErrPtnr(), kModul, QStringLiteral("CreateObject"), clsNetzElementPtr{}, [&]() -> clsNetzElementPtr {
            if (intClassID < 1 || intClassID > KlassenID::Hoechste) {
                ZeigeUnbekanntenTyp(QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(intClassID));
                return nullptr;
            }
            clsNetzElementPtr o = ElementFabrik::Erzeuge(intClassID);
            if (!o)
                kxp::Raise(429, kModul,
                           QStringLiteral("Die Elementklasse \"%1\" ist nicht verfügbar").arg(ClassIDName(intClassID)));
            if (IstSicherungsfamilie(intClassID))
                o->ClassID(intClassID);

            o->ID(lngInitID > 0 ? lngInitID : m_lngNextID);
            o->Net(this);
            o->NO(-1);
            o->Name(strObjectname.isEmpty() ? QStringLiteral(" ") : strObjectname);

            if (blnInkrement) {
                if (o->ID() > m_lngNextID)
                    m_lngNextID = o->ID() + 1;
                else
                    m_lngNextID += 1;
            }
            return o;
        });
}

qint32 clsNetz::InsertObject(clsNetzElementPtr oNew)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InsertObject"), qint32(-1), [&]() -> qint32 {
        if (!oNew)
            KeinObjekt();
        const short intKlasse = oNew->ClassID();
        oNew->NO(NextNoOfClass(intKlasse));
        const qint32 lngID = oNew->ID();
        if (!colObjects.Add(lngID, oNew))
            kxp::Raise(457, kModul,
                       QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"));
        oNew->m_blnRegistriert = true;
        oNew->m_intIndexKlasse = intKlasse;
        NummerEintragen(intKlasse, oNew->NO());
        return lngID;
    });
}

qint32 clsNetz::AddObject(short intClassID, const QString &strObjectname, qint32 lngInitID, qint32 lngVerteilerplanID,
                          const QString &strBMK)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("AddObject"), qint32(-1), [&]() -> qint32 {
        clsNetzElementPtr o = CreateObject(intClassID, strObjectname, lngInitID, true);
        if (!o)
            return -1;
        if (lngVerteilerplanID > 0)
            o->VerteilerplanID(lngVerteilerplanID);
        if (!strBMK.isEmpty())
            o->BMK(strBMK);
        return InsertObject(o);
    });
}

void clsNetz::ResetSelection()
{
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("ResetSelection"), false, [&] {
        for (const auto &o : colObjects)
            if (o)
                o->blnSelected = false;
        return true;
    });
}

void clsNetz::ResetFillstyle()
{
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("ResetFillstyle"), false, [&] {
        for (const auto &o : colObjects)
            if (o)
                o->intFillstyle = 0;
        return true;
    });
}

bool clsNetz::VerbindungZulaessig(const clsNetzElement &oVon, const clsNetzElement &oNach, qint32 lngKlemme)
{
    // The class rule stays with the elements (ConnectIN, ConnectOUT). The target's input must be free: a second feeder would leave the first one's output
    // pointing at an element that no longer names it.
    qint32 lngIN = -1, lngINKlemme = -1;
    if (oNach.Get_ConnectionIN(lngIN, lngINKlemme) && lngIN > 0)
        return VerbindungAbgelehnt();
    // The source's output must exist and be free; as when the source itself refuses it, this is
    // no rule violation and shows nothing. Only that one output is read: a board with very many
    // outputs costs no more than one with few.
    qint32 lngBelegt = -1;
    if (!oVon.Get_ConnectionOUT(lngKlemme, lngBelegt) || lngKlemme < 1 || lngBelegt > 0)
        return false;
    // No loop: with its input free the target heads a part of its own, and the link closes a loop
    // exactly when the source lies in that part. Two walks take turns, one step each: up from the
    // source along the inputs (the loop shows when it meets the target) and down through the
    // target's part (when it meets the source); the first to finish answers. A link so costs the
    // smaller of the source's depth and the part's size: a new element below a plan and a plan's
    // top below a new element are both one step, in whatever order a plan's links come. The
    // downward walk does not walk an element met twice (a damaged plan) again; the upward one
    // gives up when the inputs run in a circle or name a missing element, and the downward walk
    // alone answers then.
    std::vector<qint32> stapel{oNach.ID()};
    std::unordered_set<qint32> gesehen;
    std::vector<qint32> alngOut, alngOutKlemme;
    qint32 lngOben = oVon.ID();
    qint64 lngObenSchritte = static_cast<qint64>(colObjects.Count()) + 1;
    bool blnObenAktiv = true;
    while (!stapel.empty()) {
        if (blnObenAktiv) {
            if (lngOben == oNach.ID())
                return VerbindungAbgelehnt();
            const clsNetzElement *o = lngOben == oVon.ID() ? &oVon : GetObjectByID(lngOben, false);
            qint32 lngIN = -1, lngINKlemme = -1;
            if (!o || --lngObenSchritte < 0)
                blnObenAktiv = false;
            else if (!o->Get_ConnectionIN(lngIN, lngINKlemme) || lngIN <= 0)
                return true; // the source's top is reached without meeting the target
            else
                lngOben = lngIN;
        }
        const qint32 id = stapel.back();
        stapel.pop_back();
        if (id == oVon.ID())
            return VerbindungAbgelehnt();
        if (!gesehen.insert(id).second)
            continue;
        const clsNetzElement *o = GetObjectByID(id, false);
        bool mitAbgaengen = false;
        try {
            // An element whose outputs cannot be read feeds nothing this check could find.
            mitAbgaengen = o && o->Get_ConnectionsOUT(alngOut, alngOutKlemme);
        } catch (const std::exception &) {
            mitAbgaengen = false;
        }
        if (mitAbgaengen)
            for (const qint32 ziel : alngOut)
                if (ziel > 0)
                    stapel.push_back(ziel);
    }
    return true;
}

bool clsNetz::Connect(qint32 lngIDVon, qint32 lngIDNach, qint32 lngVonKlemme)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Connect"), false, [&]() -> bool {
        clsNetzElement *oVon = GetObjectByID(lngIDVon, true);
        clsNetzElement *oNach = GetObjectByID(lngIDNach, true);
        if (!oVon || !oNach)
            KeinObjekt();
        const qint32 lngKlemme = lngVonKlemme == -1 ? 1 : lngVonKlemme;
        if (!VerbindungZulaessig(*oVon, *oNach, lngKlemme))
            return false;
        // The target checks the rule; the source checks its output and the rule again.
        if (!oNach->ConnectIN(lngIDVon, lngKlemme))
            return false;
        if (!oVon->ConnectOUT(lngIDNach, lngKlemme)) {
            oNach->DisconnectIN(lngIDVon);
            return false;
        }
        return true;
    });
}

bool clsNetz::Disconnect(qint32 lngID)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Disconnect"), false, [&]() -> bool {
        clsNetzElement *o = GetObjectByID(lngID, true);
        if (!o)
            return false;
        qint32 lngIN = -1, lngKlemme = -1;
        o->Get_ConnectionIN(lngIN, lngKlemme);
        if (lngIN <= 0)
            return false;
        o->DisconnectIN(lngIN);
        clsNetzElement *oVon = GetObjectByID(lngIN, true);
        if (!oVon)
            return false;
        oVon->DisconnectOUT(lngID);
        return true;
    });
}

bool clsNetz::InitObjectVerschaltung(qint32 lngID, qint32 lngAbgangNr)
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InitObjectVerschaltung"), false,
                               [&]() -> bool {
        clsNetzElement *o = GetObjectByID(lngID, true);
        if (lngID <= 0)
            return false;
        if (!o)
            KeinObjekt();
        qint32 lngIN = -1, lngKlemme = -1;
        if (!o->Get_ConnectionIN(lngIN, lngKlemme))
            return false;
        clsNetzElement *oVon = GetObjectByID(lngIN, true);
        if (!oVon)
            return false;
        if (o->ClassID() == KlassenID::Verteilung)
            return true;
        short intPEN = 0;
        LeiterFlags ablnL{};
        oVon->Get_Verschaltung(intPEN, ablnL, lngKlemme);
        o->Set_Verschaltung(intPEN, ablnL, lngAbgangNr >= 0 ? lngAbgangNr : 1);
        return true;
    });
}

clsNetzElement *clsNetz::GetObjectByID(qint32 lngID, bool blnErrorMsg)
{
    clsNetzElement *o = colObjects.Find(lngID);
    if (!o && blnErrorMsg)
        kxp::MsgBox(QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument\nObjekt-ID = %1").arg(lngID),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("clsNetz GetObjectByID"));
    return o;
}

namespace {
void ZeigePositionsFehler(const QString &beschreibung, float sngX, float sngY)
{
    const QLocale l;
    kxp::MsgBox(QStringLiteral("%1\nObjekt-Position = [%2,%3]").arg(beschreibung, l.toString(sngX), l.toString(sngY)),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("clsNetz GetObjectByPos"));
}
} // namespace

qint32 clsNetz::GetObjectIDByPos(float sngX, float sngY, qint32 &lngZusatz)
{
    try {
        for (const auto &o : colObjects)
            if (o && o->IsGridPosition(sngX, sngY, lngZusatz))
                return o->ID();
    } catch (const std::exception &e) {
        ZeigePositionsFehler(kxp::FehlerText(e), sngX, sngY);
    }
    return -1;
}

clsNetzElement *clsNetz::GetObjectByPos(float sngX, float sngY, qint32 &lngZusatz)
{
    try {
        clsNetzElement *oZweig = nullptr;
        for (const auto &o : colObjects) {
            if (!o || !o->IsGridPosition(sngX, sngY, lngZusatz))
                continue;
            // A device drawn inside a branch's cell wins over the branch.
            if (o->ClassID() == KlassenID::Zweig) {
                oZweig = o.get();
                continue;
            }
            return o.get();
        }
        return oZweig;
    } catch (const std::exception &e) {
        ZeigePositionsFehler(kxp::FehlerText(e), sngX, sngY);
    }
    return nullptr;
}

void clsNetz::ObjectRoot(clsNetzElement *oRoot)
{
    m_oRoot = oRoot ? oRoot->shared_from_this() : nullptr;
}

qint32 clsNetz::NextNoOfClass(short intClassID) const
{
    const auto it = m_klassenNummern.find(intClassID);
    if (it == m_klassenNummern.end() || it->second.empty())
        return 1;
    return std::max<qint32>(0, it->second.rbegin()->first) + 1;
}

void clsNetz::NummerEintragen(short intKlasse, qint32 lngNO)
{
    ++m_klassenNummern[intKlasse][lngNO];
}

void clsNetz::NummerAustragen(short intKlasse, qint32 lngNO)
{
    const auto k = m_klassenNummern.find(intKlasse);
    if (k == m_klassenNummern.end())
        return;
    const auto n = k->second.find(lngNO);
    if (n != k->second.end() && --n->second <= 0)
        k->second.erase(n);
}

void clsNetz::NummerGeaendert(clsNetzElement &oElement, qint32 lngAlt)
{
    NummerAustragen(oElement.m_intIndexKlasse, lngAlt);
    NummerEintragen(oElement.m_intIndexKlasse, oElement.NO());
}

void clsNetz::Austragen(const std::unordered_set<qint32> &ids)
{
    for (qint32 id : ids) {
        clsNetzElement *o = colObjects.Find(id);
        if (!o)
            continue;
        o->m_blnRegistriert = false;
        NummerAustragen(o->m_intIndexKlasse, o->NO());
        if (m_intWalkTiefe > 0)
            m_walkEntfernt.push_back(o->shared_from_this());
    }
    colObjects.RemoveAll(ids);
}

// ---- walks -------------------------------------------------------------------------------------

void clsNetz::WalkVorschau::Besucht(const clsNetzElement &o)
{
    // Sixteen visits ahead leave a miss enough time to arrive. Eight cache lines cover the largest
    // element class (under 512 bytes) and, since elements created one after another lie next to
    // each other, most of what the walk and its listeners read of the next elements.
    constexpr size_t kAbstand = 16;
    constexpr size_t kZeilen = 8;
    if (schritt + kAbstand < alt.size()) {
        const std::uintptr_t a = alt[schritt + kAbstand];
        for (std::uintptr_t z = 0; z < kZeilen; ++z)
            __builtin_prefetch(reinterpret_cast<const void *>(a + 64 * z));
    }
    ++schritt;
    neu.push_back(reinterpret_cast<std::uintptr_t>(&o));
}

bool clsNetz::Besuche(clsNetzElement &oElement, qint32 lngLevel)
{
    if (m_vorschau.aktiv && m_intWalkTiefe == 1)
        m_vorschau.Besucht(oElement);
    const qint32 lngID = oElement.ID();
    const short intClassID = oElement.ClassID();
    bool blnStop = false;
    ObjectFound.Ausloesen(lngID, intClassID, lngLevel, blnStop);
    if (blnStop)
        return true;
    On_ObjectFound(lngID, intClassID, lngLevel);
    return false;
}

bool clsNetz::BesucheGeraete(clsNetzElement &oZweig, qint32 lngLevel, bool blnRueckwaerts,
                             std::vector<qint32> &alngGeraete)
{
    // Every place up to the last one is visited: the returned count is the number of occupied
    // places, and a list with gaps (5, -1, -1, 7) has devices beyond that count.
    oZweig.Get_ZweigObjects(alngGeraete);
    const size_t anzahl = alngGeraete.size();
    for (size_t k = 0; k < anzahl; ++k) {
        const qint32 lngID = alngGeraete[blnRueckwaerts ? anzahl - 1 - k : k];
        if (lngID <= 0)
            continue;
        clsNetzElement *oGeraet = GetObjectByID(lngID, true);
        if (!oGeraet)
            KeinObjekt();
        if (Besuche(*oGeraet, lngLevel))
            return true;
    }
    return false;
}

void clsNetz::On_ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel)
{
    if (m_intWalkZweck == WalkZweck::Keiner)
        return;
    kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("On_ObjectFound"), [&] {
        switch (m_intWalkZweck) {
        case WalkZweck::Loeschen:
            if (!GetObjectByID(lngID, true))
                KeinObjekt();
            m_colDelete.insert(lngID);
            break;
        case WalkZweck::Rechendaten: // the calculation records are built by their own code
        case WalkZweck::Keiner:
            break;
        }
    });
}

void clsNetz::CollectSubtree(clsNetzElement *oStart)
{
    if (!oStart)
        return;
    RecursionSubtree(*oStart);
}

clsNetz::WalkLauf::WalkLauf(clsNetz &netz, clsNetzElement &oStart) : m_netz(netz), m_start(oStart.shared_from_this())
{
    ++m_netz.m_intWalkTiefe;
}

clsNetz::WalkLauf::~WalkLauf()
{
    if (--m_netz.m_intWalkTiefe == 0)
        m_netz.m_walkEntfernt.clear();
}

void clsNetz::RecursionSubtree(clsNetzElement &oStart)
{
    // Depth-first in pre-order without recursion, so that deep networks cannot exhaust the stack.
    // Only boards keep a frame: the feed-in and a branch hand over to the element at their output at
    // the same level. A stop (or a failure left on the error partner's answer) anywhere below a
    // board therefore resumes with that board's next occupied output. The boards' outputs wait in
    // one shared list, each frame owning the part from `anfang` on.
    struct Rahmen {
        size_t anfang;
        size_t naechster;
        qint32 lngLevel;
    };
    const bool blnVorschau = m_intWalkTiefe == 0 && &oStart == m_oRoot.get();
    const WalkLauf lauf(*this, oStart);
    struct VorschauLauf {
        WalkVorschau &v;
        bool an;
        VorschauLauf(WalkVorschau &v_, bool an_) : v(v_), an(an_)
        {
            if (an) {
                v.aktiv = true;
                v.schritt = 0;
                v.neu.clear();
            }
        }
        ~VorschauLauf()
        {
            if (an) {
                v.aktiv = false;
                std::swap(v.alt, v.neu);
            }
        }
    } vorschauLauf(m_vorschau, blnVorschau);
    std::vector<Rahmen> stapel;
    std::vector<qint32> ausgaenge;
    std::vector<qint32> alngOut, alngKlemme, alngGeraete;
    const QString proc = QStringLiteral("RecursionSubtree");

    clsNetzElement *oAktuell = &oStart;
    qint32 lngLevel = 0;
    for (;;) {
        while (oAktuell) {
            clsNetzElement *oNaechstes = nullptr;
            const auto ergebnis = kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, proc, [&] {
                oNaechstes = nullptr;
                clsNetzElement &o = *oAktuell;
                if (Besuche(o, lngLevel))
                    return;
                switch (o.ClassID()) {
                case KlassenID::Zweig:
                    if (BesucheGeraete(o, lngLevel, false, alngGeraete))
                        return;
                    [[fallthrough]];
                case KlassenID::Netzeinspeisung:
                    if (o.Get_ConnectionsOUT(alngOut, alngKlemme) && !alngOut.empty() && alngOut[0] >= 1)
                        oNaechstes = GetObjectByID(alngOut[0], true);
                    break;
                case KlassenID::Verteilung:
                    if (o.Get_ConnectionsOUT(alngOut, alngKlemme)) {
                        stapel.push_back(Rahmen{ausgaenge.size(), ausgaenge.size(), lngLevel});
                        ausgaenge.insert(ausgaenge.end(), alngOut.begin(), alngOut.end());
                    }
                    break;
                default:
                    break;
                }
            });
            oAktuell = ergebnis == kxp::SchrittErgebnis::Ausgefuehrt ? oNaechstes : nullptr;
        }

        // Next occupied output of the nearest board; each one raises the board's level by one.
        while (!stapel.empty()) {
            Rahmen &r = stapel.back();
            if (r.naechster >= ausgaenge.size()) {
                ausgaenge.resize(r.anfang);
                stapel.pop_back();
                continue;
            }
            const qint32 lngID = ausgaenge[r.naechster++];
            if (lngID < 1)
                continue;
            ++r.lngLevel;
            if (clsNetzElement *oNach = GetObjectByID(lngID, true)) {
                oAktuell = oNach;
                lngLevel = r.lngLevel;
                break;
            }
        }
        if (!oAktuell)
            return;
    }
}

void clsNetz::CollectBack(clsNetzElement *oStart)
{
    if (!oStart)
        return;
    const WalkLauf lauf(*this, *oStart);
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("CollectBack"), false, [&] {
        std::vector<qint32> alngGeraete;
        clsNetzElement *oAktuell = oStart;
        qint32 lngLevel = 0;
        while (oAktuell) {
            clsNetzElement &o = *oAktuell;
            if (Besuche(o, lngLevel))
                return true;
            switch (o.ClassID()) {
            case KlassenID::Zweig:
                if (BesucheGeraete(o, lngLevel, true, alngGeraete))
                    return true;
                break;
            case KlassenID::Verbraucher:
                break;
            case KlassenID::Verteilung:
                --lngLevel;
                break;
            default: // the feed-in and every other class end the walk
                return true;
            }
            qint32 lngIN = -1, lngKlemme = -1;
            if (!o.Get_ConnectionIN(lngIN, lngKlemme) || lngIN < 1)
                return true;
            oAktuell = GetObjectByID(lngIN, true);
        }
        return true;
    });
}

void clsNetz::DelObject(qint32 lngID)
{
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("DelObject"), false, [&] {
        clsNetzElement *o = GetObjectByID(lngID, true);
        if (!o)
            return false;
        clsNetzElementPtr halten = o->shared_from_this();
        if (IstKnoten(o->ClassID()))
            Disconnect(lngID);
        m_colDelete.clear();
        // The purpose goes back to none when the walk returns, also on a failure inside it.
        struct ZweckZurueck {
            WalkZweck &z;
            ~ZweckZurueck() { z = WalkZweck::Keiner; }
        } zurueck{m_intWalkZweck};
        m_intWalkZweck = WalkZweck::Loeschen;
        CollectSubtree(o);
        m_intWalkZweck = WalkZweck::Keiner;
        const std::unordered_set<qint32> ids = std::move(m_colDelete);
        m_colDelete.clear();
        Austragen(ids);
        return true;
    });
}
