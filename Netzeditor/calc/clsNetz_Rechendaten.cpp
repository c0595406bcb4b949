// Calculation records of the network and the hand-over to the calculation.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "Rechendaten.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <unordered_map>

IBerechnung::~IBerechnung() = default;

namespace {

const QString kModul = QStringLiteral("clsNetz");

[[noreturn]] void FalscheKlasse()
{
    kxp::RaiseTypenUnvertraeglich(kModul);
}

// Appends the records while the network walks its tree. The builder is a listener of the walk with
// its own purpose: it acts only during the walk it started itself.
class RechendatenAufbau {
public:
    // knotenVonID: the network's place for the node index by board ID, kept between builds.
    RechendatenAufbau(clsNetz &netz, udtRechendaten &daten, std::vector<qint32> &knotenVonID)
        : m_netz(netz), m_d(daten), m_knotenVonID(knotenVonID)
    {
        // IDs are handed out from 1 upwards, so a plain array indexed by ID holds them; an ID
        // beyond it (set from outside) goes to the map.
        const size_t n = static_cast<size_t>(std::clamp<qint32>(netz.NextID(), 1, 2 * netz.colObjects.Count() + 1024));
        m_knotenVonID.assign(n, -1);
    }

    void Element(qint32 lngID, short intClassID)
    {
        switch (intClassID) {
        case KlassenID::Verteilung:
            Knoten(lngID);
            break;
        case KlassenID::Zweig:
            Zweig(lngID);
            break;
        case KlassenID::Verbraucher:
            Verbraucher(lngID);
            break;
        default: // feed-in and devices add no record
            break;
        }
    }

private:
    template <class T>
    T &Objekt(qint32 lngID)
    {
        clsNetzElement *o = m_netz.GetObjectByID(lngID, true);
        if (!o)
            kxp::RaiseObjektFehlt(kModul);
        // The element is nearly always exactly of the class: compared first, the full cast only
        // for anything else.
        T *t = typeid(*o) == typeid(T) ? static_cast<T *>(o) : dynamic_cast<T *>(o);
        if (!t)
            FalscheKlasse();
        return *t;
    }

    // Node record of the board with the ID; -1 when the board has none. The first record of a
    // board counts.
    qint32 KnotenIndex(qint32 lngID) const
    {
        if (lngID >= 0 && static_cast<size_t>(lngID) < m_knotenVonID.size())
            return m_knotenVonID[static_cast<size_t>(lngID)];
        const auto it = m_weitereKnoten.find(lngID);
        return it == m_weitereKnoten.end() ? -1 : it->second;
    }

    // Conductors of the output of node k that feeds a branch or load.
    LeiterVorhanden LeiterVomAbgang(qint32 k, qint32 lngAbgang) const
    {
        LeiterVorhanden l{true, true, true, true};
        if (k < 0)
            return l;
        const clsVerteilung *v = m_d.Knoten[static_cast<size_t>(k)].oVerteilung;
        if (!v)
            return l;
        short intPEN = 0;
        LeiterFlags ablnL{};
        v->Get_Verschaltung(intPEN, ablnL, lngAbgang);
        l[1] = ablnL[1];
        l[2] = ablnL[2];
        l[3] = ablnL[3];
        return l;
    }

