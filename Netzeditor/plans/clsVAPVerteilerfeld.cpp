/*
 * Computes the geometry of a field with centred rails and manages what is mounted on it.
 * Mitglieder turns the plan's carried things into one view of devices and general components, on
 * which both arranging and checking work. BandOben says where a member's top belongs,
 * SchienenReihe and AufSchiene test against it, and Reihe assigns any top to a row. Arranging
 * works out all targets in repeated rounds on copies and writes positions only at the end. Drawing
 * either builds one whole picture or plays strips that replace each other in m_bild.
 */
#include "clsVAPVerteilerfeld.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "clsVAPEinfach.h"
#include "clsVerteilerplan.h"
#include "modRunden.h"

#include <QPainter>
#include <QPointF>
#include <cmath>

namespace {
constexpr int32_t kKeineFuellung = 5;
constexpr int32_t kGestrichelt = 1;
// Members at this x or further right are never taken by the arrangement.
constexpr double kSuchStart = 1000000;
} // namespace

float clsVAPVerteilerfeld::HoeheReihe() const
{
    // The condition keeps a stored count of 0 from becoming a divisor. A height of 450 mm with 3
    // rows gives 150 mm each.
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
    // The stored text "3#12" means 3 rows of 12 units; parts after the second are ignored.
    if (t.size() < 2)
        return;
    m_lngAnzahlReihen = GanzeZahl(t[0]);
    m_lngPLEjeReihe = GanzeZahl(t[1]);
}

void clsVAPVerteilerfeld::KlassenfelderKopieren(const clsVAPObjekt &oQuelle)
{
    // The unchecked cast relies on CopyParam having compared the class numbers first. The values
    // are written straight into this field's members through the reference parameters.
    static_cast<const clsVAPVerteilerfeld &>(oQuelle).Get_Param(m_lngAnzahlReihen, m_lngPLEjeReihe);
}

// ---- members ----------------------------------------------------------------------------------

