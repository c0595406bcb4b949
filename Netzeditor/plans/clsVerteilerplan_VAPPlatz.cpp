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

bool clsVerteilerplan::VAP_Traegt(const VAPPlatz &t, const VAPPlatz &m)
{
    return t.Art == VAPArt::Traeger && t.Objekt && m.Art == VAPArt::Bauteil && m.Traeger >= 1 &&
           m.Traeger == t.Objekt->ID() && (m.Geraet || t.Objekt->ClassID() == VAPKlasse::Verteilerfeld);
}

std::vector<clsVerteilerplan::VAPPlatz> clsVerteilerplan::VAP_Getragen(clsVAPObjekt &o) const
{
    const VAPPlatz t = VAP_Platz(o);
    std::vector<VAPPlatz> geraete, komponenten;
    for (const VAPPlatz &p : VAP_Plaetze())
        if (VAP_Traegt(t, p))
            (p.Geraet ? geraete : komponenten).push_back(p);
    geraete.insert(geraete.end(), komponenten.begin(), komponenten.end());
    return geraete;
}

bool clsVerteilerplan::VAP_Belegt(const VAPPlatz &a, const VAPPlatz &b)
{
    if (!VAP_Ueberlappen(a.x, a.y, a.h, a.w, b.x, b.y, b.h, b.w))
        return false;
    // A strip holds its place against parts only.
    if (a.Art == VAPArt::Leiste || b.Art == VAPArt::Leiste)
        return (a.Art == VAPArt::Leiste ? b : a).Art == VAPArt::Bauteil;
    // A carrier and what it carries are one assembly.
    return !VAP_Traegt(a, b) && !VAP_Traegt(b, a);
}

std::optional<clsVerteilerplan::VAPPlatz> clsVerteilerplan::VAP_Belegung(const VAPPlatz &p) const
{
    for (const VAPPlatz &q : VAP_Plaetze())
        if (!q.IstElement(p) && VAP_Belegt(p, q))
            return q;
    return std::nullopt;
}

bool clsVerteilerplan::VAP_PlatzBelegt(const VAPPlatz &p) const { return VAP_Belegung(p).has_value(); }

QString clsVerteilerplan::VAP_Nennung(const VAPPlatz &p) const
{
    const QString klasse =
        p.Geraet ? (m_oNetz ? m_oNetz->ClassIDName(p.Geraet->ClassID()) : QString()) : p.Objekt->Classname();
    const QString name = p.Geraet ? VAP_Bezeichnung(*p.Geraet) : p.Objekt->Name();
    return klasse + QLatin1Char(' ') + name;
}

QString clsVerteilerplan::VAP_TextUeberlappung(const VAPPlatz &q) const
{
    return QStringLiteral("Überlappung mit ") + VAP_Nennung(q);
}