    // A new, empty record at index n of the array: a record left from the last build is emptied
    // in place, so that the arrays and the boards' lists keep their capacity.
    template <class R>
    static R &Neu(std::vector<R> &a, qint32 n)
    {
        if (static_cast<size_t>(n) >= a.size())
            return a.emplace_back();
        // The arrays of a large plan exceed the cache: the records a few places ahead are asked
        // for while this one is filled.
        constexpr size_t kVoraus = 4;
        if (static_cast<size_t>(n) + kVoraus < a.size())
            __builtin_prefetch(&a[static_cast<size_t>(n) + kVoraus], 1);
        R &r = a[static_cast<size_t>(n)];
        Leeren(r);
        return r;
    }
    template <class R>
    static void Leeren(R &r)
    {
        r = R{};
    }
    static void Leeren(udtKnoten &k)
    {
        std::vector<qint32> zweige = std::move(k.alngZweige), lasten = std::move(k.alngVerbraucher);
        k = udtKnoten{};
        zweige.clear();
        lasten.clear();
        k.alngZweige = std::move(zweige);
        k.alngVerbraucher = std::move(lasten);
    }

public:
    // After the walk: records beyond the counts (left from a larger plan) go; element 0 stays, and
    // is empty while its count is 0.
    void Abschliessen()
    {
        Kuerzen(m_d.Knoten, m_d.lngAnzKnoten);
        Kuerzen(m_d.Zweige, m_d.lngAnzZweige);
        Kuerzen(m_d.Verbraucher, m_d.lngAnzVerbraucher);
    }

private:
    template <class R>
    static void Kuerzen(std::vector<R> &a, qint32 n)
    {
        if (a.empty())
            a.emplace_back();
        if (n <= 0)
            Leeren(a[0]);
        a.resize(static_cast<size_t>(std::max<qint32>(n, 1)));
    }

    // Lists record i at node k (when there is one) and raises the node's count.
    void InKnoten(qint32 k, std::vector<qint32> udtKnoten::*liste, qint32 udtKnoten::*anzahl, qint32 i)
    {
        if (k < 0)
            return;
        udtKnoten &kn = m_d.Knoten[static_cast<size_t>(k)];
        (kn.*liste).push_back(i);
        ++(kn.*anzahl);
    }

    void Knoten(qint32 lngID)
    {
        clsVerteilung &v = Objekt<clsVerteilung>(lngID);
        const qint32 n = m_d.lngAnzKnoten;
        udtKnoten &k = Neu(m_d.Knoten, n);
        k.oVerteilung = &v;
        if (m_d.lngAnzZweige > 0) {
            // In depth-first order the branch recorded last is the one feeding this board.
            k.lngZweigIn = m_d.lngAnzZweige - 1;
            m_d.Zweige[static_cast<size_t>(k.lngZweigIn)].lngKnotenNach = n;
        } else {
            k.lngZweigIn = -1;
        }
        if (lngID >= 0 && static_cast<size_t>(lngID) < m_knotenVonID.size()) {
            qint32 &k = m_knotenVonID[static_cast<size_t>(lngID)];
            if (k < 0)
                k = n;
        } else {
            m_weitereKnoten.emplace(lngID, n);
        }
        m_d.lngAnzKnoten = n + 1;
    }

    void Verbraucher(qint32 lngID)
    {
        clsVerbraucher &o = Objekt<clsVerbraucher>(lngID);
        const qint32 m = m_d.lngAnzVerbraucher;
        udtVerbraucher &r = Neu(m_d.Verbraucher, m);
        r.oVerbraucher = &o;
        const double eta = o.Get_Wirkungsgrad();
        r.dblP = o.Get_PNenn() * 100 / eta;
        r.dblQ = o.Get_QNenn() * 100 / eta;
        qint32 lngIN = -1, lngKlemme = -1;
        o.Get_ConnectionIN(lngIN, lngKlemme);
        const qint32 k = KnotenIndex(lngIN);
        r.lngKnoten = k;
        InKnoten(k, &udtKnoten::alngVerbraucher, &udtKnoten::lngAnzVerbraucher, m);
        r.blnLeiter = LeiterVomAbgang(k, lngKlemme);
        m_d.lngAnzVerbraucher = m + 1;
    }

