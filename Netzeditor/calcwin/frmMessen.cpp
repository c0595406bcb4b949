/*
 * Shows the voltages and currents of four conductors as a phasor diagram, as 50 Hz curves over
 * time, or as a table of effective values with active and reactive power. Init turns the real and
 * imaginary parts into complex values, refers the phase voltages to conductor 0, fills the table
 * and refreshes the view. Clicks in the menu change only the chosen view or quantity and then go
 * through AnzeigeAktualisieren, which shows the matching widgets and has the diagram or the curves
 * drawn from the stored values. Positions that depend on the window size are worked out in
 * resizeEvent, without Qt layouts.
 */
#include "frmMessen.h"

#include "FensterRegister.h"
#include "ctlKXPKurve.h"
#include "ctlKXPLblUnitConvert.h"
#include "ctlKXPZeiger.h"
#include "modFPButton.h"
#include "modFenster.h"
#include "modVTGlobal.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

namespace kxpgrid {

namespace {

// Only the factory is handed over here. The form itself must not be built during static
// initialisation, because a QWidget needs a running QApplication.
const FensterKlasse<IfrmMessen> registriert([](QWidget *p) { return std::make_unique<frmMessen>(p); });

constexpr int kMenuBreite = 69;
constexpr int kMindestBreite = 730;
constexpr int kMindestHoehe = 500;
// Packed with red in the lowest byte, the order Farbe unpacks. kKnopfQFarbe is the same colour for
// Qt palettes, so change both together.
constexpr qint32 kKnopfFarbe = 212 | (208 << 8) | (200 << 16);
const QColor kKnopfQFarbe(212, 208, 200);

// Red sits in the low byte, the reverse of Qt's QRgb: 0x0000FF is red here, while QColor built
// directly from that number would be blue.
QColor Farbe(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// The pictures of the menu cells, drawn here: phasor star, oscilloscope screen, the letters
// U I P Q, and an exit door.
enum class Symbol { Zeigerstern, Oszilloskop, UIPQ, Tuer };

QImage SymbolBild(Symbol s)
{
    QImage bild(40, 40, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before painting; transparent lets
    // the button face show around the symbol.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF m(20, 20);
    switch (s) {
    case Symbol::Zeigerstern: {
        const QColor farben[3] = {QColor(200, 160, 0), QColor(0, 160, 0), QColor(200, 0, 200)};
        for (int k = 0; k < 3; ++k) {
            // Gives 90, -30 and -150 degrees: the first arrow points up and the others follow
            // clockwise. The sine is subtracted below because y grows downwards in the image.
            const double w = qDegreesToRadians(90.0 - 120.0 * k);
            const QPointF e(m.x() + 16 * std::cos(w), m.y() - 16 * std::sin(w));
            p.setPen(QPen(farben[k], 2.5));
            p.drawLine(m, e);
            const QPointF r(std::cos(w), -std::sin(w));
            // n is perpendicular to r, so the two strokes of the arrow head run 5 pixels back from
            // the tip and 3 to either side.
            const QPointF n(-r.y(), r.x());
            p.drawLine(e, e - 5 * r + 3 * n);
            p.drawLine(e, e - 5 * r - 3 * n);
        }
        break;
    }
    case Symbol::Oszilloskop: {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(20, 60, 20));
        p.drawRoundedRect(QRectF(3, 7, 34, 26), 3, 3);
        p.setPen(QPen(QColor(80, 255, 80), 1.5));
        QPainterPath kurve;
        for (int i = 0; i <= 30; ++i) {
            // One and a half periods over 30 pixels, swinging 9 pixels about row 20. At i = 5 the
            // angle is 90 degrees, which gives the first crest at y = 11.
            const QPointF pt(5 + i, 20 - 9 * std::sin(i / 30.0 * 2 * M_PI * 1.5));
            i == 0 ? kurve.moveTo(pt) : kurve.lineTo(pt);
        }
        // Without this the brush of the screen would fill the area under the curve.
        p.setBrush(Qt::NoBrush);
        p.drawPath(kurve);
        break;
    }
    case Symbol::UIPQ: {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(2, 2, 18, 18), Qt::AlignCenter, QStringLiteral("U"));
        p.drawText(QRectF(20, 2, 18, 18), Qt::AlignCenter, QStringLiteral("I"));
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRectF(2, 20, 18, 18), Qt::AlignCenter, QStringLiteral("P"));
        p.drawText(QRectF(20, 20, 18, 18), Qt::AlignCenter, QStringLiteral("Q"));
        break;
    }
    case Symbol::Tuer: {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(150, 95, 40));
        p.drawRect(QRectF(9, 5, 18, 30));
        p.setBrush(Qt::white);
        const QPointF fluegel[4] = {{9, 5}, {19, 9}, {19, 38}, {9, 35}};
        p.setBrush(QColor(200, 140, 70));
        p.drawPolygon(fluegel, 4);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(17, 22), 1.2, 1.2);
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(QPointF(27, 20), QPointF(37, 20));
        p.drawLine(QPointF(37, 20), QPointF(33, 16));
        p.drawLine(QPointF(37, 20), QPointF(33, 24));
        break;
    }
    }
    return bild;
}

