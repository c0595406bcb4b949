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
} // namespace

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

        for (const auto &e : m_oNetz->colObjects) {
            if (!e || !isVAPClassObject(e->ClassID()) || e->VerteilerplanID() != m_lngID)
                continue;
            double x = 0, y = 0, h = 0, w = 0;
            e->Get_VAPPosition(x, y);
            e->Get_VAPHoeheBreite(h, w);
            const QString klasse = m_oNetz->ClassIDName(e->ClassID());
            const QString name = VAP_Bezeichnung(*e);
            if (!VAP_InFlaeche(static_cast<float>(x), static_cast<float>(y), static_cast<float>(h),
                               static_cast<float>(w))) {
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 1, kAusserhalbTitel, klasse, name,
                                        kAusserhalbText);
                blnAusserhalb = true;
            }
            const qint32 ref = e->VAPReferenz();
            if (e->VAPReiheneinbau() && ref >= 0 && !traegt(ref, VAPKlasse::Verteilerfeld))
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 2, kReihe, klasse, name, kReiheText);
            if (e->ClassID() == KlassenID::Zaehler && ref >= 0 && !traegt(ref, VAPKlasse::Zaehlerplatz))
                RaiseEvent_CheckEintrag(e->ID(), e.get(), nullptr, 3, QStringLiteral("Anordnung Zähler"), klasse,
                                        name, QStringLiteral("nicht auf Zählerplatz platziert"));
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

        // Overlaps: every pair of elements that the rule of held places keeps apart, the earlier
        // in the order of VAP_Plaetze first, one finding for each of the two.
        const std::vector<VAPPlatz> plaetze = VAP_Plaetze();
        const auto klasse = [this](const VAPPlatz &p) {
            return p.Geraet ? m_oNetz->ClassIDName(p.Geraet->ClassID()) : p.Objekt->Classname();
        };
        const auto name = [](const VAPPlatz &p) { return p.Geraet ? VAP_Bezeichnung(*p.Geraet) : p.Objekt->Name(); };
        const auto melde = [&](const VAPPlatz &a, const VAPPlatz &b) {
            RaiseEvent_CheckEintrag(a.Geraet ? a.Geraet->ID() : a.Objekt->ID(), a.Geraet, a.Objekt, 4, kUeberlappung,
                                    klasse(a), name(a), VAP_TextUeberlappung(b));
        };
        for (size_t i = 0; i < plaetze.size(); ++i)
            for (size_t j = i + 1; j < plaetze.size(); ++j)
                if (VAP_Belegt(plaetze[i], plaetze[j])) {
                    melde(plaetze[i], plaetze[j]);
                    melde(plaetze[j], plaetze[i]);
                }
        return true;
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description + QStringLiteral("\r\nVAP_Check"));
        return false;
    }
}
