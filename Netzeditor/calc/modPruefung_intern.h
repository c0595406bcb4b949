#pragma once
// Helpers shared by the parts of the plant check (not published).
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_Pruefung.h"
#include "modRQCalc_intern.h"

#include <initializer_list>

namespace modRQCalc::pruefintern {

inline udtPruefungEintrag &Eintrag(short k) { return Zustand().udtPruefung[static_cast<size_t>(k)]; }
inline void NichtOK(short k) { Eintrag(k).blnOK = false; }

// The element with the ID; a missing one raises error 91 (after the network's lookup message).
inline clsNetzElement &Element(clsNetz &netz, qint32 lngID)
{
    clsNetzElement *o = netz.GetObjectByID(lngID, true);
    if (!o)
        kxp::RaiseObjektFehlt(QStringLiteral("modRQCalc"));
    return *o;
}

template <class T>
T &Als(clsNetz &netz, qint32 lngID)
{
    return clsZweig::Als<T>(Element(netz, lngID));
}

// Calls f(branch, device) for every device of every branch record, in record and place order
// (empty places left out); a device that is missing raises error 91 as Element does.
template <class F>
void FuerGeraete(clsNetz &netz, F &&f)
{
    const udtZustand &z = Zustand();
    std::vector<qint32> ids;
    for (qint32 i = 0; i < z.lngAnzahlZweige; ++i) {
        clsZweig *zw = z.aZweige[static_cast<size_t>(i)].oZweig;
        if (!zw)
            continue;
        zw->Get_ZweigObjects(ids);
        for (qint32 id : ids)
            if (id > 0)
                f(*zw, Element(netz, id));
    }
}

using intern::Eingang;
using intern::GeraeteVorhanden;

// A walk up the tree never takes more steps than the network has elements (guards against loops).
inline qint64 Schrittgrenze(clsNetz &netz) { return static_cast<qint64>(netz.colObjects.Count()) + 2; }

// The board's current limit (0 when it has none).
inline double Strombegrenzung(const clsVerteilung &v)
{
    double d = 0;
    if (!v.Get_Strombegrenzung(d))
        return 0;
    return d;
}

// A board below the main board without any overcurrent protective device on its path up to the
// feed-in: it gets status 3 and checks 3 and 5 fail.
inline bool OhneUeberstromschutz(clsVerteilung &v)
{
    if (v.ID() <= NetzID::Hauptverteilung || Strombegrenzung(v) > 0)
        return false;
    v.Status(StatusCode::KeineSicherung);
    NichtOK(PruefUeberstromschutz);
    NichtOK(PruefAbschaltbedingung);
    return true;
}

// The rule for a board a check cannot reach (its path up to the feed-in cannot be followed: a
// missing element, a loop): the check is not passed for that board, never passed by default. The
// board's status says why, each check named in `pruefungen` is marked failed, and the check goes on
// with the next board.
inline void NichtErreichbarerKnoten(clsVerteilung &v, StatusCode::Wert grund, std::initializer_list<short> pruefungen)
{
    v.Status(grund);
    for (short k : pruefungen)
        NichtOK(k);
}

// True while a plant check runs: the characteristics, once opened by a check, stay open until the
// plant check ends, so that every catalogue device's curves are loaded once per run.
inline bool &KennlinienImLaufOffen()
{
    static bool b = false;
    return b;
}

// The characteristics of the protective-device component for one check: opened when the check
// starts and closed when it ends, unless they were open before or a plant check keeps them open.
class KennlinienOffen {
public:
    KennlinienOffen()
    {
        _clsQZSchutz *s = kxpgrid::Schutz();
        m_k = s ? s->oSchutzkennlinien() : nullptr;
        if (!m_k)
            return;
        m_vorher = m_k->cnnKennlinien().IstOffen();
        m_offen = m_vorher || m_k->OpenKennlinienDatabase();
    }
    ~KennlinienOffen()
    {
        if (m_offen && !m_vorher && !KennlinienImLaufOffen())
            m_k->CloseKennlinienDatabase();
    }
    KennlinienOffen(const KennlinienOffen &) = delete;
    KennlinienOffen &operator=(const KennlinienOffen &) = delete;
    explicit operator bool() const { return m_offen; }

private:
    _clsQZSchutzkennlinie *m_k = nullptr;
    bool m_vorher = false;
    bool m_offen = false;
};

// Runs a check under the module's error handler with the hourglass while it walks.
template <class F>
bool MitSanduhr(const QString &strProzedur, F &&body)
{
    return Prozedur(strProzedur, false, [&] {
        MausSanduhr();
        const bool r = body();
        MausNormal();
        return r;
    });
}

} // namespace modRQCalc::pruefintern
