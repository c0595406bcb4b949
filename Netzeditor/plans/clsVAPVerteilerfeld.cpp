#include "clsVAPVerteilerfeld.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "clsVAPEinfach.h"
#include "clsVerteilerplan.h"
#include "modRunden.h"

#include <QPainter>

namespace {
constexpr int32_t kKeineFuellung = 5;
constexpr int32_t kGestrichelt = 1;
// Members at this x or further right are never taken by the arrangement.
constexpr double kSuchStart = 1000000;
} // namespace

float clsVAPVerteilerfeld::HoeheReihe() const
{
    return m_lngAnzahlReihen >= 1 ? m_sngHoehe / static_cast<float>(m_lngAnzahlReihen) : m_sngHoehe;
}

void clsVAPVerteilerfeld::Set_Param(qint32 lngAnzahlReihen, qint32 lngPLEjeReihe)
{
    m_lngAnzahlReihen = lngAnzahlReihen;
    m_lngPLEjeReihe = lngPLEjeReihe;
}

void clsVAPVerteilerfeld::Get_Param(qint32 &lngAnzahlReihen, qint32 &lngPLEjeReihe) const
{
    lngAnzahlReihen = m_lngAnzahlReihen;
    lngPLEjeReihe = m_lngPLEjeReihe;
}

QString clsVAPVerteilerfeld::Zusatzinfo() const
{
    return QString::number(m_lngAnzahlReihen) + QLatin1Char('#') + QString::number(m_lngPLEjeReihe);
}

void clsVAPVerteilerfeld::Zusatzinfo(const QString &strText)
{
    const QStringList t = Teile(strText);
    if (t.size() < 2)
        return;
    m_lngAnzahlReihen = GanzeZahl(t[0]);
    m_lngPLEjeReihe = GanzeZahl(t[1]);
}

void clsVAPVerteilerfeld::KlassenfelderKopieren(const clsVAPObjekt &oQuelle)
{
    static_cast<const clsVAPVerteilerfeld &>(oQuelle).Get_Param(m_lngAnzahlReihen, m_lngPLEjeReihe);
}

// ---- members ----------------------------------------------------------------------------------

void clsVAPVerteilerfeld::Mitglied::Position(float &x, float &y) const
{
    if (Geraet) {
        double dx = 0, dy = 0;
        Geraet->Get_VAPPosition(dx, dy);
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
    } else {
        Komponente->Get_Position(x, y);
    }
}

void clsVAPVerteilerfeld::Mitglied::SetzePosition(float x, float y) const
{
    if (Geraet)
        Geraet->Set_VAPPosition(x, y);
    else
        Komponente->Set_Position(x, y);
}

float clsVAPVerteilerfeld::Mitglied::Breite() const
{
    if (Geraet) {
        double h = 0, b = 0;
        Geraet->Get_VAPHoeheBreite(h, b);
        return static_cast<float>(b);
    }
    float h = 0, b = 0;
    Komponente->Get_HoeheBreite(h, b);
    return b;
}

std::vector<clsVAPVerteilerfeld::Mitglied> clsVAPVerteilerfeld::Mitglieder(clsVerteilerplan &oPlan) const
{
    // A device and a general component may carry the same number (two counters), so members are
    // kept apart by their kind and never merged by ID.
    std::vector<Mitglied> m;
    for (clsNetzElement *g : MontierteGeraete(oPlan))
        m.push_back({g, nullptr});
    for (const auto &o : oPlan.colVAPObjects)
        if (auto *k = dynamic_cast<clsVAPAllgemein *>(o.get()); k && k->VAPReferenz() == ID() && k->Reiheneinbau())
            m.push_back({nullptr, k});
    // Row of each member from the top of its position: a tenth of a row above the border counts
    // to the lower row; above the field row 0, below it the last row.
    const double h = HoeheReihe();
    const qint32 n = m_lngAnzahlReihen;
    for (Mitglied &e : m) {
        float x = 0, y = 0;
        e.Position(x, y);
        auto r = static_cast<qint32>(::Runden((double(y) - m_sngY - 1 + 0.1 * h) / h));
        if (r < 0)
            r = 0;
        if (r >= n)
            r = n - 1;
        e.Reihe = r;
    }
    return m;
}

void clsVAPVerteilerfeld::Move_Children(float sngDX, float sngDY, clsVerteilerplan &oPlan)
{
    for (clsNetzElement *g : MontierteGeraete(oPlan)) {
        double x = 0, y = 0;
        g->Get_VAPPosition(x, y);
        g->Set_VAPPosition(x + sngDX, y + sngDY);
    }
    for (const auto &o : oPlan.colVAPObjects)
        if (auto *k = dynamic_cast<clsVAPAllgemein *>(o.get()); k && k->VAPReferenz() == ID() && k->Reiheneinbau()) {
            float x = 0, y = 0;
            k->Get_Position(x, y);
            k->Set_Position(x + sngDX, y + sngDY);
        }
}