void clsVAPVerteilerfeld::Mitglied::Position(float &x, float &y) const
{
    // The device decides the branch, so a member without one must have its component set. Devices
    // hold positions in double; they are narrowed here so that all geometry of the field runs in
    // single precision.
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

qint32 clsVAPVerteilerfeld::Reihe(float y) const
{
    const double h = HoeheReihe();
    // A tenth of a row less 1 mm is added before dividing, which moves the row borders upwards.
    // With the field at 0 and rows of 150 mm, a top at 136 gives (136 - 1 + 15) / 150 = 1,
    // although row 1 only begins at 150.
    auto r = static_cast<qint32>(::Runden((double(y) - m_sngY - 1 + 0.1 * h) / h));
    if (r < 0)
        r = 0;
    if (r >= m_lngAnzahlReihen)
        r = m_lngAnzahlReihen - 1;
    return r;
}

std::vector<clsVAPVerteilerfeld::Mitglied> clsVAPVerteilerfeld::Mitglieder(clsVerteilerplan &oPlan)
{
    // A device and a general component may carry the same number (two counters), so members are
    // kept apart by their kind and never merged by ID.
    std::vector<Mitglied> m;
    for (const clsVerteilerplan::VAPPlatz &p : oPlan.VAP_Getragen(*this)) {
        Mitglied e{p.Geraet, p.Geraet ? nullptr : dynamic_cast<clsVAPAllgemein *>(p.Objekt)};
        float x = 0, y = 0;
        e.Position(x, y);
        // The row can be worked out only once the position is known. It is a snapshot:
        // SetzePosition does not update it.
        e.Reihe = Reihe(y);
        m.push_back(e);
    }
    return m;
}

void clsVAPVerteilerfeld::Delete_Children(clsVerteilerplan &oPlan)
{
    // Gathered first: each removal shortens the plan's list.
    std::vector<qint32> komponenten;
    for (const clsVerteilerplan::VAPPlatz &p : oPlan.VAP_Getragen(*this)) {
        // A device stays in the network and only loses its layout reference, whereas a component
        // is deleted from the plan below.
        if (p.Geraet)
            p.Geraet->VAPReferenz(-1);
        else
            komponenten.push_back(p.Objekt->ID());
    }
    // VAP_DelObject asks its question only for a field, so the components go without a further
    // prompt.
    for (qint32 id : komponenten)
        oPlan.VAP_DelObject(id);
}

float clsVAPVerteilerfeld::BandOben(qint32 i) const
{
    // The device band is centred in the row. For a field at 0, 600 mm high with 2 rows, the band
    // tops are 75 and 375; a row lower than the band puts the top above the row's start.
    const float h = HoeheReihe();
    return m_sngY + static_cast<float>(i) * h + (h - static_cast<float>(clsVerteilerplan::RE_HoeheMM())) / 2;
}

qint32 clsVAPVerteilerfeld::SchienenReihe(float y) const
{
    // A member's top as a drop or the arranging put it, read back from a stored plan.
    constexpr float kToleranz = 0.5f;
    // Counts with AnzahlReihen(), so a field stored with 0 rows still has one band to compare
    // with. For a band top of 75, both 74.5 and 75.5 are accepted.
    for (qint32 i = 0; i < AnzahlReihen(); ++i)
        if (std::fabs(y - BandOben(i)) <= kToleranz)
            return i;
    return -1;
}

bool clsVAPVerteilerfeld::AufSchiene(float x, float y, float w) const
{
    if (SchienenReihe(y) < 0)
        return false;
    const float L = static_cast<float>(m_lngPLEjeReihe * clsVerteilerplan::RE_BreiteMM());
    // The margin left and right of the centred rail. For a field 250 mm wide with 12 units, L is
    // 216 and rand is 17, so a member 36 mm wide may start from 17 to 197 mm inside the field; at
    // 198 it would end at 234, past the rail's end at 233.
    const float rand = (m_sngBreite - L) / 2;
    const float d = x - m_sngX;
    return !(d + w > rand + L || d < rand);
}

bool clsVAPVerteilerfeld::Ausrichtung_Elemente(clsVerteilerplan &oPlan)
{
    using Platz = clsVerteilerplan::VAPPlatz;
    const std::vector<Mitglied> m = Mitglieder(oPlan);
    if (m.empty())
        return true;
    const float L = static_cast<float>(m_lngPLEjeReihe * clsVerteilerplan::RE_BreiteMM());
    const float rand = (m_sngBreite - L) / 2;
    // The places of the plan as they lie now, and the one of each member.
    const std::vector<Platz> plaetze = oPlan.VAP_Plaetze();
    // plaetze.size() serves as the mark for "no place in the plan". Each round's q has the same
    // size, so the later tests against q.size() recognise the mark.
    std::vector<size_t> platz(m.size(), plaetze.size());
    std::vector<float> xAlt(m.size());
    // Members that stay where they are and hold their places: at first those the search never
    // takes, then each one a round finds no room for.
    std::vector<bool> bleibt(m.size());
    for (size_t j = 0; j < m.size(); ++j) {
        for (size_t k = 0; k < plaetze.size(); ++k)
            if (plaetze[k].Geraet == m[j].Geraet && plaetze[k].Objekt == m[j].Komponente)
                platz[j] = k;
        float y = 0;
        m[j].Position(xAlt[j], y);
        // Written as a negation so that a position that is not a number also counts as staying;
        // the search for the leftmost member could never pick it.
        bleibt[j] = !(xAlt[j] < kSuchStart);
    }
    std::vector<QPointF> ziel(m.size());
    std::vector<bool> gesetzt(m.size());
    // One round places the members that do not stay, nothing written yet; a member still to be
    // placed holds no place. True when every member not staying found room; otherwise the ones
    // without room stay from now on and the round is run again around them.
    const auto runde = [&] {
        // Each round starts again from the original places; only bleibt carries over from one
        // round to the next.
        std::vector<Platz> q = plaetze;
        std::vector<bool> wartet(q.size(), false);
        for (size_t j = 0; j < m.size(); ++j)
            if (!bleibt[j] && platz[j] < q.size())
                wartet[platz[j]] = true;
        // The first x from von on where the member's place at (x, oben) is free of every place
        // that does not wait; False when the rail ends before that.
        const auto freieStelle = [&](size_t j, float von, float oben, float &x) {
            // The candidate starts from the plan's own entry where there is one, and is then
            // overwritten to lie on this field at the tried position.
            Platz p = platz[j] < q.size() ? q[platz[j]] : Platz{};
            p.Geraet = m[j].Geraet;
            p.Objekt = m[j].Komponente;
            p.Art = clsVerteilerplan::VAPArt::Bauteil;
            p.Traeger = ID();
            p.x = von;
            p.y = oben;
            p.w = m[j].Breite();
            for (bool weiter = true; weiter;) {
                weiter = false;
                if (!AufSchiene(p.x, p.y, p.w))
                    return false;
                for (size_t k = 0; k < q.size(); ++k)
                    if (!wartet[k] && !q[k].IstElement(p) && clsVerteilerplan::VAP_Belegt(p, q[k])) {
                        // Jumps to the right edge of the blocking place and starts over, because
                        // the new position may meet a place already passed in the list. A
                        // candidate at 17 blocked by a place from 17 to 53 is tried next at 53,
                        // with the rail's end tested again.
                        p.x = q[k].x + q[k].w;
                        weiter = true;
                        break;
                    }
            }
            x = p.x;
            return true;
        };
        bool alle = true;
        std::vector<bool> platziert(m.size(), false);
        gesetzt.assign(m.size(), false);
        for (qint32 i = 0; i < m_lngAnzahlReihen; ++i) {
            // The cursor runs along the rail and advances only past members that found room. With
            // the field at 0 and a margin of 17, free places for members of 36 and 18 mm start at
            // 17 and 53, and the cursor ends at 71.
            float cursor = m_sngX + rand;
            const float oben = BandOben(i);
            for (;;) {
                // The leftmost member of the row still to be placed; of equal x the one gathered
                // first.
                size_t naechstes = m.size();
                double xMin = kSuchStart;
                for (size_t j = 0; j < m.size(); ++j)
                    if (m[j].Reihe == i && !platziert[j] && !bleibt[j] && xAlt[j] < xMin) {
                        xMin = xAlt[j];
                        naechstes = j;
                    }
                if (naechstes == m.size())
                    break;
                // Marked before the search for room, whatever its outcome, so each pass uses up
                // one member and the loop ends.
                platziert[naechstes] = true;
                const size_t k = platz[naechstes];
                float x = 0;
                if (freieStelle(naechstes, cursor, oben, x)) {
                    ziel[naechstes] = QPointF(x, oben);
                    gesetzt[naechstes] = true;
                    cursor = x + m[naechstes].Breite();
                    if (k < q.size()) {
                        // Only the copy is changed, so that the members still to come in this
                        // round see this one at its target.
                        q[k].x = x;
                        q[k].y = oben;
                    }
                } else {
                    // Until now this member counted as waiting, so others may already have been
                    // put over its old place. The whole round is therefore discarded and repeated
                    // with it as a fixed obstacle.
                    bleibt[naechstes] = true;
                    alle = false;
                }
                // Placed or staying where it was, it now holds its place.
                if (k < q.size())
                    wartet[k] = false;
            }
        }
        return alle;
    };
    // Every failed round adds at least one staying member and none is ever released, so there are
    // at most m.size() + 1 rounds.
    while (!runde()) {
    }
    // gesetzt is cleared at the start of each round, so only the targets of the last, successful
    // round are written.
    for (size_t j = 0; j < m.size(); ++j)
        if (gesetzt[j])
            m[j].SetzePosition(static_cast<float>(ziel[j].x()), static_cast<float>(ziel[j].y()));
    return true;
}

bool clsVAPVerteilerfeld::Check_AnordnungElemente(clsVerteilerplan &oPlan)
{
    const std::vector<Mitglied> m = Mitglieder(oPlan);
    clsNetz *netz = oPlan.Net();
    // The outer loop runs over the rows, so entries come out row by row and within a row in
    // gathered order.
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i)
        for (const Mitglied &e : m) {
            if (e.Reihe != i)
                continue;
            float x = 0, y = 0;
            e.Position(x, y);
            if (AufSchiene(x, y, e.Breite()))
                continue;
            const QString text = QStringLiteral("Element außerhalb der Hutschiene Reihe ") + QString::number(i + 1);
            const QString titel = QStringLiteral("Anordnung auf Verteilerfeld");
            // The listener gets either the device or the component; the other pointer is null.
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
    // The sides are drawn in every strip, the cross edges only on request, so stacked strips join
    // into one frame without lines between them.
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
    // The two rail lines lie 45 and 105 mm below the band's top, which centres them in the band of
    // 150 mm.
    mf.mfMoveTo(m, e + 45);
    mf.mfLineTo(m + L, e + 45);
    mf.mfMoveTo(m, e + 105);
    mf.mfLineTo(m + L, e + 105);
    // The loop includes the end value, since 12 units need 13 uprights. The step of 18 has to
    // agree with RE_BreiteMM, or the last upright would miss the rail's end.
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
    // The frame comes before the rails: SchieneZeichnen sets a line style in the shared picture,
    // and RahmenZeichnen sets none of its own.
    for (int i = 0; i < 10; ++i)
        RahmenZeichnen(mf, k, static_cast<float>(i) * k, i == 0, i == 9);
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i)
        SchieneZeichnen(mf, static_cast<float>(i) * HoeheReihe());
    mf.mfClose();
}

void clsVAPVerteilerfeld::DrawMetafile(QPainter &dc, float sngX, float sngY, float sngBreite, float sngHoehe)
{
    auto rund = [](double v) { return static_cast<int32_t>(kxp::Round(v)); };
    // p is pixels per millimetre. A field of 150 mm drawn 600 pixels high gives p = 4 and frame
    // strips of 60 pixels.
    const double p = sngHoehe / m_sngHoehe;
    const double s = p * m_sngHoehe * 0.1;
    for (int i = 0; i < 10; ++i) {
        Rahmen_Erzeugen(i == 0, i == 9);
        // Each offset is rounded from the product i * s instead of adding up rounded heights, so
        // rounding errors do not accumulate down the field.
        m_bild->mfPlay(&dc, rund(sngBreite), rund(s), rund(sngX), rund(sngY + i * s));
    }
    const double hp = p * HoeheReihe();
    for (qint32 i = 0; i < m_lngAnzahlReihen; ++i) {
        // Replaces the picture each time, so after the draw Metafile() returns the last strip and
        // not the whole field.
        Schiene_Erzeugen();
        m_bild->mfPlay(&dc, rund(sngBreite), rund(hp), rund(sngX), rund(sngY + i * hp));
    }
}
