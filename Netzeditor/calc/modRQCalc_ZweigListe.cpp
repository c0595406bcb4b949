// The branches above an element, nearest first, up to the feed-in or up to the first branch that
// holds a device of a given class.
#include "modPruefung_intern.h"

namespace modRQCalc {

using namespace pruefintern;

bool ZweigListe_Rekursion(short intClassID, std::vector<qint32> &alngZweige, short &intAnzahl)
{
    return Prozedur(QStringLiteral("ZweigListe_Rekursion"), false, [&] {
        clsNetz &netz = Netz();
        // One step per listed branch; the step limit guards against a loop in a broken tree.
        for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
            clsZweig &zw = Als<clsZweig>(netz, alngZweige.back());
            if (intClassID >= 0 && zw.FindClassID(&netz, intClassID) > 0)
                return true;
            const qint32 lngVerteilung = Eingang(zw);
            const qint32 lngNaechster =
                lngVerteilung > NetzID::Einspeisung ? Eingang(Element(netz, lngVerteilung)) : 0;
            if (lngNaechster <= NetzID::Einspeisung) {
                if (intClassID >= 0)
                    intAnzahl = 0; // the class was not found above the element
                return true;
            }
            alngZweige.push_back(lngNaechster);
            intAnzahl = static_cast<short>(alngZweige.size());
        }
        return false;
    });
}

bool ZweigListe(qint32 lngID, short intClassID, std::vector<qint32> &alngZweige, short &intAnzahl)
{
    return Prozedur(QStringLiteral("ZweigListe"), false, [&] {
        clsNetz &netz = Netz();
        alngZweige.clear();
        intAnzahl = -1;
        clsNetzElement &start = Element(netz, lngID);
        qint32 lngVerteilung = 0;
        switch (start.ClassID()) {
        case KlassenID::Zweig:
            return false;
        case KlassenID::Netzeinspeisung:
            return true;
        case KlassenID::Verteilung:
            lngVerteilung = lngID;
            break;
        case KlassenID::Verbraucher:
            lngVerteilung = Eingang(start);
            break;
        default: {
            const qint32 lngZweig = start.ZweigID();
            if (lngZweig < 0)
                return false;
            alngZweige.push_back(lngZweig);
            intAnzahl = 1;
            if (intClassID >= 0 && Als<clsZweig>(netz, lngZweig).FindClassID(&netz, intClassID) > 0)
                return true;
            lngVerteilung = Eingang(Element(netz, lngZweig));
            break;
        }
        }
        const qint32 lngZweig = lngVerteilung > NetzID::Einspeisung ? Eingang(Element(netz, lngVerteilung)) : 0;
        if (lngZweig <= NetzID::Einspeisung)
            return true; // fed directly by the feed-in: nothing more above
        alngZweige.push_back(lngZweig);
        intAnzahl = static_cast<short>(alngZweige.size());
        return ZweigListe_Rekursion(intClassID, alngZweige, intAnzahl);
    });
}

} // namespace modRQCalc