void clsVAPVerteilerfeld::Delete_Children(clsVerteilerplan &oPlan)
{
    for (clsNetzElement *g : MontierteGeraete(oPlan))
        g->VAPReferenz(-1);
    // Gathered first: each removal shortens the plan's list.
    std::vector<qint32> komponenten;
    for (const auto &o : oPlan.colVAPObjects)
        if (auto *k = dynamic_cast<clsVAPAllgemein *>(o.get()); k && k->VAPReferenz() == ID() && k->Reiheneinbau())
            komponenten.push_back(k->ID());
    for (qint32 id : komponenten)
        oPlan.VAP_DelObject(id);
}

bool clsVAPVerteilerfeld::AufSchiene(float x, float w) const
{
    const float L = static_cast<float>(m_lngPLEjeReihe * clsVerteilerplan::RE_BreiteMM());
    const float rand = (m_sngBreite - L) / 2;
    const float d = x - m_sngX;
    return !(d + w > rand + L || d < rand);
}

bool clsVAPVerteilerfeld::Ausrichtung_Elemente(clsVerteilerplan &oPlan)
{
    std::vector<Mitglied> m = Mitglieder(oPlan);
    if (m.empty())
        return true;
    const float h = HoeheReihe();
    const float L = static_cast<float>(m_lngPLEjeReihe * clsVerteilerplan::RE_BreiteMM());
    const float rand = (m_sngBreite - L) / 2;
    // The places of the plan; a member that is still to be put somewhere holds none of them.
    std::vector<clsVerteilerplan::VAPPlatz> plaetze = oPlan.VAP_Plaetze();
    std::vector<bool> wartet(plaetze.size(), false);
    const auto platzVon = [&](const Mitglied &e) -> size_t {
        for (size_t k = 0; k < plaetze.size(); ++k)
            if (plaetze[k].Geraet == e.Geraet && plaetze[k].Objekt == e.Komponente)
                return k;
        return plaetze.size();
    };
    std::vector<size_t> platz(m.size());
    for (size_t j = 0; j < m.size(); ++j) {
        platz[j] = platzVon(m[j]);
        float x = 0, y = 0;
        m[j].Position(x, y);
        // A member this far right is never taken and keeps its place.
        if (platz[j] < plaetze.size() && x < kSuchStart)
            wartet[platz[j]] = true;
    }
    // The first x from von on where the member's place at (x, oben) is free of every place that
    // does not wait; False when the rail ends before that.
    const auto freieStelle = [&](size_t j, float von, float oben, float &x) {
        clsVerteilerplan::VAPPlatz p = platz[j] < plaetze.size() ? plaetze[platz[j]] : clsVerteilerplan::VAPPlatz{};
        p.Geraet = m[j].Geraet;
        p.Objekt = m[j].Komponente;
        p.Art = clsVerteilerplan::VAPArt::Bauteil;
        p.Traeger = ID();
        p.x = von;
        p.y = oben;
        p.w = m[j].Breite();
        for (bool weiter = true; weiter;) {
            weiter = false;
            if (!AufSchiene(p.x, p.w))
                return false;
            for (size_t k = 0; k < plaetze.size(); ++k)
                if (!wartet[k] && !plaetze[k].IstElement(p) && clsVerteilerplan::VAP_Belegt(p, plaetze[k])) {
                    p.x = plaetze[k].x + plaetze[k].w;
                    weiter = true;
                    break;
                }
        }
        x = p.x;
        return true;
    };
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i) {
        float cursor = m_sngX + rand;
        const float oben = m_sngY + static_cast<float>(i) * h + (h - clsVerteilerplan::RE_HoeheMM()) / 2;
        for (;;) {
            // The leftmost unplaced member of the row; of equal x the one gathered first.
            size_t naechstes = m.size();
            double xMin = kSuchStart;
            for (size_t j = 0; j < m.size(); ++j) {
                if (m[j].Reihe != i || m[j].Platziert)
                    continue;
                float x = 0, y = 0;
                m[j].Position(x, y);
                if (x < xMin) {
                    xMin = x;
                    naechstes = j;
                }
            }
            if (naechstes == m.size())
                break;
            Mitglied &e = m[naechstes];
            e.Platziert = true;
            const size_t k = platz[naechstes];
            float x = 0;
            if (freieStelle(naechstes, cursor, oben, x)) {
                e.SetzePosition(x, oben);
                cursor = x + e.Breite();
                if (k < plaetze.size()) {
                    plaetze[k].x = x;
                    plaetze[k].y = oben;
                }
            }
            // Placed or staying where it was, it now holds its place.
            if (k < plaetze.size())
                wartet[k] = false;
        }
    }
    return true;
}

