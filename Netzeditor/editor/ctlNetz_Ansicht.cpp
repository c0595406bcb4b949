// Editor control: the diagram view. Redraw, selection frame, scroll bars, zoom, page scrolling
// and scrolling the selection into view.
#include "ctlNetz.h"
#include "modLastnamen.h"
#include "modDrucken.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {
// Releases the redraw guard also when the pass ends with a failure.
struct Waechter {
    bool &flag;
    ~Waechter() { flag = false; }
};
qint32 R(double x) { return static_cast<qint32>(kxp::Round(x)); }
} // namespace

void ctlNetz::NetzZeichnen()
{
    // 1. Nested calls (scroll-bar changes during this pass, events of the network) do nothing.
    if (blnZeichnetGerade)
        return;
    blnZeichnetGerade = true;
    Waechter w{blnZeichnetGerade};
    if (!oNetz)
        return;

    // 2. Layout at the current offsets, then the drawing. The image follows the drawing area.
    qint32 x = 0, y = 0, breite = 0, hoehe = 0;
    oNetz->GetDrawParam(x, y, breite, hoehe);
    oNetz->DrawMargin(x, y);
    const QSize ziel(std::max(1, pbNetz->width()), std::max(1, pbNetz->height()));
    if (m_zeichenDC.Gueltig() &&
        (ziel.width() > m_zeichenDC.Bild->width() || ziel.height() > m_zeichenDC.Bild->height())) {
        kxp::MemDC groesser;
        if (kxp::gdiCreateMemDC(std::max(ziel.width(), m_zeichenDC.Bild->width()),
                                std::max(ziel.height(), m_zeichenDC.Bild->height()), groesser)) {
            kxp::gdiReleaseMemDC(m_zeichenDC);
            m_zeichenDC = groesser;
            oNetz->TempDrawDc(m_zeichenDC);
        }
    }
    if (pbNetz->Bild.size() != ziel)
        pbNetz->Bild = QImage(ziel, QImage::Format_RGB32);
    oNetz->DrawNet(pbNetz->Bild);
    pbNetz->update();

    // 3. Selection frame.
    if (lngSelID < 1) {
        pbNetz->shpRect.Sichtbar = false;
    } else if (clsNetzElement *o = oNetz->GetObjectByID(lngSelID, true)) {
        float sx = 0, sy = 0;
        o->Get_Position(sx, sy, lngSelZusatz);
        AuswahlRahmenSetzen(sx - x, sy - y);
    }

    // 4.
    oNetz->GetDrawParam(x, y, breite, hoehe);
    // 5.
    const bool vVorher = VScroll->isVisibleTo(this);
    const bool hVorher = HScroll->isVisibleTo(this);
    // 6. Vertical bar.
    const qint32 zelle = oNetz->RectL();
    const qint32 klein = zelle / 10.0 >= 1 ? R(zelle / 10.0) : 1;
    VScroll->setPageStep(zelle);
    VScroll->setSingleStep(klein);
    if (hoehe - lngSichtHoehe > 3 * klein && hoehe > lngSichtHoehe) {
        VScroll->show();
        VScroll->setMaximum(R(Tw(HScroll->height()) / m_dblTwipsProPixel + hoehe - lngSichtHoehe));
    } else {
        VScroll->hide();
    }
    // 7. Horizontal bar.
    HScroll->setPageStep(zelle);
    HScroll->setSingleStep(klein);
    if (breite - lngSichtBreite > 3 * klein && breite > lngSichtBreite) {
        HScroll->show();
        HScroll->move(HScroll->x(), Px(Tw(lngSichtHoehe) - Tw(HScroll->height())));
        HScroll->setMaximum(R(Tw(VScroll->width()) / m_dblTwipsProPixel + breite - lngSichtBreite));
    } else {
        HScroll->hide();
    }
    // 8. Fit the bars to each other; offsets set here take effect with the next redraw.
    const bool v = VScroll->isVisibleTo(this);
    const bool h = HScroll->isVisibleTo(this);
    if (h && !v) {
        HScroll->resize(lngSichtBreite, HScroll->height());
        if (vVorher)
            oNetz->DrawMargin(HScroll->value(), 0);
    } else if (v && !h) {
        VScroll->resize(VScroll->width(), lngSichtHoehe);
        if (hVorher)
            oNetz->DrawMargin(0, VScroll->value());
    } else if (v && h) {
        HScroll->resize(lngSichtBreite - VScroll->width(), HScroll->height());
        VScroll->resize(VScroll->width(), lngSichtHoehe);
    } else if (vVorher || hVorher) {
        oNetz->DrawMargin(0, 0);
    }
}