// The effective-value frame with its ruled table.
class WerteRahmen : public QFrame {
public:
    using QFrame::QFrame;
    // Tabelle, Spalte1 and Spalte2 are in the frame's own coordinates, whereas Kopf counts from
    // the top of the table: with top 45 and Kopf 35 the header line lies at y = 80.
    QRect Tabelle;
    int Kopf = 0; // height of the header row
    int Spalte1 = 0, Spalte2 = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(Tabelle);
        p.drawLine(Tabelle.left(), Tabelle.top() + Kopf, Tabelle.right(), Tabelle.top() + Kopf);
        p.drawLine(Spalte1, Tabelle.top(), Spalte1, Tabelle.bottom());
        p.drawLine(Spalte2, Tabelle.top(), Spalte2, Tabelle.bottom());
    }
};

QFont Arial(int pt, bool fett)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pt);
    f.setBold(fett);
    return f;
}

ctlKXPLblUnitConvert *Wertlabel(QWidget *eltern, const QString &einheit, bool umrechnen)
{
    auto *l = new ctlKXPLblUnitConvert(eltern);
    l->SetUnit(einheit);
    l->SetConvert(umrechnen);
    l->SetBold(true);
    l->SetStellenNach(1);
    l->SetFontName(QStringLiteral("Arial"));
    l->SetFontSize(11);
    return l;
}

QLabel *Textlabel(QWidget *eltern, const QString &text, int pt = 10, bool fett = true)
{
    auto *l = new QLabel(text, eltern);
    l->setFont(Arial(pt, fett));
    return l;
}

} // namespace

// Takes X as an effective value with phase angle, so the peak is the square root of 2 times its
// magnitude: 230 V swings to about 325 V. The samples lie 0.5 ms apart and cover about one and a
// half periods of 20 ms; x is returned in milliseconds. Both vectors are emptied first, so a
// caller can reuse them.
void OszilloskopKurve(std::complex<double> X, std::vector<double> &x, std::vector<double> &y)
{
    x.clear();
    y.clear();
    const double spitze = std::sqrt(2.0) * std::abs(X);
    const double phi = std::arg(X);
    for (double t = 0; t <= 0.0305; t += 0.0005) {
        x.push_back(t * 1000);
        y.push_back(spitze * std::sin(2 * 3.141592654 * 50 * t + phi));
    }
}

std::complex<double> MessLeistung(const std::array<std::complex<double>, 4> &aU,
                                  const std::array<std::complex<double>, 4> &aI)
{
    std::complex<double> s;
    for (int k = 1; k <= 3; ++k)
        s += aU[static_cast<size_t>(k)] * std::conj(aI[static_cast<size_t>(k)]);
    return s;
}