bool clsVAPVerteilerfeld::Check_AnordnungElemente(clsVerteilerplan &oPlan)
{
    const std::vector<Mitglied> m = Mitglieder(oPlan);
    clsNetz *netz = oPlan.Net();
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i)
        for (const Mitglied &e : m) {
            if (e.Reihe != i)
                continue;
            float x = 0, y = 0;
            e.Position(x, y);
            if (AufSchiene(x, e.Breite()))
                continue;
            const QString text = QStringLiteral("Element außerhalb der Hutschiene Reihe ") + QString::number(i + 1);
            const QString titel = QStringLiteral("Anordnung auf Verteilerfeld");
            if (e.Geraet)
                oPlan.RaiseEvent_CheckEintrag(e.Geraet->ID(), e.Geraet, nullptr, 6, titel,
                                              netz->ClassIDName(e.Geraet->ClassID()),
                                              clsVerteilerplan::VAP_Bezeichnung(*e.Geraet), text);
            else
                oPlan.RaiseEvent_CheckEintrag(e.Komponente->ID(), nullptr, e.Komponente, 6, titel,
                                              e.Komponente->Classname(), e.Komponente->Name(), text);
        }
    return true;
}

// ---- pictures -----------------------------------------------------------------------------------

void clsVAPVerteilerfeld::RahmenZeichnen(kxp::clsMFPic &mf, float k, float y0, bool blnOben, bool blnUnten) const
{
    const float B = m_sngBreite;
    mf.mfLineWidth(1.0f);
    mf.mfLineColor(StatusFarbe());
    mf.mfFillMode(kKeineFuellung);
    mf.mfMoveTo(0, y0);
    mf.mfLineTo(0, y0 + k);
    mf.mfMoveTo(B, y0);
    mf.mfLineTo(B, y0 + k);
    if (blnOben) {
        mf.mfMoveTo(0, y0);
        mf.mfLineTo(B, y0);
        mf.mfCircle(5, y0 + 5, 3);
        mf.mfCircle(B - 5, y0 + 5, 3);
    }
    if (blnUnten) {
        mf.mfMoveTo(0, y0 + k);
        mf.mfLineTo(B, y0 + k);
        mf.mfCircle(5, y0 + k - 5, 3);
        mf.mfCircle(B - 5, y0 + k - 5, 3);
        if (!Name().isEmpty())
            mf.mfTextOutVertical(B - 10, y0 + k - 10, B, y0, Name(), QStringLiteral("L"), 4, false, -1);
    }
}

void clsVAPVerteilerfeld::SchieneZeichnen(kxp::clsMFPic &mf, float y0) const
{
    const float h = HoeheReihe();
    const float L = static_cast<float>(m_lngPLEjeReihe * clsVerteilerplan::RE_BreiteMM());
    const float m = (m_sngBreite - L) / 2;
    const float e = y0 + (h - clsVerteilerplan::RE_HoeheMM()) / 2;
    mf.mfLineWidth(0.5f);
    mf.mfLineStyle(kGestrichelt);
    mf.mfLineColor(0);
    mf.mfMoveTo(m, e + 45);
    mf.mfLineTo(m + L, e + 45);
    mf.mfMoveTo(m, e + 105);
    mf.mfLineTo(m + L, e + 105);
    for (qint32 j = 0; j <= m_lngPLEjeReihe; ++j) {
        const float x = m + static_cast<float>(18 * j);
        mf.mfMoveTo(x, e + 45);
        mf.mfLineTo(x, e + 105);
    }
}

void clsVAPVerteilerfeld::Rahmen_Erzeugen(bool blnOben, bool blnUnten)
{
    const float k = m_sngHoehe * 0.1f;
    kxp::clsMFPic &mf = NeuesBild(m_sngBreite, k);
    RahmenZeichnen(mf, k, 0, blnOben, blnUnten);
    mf.mfClose();
}

void clsVAPVerteilerfeld::Schiene_Erzeugen()
{
    kxp::clsMFPic &mf = NeuesBild(m_sngBreite, HoeheReihe());
    SchieneZeichnen(mf, 0);
    mf.mfClose();
}

void clsVAPVerteilerfeld::Metafile_Erzeugen()
{
    const float k = m_sngHoehe * 0.1f;
    kxp::clsMFPic &mf = NeuesBild(m_sngBreite, m_sngHoehe);
    for (int i = 0; i < 10; ++i)
        RahmenZeichnen(mf, k, static_cast<float>(i) * k, i == 0, i == 9);
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i)
        SchieneZeichnen(mf, static_cast<float>(i) * HoeheReihe());
    mf.mfClose();
}

void clsVAPVerteilerfeld::DrawMetafile(QPainter &dc, float sngX, float sngY, float sngBreite, float sngHoehe)
{
    auto rund = [](double v) { return static_cast<int32_t>(kxp::Round(v)); };
    const double p = sngHoehe / m_sngHoehe;
    const double s = p * m_sngHoehe * 0.1;
    for (int i = 0; i < 10; ++i) {
        Rahmen_Erzeugen(i == 0, i == 9);
        m_bild->mfPlay(&dc, rund(sngBreite), rund(s), rund(sngX), rund(sngY + i * s));
    }
    const double hp = p * HoeheReihe();
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i) {
        Schiene_Erzeugen();
        m_bild->mfPlay(&dc, rund(sngBreite), rund(hp), rund(sngX), rund(sngY + i * hp));
    }
}
