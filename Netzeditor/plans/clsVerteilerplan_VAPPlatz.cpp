// The rule of held places of a board plan (what may lie over what) and the placing rules that the
// layout editor, the arranging of a field and the layout check share.
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"
#include "modRunden.h"

bool clsVerteilerplan::VAP_Ueberlappen(float x1, float y1, float h1, float w1, float x2, float y2, float h2, float w2)
{
    return x1 + w1 > x2 && x2 + w2 > x1 && y1 + h1 > y2 && y2 + h2 > y1;
}

clsVerteilerplan::VAPPlatz clsVerteilerplan::VAP_Platz(clsVAPObjekt &o)
{
    VAPPlatz p;
    p.Objekt = &o;
    o.Get_Position(p.x, p.y);
    o.Get_HoeheBreite(p.h, p.w);
    switch (o.ClassID()) {
    case VAPKlasse::Verteilerfeld:
    case VAPKlasse::Zaehlerplatz:
        p.Art = VAPArt::Traeger;
        break;
    case VAPKlasse::Klemme:
    case VAPKlasse::Kabelkanal:
        p.Art = VAPArt::Leiste;
        break;
    default:
        p.Art = VAPArt::Komponente;
        if (auto *a = dynamic_cast<clsVAPAllgemein *>(&o); a && a->Reiheneinbau()) {
            p.Art = VAPArt::Bauteil;
            p.Traeger = a->VAPReferenz() >= 1 ? a->VAPReferenz() : -1;
        }
        break;
    }
    return p;
}

clsVerteilerplan::VAPPlatz clsVerteilerplan::VAP_Platz(clsNetzElement &e)
{
    VAPPlatz p;
    p.Geraet = &e;
    double x = 0, y = 0, h = 0, w = 0;
    e.Get_VAPPosition(x, y);
    e.Get_VAPHoeheBreite(h, w);
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.h = static_cast<float>(h);
    p.w = static_cast<float>(w);
    p.Traeger = e.VAPReferenz() >= 1 ? e.VAPReferenz() : -1;
    return p;
}

std::vector<clsVerteilerplan::VAPPlatz> clsVerteilerplan::VAP_Plaetze() const
{
    std::vector<VAPPlatz> p;
    for (const auto &o : colVAPObjects)
        p.push_back(VAP_Platz(*o));
    if (m_oNetz)
        for (const auto &e : m_oNetz->colObjects)
            if (e && isVAPClassObject(e->ClassID()) && e->VerteilerplanID() == m_lngID && e->VAPReferenz() >= 0)
                p.push_back(VAP_Platz(*e));
    return p;
}

bool clsVerteilerplan::VAP_Belegt(const VAPPlatz &a, const VAPPlatz &b)
{
    if (!VAP_Ueberlappen(a.x, a.y, a.h, a.w, b.x, b.y, b.h, b.w))
        return false;
    // A strip holds its place against parts only.
    if (a.Art == VAPArt::Leiste || b.Art == VAPArt::Leiste)
        return (a.Art == VAPArt::Leiste ? b : a).Art == VAPArt::Bauteil;
    // A carrier and what is mounted on it are one assembly: a device on the field or meter place
    // its reference names, a modular component on its field.
    const auto traegt = [](const VAPPlatz &t, const VAPPlatz &m) {
        return t.Art == VAPArt::Traeger && m.Art == VAPArt::Bauteil && m.Traeger >= 1 && m.Traeger == t.Objekt->ID() &&
               (m.Geraet || t.Objekt->ClassID() == VAPKlasse::Verteilerfeld);
    };
    return !traegt(a, b) && !traegt(b, a);
}

bool clsVerteilerplan::VAP_PlatzBelegt(const VAPPlatz &p) const
{
    for (const VAPPlatz &q : VAP_Plaetze())
        if (!q.IstElement(p) && VAP_Belegt(p, q))
            return true;
    return false;
}

QString clsVerteilerplan::VAP_Bezeichnung(const clsNetzElement &e)
{
    const QString bmk = e.BMK().trimmed();
    if (bmk.isEmpty())
        return e.Name();
    if (e.Name().isEmpty())
        return bmk;
    return e.Name() + QLatin1Char(' ') + bmk;
}

// ---- placing rules ------------------------------------------------------------------------------