// Builds the widgets of all three views once; later only their visibility and values change. Every
// child must exist before the first resize event arrives, because resizeEvent uses the pointers
// without testing them.
frmMessen::frmMessen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Messen"));
    setModal(true);
    setMinimumSize(kMindestBreite, kMindestHoehe);

    m_menu = new QWidget(this);
    m_menu->setAutoFillBackground(true);
    m_monitor = new kxp::fpBtn(m_menu);
    m_monitor->setGeometry(0, 0, 65, 135);
    kxp::FPBtnCellConfig(*m_monitor, 1, 3, false, kKnopfFarbe);
    const Symbol bilder[3] = {Symbol::Zeigerstern, Symbol::Oszilloskop, Symbol::UIPQ};
    const QString texte[3] = {QStringLiteral("Zeigerdiagramm"), QStringLiteral("Oszilloskop"),
                              QStringLiteral("Effektivwerte")};
    for (int i = 0; i < 3; ++i) {
        m_monitor->SetCellPicture(i, SymbolBild(bilder[i]));
        m_monitor->SetCellHint(i, texte[i]);
    }
    connect(m_monitor, &kxp::fpBtn::CellClicked, this, [this](int32_t z) {
        // A cell stays pressed until it or another cell is clicked.
        const bool war = m_monitor->CellValue(z);
        // The old state has to be read before this loop, which releases every cell including the
        // clicked one.
        for (int i = 0; i < 3; ++i)
            m_monitor->SetCellValue(i, false);
        // Clicking a pressed cell releases it, and cell 2 never stays pressed; both lead back to
        // the effective values. MonitorKlick reads the cell's value, so it must run after this.
        m_monitor->SetCellValue(z, z != 2 && !war);
        MonitorKlick(z);
    });
    const QString optText[2] = {QStringLiteral("U [V]"), QStringLiteral("I [A]")};
    const QString optHint[2] = {QStringLiteral("Spannungen"), QStringLiteral("Ströme")};
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QPushButton(optText[i], m_menu);
        m_opt[i]->setCheckable(true);
        // Auto-exclusive buttons exclude each other only among the children of one parent, so both
        // must stay in m_menu.
        m_opt[i]->setAutoExclusive(true);
        m_opt[i]->setToolTip(optHint[i]);
        m_opt[i]->setGeometry(0, 135 + 15 + i * 46, 65, 45);
        QPalette pal = m_opt[i]->palette();
        pal.setColor(QPalette::Button, kKnopfQFarbe);
        m_opt[i]->setPalette(pal);
        connect(m_opt[i], &QPushButton::clicked, this, [this, i] { GroesseKlick(i == 0 ? Spannungen : Stroeme); });
    }
    // Sets only the mark: setChecked emits no clicked signal, so GroesseKlick does not run and
    // m_groesse is not touched.
    m_opt[0]->setChecked(true);
    m_beenden = new kxp::fpBtn(m_menu);
    // Only the size is fixed here; resizeEvent keeps the button at the lower edge of the menu.
    m_beenden->resize(65, 45);
    kxp::FPBtnCellConfig(*m_beenden, 1, 1, false, kKnopfFarbe);
    m_beenden->SetCellPicture(0, SymbolBild(Symbol::Tuer));
    m_beenden->SetCellHint(0, QStringLiteral("Beenden"));
    connect(m_beenden, &kxp::fpBtn::CellClicked, this, [this](int32_t) { Beenden(); });

    // Effective-value frame: 9375 x 6975 twips.
    auto *rahmen = new WerteRahmen(this);
    m_fraWerte = rahmen;
    // At 15 twips per pixel, 9375 / 15 = 625 and 6975 / 15 = 465.
    m_fraWerte->resize(625, 465);
    Textlabel(m_fraWerte, QStringLiteral("Effektivwerte"), 12)->move(20, 10);
    rahmen->Tabelle = QRect(20, 45, 360, 185);
    rahmen->Kopf = 35;
    rahmen->Spalte1 = 80;
    rahmen->Spalte2 = 230;
    Textlabel(m_fraWerte, QStringLiteral("Spannung"))->move(120, 54);
    Textlabel(m_fraWerte, QStringLiteral("Strom"))->move(285, 54);
    // Rows L1, L2, L3 and, last, L0.
    const int zeilen[4] = {3, 0, 1, 2};
    for (int k = 0; k < 4; ++k) {
        // Table top, header height and a 10 pixel inset, then 35 pixels per row: L1 lands at y =
        // 90 and L0, in row 3, at 195. The first two repeat the values in Tabelle and Kopf and
        // must change with them.
        const int y = 45 + 35 + 10 + zeilen[k] * 35;
        m_lblTitel[k] = Textlabel(m_fraWerte, QStringLiteral("L") + QString::number(k), 11);
        m_lblTitel[k]->setGeometry(30, y, 45, 24);
        m_lblU[k] = Wertlabel(m_fraWerte, QStringLiteral("V"), false);
        m_lblU[k]->setGeometry(90, y, 130, 24);
        m_lblI[k] = Wertlabel(m_fraWerte, QStringLiteral("A"), false);
        m_lblI[k]->setGeometry(240, y, 130, 24);
    }
    Textlabel(m_fraWerte, QStringLiteral("Wirkleistung"))->move(420, 60);
    m_lblP = Wertlabel(m_fraWerte, QStringLiteral("W"), true);
    m_lblP->setGeometry(420, 85, 160, 24);
    Textlabel(m_fraWerte, QStringLiteral("Blindleistung"))->move(420, 140);
    m_lblQ = Wertlabel(m_fraWerte, QStringLiteral("var"), true);
    m_lblQ->setGeometry(420, 165, 160, 24);
    m_skizze = new QLabel(m_fraWerte);
    // Must come before the picture is set, because the scaling below takes its target from the
    // label's size.
    m_skizze->setGeometry(20, 245, 585, 210);
    m_skizze->setAlignment(Qt::AlignCenter);
    // The sketch is a picture delivered with the program; a missing or unreadable one is ignored.
    QPixmap skizze(QDir(kxp::GlobalePfade().strBilderPfad).filePath(QStringLiteral("VorAvev_Bezug.bmp")));
    if (!skizze.isNull())
        m_skizze->setPixmap(skizze.scaled(m_skizze->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_zeigerU = new ctlKXPZeiger(this);
    m_zeigerI = new ctlKXPZeiger(this);
    m_lblZeigerU = Textlabel(this, QStringLiteral("Spannung"), 11);
    m_lblZeigerI = Textlabel(this, QStringLiteral("Strom"), 11);
    for (QLabel *l : {m_lblZeigerU, m_lblZeigerI})
        l->setAlignment(Qt::AlignCenter);
    m_kurve = new ctlKXPKurve(this);

    resize(kMindestBreite, kMindestHoehe);
    kxp::FormZentrieren(this);
    AnzeigeAktualisieren();
}

frmMessen::~frmMessen() = default;

bool frmMessen::Init(const Werte &adblUre, const Werte &adblUim, const Werte &adblIre, const Werte &adblIim)
{
    // Index k means the same conductor in all four arrays, so each pair of parts forms one phasor.
    for (size_t k = 0; k < 4; ++k) {
        m_aU[k] = {adblUre[k], adblUim[k]};
        m_aI[k] = {adblIre[k], adblIim[k]};
    }
    // Starts at 1 so that m_aU[0] stays as given while it is being subtracted. With 2 V on N and
    // 232 V on L1, both real, L1 becomes 230 V and row L0 still shows 2 V.
    for (size_t k = 1; k < 4; ++k)
        m_aU[k] -= m_aU[0];
    WerteAufbauen();
    // Must be set before the refresh, since AnzeigeOszilloskop draws nothing without it.
    m_angezeigt = true;
    AnzeigeAktualisieren();
    return true;
}

// Called from Init only, as the table depends on nothing but the stored values. MessLeistung
// relies on the phase voltages having been referred to N by then.
void frmMessen::WerteAufbauen()
{
    for (int k = 0; k < 4; ++k) {
        const qint32 farbe = kxp::PhasenFarbe(static_cast<short>(k));
        m_lblU[k]->SetStandardValue(std::abs(m_aU[static_cast<size_t>(k)]));
        m_lblI[k]->SetStandardValue(std::abs(m_aI[static_cast<size_t>(k)]));
        m_lblU[k]->SetForeColor(farbe);
        m_lblI[k]->SetForeColor(farbe);
        QPalette pal = m_lblTitel[k]->palette();
        // The unit labels take the packed number directly, but a Qt palette needs a QColor, hence
        // the conversion.
        pal.setColor(QPalette::WindowText, Farbe(farbe));
        m_lblTitel[k]->setPalette(pal);
    }
    const std::complex<double> s = MessLeistung(m_aU, m_aI);
    m_lblP->SetStandardValue(s.real());
    m_lblQ->SetStandardValue(s.imag());
    m_lblP->SetForeColor(0);
    m_lblQ->SetForeColor(0);
}

// The single place where m_anzeige becomes visible. Each widget's visibility is set on every call,
// so no view depends on which one was shown before.
void frmMessen::AnzeigeAktualisieren()
{
    m_kurve->setVisible(m_anzeige == Oszilloskop);
    for (QWidget *w : std::initializer_list<QWidget *>{m_zeigerU, m_zeigerI, m_lblZeigerU, m_lblZeigerI})
        w->setVisible(m_anzeige == Zeigerdiagramm);
    m_opt[0]->setVisible(m_anzeige == Oszilloskop);
    m_opt[1]->setVisible(m_anzeige == Oszilloskop);
    m_fraWerte->setVisible(m_anzeige == Effektivwerte);
    // The effective values need no branch here because WerteAufbauen has already filled their
    // labels.
    if (m_anzeige == Oszilloskop)
        AnzeigeOszilloskop();
    else if (m_anzeige == Zeigerdiagramm)
        AnzeigeZeigerdiagramm();
}

void frmMessen::AnzeigeZeigerdiagramm()
{
    const qint32 hinten = palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    // Qt gives 0xRRGGBB while the control takes red in the low byte, so red and blue change
    // places: 0xF0E0D0 becomes 0xD0E0F0.
    const qint32 rgbHinten = ((hinten >> 16) & 0xFF) | (hinten & 0xFF00) | ((hinten & 0xFF) << 16);
    struct Diagramm {
        ctlKXPZeiger *ctl;
        const std::array<std::complex<double>, 4> *werte;
        QString name;
        qint16 stil;
    };
    for (const Diagramm &d : {Diagramm{m_zeigerU, &m_aU, QStringLiteral("U"), 0},
                              Diagramm{m_zeigerI, &m_aI, QStringLiteral("I"), 2}}) {
        d.ctl->SetBackColor(rgbHinten);
        d.ctl->SetArrow(true);
        d.ctl->SetCircles(true);
        d.ctl->SetCircleColor(0);
        for (int k = 0; k < 4; ++k) {
            const QString name = d.name + QString::number(k);
            const std::complex<double> z = (*d.werte)[static_cast<size_t>(k)];
            // Removed under the same name before it is added again, so a refresh replaces the
            // phasor instead of adding a second one.
            d.ctl->DeleteZeiger(name);
            d.ctl->AddZeiger(name, std::abs(z), std::arg(z));
            d.ctl->FormatZeiger(name, kxp::PhasenFarbe(static_cast<short>(k)), d.stil, 1);
            d.ctl->ShowZeiger(name, true);
        }
        // Comes after the loop so that all four phasors are present when the radius is set.
        // Voltages and currents are scaled separately, so lengths cannot be compared between the
        // two diagrams.
        d.ctl->AutosetR();
        d.ctl->Redraw();
    }
}

void frmMessen::AnzeigeOszilloskop()
{
    // Holds before the first Init, and again after the close box until the next Init.
    if (!m_angezeigt)
        return;
    const qint32 hinten = palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    m_kurve->SetBackColor(((hinten >> 16) & 0xFF) | (hinten & 0xFF00) | ((hinten & 0xFF) << 16));
    std::vector<double> x, y;
    for (int k = 0; k < 4; ++k) {
        const std::complex<double> X = m_groesse == Spannungen ? m_aU[static_cast<size_t>(k)]
                                       : m_groesse == Stroeme  ? m_aI[static_cast<size_t>(k)]
                                                               : std::complex<double>();
        OszilloskopKurve(X, x, y);
        // The names are the same for voltages and currents, so switching the quantity replaces the
        // four curves.
        const QString name = QString::number(k);
        m_kurve->DeleteKurve(name);
        m_kurve->AddKurve(name, x, y);
        m_kurve->FormatKurve(name, kxp::PhasenFarbe(static_cast<short>(k)), 0, 1);
    }
    m_kurve->SetYValuesLabel(m_groesse == Spannungen ? QStringLiteral("U[V]")
                             : m_groesse == Stroeme  ? QStringLiteral("I[A]")
                                                     : QStringLiteral("??"));
    // The ranges are set only once all four curves are in place.
    m_kurve->AutoSetXRange();
    m_kurve->AutoSetYRange();
    m_kurve->SetScalXLogarithm(false);
    m_kurve->SetScalyLogarithm(false);
    m_kurve->SetValuesScale(false);
    m_kurve->SetXValuesLabel(QStringLiteral("t[ms]"));
    m_kurve->Redraw();
}

// Expects the cell values to be set already by the click handler. A released cell means its view
// was switched off, and the table takes its place.
void frmMessen::MonitorKlick(int zelle)
{
    const bool gedrueckt = m_monitor->CellValue(zelle);
    if (zelle == 0)
        m_anzeige = gedrueckt ? Zeigerdiagramm : Effektivwerte;
    else if (zelle == 1)
        m_anzeige = gedrueckt ? Oszilloskop : Effektivwerte;
    else
        m_anzeige = Effektivwerte;
    AnzeigeAktualisieren();
}

void frmMessen::GroesseKlick(int groesse)
{
    // Stored before the refresh, which picks the curves by it. The setChecked calls below emit no
    // clicked signal and so do not lead back here.
    m_groesse = groesse;
    m_opt[0]->setChecked(groesse == Spannungen);
    m_opt[1]->setChecked(groesse == Stroeme);
    AnzeigeAktualisieren();
}

// Unlike closeEvent this leaves m_angezeigt set. Hiding a QDialog also ends a running exec loop.
void frmMessen::Beenden() { hide(); }

void frmMessen::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        Beenden();
    else
        QDialog::keyReleaseEvent(e);
}

