#include "modNetdraw.h"
#include "ElementFabrik.h"
#include "Fehler.h"

#include <array>

namespace {

// The classes that have a prototype of their own; the fuse family shares one (created as class 7).
constexpr std::array<short, 12> kPrototypKlassen = {
    KlassenID::Netzeinspeisung, KlassenID::Leitung,   KlassenID::Verbraucher,         KlassenID::Verteilung,
    KlassenID::Zaehler,         KlassenID::Sicherung, KlassenID::Zweig,               KlassenID::Motorschutzschalter,
    KlassenID::Schalter,        KlassenID::Klemme,    KlassenID::AllgKomponente,      KlassenID::Leistungsschalter,
};

std::array<clsNetzElementPtr, 12> &Prototypen()
{
    static std::array<clsNetzElementPtr, 12> p;
    return p;
}

bool IstSicherungsart(short k)
{
    switch (k) {
    case 6: case 7: case 8: case 10: case 12: case 13: case 18:
        return true;
    default:
        return false;
    }
}

// Index of the prototype that serves the class; -1 for an unknown class.
int Index(short intClassID)
{
    if (IstSicherungsart(intClassID))
        return 5;
    for (size_t i = 0; i < kPrototypKlassen.size(); ++i)
        if (kPrototypKlassen[i] == intClassID)
            return static_cast<int>(i);
    return -1;
}

// The prototype for a class 1..18, told its kind when it is a fuse-family device; raises error 429
// when the class has no prototype.
clsNetzElement &Vorbereitet(short intClassID)
{
    clsNetzElement *o = modNetdraw::Prototyp(intClassID);
    if (!o)
        kxp::Raise(429, QStringLiteral("modNetdraw"),
                   QStringLiteral("Kein Symbol-Objekt für die Klasse %1 vorhanden").arg(intClassID));
    if (IstSicherungsart(intClassID))
        o->ClassID(intClassID);
    return *o;
}

bool KopiertParameter(short k)
{
    switch (k) {
    case KlassenID::Leitung: case KlassenID::Zaehler: case KlassenID::Zweig: case KlassenID::Motorschutzschalter:
    case KlassenID::AllgKomponente: case KlassenID::Leistungsschalter:
        return true;
    default:
        return IstSicherungsart(k);
    }
}

} // namespace

namespace modNetdraw {

void InitSymbolObjects()
{
    ReleaseSymbolObjects();
    auto &p = Prototypen();
    for (size_t i = 0; i < kPrototypKlassen.size(); ++i) {
        p[i] = ElementFabrik::Erzeuge(kPrototypKlassen[i]);
        if (p[i] && IstSicherungsart(kPrototypKlassen[i]))
            p[i]->ClassID(kPrototypKlassen[i]);
    }
}

void ReleaseSymbolObjects()
{
    for (auto &o : Prototypen())
        o.reset();
}

clsNetzElement *Prototyp(short intClassID)
{
    const int i = Index(intClassID);
    return i < 0 ? nullptr : Prototypen()[static_cast<size_t>(i)].get();
}

bool DrawClassSymbol(short intClassID, QPainter &dc, short intSymbolTyp, short, qint32 &lngWidth, qint32 &lngHeight,
                     clsNetzElement *oElement)
{
    if (intClassID < 1 || intClassID > KlassenID::Hoechste)
        return false;
    if (intSymbolTyp < 0)
        intSymbolTyp = 0;
    clsNetzElement &o = Vorbereitet(intClassID);
    if (oElement && KopiertParameter(intClassID))
        o.CopyParam(*oElement);
    o.DrawMetafile(intSymbolTyp, dc, 0, 0, lngWidth, lngHeight);
    return true;
}

QImage GetClassSymbolPic(short intClassID, bool &blnSuccess, short intSymbolTyp, qint32 lngAnzahl)
{
    blnSuccess = false;
    if (intSymbolTyp < 0)
        intSymbolTyp = 0;
    if (intClassID < 1 || intClassID > KlassenID::Hoechste)
        return QImage();
    clsNetzElement &o = Vorbereitet(intClassID);
    if (intClassID == KlassenID::Verbraucher)
        o.Set_Anzahl(static_cast<short>(lngAnzahl));
    QImage bild = o.Pic(intSymbolTyp);
    blnSuccess = true;
    return bild;
}

} // namespace modNetdraw
