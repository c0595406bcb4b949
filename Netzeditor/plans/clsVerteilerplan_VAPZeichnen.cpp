// Layout drawing, the hit test and the check-status reset of a board plan.
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVerteilerplan.h"
#include "modAPIDeclare.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace {
// Draws a board plan into an image or onto a given painter, finds the item at a point, and clears
// check states. Two sources feed these tasks: the plan's own items in colVAPObjects, and the
// network's devices whose VerteilerplanID equals m_lngID. Positions and sizes are kept in
// millimetres; drawing multiplies them by the pixels per millimetre and subtracts m_lngXLeft and
// m_lngYTop. Items are painted in three passes with the devices after them, and the hit test goes
// through these layers backwards.
const QString kKritisch = QStringLiteral("kalvex pro [Kritischer Fehler]");

// The drawing passes of the items: fields and meter places, general components, everything else.
int Durchgang(short k)
{
    // A lower pass is painted earlier and so lies underneath; fields and meter places would cover
    // the components if they came later.
    if (k == VAPKlasse::Verteilerfeld || k == VAPKlasse::Zaehlerplatz)
        return 1;
    if (k == VAPKlasse::Allgemein)
        return 2;
    return 3;
}

// Height comes before width in the parameters. All four borders count as inside: with x = 10 and w
// = 5, both px = 10 and px = 15 hit, so two adjoining items both contain their shared edge and the
// caller's search order decides.
bool Enthaelt(float x, float y, float h, float w, float px, float py)
{
    return x <= px && px <= x + w && y <= py && py <= y + h;
}
} // namespace

bool clsVerteilerplan::isVAPClassObject(short intClassID)
{
    // Drawing, status reset and hit test share this filter, so a class added here disappears from
    // all three at once.
    return intClassID != KlassenID::Netzeinspeisung && intClassID != KlassenID::Leitung &&
           intClassID != KlassenID::Verteilung && intClassID != KlassenID::Zweig;
}

void clsVerteilerplan::VAP_DrawLine(QPainter *dc, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 lngBreite,
                                    qint32 lngFarbe, short intStil)
{
    if (!dc)
        return;
    Qt::PenStyle stil = Qt::SolidLine;
    // Style 5 suppresses the line altogether; numbers without a case of their own give a solid
    // line.
    switch (intStil) {
    case 1:
        stil = Qt::DashLine;
        break;
    case 2:
        stil = Qt::DotLine;
        break;
    case 5:
        stil = Qt::NoPen;
        break;
    default:
        break;
    }
    // The painter is shared with the items and with the caller, so its pen is put back after the
    // line.
    const QPen alt = dc->pen();
    dc->setPen(QPen(QBrush(kxp::FarbeZuQColor(lngFarbe)), lngBreite, stil, Qt::FlatCap, Qt::MiterJoin));
    dc->drawLine(x1, y1, x2, y2);
    dc->setPen(alt);
}

