// The layout checks of a board plan: placement, area, fields, meter places, rails and overlaps.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"

namespace {
const QString kUeberlappung = QStringLiteral("Überlappung von Elementen");

// One rectangle taking part in the overlap test, with what a finding names. traeger is the field
// the element is mounted on (-1 for none); feld marks a field.
struct Kandidat {
    qint32 id;
    clsNetzElement *element;
    clsVAPObjekt *objekt;
    QString klasse;
    QString name;
    float x, y, h, w;
    qint32 traeger = -1;
    bool feld = false;
};

bool Ueberlappen(const Kandidat &a, const Kandidat &b)
{
    // An element and the field it is mounted on are one assembly, not an overlap.
    if ((a.feld && b.traeger == a.id) || (b.feld && a.traeger == b.id))
        return false;
    return clsVerteilerplan::VAP_Ueberlappen(a.x, a.y, a.h, a.w, b.x, b.y, b.h, b.w);
}
} // namespace

bool clsVerteilerplan::VAP_Ueberlappen(float x1, float y1, float h1, float w1, float x2, float y2, float h2, float w2)
{
    return x1 + w1 > x2 && x2 + w2 > x1 && y1 + h1 > y2 && y2 + h2 > y1;
}

bool clsVerteilerplan::VAP_PlatzBelegt(float x, float y, float h, float w, const clsNetzElement *oGeraet,
                                       const clsVAPObjekt *oKomponente) const
{
    for (const auto &o : colVAPObjects) {
        if (o.get() == oKomponente)
            continue;
        const short k = o->ClassID();
        const auto *a = dynamic_cast<const clsVAPAllgemein *>(o.get());
        if (k != VAPKlasse::Klemme && k != VAPKlasse::Kabelkanal && !(a && a->Reiheneinbau()))
            continue;
        float ox = 0, oy = 0, oh = 0, ow = 0;
        o->Get_Position(ox, oy);
        o->Get_HoeheBreite(oh, ow);
        if (VAP_Ueberlappen(x, y, h, w, ox, oy, oh, ow))
            return true;
    }
    if (!m_oNetz)
        return false;
    for (const auto &e : m_oNetz->colObjects) {
        if (!e || e.get() == oGeraet || !isVAPClassObject(e->ClassID()) || e->VerteilerplanID() != m_lngID ||
            e->VAPReferenz() < 0)
            continue;
        double ex = 0, ey = 0, eh = 0, ew = 0;
        e->Get_VAPPosition(ex, ey);
        e->Get_VAPHoeheBreite(eh, ew);
        if (VAP_Ueberlappen(x, y, h, w, static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(eh),
                            static_cast<float>(ew)))
            return true;
    }
    return false;
}

bool clsVerteilerplan::VAP_InFlaeche(float x, float y, float h, float w) const
{
    float sngH = 0, sngB = 0;
    VAP_GetParam(sngH, sngB);
    return x >= 0 && x + w <= sngB && y >= 0 && y + h <= sngH;
}

qint32 clsVerteilerplan::VAP_PEKlemmen() const
{
    qint32 n = 0;
    for (const auto &o : colVAPObjects)
        if (auto *k = dynamic_cast<const clsVAPKlemme *>(o.get()); k && k->Typ() == QLatin1String("PE"))
            n += k->Anzahl();
    return n;
}