QString clsVerteilerplan::VAP_TextSchiene(const VAPPlatz &p, const clsVAPVerteilerfeld &f, qint32 lngReihe) const
{
    if (lngReihe < 0)
        lngReihe = f.Reihe(p.y);
    return VAP_Nennung(p).trimmed() + QStringLiteral(" außerhalb der Hutschiene Reihe ") + QString::number(lngReihe + 1) +
           QStringLiteral(" (") + (f.Classname() + QLatin1Char(' ') + f.Name()).trimmed() + QLatin1Char(')');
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

bool clsVerteilerplan::IstReiheneinbauKlasse(short intClassID)
{
    switch (intClassID) {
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
        return true;
    default:
        return false;
    }
}

bool clsVerteilerplan::IstReiheneinbauGeraet(const clsNetzElement *oElement)
{
    if (!oElement)
        return false;
    try {
        return IstReiheneinbauKlasse(oElement->ClassID()) && oElement->VAPReiheneinbau();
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
    return f.BandOben(reihe);
}

bool clsVerteilerplan::GeraetLandeplatz(const clsNetzElement &oElement, double &x, double &y, qint32 &lngReferenz)
{
    double h = 0, w = 0;
    oElement.Get_VAPHoeheBreite(h, w);
    lngReferenz = 0;
    const bool modular = IstReiheneinbauGeraet(&oElement);
    if (!modular && oElement.ClassID() != KlassenID::Zaehler)
        return true;
    // The carrier under the centre, whatever lies over it there: what lies over it is the held
    // place the caller names.
    clsVAPObjekt *o = VAP_TraegerBei(float(x + w / 2), float(y + h / 2),
                                     modular ? VAPKlasse::Verteilerfeld : VAPKlasse::Zaehlerplatz);
    if (!o)
        return false;
    if (modular) {
        auto *feld = dynamic_cast<clsVAPVerteilerfeld *>(o);
        if (!feld)
            return false;
        y = VAP_ReiheY(*feld, float(y));
        lngReferenz = feld->ID();
        return true;
    }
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
    auto *feld = dynamic_cast<clsVAPVerteilerfeld *>(VAP_TraegerBei(x + w / 2, y + h / 2, VAPKlasse::Verteilerfeld));
    if (!feld)
        return false;
    y = VAP_ReiheY(*feld, y);
    lngReferenz = feld->ID();
    return true;
}

namespace {
// The field a part at p is mounted on; nullptr when it is mounted on none.
clsVAPVerteilerfeld *FeldVon(const clsVerteilerplan &plan, const clsVerteilerplan::VAPPlatz &p)
{
    return p.Traeger >= 1 ? dynamic_cast<clsVAPVerteilerfeld *>(plan.VAP_GetObjectByID(p.Traeger)) : nullptr;
}

// False, with the reason, when the part at p is mounted on a field and sticks out of its rail.
bool AufSchieneOderFrei(const clsVerteilerplan &plan, const clsVerteilerplan::VAPPlatz &p, QString *strGrund)
{
    clsVAPVerteilerfeld *feld = FeldVon(plan, p);
    if (!feld || feld->AufSchiene(p.x, p.y, p.w))
        return true;
    if (strGrund)
        *strGrund = plan.VAP_TextSchiene(p, *feld);
    return false;
}

// True when the rectangle of m lies within the one of t (edges may touch).
bool Innerhalb(const clsVerteilerplan::VAPPlatz &m, const clsVerteilerplan::VAPPlatz &t)
{
    return m.x >= t.x && m.y >= t.y && m.x + m.w <= t.x + t.w && m.y + m.h <= t.y + t.h;
}

// False, with the reason, when the element at p would lie on a held place.
bool Frei(const clsVerteilerplan &plan, const clsVerteilerplan::VAPPlatz &p, QString *strGrund)
{
    const std::optional<clsVerteilerplan::VAPPlatz> q = plan.VAP_Belegung(p);
    if (q && strGrund)
        *strGrund = plan.VAP_TextUeberlappung(*q);
    return !q;
}
} // namespace

bool clsVerteilerplan::VAP_GeraetAblegen(clsNetzElement &oElement, QString *strGrund)
{
    if (strGrund)
        strGrund->clear();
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
    if ((IstReiheneinbauGeraet(&oElement) && !AufSchieneOderFrei(*this, p, strGrund)) || !Frei(*this, p, strGrund))
        return false;
    oElement.Set_VAPPosition(x, y);
    oElement.VAPReferenz(referenz);
    return true;
}

bool clsVerteilerplan::VAP_KomponenteAblegen(clsVAPAllgemein &oKomponente, QString *strGrund)
{
    if (strGrund)
        strGrund->clear();
    VAPPlatz p = VAP_Platz(oKomponente);
    qint32 referenz = 0;
    if (!KomponenteLandeplatz(oKomponente, p.x, p.y, referenz)) {
        oKomponente.VAPReferenz(0);
        return false;
    }
    p.Art = VAPArt::Bauteil;
    p.Traeger = referenz;
    if (!AufSchieneOderFrei(*this, p, strGrund) || !Frei(*this, p, strGrund))
        return false;
    oKomponente.Set_Position(p.x, p.y);
    oKomponente.VAPReferenz(referenz);
    return true;
}

bool clsVerteilerplan::VAP_ObjektVerschieben(clsVAPObjekt &o, float x0, float y0, QString *strGrund)
{
    if (strGrund)
        strGrund->clear();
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
        if (VAP_Traegt(selbst, p)) {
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
                if (strGrund)
                    *strGrund = VAP_TextUeberlappung(q);
                return false;
            }
    o.Move_Children(dx, dy, *this);
    return true;
}

std::vector<clsVerteilerplan::VAPPlatz> clsVerteilerplan::VAP_FeldMitgliederNach(clsVAPVerteilerfeld &f,
                                                                                const clsVAPVerteilerfeld &fNeu) const
{
    // The rail is centred in the field's width: a member goes horizontally with the shift of the
    // field's centre, i.e. of the rail's start as far as the width moves it; a change of the PLE
    // moves no member (the rail shrinks or grows at both ends).
    float x = 0, y = 0, h = 0, b = 0, xNeu = 0, yNeu = 0, hNeu = 0, bNeu = 0;
    f.Get_Position(x, y);
    f.Get_HoeheBreite(h, b);
    fNeu.Get_Position(xNeu, yNeu);
    fNeu.Get_HoeheBreite(hNeu, bNeu);
    const float dx = (xNeu + bNeu / 2) - (x + b / 2);
    std::vector<VAPPlatz> nach = VAP_Getragen(f);
    for (VAPPlatz &m : nach)
        if (const qint32 i = f.SchienenReihe(m.y); i >= 0 && i < fNeu.AnzahlReihen()) {
            m.x += dx;
            m.y += fNeu.BandOben(i) - f.BandOben(i);
        }
    return nach;
}

void clsVerteilerplan::VAP_PlaetzeSetzen(const std::vector<VAPPlatz> &plaetze)
{
    for (const VAPPlatz &p : plaetze) {
        if (p.Geraet) {
            double x = 0, y = 0;
            p.Geraet->Get_VAPPosition(x, y);
            if (static_cast<float>(x) != p.x || static_cast<float>(y) != p.y)
                p.Geraet->Set_VAPPosition(p.x, p.y);
        } else if (p.Objekt) {
            p.Objekt->Set_Position(p.x, p.y);
        }
    }
}

bool clsVerteilerplan::VAP_ObjektAenderbar(clsVAPObjekt &o, clsVAPObjekt &vorschlag, QString *strGrund) const
{
    if (strGrund)
        strGrund->clear();
    const VAPPlatz jetzt = VAP_Platz(o);
    VAPPlatz neu = VAP_Platz(vorschlag);
    neu.Objekt = &o;
    // The item at its new size against everything it does not carry; what it lies on already
    // (a stored plan) is the check's to report.
    const std::vector<VAPPlatz> getragen = VAP_Getragen(o);
    for (const VAPPlatz &q : VAP_Plaetze()) {
        if (q.IstElement(jetzt) || VAP_Traegt(neu, q))
            continue;
        if (VAP_Belegt(neu, q) && !VAP_Belegt(jetzt, q)) {
            if (strGrund)
                *strGrund = VAP_TextUeberlappung(q);
            return false;
        }
    }
    // A field's members, each moved with its row's band, on the field's new rails and free; a
    // meter place's meters within it.
    if (auto *f = dynamic_cast<clsVAPVerteilerfeld *>(&o)) {
        const auto &fNeu = dynamic_cast<const clsVAPVerteilerfeld &>(vorschlag);
        const std::vector<VAPPlatz> nach = VAP_FeldMitgliederNach(*f, fNeu);
        // A row that still carries a member is not removed: the member would be on no rail. The
        // rows first, so that the refusal names what the planner asked for.
        for (const VAPPlatz &m : getragen) {
            const qint32 schiene = f->SchienenReihe(m.y);
            const qint32 reihe = schiene >= 0 ? schiene : f->Reihe(m.y);
            if (reihe >= fNeu.AnzahlReihen()) {
                if (strGrund)
                    *strGrund = VAP_TextSchiene(m, *f, reihe);
                return false;
            }
        }
        for (size_t k = 0; k < getragen.size(); ++k)
            if (f->AufSchiene(getragen[k].x, getragen[k].y, getragen[k].w) &&
                !fNeu.AufSchiene(nach[k].x, nach[k].y, nach[k].w)) {
                if (strGrund)
                    *strGrund = VAP_TextSchiene(getragen[k], *f, f->SchienenReihe(getragen[k].y));
                return false;
            }
        // Moved with its band and its rail's start: against everything but the field, the other
        // members where they go, and only what it did not lie on before.
        const std::vector<VAPPlatz> plaetze = VAP_Plaetze();
        for (size_t k = 0; k < getragen.size(); ++k) {
            const VAPPlatz &m = getragen[k];
            const VAPPlatz &n = nach[k];
            if (n.x == m.x && n.y == m.y)
                continue;
            for (const VAPPlatz &q : plaetze) {
                if (q.IstElement(jetzt) || q.IstElement(m))
                    continue;
                VAPPlatz qNach = q;
                for (const VAPPlatz &a : nach)
                    if (a.IstElement(q))
                        qNach = a;
                if (VAP_Belegt(n, qNach) && !VAP_Belegt(m, q)) {
                    if (strGrund)
                        *strGrund = VAP_TextUeberlappung(q);
                    return false;
                }
            }
        }
    }
    if (o.ClassID() == VAPKlasse::Zaehlerplatz)
        for (const VAPPlatz &m : getragen)
            if (Innerhalb(m, jetzt) && !Innerhalb(m, neu)) {
                if (strGrund)
                    *strGrund = VAP_Nennung(m).trimmed() + QStringLiteral(" nicht auf Zählerplatz platziert (") +
                                (o.Classname() + QLatin1Char(' ') + o.Name()).trimmed() + QLatin1Char(')');
                return false;
            }
    // A modular component on its field against the rail.
    if (neu.Art == VAPArt::Bauteil) {
        clsVAPVerteilerfeld *feld = FeldVon(*this, neu);
        const bool vorher =
            jetzt.Art == VAPArt::Bauteil && feld && feld->AufSchiene(jetzt.x, jetzt.y, jetzt.w);
        if (feld && !feld->AufSchiene(neu.x, neu.y, neu.w) && (vorher || jetzt.Art != VAPArt::Bauteil)) {
            if (strGrund)
                *strGrund = VAP_TextSchiene(neu, *feld);
            return false;
        }
    }
    return true;
}

bool clsVerteilerplan::VAP_GeraetAenderbar(clsNetzElement &e, double dblHoehe, double dblBreite,
                                           bool blnReiheneinbau, QString *strGrund) const
{
    if (strGrund)
        strGrund->clear();
    if (e.VerteilerplanID() != m_lngID || !isVAPClassObject(e.ClassID()) || e.VAPReferenz() < 0)
        return true;
    const VAPPlatz jetzt = VAP_Platz(e);
    VAPPlatz neu = jetzt;
    neu.h = static_cast<float>(dblHoehe);
    neu.w = static_cast<float>(dblBreite);
    // A device on a field's rail stays on it: modular, and within the rail.
    if (clsVAPVerteilerfeld *feld = FeldVon(*this, jetzt)) {
        const bool vorher = IstReiheneinbauGeraet(&e) && feld->AufSchiene(jetzt.x, jetzt.y, jetzt.w);
        const bool nachher =
            IstReiheneinbauKlasse(e.ClassID()) && blnReiheneinbau && feld->AufSchiene(neu.x, neu.y, neu.w);
        if (vorher && !nachher) {
            if (strGrund)
                *strGrund = VAP_TextSchiene(neu, *feld);
            return false;
        }
    }
    for (const VAPPlatz &q : VAP_Plaetze()) {
        if (q.IstElement(jetzt))
            continue;
        if (VAP_Belegt(neu, q) && !VAP_Belegt(jetzt, q)) {
            if (strGrund)
                *strGrund = VAP_TextUeberlappung(q);
            return false;
        }
    }
    return true;
}