    void Zweig(qint32 lngID)
    {
        clsZweig &z = Objekt<clsZweig>(lngID);
        const qint32 b = m_d.lngAnzZweige;
        udtZweig &r = Neu(m_d.Zweige, b);
        r.oZweig = &z;
        // The cable's values per conductor (the neutral of a PEN wiring is its return conductor)
        // and its zero-sequence values.
        double R = 0, X = 0, R0 = 0, X0 = 0;
        z.GetImpedanzen(&m_netz, R, X, R0, X0);
        std::array<double, 4> aR{}, aX{};
        z.Get_Impedanzen(&m_netz, aR, aX);
        for (size_t l = 0; l < 4; ++l)
            r.Z[l] = KomplexNeu(aR[l], aX[l]);
        r.Z0 = KomplexNeu(R0, X0);
        qint32 lngIN = -1, lngKlemme = -1;
        z.Get_ConnectionIN(lngIN, lngKlemme);
        const qint32 k = KnotenIndex(lngIN);
        r.lngKnotenVon = k;
        // A branch whose end feeds no board is a leaf: no node follows (-1, never node 0).
        r.lngKnotenNach = -1;
        InKnoten(k, &udtKnoten::alngZweige, &udtKnoten::lngAnzZweige, b);
        r.blnLeiter = LeiterVomAbgang(k, lngKlemme);
        m_d.lngAnzZweige = b + 1;
    }

    clsNetz &m_netz;
    udtRechendaten &m_d;
    std::vector<qint32> &m_knotenVonID;
    std::unordered_map<qint32, qint32> m_weitereKnoten;
};

// Runs a whole procedure: a failure (also one raised by the calculation) is shown with its
// description in a plain message box, and the result is False.
template <class F>
bool MitMeldung(F &&f)
{
    try {
        return f();
    } catch (const std::exception &e) {
        kxp::MsgBox(kxp::FehlerText(e), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
    }
    return false;
}

IBerechnung &Modul()
{
    IBerechnung *b = kxpgrid::Berechnungsmodul();
    if (!b)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Berechnung"));
    return *b;
}

} // namespace

const udtRechendaten &clsNetz::Rechendaten()
{
    if (!m_rechendaten)
        m_rechendaten = std::make_shared<udtRechendaten>();
    return *m_rechendaten;
}

void clsNetz::RechendatenAufbauen()
{
    Rechendaten();
    udtRechendaten &d = *m_rechendaten;
    // The arrays are refilled from index 0; their records and capacity stay for the next build.
    RechendatenAufbau aufbau(*this, d, m_knotenVonID);
    d.lngAnzKnoten = d.lngAnzZweige = d.lngAnzVerbraucher = 0;
    bool blnMeinWalk = true;
    const int lauscher = ObjectFound.Verbinde([&](qint32 lngID, short intClassID, qint32, bool &blnStop) {
        if (!blnMeinWalk || blnStop)
            return;
        kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("On_ObjectFound"),
                           [&] { aufbau.Element(lngID, intClassID); });
    });
    struct Trennen {
        Ereignis<qint32, short, qint32, bool &> &e;
        int n;
        bool &mein;
        ~Trennen()
        {
            mein = false;
            e.Trenne(n);
        }
    } trennen{ObjectFound, lauscher, blnMeinWalk};
    CollectSubtree(ObjectRoot());
    aufbau.Abschliessen();
}

bool clsNetz::Berechnung()
{
    return MitMeldung([&] {
        RechendatenAufbauen();
        udtRechendaten &d = *m_rechendaten;
        return Modul().Berechnung(QStringLiteral("kalvex pro - Berechnung"), d.lngAnzKnoten, d.lngAnzZweige,
                                  d.lngAnzVerbraucher, d.Knoten, d.Zweige, d.Verbraucher);
    });
}

bool clsNetz::Pruefung()
{
    Rechendaten();
    m_rechendaten->Pruefung = PruefAusgang::NichtGelaufen;
    return MitMeldung([&] {
        RechendatenAufbauen();
        udtRechendaten &d = *m_rechendaten;
        IBerechnung &modul = Modul();
        const std::vector<bool> auswahl = modul.PruefungAuswahl();
        struct Zurueck {
            IBerechnung &m;
            const std::vector<bool> &a;
            ~Zurueck() { m.PruefungAuswahl(a); }
        } zurueck{modul, auswahl};
        const bool ok = modul.AnlagenplanPruefung(QStringLiteral("kalvex pro - Prüfung"), d.lngAnzKnoten,
                                                  d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                                  d.Verbraucher);
        if (ok)
            d.Pruefung = PruefAusgang::Bestanden;
        else if (modul.PruefungDurchgelaufen())
            d.Pruefung = PruefAusgang::Durchgelaufen;
        return ok;
    });
}