bool clsVerteilerplan::VAP_Check(bool &blnAusserhalb)
{
    try {
        clsNetzElement *oRoot = Root();
        if (!m_oNetz || !oRoot)
            kxp::RaiseObjektFehlt(QStringLiteral("clsVerteilerplan"));
        VAP_ListobjectNext(oRoot->ID(), 0, false);

        blnAusserhalb = false;
        const QString kAusserhalbTitel = QStringLiteral("Positionierung");
        const QString kAusserhalbText = QStringLiteral("außerhalb der Aufbaufläche");
        const QString kReihe = QStringLiteral("Anordnung Reiheneinbaumodul");
        const QString kReiheText =
            QStringLiteral("keinem Verteilerfeld zugeordnet / nicht auf Hutschiene platziert");
        // True when ref names an existing item of the class.
        auto traegt = [this](qint32 ref, short klasse) {
            const clsVAPObjekt *t = ref >= 1 ? VAP_GetObjectByID(ref) : nullptr;
            return t && t->ClassID() == klasse;
        };

        std::vector<Kandidat> kandidaten;
        for (const auto &e : m_oNetz->colObjects) {
            if (!e || !isVAPClassObject(e->ClassID()) || e->VerteilerplanID() != m_lngID)
                continue;
            double x = 0, y = 0, h = 0, w = 0;
            e->Get_VAPPosition(x, y);
            e->Get_VAPHoeheBreite(h, w);
            const QString klasse = m_oNetz->ClassIDName(e->ClassID());
            if (!VAP_InFlaeche(static_cast<float>(x), static_cast<float>(y), static_cast<float>(h),
                               static_cast<float>(w))) {
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 1, kAusserhalbTitel, klasse, e->Name(),
                                        kAusserhalbText);
                blnAusserhalb = true;
            }
            const qint32 ref = e->VAPReferenz();
            if (e->VAPReiheneinbau() && ref >= 0 && !traegt(ref, VAPKlasse::Verteilerfeld))
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 2, kReihe, klasse, e->Name(), kReiheText);
            if (e->ClassID() == KlassenID::Zaehler && ref >= 0 && !traegt(ref, VAPKlasse::Zaehlerplatz))
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 3, QStringLiteral("Anordnung Zähler"), klasse,
                                        e->Name(), QStringLiteral("nicht auf Zählerplatz platziert"));
        }

        for (const auto &o : colVAPObjects) {
            float x = 0, y = 0, h = 0, w = 0;
            o->Get_Position(x, y);
            o->Get_HoeheBreite(h, w);
            if (!VAP_InFlaeche(x, y, h, w)) {
                RaiseEvent_CheckEintrag(o->ID(), nullptr, o.get(), 1, kAusserhalbTitel, o->Classname(), o->Name(),
                                        kAusserhalbText);
                blnAusserhalb = true;
            }
            if (auto *a = dynamic_cast<clsVAPAllgemein *>(o.get());
                a && a->Reiheneinbau() && !traegt(a->VAPReferenz(), VAPKlasse::Verteilerfeld))
                RaiseEvent_CheckEintrag(o->ID(), nullptr, o.get(), 2, kReihe, o->Classname(), o->Name(), kReiheText);
            if (auto *f = dynamic_cast<clsVAPVerteilerfeld *>(o.get()))
                f->Check_AnordnungElemente(*this);
        }

        // Overlap candidates: fields, meter places and general components, then the placed
        // devices that are no meters, modular or not. Two devices stacked on one place of a rail
        // are as wrong as any other overlap; only the field an element is mounted on (a field's
        // members: devices referring to it, modular components referring to it) is no overlap.
        for (const auto &o : colVAPObjects) {
            const short k = o->ClassID();
            const auto *a = dynamic_cast<const clsVAPAllgemein *>(o.get());
            if (k != VAPKlasse::Verteilerfeld && k != VAPKlasse::Zaehlerplatz && !a)
                continue;
            Kandidat c{o->ID(), nullptr, o.get(), o->Classname(), o->Name(), 0, 0, 0, 0};
            o->Get_Position(c.x, c.y);
            o->Get_HoeheBreite(c.h, c.w);
            c.feld = k == VAPKlasse::Verteilerfeld;
            if (a && a->Reiheneinbau())
                c.traeger = a->VAPReferenz();
            kandidaten.push_back(c);
        }
        for (const auto &e : m_oNetz->colObjects) {
            if (!e || !isVAPClassObject(e->ClassID()) || e->VerteilerplanID() != m_lngID || e->VAPReferenz() < 0 ||
                e->ClassID() == KlassenID::Zaehler)
                continue;
            double x = 0, y = 0, h = 0, w = 0;
            e->Get_VAPPosition(x, y);
            e->Get_VAPHoeheBreite(h, w);
            kandidaten.push_back({e->ID(), e.get(), nullptr, m_oNetz->ClassIDName(e->ClassID()), e->Name(),
                                  static_cast<float>(x), static_cast<float>(y), static_cast<float>(h),
                                  static_cast<float>(w), e->VAPReferenz()});
        }
        auto melde = [this](const Kandidat &a, const Kandidat &b) {
            RaiseEvent_CheckEintrag(a.id, a.element, a.objekt, 4, kUeberlappung, a.klasse, a.name,
                                    QStringLiteral("Überlappung mit ") + b.klasse + QLatin1Char(' ') + b.name);
        };
        for (size_t i = 0; i < kandidaten.size(); ++i)
            for (size_t j = i + 1; j < kandidaten.size(); ++j)
                if (Ueberlappen(kandidaten[i], kandidaten[j])) {
                    melde(kandidaten[i], kandidaten[j]);
                    melde(kandidaten[j], kandidaten[i]);
                }
        return true;
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description + QStringLiteral("\r\nVAP_Check"));
        return false;
    }
}