void frmMessen::closeEvent(QCloseEvent *e)
{
    // The close box only hides the window; the editor opens the same instance again.
    m_angezeigt = false;
    // Ignoring the event keeps Qt from carrying out the close itself, so the window has to be
    // hidden explicitly.
    e->ignore();
    hide();
}

void frmMessen::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int B = width(), H = height();
    m_menu->setGeometry(1, 0, kMenuBreite, H);
    // The position is relative to m_menu, which has just been given the full window height.
    m_beenden->move(0, H - m_beenden->height());
    // Centred in the area right of the menu: at 730 by 500 the frame lies at x = 69 + 18 = 87 and
    // y = 17. The lower bound of 0 keeps its top left corner visible when space is short.
    m_fraWerte->move(kMenuBreite + std::max(0, (B - kMenuBreite - m_fraWerte->width()) / 2),
                     std::max(0, (H - m_fraWerte->height()) / 2));
    const int links = kMenuBreite + 5;
    const int kb = B - links - 10, kh = H - 15;
    m_kurve->setGeometry(links, 5, kb, kh);
    const int titel = m_lblZeigerU->sizeHint().height();
    // The square's side is the smaller of the free height and half the free width, less the title
    // and a 5 pixel gap. At 730 by 500 with a title 18 pixels high that is 323 - 23 = 300.
    const int seite = std::max(1, kh > kb / 2 ? kb / 2 : kh) - titel - 5;
    // The remaining width is split into three equal gaps: left, between and right. For sides of
    // 300 that is (730 - 600 - 69) / 3 = 20, which puts the diagrams at x = 89 and 409.
    const int luecke = (B - 2 * seite - kMenuBreite) / 3;
    const int xU = kMenuBreite + luecke, xI = xU + seite + luecke;
    m_lblZeigerU->setGeometry(xU, 5, seite, titel);
    m_lblZeigerI->setGeometry(xI, 5, seite, titel);
    m_zeigerU->setGeometry(xU, 5 + titel + 5, seite, seite);
    m_zeigerI->setGeometry(xI, 5 + titel + 5, seite, seite);
}

} // namespace kxpgrid
