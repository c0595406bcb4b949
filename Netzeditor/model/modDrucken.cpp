#include "modDrucken.h"
#include "KXPGrid4Kontext.h"
#include "clsNetz.h"
#include "modVTGlobal.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct Zustand {
    std::array<modDrucken::udtDruckbereich, modDrucken::ANZAHL_DRUCKBEREICHE> bereiche;
    std::array<qint32, modDrucken::ANZAHL_DRUCKBEREICHE> farben{};
    qint16 intAktiverBereich = -1;
    bool blnAlleBereicheBelegt = false;
    qint32 lngMausSpalte = 0;
    qint32 lngMausZeile = 0;
    bool blnAnzeigen = false;
    QPainter *drucker = nullptr;
    QPainter *pdf = nullptr;
};

Zustand &z()
{
    static Zustand s;
    return s;
}

bool GueltigerIndex(int i) { return i >= 0 && i < modDrucken::ANZAHL_DRUCKBEREICHE; }

} // namespace

namespace modDrucken {

const udtDruckbereich *Druckbereich(int intIndex)
{
    return GueltigerIndex(intIndex) ? &z().bereiche[intIndex] : nullptr;
}

void InitDruckBereiche()
{
    static constexpr int rgb[ANZAHL_DRUCKBEREICHE][3] = {{160, 8, 8},   {180, 100, 5}, {210, 210, 10}, {130, 180, 15},
                                                         {8, 160, 8},   {15, 180, 130}, {10, 210, 210}, {8, 8, 160},
                                                         {110, 5, 180}, {210, 10, 210}};
    for (int i = 0; i < ANZAHL_DRUCKBEREICHE; ++i)
        z().farben[i] = kxp::FarbeRGB(rgb[i][0], rgb[i][1], rgb[i][2]);
    BereichLoeschen(-1);
    z().intAktiverBereich = -1;
}

void BereichZuruecksetzen(int intIndex)
{
    if (!GueltigerIndex(intIndex))
        return;
    udtDruckbereich &b = z().bereiche[intIndex];
    // The scale results keep their values until the scale rule runs again.
    const udtDruckbereich alt = b;
    b = udtDruckbereich{};
    b.lngFarbe = z().farben[intIndex];
    b.sngMassstabMax = alt.sngMassstabMax;
    b.sngMassstabEmpfohlen = alt.sngMassstabEmpfohlen;
    b.intMassstabKlasse = alt.intMassstabKlasse;
    b.sngPlanBreite = alt.sngPlanBreite;
    b.sngPlanHoehe = alt.sngPlanHoehe;
    b.sngUrsprungX = alt.sngUrsprungX;
    b.sngUrsprungY = alt.sngUrsprungY;
    if (z().intAktiverBereich == intIndex)
        z().intAktiverBereich = -1;
}

void BereichLoeschen(int intIndex)
{
    if (intIndex == -1) {
        for (int i = 0; i < ANZAHL_DRUCKBEREICHE; ++i)
            BereichZuruecksetzen(i);
    } else {
        BereichZuruecksetzen(intIndex);
    }
}

void BereichAbbrechen()
{
    const qint16 a = z().intAktiverBereich;
    if (GueltigerIndex(a) && z().bereiche[a].intBereichStatus == 1)
        BereichZuruecksetzen(a);
}

int FreierBereich()
{
    z().blnAlleBereicheBelegt = false;
    for (int i = 0; i < ANZAHL_DRUCKBEREICHE; ++i)
        if (!z().bereiche[i].blnBelegt)
            return i;
    z().blnAlleBereicheBelegt = true;
    return -1;
}

qint16 Get_AktiverBereich() { return z().intAktiverBereich; }
void Set_AktiverBereich(qint16 intIndex) { z().intAktiverBereich = intIndex; }

qint32 BereichEckpunktSetzen(qint32 lngZeile, qint32 lngSpalte, int &intIndex)
{
    if (intIndex != -1)
        return -1;
    intIndex = FreierBereich();
    if (intIndex < 0) {
        z().intAktiverBereich = -1;
        return -1;
    }
    udtDruckbereich &b = z().bereiche[intIndex];
    if (b.intBereichStatus <= 0) {
        b.lngX1 = lngSpalte;
        b.lngY1 = lngZeile;
        b.intBereichStatus = 1;
        z().intAktiverBereich = static_cast<qint16>(intIndex);
        return 1;
    }
    if (b.intBereichStatus == 1) {
        b.lngX2 = lngSpalte;
        b.lngY2 = lngZeile;
        if (b.lngX1 > b.lngX2)
            std::swap(b.lngX1, b.lngX2);
        if (b.lngY1 > b.lngY2)
            std::swap(b.lngY1, b.lngY2);
        b.intBereichStatus = 2;
        b.blnBelegt = true;
        b.blnDruckPlan = true;
        z().intAktiverBereich = -1;
        return 2;
    }
    return -1;
}

QString BereichHinweisText()
{
    const qint16 a = z().intAktiverBereich;
    if (!GueltigerIndex(a))
        return z().blnAlleBereicheBelegt ? QString() : QStringLiteral("'Linksklick' zum Setzen des 1. Eckpunktes");
    switch (z().bereiche[a].intBereichStatus) {
    case 1:
        return QStringLiteral("'Klick linke Maustaste' zum Setzen des 2. Eckpunktes");
    case 2:
        return QStringLiteral("'Klick linke Maustaste' zum Setzen des 1. Eckpunktes");
    default:
        return QString();
    }
}

Gummiband BereichRahmenZeigen(bool blnMaus, float x, float y)
{
    Gummiband band;
    const qint16 a = z().intAktiverBereich;
    clsNetz *netz = kxpgrid::AktuellesNetz();
    if (!netz || !GueltigerIndex(a) || z().bereiche[a].intBereichStatus != 1)
        return band;
    const udtDruckbereich &b = z().bereiche[a];
    qint32 links = 0, oben = 0, w = 0, h = 0;
    netz->GetDrawParam(links, oben, w, h);
    const qint32 zelle = netz->RectL();
    if (zelle <= 0)
        return band;
    if (blnMaus) {
        z().lngMausSpalte = static_cast<qint32>(std::floor((links + static_cast<double>(x)) / zelle));
        z().lngMausZeile = static_cast<qint32>(std::floor((oben + static_cast<double>(y)) / zelle));
    }
    const qint32 sp = z().lngMausSpalte, ze = z().lngMausZeile;
    band.Links = zelle * std::min(b.lngX1, sp) - links;
    band.Breite = zelle * (std::abs(sp - b.lngX1) + 1);
    band.Oben = zelle * std::min(b.lngY1, ze) - oben;
    band.Hoehe = zelle * (std::abs(ze - b.lngY1) + 1);
    band.Sichtbar = true;
    return band;
}

void DruckBereicheZeichnen(QPainter &dc)
{
    clsNetz *netz = kxpgrid::AktuellesNetz();
    if (!z().blnAnzeigen || !netz)
        return;
    qint32 links = 0, oben = 0, w = 0, h = 0;
    netz->GetDrawParam(links, oben, w, h);
    const qint32 zelle = netz->RectL();
    dc.save();
    for (int i = 0; i < ANZAHL_DRUCKBEREICHE; ++i) {
        const udtDruckbereich &b = z().bereiche[i];
        if (!b.blnBelegt || b.intBereichStatus != 2)
            continue;
        const bool aktiv = i == z().intAktiverBereich;
        QPen stift(kxp::FarbeZuQColor(b.lngFarbe), b.intLinienbreite + (aktiv ? 1 : 0),
                   aktiv ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        dc.setPen(stift);
        dc.setBrush(Qt::NoBrush);
        const QPointF p1(zelle * b.lngX1 - links, zelle * b.lngY1 - oben);
        const QPointF p2(zelle * (b.lngX2 + 1) - links, zelle * (b.lngY2 + 1) - oben);
        const QPointF ecken[] = {p1, {p2.x(), p1.y()}, p2, {p1.x(), p2.y()}, p1};
        dc.drawPolyline(ecken, 5);
    }
    dc.restore();
}

bool DruckBereicheAnzeigen() { return z().blnAnzeigen; }
void DruckBereicheAnzeigen(bool blnWert) { z().blnAnzeigen = blnWert; }
QPainter *DruckerSeite() { return z().drucker; }
void SetzeDruckerSeite(QPainter *dc) { z().drucker = dc; }
QPainter *PdfSeite() { return z().pdf; }
void SetzePdfSeite(QPainter *dc) { z().pdf = dc; }

} // namespace modDrucken