bool clsVerteilerplan::IstReiheneinbauGeraet(const clsNetzElement *oElement)
{
    if (!oElement)
        return false;
    try {
        switch (oElement->ClassID()) {
        case KlassenID::Verbraucher:
        case KlassenID::Hausanschlusskasten:
        case KlassenID::Sicherung:
        case KlassenID::Fehlerstromschutzschalter:
        case KlassenID::Leitungsschutzschalter:
        case KlassenID::Motorschutzschalter:
        case KlassenID::Sicherungslasttrenner:
        case KlassenID::SelektiverHauptleitungsschutzschalter:
        case KlassenID::Schalter:
        case KlassenID::Klemme:
        case KlassenID::AllgKomponente:
        case KlassenID::Leistungsschalter:
        case KlassenID::KombinierterFILS:
            return oElement->VAPReiheneinbau();
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

float clsVerteilerplan::VAP_ReiheY(const clsVAPVerteilerfeld &f, float y)
{
    const float hr = f.HoeheReihe();
    float fx = 0, fy = 0;
    f.Get_Position(fx, fy);
    auto reihe = static_cast<qint32>(::Runden((double(y) - fy) / hr));
    if (reihe >= f.AnzahlReihen())
        reihe = f.AnzahlReihen() - 1;
    if (reihe < 0)
        reihe = 0;
    const float versatz = (hr - static_cast<float>(RE_HoeheMM())) / 2;
    return versatz + static_cast<float>(reihe) * hr + fy;
}

bool clsVerteilerplan::GeraetLandeplatz(const clsNetzElement &oElement, double &x, double &y, qint32 &lngReferenz)
{
    double h = 0, w = 0;
    oElement.Get_VAPHoeheBreite(h, w);
    lngReferenz = 0;
    const bool modular = IstReiheneinbauGeraet(&oElement);
    if (!modular && oElement.ClassID() != KlassenID::Zaehler)
        return true;
    const qint32 treffer = VAP_FindObjectByPosition(float(x + w / 2), float(y + h / 2), true, false, -1);
    clsVAPObjekt *o = treffer > 0 ? VAP_GetObjectByID(treffer) : nullptr;
    if (modular) {
        auto *feld = dynamic_cast<clsVAPVerteilerfeld *>(o);
        if (!feld)
            return false;
        y = VAP_ReiheY(*feld, float(y));
        lngReferenz = feld->ID();
        return true;
    }
    if (!o || o->ClassID() != VAPKlasse::Zaehlerplatz)
        return false;
    // The meter sits centred in the place, whatever part of it was hit.
    float px = 0, py = 0, ph = 0, pw = 0;
    o->Get_Position(px, py);
    o->Get_HoeheBreite(ph, pw);
    x = px + (pw - w) / 2;
    y = py + (ph - h) / 2;
    lngReferenz = o->ID();
    return true;
}

bool clsVerteilerplan::KomponenteLandeplatz(const clsVAPAllgemein &oKomponente, float &x, float &y,
                                            qint32 &lngReferenz)
{
    float h = 0, w = 0;
    oKomponente.Get_HoeheBreite(h, w);
    const qint32 treffer = VAP_FindObjectByPosition(x + w / 2, y + h / 2, true, false, oKomponente.ClassID());
    auto *feld = treffer > 0 ? dynamic_cast<clsVAPVerteilerfeld *>(VAP_GetObjectByID(treffer)) : nullptr;
    if (!feld)
        return false;
    y = VAP_ReiheY(*feld, y);
    lngReferenz = feld->ID();
    return true;
}

namespace {
// True when the part at p lies on the rail of the field it is mounted on, or is mounted on no
// field.
bool AufSchieneOderFrei(clsVerteilerplan &plan, const clsVerteilerplan::VAPPlatz &p)
{
    auto *feld = p.Traeger >= 1 ? dynamic_cast<clsVAPVerteilerfeld *>(plan.VAP_GetObjectByID(p.Traeger)) : nullptr;
    return !feld || feld->AufSchiene(p.x, p.w);
}
} // namespace

bool clsVerteilerplan::VAP_GeraetAblegen(clsNetzElement &oElement)
{
    double x = 0, y = 0;
    oElement.Get_VAPPosition(x, y);
    qint32 referenz = 0;
    if (!GeraetLandeplatz(oElement, x, y, referenz))
        return false;
    VAPPlatz p = VAP_Platz(oElement);
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.Traeger = referenz >= 1 ? referenz : -1;
    // A modular device sticking out of its rail, or on a held place, is refused like one off
    // every field.
    if ((IstReiheneinbauGeraet(&oElement) && !AufSchieneOderFrei(*this, p)) || VAP_PlatzBelegt(p))
        return false;
    oElement.Set_VAPPosition(x, y);
    oElement.VAPReferenz(referenz);
    return true;
}

bool clsVerteilerplan::VAP_KomponenteAblegen(clsVAPAllgemein &oKomponente)
{
    VAPPlatz p = VAP_Platz(oKomponente);
    qint32 referenz = 0;
    if (!KomponenteLandeplatz(oKomponente, p.x, p.y, referenz)) {
        oKomponente.VAPReferenz(0);
        return false;
    }
    p.Art = VAPArt::Bauteil;
    p.Traeger = referenz;
    if (!AufSchieneOderFrei(*this, p) || VAP_PlatzBelegt(p))
        return false;
    oKomponente.Set_Position(p.x, p.y);
    oKomponente.VAPReferenz(referenz);
    return true;
}

bool clsVerteilerplan::VAP_ObjektVerschieben(clsVAPObjekt &o, float x0, float y0)
{
    float x = 0, y = 0;
    o.Get_Position(x, y);
    const float dx = x - x0, dy = y - y0;
    if (dx == 0 && dy == 0)
        return true;
    // What moves: the item and what it carries, each tested at its new place against everything
    // that stays. What moves together keeps its places to each other.
    const VAPPlatz selbst = VAP_Platz(o);
    std::vector<VAPPlatz> bewegt{selbst}, bleibt;
    for (VAPPlatz &p : VAP_Plaetze()) {
        if (p.IstElement(selbst))
            continue;
        if (selbst.Art == VAPArt::Traeger && p.Art == VAPArt::Bauteil && p.Traeger == o.ID() &&
            (p.Geraet || o.ClassID() == VAPKlasse::Verteilerfeld)) {
            p.x += dx;
            p.y += dy;
            bewegt.push_back(p);
        } else {
            bleibt.push_back(p);
        }
    }
    for (const VAPPlatz &p : bewegt)
        for (const VAPPlatz &q : bleibt)
            if (VAP_Belegt(p, q)) {
                o.Set_Position(x0, y0);
                return false;
            }
    o.Move_Children(dx, dy, *this);
    return true;
}
