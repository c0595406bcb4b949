#include "modDrucken.h"
#include "KXPGrid4Kontext.h"
#include "clsNetz.h"
#include "modVTGlobal.h"

#include "modRunden.h"

#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

struct Zustand {
    std::array<modDrucken::udtDruckbereich, modDrucken::ANZAHL_DRUCKBEREICHE> bereiche;
    std::array<qint32, modDrucken::ANZAHL_DRUCKBEREICHE> farben{};
    qint16 intAktiverBereich = -1;
    bool blnAlleBereicheBelegt = false;
    qint32 lngMausSpalte = 0;
    qint32 lngMausZeile = 0;
    bool blnAnzeigen = false;
    modDrucken::DruckerQuelle druckerQuelle;
    QPagedPaintDevice *jobGeraet = nullptr;
    std::unique_ptr<QPainter> job;
    QPainter *pdf = nullptr;
    float pdfBreite = 0;
    float pdfHoehe = 0;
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
void Set_AktiverBereich(qint16 intIndex)
{
    // Anything outside the ten slots would make every later look-up of the active area invalid.
    if (intIndex >= -1 && intIndex < ANZAHL_DRUCKBEREICHE)
        z().intAktiverBereich = intIndex;
}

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
    // Frames of whole pixels, as wide as their pen.
    dc.setRenderHint(QPainter::Antialiasing, false);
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

bool HeftrandLinks(qint16 intBlattformat, const QString &strAusrichtung)
{
    const bool quer = strAusrichtung == QLatin1String("Q");
    if (intBlattformat >= 1 && intBlattformat <= 3)
        return quer;
    if (intBlattformat == 4)
        return !quer;
    return false;
}

qint16 Blattformat(const QString &strPapiergroesse)
{
    if (strPapiergroesse == QLatin1String("A1"))
        return 1;
    if (strPapiergroesse == QLatin1String("A2"))
        return 2;
    if (strPapiergroesse == QLatin1String("A3"))
        return 3;
    return 4;
}

void Papiergroesse(qint16 intBlattformat, float &sngKurz, float &sngLang)
{
    if (intBlattformat < 1 || intBlattformat > 4) {
        sngKurz = sngLang = 0;
        return;
    }
    // sqrt(2) per step above A4, products in double precision.
    const double f = std::pow(std::sqrt(2.0), 4 - intBlattformat);
    sngKurz = static_cast<float>(210.0 * f);
    sngLang = static_cast<float>(297.0 * f);
}

qint32 BereichMassstabBerechnen(int intIndex)
{
    if (!GueltigerIndex(intIndex))
        return 0;
    udtDruckbereich &b = z().bereiche[intIndex];
    const float n = static_cast<float>(b.lngX2 - b.lngX1 + 1);
    const float m = static_cast<float>(b.lngY2 - b.lngY1 + 1);
    const float ausdehnungX = (n + 1) * 15.0f;
    const float ausdehnungY = (m + 1) * 15.0f;
    float kurz = 0, lang = 0;
    Papiergroesse(b.intBlattformat, kurz, lang);
    b.strAusrichtung = b.strAusrichtung.toUpper();
    const bool quer = b.strAusrichtung == QLatin1String("Q");
    const float blattB = quer ? lang : kurz;
    const float blattH = quer ? kurz : lang;
    const bool links = HeftrandLinks(b.intBlattformat, b.strAusrichtung);
    const float randLinks = links ? 10.0f : 0.0f;
    const float randOben = links ? 0.0f : 10.0f;
    const float nutzB = blattB - 10.0f - randLinks;
    const float nutzH = blattH - 10.0f - randOben - 47.0f;
    const float passX = nutzB / ausdehnungX;
    const float passY = nutzH / ausdehnungY;
    const float kleiner = std::min(passX, passY);
    b.sngMassstabMax = static_cast<float>(kxp::Int(static_cast<float>(kleiner * 100.0f)) / 100.0);
    if (b.sngMassstabMax >= 1.0f) {
        b.sngMassstabEmpfohlen = 1.0f;
        b.sngPlanBreite = ausdehnungX;
        b.sngPlanHoehe = ausdehnungY;
    } else {
        b.sngMassstabEmpfohlen = b.sngMassstabMax;
        b.sngPlanBreite = ausdehnungX * b.sngMassstabMax;
        b.sngPlanHoehe = ausdehnungY * b.sngMassstabMax;
    }
    b.sngUrsprungX = randLinks + 5.0f;
    b.sngUrsprungY = randOben + 5.0f;
    const float s = b.sngMassstabEmpfohlen;
    if (s >= 1.0f)
        b.intMassstabKlasse = 1;
    else if (s >= 0.3f)
        b.intMassstabKlasse = 0;
    else if (s >= 0.1f)
        b.intMassstabKlasse = -1;
    else
        b.intMassstabKlasse = -2;
    return 0;
}

bool MassstaebeAngleichen()
{
    float kleinster = 1000.0f;
    for (int i = 0; i < ANZAHL_DRUCKBEREICHE; ++i) {
        if (!z().bereiche[i].blnBelegt)
            continue;
        BereichMassstabBerechnen(i);
        if (z().bereiche[i].intMassstabKlasse == 0)
            kleinster = std::min(kleinster, z().bereiche[i].sngMassstabEmpfohlen);
    }
    for (auto &b : z().bereiche)
        if (b.blnBelegt && b.intMassstabKlasse == 0)
            b.sngMassstabEmpfohlen = kleinster;
    return true;
}

bool GetBereichZellen(int intIndex, qint32 &lngX1, qint32 &lngX2, qint32 &lngY1, qint32 &lngY2)
{
    if (!GueltigerIndex(intIndex)) {
        lngX1 = lngX2 = lngY1 = lngY2 = 0;
        return false;
    }
    udtDruckbereich &b = z().bereiche[intIndex];
    lngX1 = b.lngX1;
    lngX2 = b.lngX2;
    lngY1 = b.lngY1;
    lngY2 = b.lngY2;
    b.sngPlanBreite = static_cast<float>(b.lngX2 - b.lngX1 + 1) * 15.0f * b.sngMassstabVerwendet;
    b.sngPlanHoehe = static_cast<float>(b.lngY2 - b.lngY1 + 1) * 15.0f * b.sngMassstabVerwendet;
    return true;
}

void BereichSetzen(int intIndex, const std::function<void(udtDruckbereich &)> &aendern)
{
    if (GueltigerIndex(intIndex) && aendern)
        aendern(z().bereiche[intIndex]);
}

bool DruckBereicheAnzeigen() { return z().blnAnzeigen; }
void DruckBereicheAnzeigen(bool blnWert) { z().blnAnzeigen = blnWert; }

QPagedPaintDevice *Drucker() { return z().druckerQuelle ? z().druckerQuelle() : nullptr; }

DruckerQuelle SetzeDruckerQuelle(DruckerQuelle quelle)
{
    DruckerDokumentBeenden();
    DruckerQuelle alt = std::move(z().druckerQuelle);
    z().druckerQuelle = std::move(quelle);
    return alt;
}

QPainter *DruckerSeite()
{
    QPagedPaintDevice *geraet = Drucker();
    if (z().job && z().job->isActive() && z().jobGeraet == geraet)
        return z().job.get();
    DruckerDokumentBeenden();
    if (!geraet)
        return nullptr;
    auto dc = std::make_unique<QPainter>();
    if (!dc->begin(geraet))
        return nullptr;
    z().job = std::move(dc);
    z().jobGeraet = geraet;
    return z().job.get();
}

void DruckerDokumentBeenden()
{
    if (z().job && z().job->isActive())
        z().job->end();
    z().job.reset();
    z().jobGeraet = nullptr;
}

qint32 DruckerEinrichten(int intIndex)
{
    if (!GueltigerIndex(intIndex))
        return 0;
    udtDruckbereich &b = z().bereiche[intIndex];
    b.strAusrichtung = b.strAusrichtung.toUpper();
    QPagedPaintDevice *d = Drucker();
    if (!d ||
        !d->setPageOrientation(b.strAusrichtung == QLatin1String("Q") ? QPageLayout::Landscape : QPageLayout::Portrait))
        return -1;
    // The print quality is the printing layer's: its printers are made at high resolution.
    if (b.intBlattformat == 2)
        return -2;
    const QPageSize papier(b.intBlattformat == 3 ? QPageSize::A3 : QPageSize::A4);
    if (!d->setPageSize(papier))
        return -2;
    return 1;
}

qint32 GetDruckerDpiX(const QPaintDevice *hDC) { return hDC ? hDC->logicalDpiX() : 0; }
qint32 GetDruckerDpiY(const QPaintDevice *hDC) { return hDC ? hDC->logicalDpiY() : 0; }
qint32 GetDruckerFarben(const QPaintDevice *hDC)
{
    if (!hDC)
        return 0;
    // A device of 24 bits or more reports the largest whole number as its colour count; the
    // colours it can show are those of 24 bits.
    return hDC->depth() >= 24 ? (1 << 24) : hDC->colorCount();
}

QPainter *PdfSeite() { return z().pdf; }

void SetzePdfSeite(QPainter *dc, float sngBreiteMM, float sngHoeheMM)
{
    z().pdf = dc;
    if ((sngBreiteMM <= 0 || sngHoeheMM <= 0) && dc && dc->device()) {
        if (const auto *seite = dynamic_cast<const QPagedPaintDevice *>(dc->device())) {
            const QRectF papier = seite->pageLayout().fullRect(QPageLayout::Millimeter);
            sngBreiteMM = static_cast<float>(papier.width());
            sngHoeheMM = static_cast<float>(papier.height());
        } else {
            sngBreiteMM = static_cast<float>(dc->device()->widthMM());
            sngHoeheMM = static_cast<float>(dc->device()->heightMM());
        }
    }
    z().pdfBreite = sngBreiteMM;
    z().pdfHoehe = sngHoeheMM;
}

float PDFSeiteBreite() { return z().pdfBreite; }
float PDFSeiteHoehe() { return z().pdfHoehe; }

} // namespace modDrucken