void ctlNetz::ScrollChange()
{
    if (!oNetz)
        return;
    oNetz->DrawMargin(HScroll->value(), VScroll->value());
    NetzZeichnen();
}

void ctlNetz::Zoom(qint32 lngZoom)
{
    if (!oNetz)
        return;
    oNetz->ZoomFaktor(static_cast<float>(lngZoom / 100.0));
    NetzZeichnen();
    VScroll->setValue(0);
    HScroll->setValue(0);
}

float ctlNetz::ZoomVollbild()
{
    if (!oNetz)
        return 0;
    // 1. Busy pointer over the drawing area while the fit is computed.
    const QCursor zeiger = pbNetz->cursor();
    pbNetz->setCursor(Qt::WaitCursor);
    struct Zurueck {
        clsBildFlaeche *pb;
        QCursor z;
        ~Zurueck() { pb->setCursor(z); }
    } zurueck{pbNetz, zeiger};

    // 2.
    const float z0 = oNetz->ZoomFaktor();
    qint32 x = 0, y = 0, w = 0, h = 0;
    oNetz->GetDrawParam(x, y, w, h);
    if (w <= 0 || h <= 0)
        return z0;
    // The load names right of the last column are part of what is to be seen.
    w += kxpdiagramm::LastnamenUeberstand(*oNetz);
    // 3.
    const float a = static_cast<float>(lngSichtBreite) / static_cast<float>(w) * z0;
    const float b = static_cast<float>(lngSichtHoehe) / static_cast<float>(h) * z0;
    const float z = b > a ? a : b;
    // 4.
    if (z < 0.5f) {
        Zoom(50);
        if (m_host)
            m_host->ZoomChange(50);
        return 0.5f;
    }
    if (z > 3.0f) {
        Zoom(300);
        if (m_host)
            m_host->ZoomChange(300);
        return 3.0f;
    }
    // 5.
    if (std::fabs(z0 - z) >= 0.01f)
        oNetz->ZoomFaktor(z);
    const float z1 = oNetz->ZoomFaktor();
    const qint32 zelle = oNetz->RectL();
    const qint32 w1 = R(z1 * w / z0);
    const qint32 h1 = R(z1 * h / z0);
    auto versatz = [&](qint32 groesse, qint32 sicht) {
        qint32 v = R(groesse / 2.0 - sicht / 2.0 * z1);
        const qint32 grenze = R(groesse - sicht / z1 + zelle);
        if (v > grenze)
            v = grenze;
        return std::max<qint32>(v, 0);
    };
    oNetz->DrawMargin(versatz(w1, lngSichtBreite), versatz(h1, lngSichtHoehe));
    NetzZeichnen();
    VScroll->setValue(0);
    HScroll->setValue(0);
    return z1;
}

void ctlNetz::Seite(QScrollBar &bar, int richtung)
{
    if (!bar.isVisibleTo(this))
        return;
    const int neu = bar.value() + richtung * bar.pageStep();
    bar.setValue(std::clamp(neu, bar.minimum(), bar.maximum()));
}

void ctlNetz::VScroll_Up() { Seite(*VScroll, -1); }
void ctlNetz::VScroll_Down() { Seite(*VScroll, 1); }
void ctlNetz::HScroll_Up() { Seite(*HScroll, -1); }
void ctlNetz::HScroll_Down() { Seite(*HScroll, 1); }