void clsVerteilerplan::VAP_Draw(QImage *pb, QPainter *dc, bool blnRaster, bool blnPositionPruefen)
{
    const double p = VAP_PixPerMM();
    QPainter *ziel = dc;
    if (pb) {
        // An image is not painted directly: everything goes to the shared off-screen painter and
        // is copied over at the end, so pb changes in one step. Without that painter pb stays as
        // it was.
        if (!m_TempDrawDc.Gueltig()) {
            kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Verteiler-Aufbauplans ist nicht vorhanden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, kKritisch);
            return;
        }
        ziel = m_TempDrawDc.Dc;
        ziel->resetTransform();
        kxp::FillPictureBox(pb->size(), *ziel, kxp::FarbeRGB(255, 255, 255));
    } else if (!dc) {
        kxp::MsgBox(QStringLiteral("Device-Kontext für das Drucken ist nicht angegeben!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Fehler, kKritisch);
        return;
    }

    // Board height and width in millimetres; they limit the positions below and span the frame and
    // the raster.
    float sngH = 0, sngB = 0;
    VAP_GetParam(sngH, sngB);
    for (int durchgang = 1; durchgang <= 3; ++durchgang) {
        for (const auto &o : colVAPObjects) {
            if (Durchgang(o->ClassID()) != durchgang)
                continue;
            float x = 0, y = 0, h = 0, w = 0;
            o->Get_Position(x, y);
            o->Get_HoeheBreite(h, w);
            if (blnPositionPruefen) {
                // Axis by axis, each correction written at once: a field moves its devices along.
                const float x0 = x;
                // Keeps the item on the board: on a board 500 mm wide, an item 100 mm wide at x =
                // 450 moves to 400. An item already inside is not written back.
                if (x < 0)
                    x = 0;
                else if (x > sngB - w)
                    x = sngB - w;
                if (x != x0)
                    o->Set_Position(x, y);
                const float y0 = y;
                if (y < 0)
                    y = 0;
                else if (y > sngH - h)
                    y = sngH - h;
                // Here x is already the corrected value, so this second write keeps the first
                // correction.
                if (y != y0)
                    o->Set_Position(x, y);
            }
            // With 2 pixels per mm and an offset of 10, an item at 30 mm starts at pixel 50. Width
            // is passed before height, the reverse of Get_HoeheBreite.
            o->DrawMetafile(*ziel, static_cast<float>(x * p - m_lngXLeft), static_cast<float>(y * p - m_lngYTop),
                            static_cast<float>(w * p), static_cast<float>(h * p));
        }
    }

    if (m_oNetz) {
        for (const auto &e : m_oNetz->colObjects) {
            // A device with a negative VAPReferenz is left out here and in the hit test alike, so
            // what is not drawn cannot be hit.
            if (!e || e->VerteilerplanID() != m_lngID || !isVAPClassObject(e->ClassID()) || e->VAPReferenz() < 0)
                continue;
            // One device that cannot draw itself must not cost the others their picture.
            try {
                e->DrawMetafile_VAP(*ziel, static_cast<float>(p), static_cast<float>(p), static_cast<float>(m_lngXLeft),
                                    static_cast<float>(m_lngYTop));
            } catch (...) {
            }
        }
    }

    if (pb) {
        // The board's corner at 0 mm lies at minus the offset. The frame belongs to the image
        // only; output to a caller's painter gets none.
        const qint32 L = kxp::CLng(-static_cast<double>(m_lngXLeft));
        const qint32 T = kxp::CLng(-static_cast<double>(m_lngYTop));
        const qint32 R = kxp::CLng(sngB * p - m_lngXLeft);
        const qint32 B = kxp::CLng(sngH * p - m_lngYTop);
        VAP_DrawLine(ziel, L, T, R, T, 1, 0, 0);
        VAP_DrawLine(ziel, R, T, R, B, 1, 0, 0);
        VAP_DrawLine(ziel, R, B, L, B, 1, 0, 0);
        VAP_DrawLine(ziel, L, B, L, T, 1, 0, 0);
    }

    // A scale of 0 would make both dot steps 0 and the loops below endless, hence the test of p.
    if (blnRaster && p > 0) {
        // The raster as reported (never below 1 mm), so a stored 0 cannot make the loops endless;
        // the dots go out as one batch.
        float rx = 0, ry = 0;
        VAP_GetRaster(rx, ry);
        // Steps in pixels: a raster of 5 mm at 2 pixels per mm puts a dot at every tenth pixel,
        // from the board's corner up to and including its far edge.
        const float sx = static_cast<float>(rx * p), sy = static_cast<float>(ry * p);
        const float bis_x = static_cast<float>(sngB * p), bis_y = static_cast<float>(sngH * p);
        QPolygon punkte;
        for (float v = 0; v <= bis_y; v += sy)
            for (float u = 0; u <= bis_x; u += sx)
                punkte << QPoint(kxp::CLng(u - m_lngXLeft), kxp::CLng(v - m_lngYTop));
        const QPen alt = ziel->pen();
        QPen stift(kxp::FarbeZuQColor(kxp::FarbeRGB(100, 100, 100)));
        stift.setWidth(1);
        stift.setCapStyle(Qt::SquareCap);
        ziel->setPen(stift);
        ziel->drawPoints(punkte);
        ziel->setPen(alt);
    }

    if (pb) {
        ziel->resetTransform();
        QPainter kopie(pb);
        // Source mode replaces the pixels of pb instead of blending with what it showed before.
        // Only a section of pb's size is taken from the off-screen image.
        kopie.setCompositionMode(QPainter::CompositionMode_Source);
        kopie.drawImage(QPoint(0, 0), *m_TempDrawDc.Bild, QRect(QPoint(0, 0), pb->size()));
    }
}

void clsVerteilerplan::VAP_StatusReset()
{
    for (const auto &o : colVAPObjects)
        if (o)
            o->VAP_Status(0);
    if (!m_oNetz)
        return;
    // VAPReferenz is not asked here, so devices of this plan that are not drawn lose their status
    // too.
    for (const auto &e : m_oNetz->colObjects)
        if (e && e->VerteilerplanID() == m_lngID && isVAPClassObject(e->ClassID()))
            e->VAP_Status(0);
}

qint32 clsVerteilerplan::VAP_FindObjectByPosition(float sngX_mm, float sngY_mm, bool blnVAPObjekte,
                                                  bool blnNetzObjekte, short intIgnoreClassID)
{
    try {
        // Devices are tested before the items because they are painted over them. intIgnoreClassID
        // does not apply to them, only to the plan's items.
        if (blnNetzObjekte && m_oNetz) {
            for (const auto &e : m_oNetz->colObjects) {
                if (!e || e->VerteilerplanID() != m_lngID || !isVAPClassObject(e->ClassID()) || e->VAPReferenz() < 0)
                    continue;
                double x = 0, y = 0, h = 0, w = 0;
                e->Get_VAPPosition(x, y);
                e->Get_VAPHoeheBreite(h, w);
                if (Enthaelt(static_cast<float>(x), static_cast<float>(y), static_cast<float>(h),
                             static_cast<float>(w), sngX_mm, sngY_mm))
                    return e->ID();
            }
        }
        if (blnVAPObjekte) {
            // Reverse drawing order: what lies on top is found first.
            for (int durchgang = 3; durchgang >= 1; --durchgang) {
                for (const auto &o : colVAPObjects) {
                    if (Durchgang(o->ClassID()) != durchgang || o->ClassID() == intIgnoreClassID)
                        continue;
                    float x = 0, y = 0, h = 0, w = 0;
                    o->Get_Position(x, y);
                    o->Get_HoeheBreite(h, w);
                    if (Enthaelt(x, y, h, w, sngX_mm, sngY_mm))
                        return o->ID();
                }
            }
        }
    } catch (...) {
    }
    // Reached both when nothing lies at the point and when an exception ended the search; callers
    // cannot tell the two apart.
    return -1;
}

clsVAPObjekt *clsVerteilerplan::VAP_TraegerBei(float sngX_mm, float sngY_mm, short intKlasse) const
{
    // Only items of the wanted class count, whatever lies above them; the first match in
    // collection order wins. The pointer returned hands over no ownership, and null means no such
    // item at the point.
    for (const auto &o : colVAPObjects) {
        if (o->ClassID() != intKlasse)
            continue;
        float x = 0, y = 0, h = 0, w = 0;
        o->Get_Position(x, y);
        o->Get_HoeheBreite(h, w);
        if (Enthaelt(x, y, h, w, sngX_mm, sngY_mm))
            return o.get();
    }
    return nullptr;
}