void ctlNetz::AuswahlSichtbar()
{
    if (!oNetz)
        return;
    qint32 x = 0, y = 0, w = 0, h = 0;
    oNetz->GetDrawParam(x, y, w, h);
    const qint32 c = oNetz->RectL();
    auto achse = [c](QScrollBar &bar, float sel, qint32 sicht, qint32 versatz, qint32 groesse) {
        if (sicht >= groesse)
            return;
        if (sel + 2 * c > sicht + versatz) {
            const qint32 neu = static_cast<qint32>(sel - sicht + 2 * c);
            bar.setValue(neu >= bar.maximum() ? bar.maximum() : neu);
        } else if (sel < versatz) {
            bar.setValue(std::max<qint32>(static_cast<qint32>(sel - c), 0));
        }
    };
    achse(*HScroll, sngSelX, lngSichtBreite, x, w);
    achse(*VScroll, sngSelY, lngSichtHoehe, y, h);
}

void ctlNetz::oNetz_NetDraw()
{
    if (intModus == MODUS_DRUCK)
        GummibandZeigen(false, -1, -1);
}

void ctlNetz::GummibandZeigen(bool blnMaus, float x, float y)
{
    const modDrucken::Gummiband band = modDrucken::BereichRahmenZeigen(blnMaus, x, y);
    pbNetz->shpPrintSel.Sichtbar = band.Sichtbar;
    if (band.Sichtbar) {
        pbNetz->shpPrintSel.Rahmen = QRect(band.Links, band.Oben, band.Breite, band.Hoehe);
        pbNetz->setCursor(Qt::CrossCursor);
    } else {
        pbNetz->unsetCursor();
        StatusText2(QString());
    }
    pbNetz->update();
}

// ---- the drawing area -------------------------------------------------------------------------

clsBildFlaeche::clsBildFlaeche(ctlNetz &ctl, QWidget *parent) : QWidget(parent), m_ctl(ctl)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void clsBildFlaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (Bild.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, Bild);
    // Frame and rubber band are drawn in XOR mode over the diagram, as rectangles with a
    // two-pixel border and a fill.
    auto form = [&p](const Form &f, qint32 rand, qint32 fuellung) {
        if (!f.Sichtbar)
            return;
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(f.Rahmen, kxp::FarbeZuQColor(fuellung));
        p.setPen(QPen(kxp::FarbeZuQColor(rand), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.Rahmen.adjusted(1, 1, -1, -1));
        p.restore();
    };
    form(shpRect, 0x0000C0C0, 0x00C0FFFF);
    form(shpPrintSel, 0x008080FF, 0x00C0C0FF);
}

namespace {
// Button value of a press: 1 left, 2 right, 3 both (as one press of both buttons reports).
int KnopfWert(const QMouseEvent &ev)
{
    const Qt::MouseButtons b = ev.buttons() | ev.button();
    if ((b & Qt::LeftButton) && (b & Qt::RightButton))
        return 3;
    if (ev.button() == Qt::LeftButton)
        return 1;
    if (ev.button() == Qt::RightButton)
        return 2;
    if (ev.button() == Qt::MiddleButton)
        return 4;
    return 0;
}
int Umschalt(const QMouseEvent &ev)
{
    int s = 0;
    if (ev.modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (ev.modifiers() & Qt::ControlModifier)
        s |= 2;
    if (ev.modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}
} // namespace

void clsBildFlaeche::mousePressEvent(QMouseEvent *ev)
{
    const QPointF p = ev->position();
    m_ctl.Grenze("pbNetz_MouseDown", [&] {
        m_ctl.pbNetz_MouseDown(KnopfWert(*ev), Umschalt(*ev), static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
}

void clsBildFlaeche::mouseDoubleClickEvent(QMouseEvent *ev)
{
    if (ev->button() != Qt::LeftButton)
        return;
    m_ctl.Grenze("pbNetz_DblClick", [&] { m_ctl.pbNetz_DblClick(); });
}

void clsBildFlaeche::mouseMoveEvent(QMouseEvent *ev)
{
    const QPointF p = ev->position();
    // Every failure ends the handling of this move silently.
    try {
        m_ctl.pbNetz_MouseMove(KnopfWert(*ev), Umschalt(*ev), static_cast<float>(p.x()), static_cast<float>(p.y()));
    } catch (...) {
    }
}
