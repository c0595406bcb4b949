// Layout editor: start-up, window frame, drawing, view (zoom, scroll bars, wheel), element list
// and selection.
#include "frmVP_Aufbauplan.h"
#include "modPlanFlaeche.h"
#include "FensterRegister.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVAPObjekt.h"
#include "clsVerteilerplan.h"
#include "modBilder.h"
#include "modDruckenPDF.h"
#include "modFPButton.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QStyle>
#include <QFontMetrics>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVP_Aufbauplan> registriert([](QWidget *eltern) {
    return std::make_unique<frmVP_Aufbauplan>(eltern);
});

const QColor kOutlineRand(0, 0, 192), kOutlineFuellung(224, 224, 224);
const QColor kRahmenRand(192, 192, 0), kRahmenFuellung(255, 255, 192);
} // namespace

QString VAPPdfPfad(const QString &strOrdner, const QString &strPlan, const QString &strBasis)
{
    return QDir(strOrdner).filePath(
        modDrucken::AusgabeDateiname(QStringLiteral("VAP_") + strPlan + QStringLiteral("_"), strBasis,
                                     QStringLiteral(".pdf")));
}

// The drawing: the picture the plan drew, the selection frame and the outline painted over it.
// Both shapes multiply their fill into the picture, so what lies below stays readable.
class frmVP_Aufbauplan::Bildflaeche : public QWidget {
public:
    explicit Bildflaeche(frmVP_Aufbauplan *f) : QWidget(f), m_f(f)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, m_f->m_bild);
        auto form = [&p](const QRectF &r, const QColor &rand, const QColor &fuellung, int breite) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(r, fuellung);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setPen(QPen(rand, breite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            const qreal innen = breite / 2.0;
            p.drawRect(r.adjusted(innen, innen, -innen, -innen));
        };
        if (m_f->m_shpRectSichtbar)
            form(m_f->m_shpRect, kRahmenRand, kRahmenFuellung, 2);
        if (m_f->m_shpObjektSichtbar)
            form(m_f->m_shpObjekt, kOutlineRand, kOutlineFuellung, 1);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_f->pbNetz_MouseDown(e->button(), float(e->position().x()), float(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        m_f->pbNetz_MouseMove(e->buttons(), float(e->position().x()), float(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_f->pbNetz_MouseUp(e->button(), float(e->position().x()), float(e->position().y()));
    }
    void mouseDoubleClickEvent(QMouseEvent *) override { m_f->pbNetz_DblClick(); }
    void wheelEvent(QWheelEvent *e) override { m_f->wheelEvent(e); }
    // The picture accepts no drag-and-drop.
    void dragEnterEvent(QDragEnterEvent *) override {}
    void dropEvent(QDropEvent *) override {}

private:
    frmVP_Aufbauplan *m_f;
};

// ---- load -----------------------------------------------------------------------------------

frmVP_Aufbauplan::frmVP_Aufbauplan(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Verteilerplan"));
    setMinimumSize(500, 400);

    // Menus.
    m_menuBar = new QMenuBar(this);
    QMenu *plan = m_menuBar->addMenu(QStringLiteral("&Aufbauplan"));
    m_mnuVAPParam = plan->addAction(QStringLiteral("&Eigenschaften"));
    m_mnuVAPSchliessen = plan->addAction(QStringLiteral("&Schließen"));
    connect(m_mnuVAPParam, &QAction::triggered, this, [this] { EigenschaftenKlick(); });
    connect(m_mnuVAPSchliessen, &QAction::triggered, this, [this] { Schliessen(); });
    QMenu *zoom = m_menuBar->addMenu(QStringLiteral("&Zoom"));
    ZoomMenueFuellen(zoom, {50, 75, 100, 150, 200, 0}, QStringLiteral("&Vollbild"), m_zoom,
                     [this](int i) { ZoomKlick(i); });
    QMenu *ansicht = m_menuBar->addMenu(QStringLiteral("&Ansicht"));
    m_mnuRaster = ansicht->addAction(QStringLiteral("&Raster"));
    m_mnuRaster->setCheckable(true);
    m_mnuRaster->setChecked(true);
    m_mnuRasterausrichtung = ansicht->addAction(QStringLiteral("Raster&ausrichtung"));
    m_mnuRasterausrichtung->setCheckable(true);
    m_mnuRastereinstellung = ansicht->addAction(QStringLiteral("Raster&einstellung"));
    connect(m_mnuRaster, &QAction::triggered, this, [this] { RasterKlick(); });
    connect(m_mnuRasterausrichtung, &QAction::triggered, this, [this] { RasterausrichtungKlick(); });
    connect(m_mnuRastereinstellung, &QAction::triggered, this, [this] { RastereinstellungKlick(); });

    m_mnuPopup1 = new QMenu(this);
    QMenu *neu = m_mnuPopup1->addMenu(QStringLiteral("&Neu einfügen"));
    const char *arten[5] = {"&Verteilerfeld", "&Zählerplatz", "PE/N K&lemmen", "&Kabelkanal", "&Allgemeine Komponente"};
    for (int i = 0; i < 5; ++i) {
        m_mnuAdd[size_t(i)] = neu->addAction(QString::fromUtf8(arten[i]));
        connect(m_mnuAdd[size_t(i)], &QAction::triggered, this,
                [this, i] { NeuEinfuegen(static_cast<short>(VAPKlasse::Verteilerfeld + i)); });
    }
    m_mnuEdit = m_mnuPopup1->addAction(QStringLiteral("&Bearbeiten"));
    m_mnuDelete = m_mnuPopup1->addAction(QStringLiteral("&Löschen"));
    m_mnuAusrichten = m_mnuPopup1->addAction(QStringLiteral("Elemente &Ausrichten"));
    connect(m_mnuEdit, &QAction::triggered, this, [this] { BearbeitenKlick(); });
    connect(m_mnuDelete, &QAction::triggered, this, [this] { LoeschenKlick(); });
    connect(m_mnuAusrichten, &QAction::triggered, this, [this] { AusrichtenKlick(); });

    // Left menu bar.
    m_pbMenu = new QWidget(this);
    m_pbMenu->setAutoFillBackground(true);
    m_fpbEdit = new kxp::fpBtn(m_pbMenu);
    m_fpbFunktionen = new kxp::fpBtn(m_pbMenu);
    m_fpSchliessen = new kxp::fpBtn(m_pbMenu);
    m_cmbPapier = new QComboBox(m_pbMenu);
    m_cmbFormat = new QComboBox(m_pbMenu);
    PapierAuswahlFuellen(m_cmbPapier, m_cmbFormat);
    m_chkListe = new QToolButton(m_pbMenu);
    m_chkListe->setCheckable(true);
    m_chkListe->setIcon(QIcon(QPixmap::fromImage(LadeBild(103))));
    m_chkListe->setIconSize(BildGroesse(103));
    m_chkListe->setToolTip(QStringLiteral("Elementliste ein-/ausblenden"));
    connect(m_fpbEdit, &kxp::fpBtn::CellClicked, this, [this](int32_t z) { EditKlick(z); });
    connect(m_fpbFunktionen, &kxp::fpBtn::CellClicked, this, [this](int32_t z) { FunktionenKlick(z); });
    connect(m_fpSchliessen, &kxp::fpBtn::CellClicked, this, [this](int32_t z) {
        if (z < 0)
            return;
        m_fpSchliessen->SetCellValue(z, false);
        Schliessen();
    });
    connect(m_cmbPapier, &QComboBox::activated, this, [this] { PapierKlick(); });
    connect(m_cmbFormat, &QComboBox::activated, this, [this] { FormatKlick(); });
    connect(m_chkListe, &QToolButton::toggled, this, [this] { ListeUmschalten(); });

    // Drawing, scroll bars, element list and status bar.
    m_pbNetz = new Bildflaeche(this);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar *s : {m_vScroll, m_hScroll}) {
        s->setMinimum(0);
        s->setMaximum(0);
        connect(s, &QScrollBar::valueChanged, this, [this] {
            if (m_blnInitialisiert && !m_blnGeschlossen)
                Zeichnen();
        });
    }
    m_fgO = new QTreeWidget(this);
    m_fgO->setColumnCount(3);
    m_fgO->setHeaderHidden(true);
    m_fgO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fgO->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fgO->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fgO->viewport()->installEventFilter(this);
    m_fgO->hide();
    m_statBar = new QStatusBar(this);
    m_statBar->setSizeGripEnabled(false);
    m_statPosition = new QLabel(m_statBar);
    m_statPosition->setMinimumWidth(m_statPosition->fontMetrics().horizontalAdvance(QStringLiteral("-00000, -00000 mm")));
    m_statBar->addPermanentWidget(m_statPosition);
    // The drawing shows the board's area, which need not lie as the sheet does: the status bar
    // says both.
    m_statPapier = new QLabel(m_statBar);
    m_statBar->addWidget(m_statPapier, 1);
    m_cmbPapier->setToolTip(QStringLiteral("Papiergröße des Ausdrucks"));
    m_cmbFormat->setToolTip(QStringLiteral("Ausrichtung des Papiers beim Ausdruck"));

    kxp::FormMaximieren(this, 0, 0);
    Anordnen();
}

frmVP_Aufbauplan::~frmVP_Aufbauplan()
{
    if (m_oVP && m_listener)
        m_oVP->ListObjectFound.Trenne(m_listener);
    FreigebenSpeicherDC();
}

QWidget *frmVP_Aufbauplan::pbNetz() const { return m_pbNetz; }

QString frmVP_Aufbauplan::PositionText() const { return m_statPosition->text(); }

QString frmVP_Aufbauplan::PapierText() const { return m_statPapier->text(); }

// ---- start ----------------------------------------------------------------------------------

bool frmVP_Aufbauplan::Init(clsVerteilerplan *oInitVP, IctlNetz *oEditor, IHauptfenster *oHost)
{
    m_oEditor = oEditor;
    m_oHost = oHost;
    if (!ErzeugeSpeicherDC()) {
        kxp::MsgBox(QStringLiteral("Der temporäre Device-Kontext zum Zeichnen des Verteilerplans kann nicht angelegt "
                                   "werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("Grafik-Fehler"));
        return false;
    }
    if (!InitPlan(oInitVP))
        return false;
    m_mnuRaster->setChecked(m_oVP->VAPRaster());
    m_mnuRasterausrichtung->setChecked(m_oVP->VAPRasterAlign());
    m_oVP->TempDrawDc(m_mem);
    // The window always opens at 100 %.
    m_oVP->ZoomFaktor(1.0f);
    Zeichnen();
    return true;
}

bool frmVP_Aufbauplan::ErzeugeSpeicherDC()
{
    // The surface is as large as the picture; it is made anew when the picture changes size.
    return PlanFlaecheErstellen(m_pbNetz, m_oVP, m_mem, m_bild);
}

void frmVP_Aufbauplan::FreigebenSpeicherDC()
{
    PlanFlaecheFreigeben(m_oVP, m_mem);
}

bool frmVP_Aufbauplan::InitPlan(clsVerteilerplan *oInitVP)
{
    m_oVP = oInitVP;
    m_oNetz = oInitVP ? oInitVP->Net() : nullptr;
    if (!m_oVP || !m_oNetz || !m_oVP->VAP_Init()) {
        kxp::MsgBox(QStringLiteral("Es sind keine Elemente ausgewählt!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung,
                    QStringLiteral("Hinweis"));
        return false;
    }
    m_listener = m_oVP->ListObjectFound.Verbinde(
        [this](qint32 id, short k, const QString &t, qint32 l) { oVP_ListObjectFound(id, k, t, l); });
    m_oVP->TempDrawDc(m_mem);
    m_cmbPapier->setCurrentIndex(m_cmbPapier->findText(m_oVP->VAP_Papiergroesse()));
    m_cmbFormat->setCurrentIndex(m_oVP->VAP_Papierformat() == QLatin1String("H") ? 1 : 0);
    FuelleElementliste();
    if (m_lngAnzahlListe > 0 || m_lngAnzahlUnerreichbar > 0)
        m_chkListe->setChecked(true);
    PapierAnzeigen();
    m_blnInitialisiert = true;
    return true;
}

// ---- frame ----------------------------------------------------------------------------------

void frmVP_Aufbauplan::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (!isMinimized())
        Anordnen();
}

void frmVP_Aufbauplan::Anordnen()
{
    const int mb = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), mb);
    const int W = width(), H = height() - mb;
    const int S = m_statBar->sizeHint().height();
    const int vs = m_vScroll->sizeHint().width(), hs = m_hScroll->sizeHint().height();
    m_pbMenu->setGeometry(1, mb, 134, H - S);
    const int L = 1 + 134 + 1;
    m_pbNetz->setGeometry(L, mb, W - L, H - S);
    m_vScroll->setGeometry(L + m_pbNetz->width() - vs, mb, vs, m_pbNetz->height() - hs);
    m_hScroll->setGeometry(L, mb + H - S - hs, m_pbNetz->width() - vs, hs);
    // The list covers the right part of the picture; the picture is not narrowed.
    m_fgO->setGeometry(W - 300, mb, 300, H - S);
    m_statBar->setGeometry(0, mb + H - S, W, S);
    MenueleisteAnordnen();
    if (m_blnInitialisiert && !m_blnGeschlossen)
        Zeichnen();
}

void frmVP_Aufbauplan::MenueleisteAnordnen()
{
    const qint32 face = kxp::FarbeButtonFace();
    struct Zelle {
        int bild;
        const char *tipp;
    };
    auto zellen = [&](kxp::fpBtn &b, int oben, const std::array<Zelle, 6> &z) {
        b.setGeometry(0, oben, 130, 135);
        kxp::FPBtnCellConfig(b, 2, 3, false, face);
        for (int i = 0; i < 6; ++i) {
            if (!z[size_t(i)].bild)
                continue;
            b.SetCellPicture(i, LadeBild(z[size_t(i)].bild));
            b.SetCellHint(i, QString::fromUtf8(z[size_t(i)].tipp));
        }
    };
    zellen(*m_fpbEdit, 0,
           {{{178, "Verteilerfeld hinzufügen"},
             {179, "Zählerplatz hinzufügen"},
             {180, "PE/N Klemmen hinzufügen"},
             {182, "Kabelkanal hinzufügen"},
             {183, "Allg. Komponente hinzufügen"},
             {0, ""}}});
    zellen(*m_fpbFunktionen, m_fpbEdit->geometry().top() + 135 + 45,
           {{{159, "Pürfen des Aufbauplans"},
             {137, "Speichern"},
             {166, "Drucken des Aufbauplans"},
             {181, "Drucken der Komponentenliste"},
             {0, ""},
             {168, "Betriebsmittelkennzeichen neu vergeben"}}});
    const int I = m_pbMenu->width(), J = m_pbMenu->height();
    m_cmbPapier->setGeometry(1, m_fpbFunktionen->geometry().top() + 135 + 20, I - 2, m_cmbPapier->sizeHint().height());
    m_cmbFormat->setGeometry(1, m_cmbPapier->geometry().top() + m_cmbPapier->height() + 10, I - 2,
                             m_cmbFormat->sizeHint().height());
    m_fpSchliessen->setGeometry(0, J - 90, 130, 45);
    kxp::FPBtnCellConfig(*m_fpSchliessen, 1, 1, false, face);
    m_fpSchliessen->SetCellPicture(0, LadeBild(176));
    m_fpSchliessen->SetCellHint(0, QStringLiteral("Bearbeitung des Aufbauplans schließen"));
    m_chkListe->setGeometry(0, J - 45, 130, 45);
}

void frmVP_Aufbauplan::keyPressEvent(QKeyEvent *e)
{
    // Esc closes; F1 has no help file to open.
    if (e->key() == Qt::Key_Escape) {
        Schliessen();
        return;
    }
    if (e->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(e);
}

void frmVP_Aufbauplan::Schliessen() { close(); }

void frmVP_Aufbauplan::closeEvent(QCloseEvent *e)
{
    // Nothing is asked or saved: every edit has already reached the plan and the changed flag.
    m_blnGeschlossen = true;
    FreigebenSpeicherDC();
    m_pbNetz->hide();
    QDialog::closeEvent(e);
    done(QDialog::Accepted);
}

// ---- drawing --------------------------------------------------------------------------------

void frmVP_Aufbauplan::Zeichnen()
{
    if (!m_oVP || m_blnGeschlossen)
        return;
    // 1.-2.
    m_oVP->VAP_GetParam(m_sngFlaecheHoehe, m_sngFlaecheBreite);
    m_sngPixProMM_X = m_sngPixProMM_Y = static_cast<float>(m_oVP->VAP_PixPerMM());
    m_lngBildHoehe = static_cast<qint32>(::Runden(double(m_sngPixProMM_Y) * m_sngFlaecheHoehe)) + 2;
    m_lngBildBreite = static_cast<qint32>(::Runden(double(m_sngFlaecheBreite) * m_sngPixProMM_X)) + 2;
    // 3.-5.
    const int vs = m_vScroll->sizeHint().width(), hs = m_hScroll->sizeHint().height();
    const int liste = m_fgO->isHidden() ? 0 : m_fgO->width();
    const qint32 vBedarf = kxp::CLng(double(hs) + m_lngBildHoehe - m_pbNetz->height());
    const qint32 hBedarf = kxp::CLng(double(vs) + m_lngBildBreite - m_pbNetz->width() + liste);
    const bool vSicht = vBedarf > 0, hSicht = hBedarf > 0;
    {
        const QSignalBlocker b1(m_vScroll), b2(m_hScroll);
        m_vScroll->setRange(0, vSicht ? vBedarf : 0);
        m_hScroll->setRange(0, hSicht ? hBedarf : 0);
        for (QScrollBar *s : {m_vScroll, m_hScroll}) {
            s->setPageStep(10);
            s->setSingleStep(1);
        }
    }
    const QRect pb = m_pbNetz->geometry();
    m_vScroll->setGeometry(pb.x() + pb.width() - liste - vs, pb.y(), vs, pb.height() - (hSicht ? hs : 0));
    m_hScroll->setGeometry(pb.x(), pb.y() + pb.height() - hs, pb.width() - liste - (vSicht ? vs : 0), hs);
    m_vScroll->setVisible(vSicht);
    m_hScroll->setVisible(hSicht);
    m_vScroll->raise();
    m_hScroll->raise();
    // 6.-7. The surface follows the picture's size; the plan keeps that size with the offsets.
    if (!m_mem.Gueltig() || m_mem.Bild->size() != m_pbNetz->size().expandedTo(QSize(1, 1)))
        ErzeugeSpeicherDC();
    m_oVP->TempDrawDc(m_mem);
    m_oVP->VAP_SetDrawParam(m_hScroll->value(), m_vScroll->value(), m_mem.Bild ? m_mem.Bild->width() : 0,
                            m_mem.Bild ? m_mem.Bild->height() : 0, true);
    m_oVP->VAP_Draw(&m_bild, nullptr, m_mnuRaster->isChecked(), m_blnInFlaecheVerschieben);
    m_blnInFlaecheVerschieben = false;
    ++m_lngZeichnungen;
    // 8.
    AuswahlrahmenZeigen();
    m_pbNetz->update();
}

// ---- zoom, scroll bars, wheel ---------------------------------------------------------------

void frmVP_Aufbauplan::ZoomKlick(int index)
{
    if (!m_oVP)
        return;
    m_zoom[size_t(index)]->setChecked(true);
    const int n = m_zoom[size_t(index)]->data().toInt();
    float faktor = static_cast<float>(n / 100.0);
    if (n == 0) {
        float h = 0, b = 0;
        m_oVP->VAP_GetParam(h, b);
        const double ah = kxp::Round(m_pbNetz->height() - m_vScroll->sizeHint().width() - 2);
        const double aw = kxp::Round(m_pbNetz->width() - m_hScroll->sizeHint().height() - 2);
        m_oVP->ZoomFaktor(1.0f);
        const double p1 = m_oVP->VAP_PixPerMM();
        const double fw = aw / (b * p1), fh = ah / (h * p1);
        faktor = static_cast<float>(fw < fh ? fw : fh);
        if (m_zoom[0]->data().toInt() / 100.0 > faktor) {
            ZoomKlick(0);
            return;
        }
        if (faktor > m_zoom[4]->data().toInt() / 100.0) {
            ZoomKlick(4);
            return;
        }
    }
    m_oVP->ZoomFaktor(faktor);
    {
        const QSignalBlocker b1(m_vScroll), b2(m_hScroll);
        m_vScroll->setValue(0);
        m_hScroll->setValue(0);
    }
    Zeichnen();
}

void frmVP_Aufbauplan::MouseWheelRolled(int intRotation, bool blnHorizontal)
{
    QScrollBar *s = blnHorizontal ? m_hScroll : m_vScroll;
    if (s->isHidden())
        return;
    if (intRotation >= 1)
        s->setValue(std::max(s->minimum(), s->value() - s->pageStep()));
    else
        s->setValue(std::min(s->maximum(), s->value() + s->pageStep()));
}

void frmVP_Aufbauplan::wheelEvent(QWheelEvent *e)
{
    // One step per event, whatever its size; an event without rotation is no step.
    const QPoint d = e->angleDelta();
    const int drehung = d.y() != 0 ? d.y() : d.x();
    if (drehung != 0)
        MouseWheelRolled(drehung, e->buttons().testFlag(Qt::LeftButton));
    e->accept();
}

// ---- element list ---------------------------------------------------------------------------

void frmVP_Aufbauplan::FuelleElementliste()
{
    m_fgO->clear();
    m_ebenen.clear();
    m_lngAnzahlListe = 0;
    kxp::MausSanduhr();
    try {
        m_oVP->VAP_Objektliste();
    } catch (...) {
        kxp::MeldeFehler(ErrPtnr(), QStringLiteral("frmVP_Aufbauplan"), QStringLiteral("FuelleElementliste"));
    }
    kxp::MausNormal();
    if (m_lngAnzahlListe == 0)
        m_fgO->clear();
    ElementlisteUnerreichbare();
    if (m_lngAnzahlListe == 0 && m_lngAnzahlUnerreichbar == 0) {
        auto *z = new QTreeWidgetItem(m_fgO, {QStringLiteral("alle Elemente zugeordnet")});
        z->setData(0, Qt::UserRole, -1);
    }
    m_fgO->expandAll();
    // Every column as wide as its widest text over all rows: the view's own measure looks at the
    // rows on screen only, and the list is filled while it may be hidden.
    const int rand = 2 * m_fgO->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_fgO) + 8;
    std::array<int, 3> breite{};
    for (QTreeWidgetItemIterator it(m_fgO); *it; ++it) {
        int tiefe = m_fgO->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++tiefe;
        for (int c = 0; c < 3; ++c) {
            int b = QFontMetrics((*it)->font(c)).horizontalAdvance((*it)->text(c)) + rand;
            if (c == 0)
                b += m_fgO->indentation() * tiefe;
            breite[size_t(c)] = std::max(breite[size_t(c)], b);
        }
    }
    for (int c = 0; c < 3; ++c) {
        m_fgO->resizeColumnToContents(c);
        m_fgO->setColumnWidth(c, std::max(m_fgO->columnWidth(c), breite[size_t(c)]));
    }
}

void frmVP_Aufbauplan::ElementlisteUnerreichbare()
{
    m_lngAnzahlUnerreichbar = 0;
    std::vector<clsVerteilerplan::Abgehaengt> abgehaengt;
    try {
        abgehaengt = m_oVP->Unerreichbar();
    } catch (...) {
        kxp::MeldeFehler(ErrPtnr(), QStringLiteral("frmVP_Aufbauplan"), QStringLiteral("FuelleElementliste"));
        return;
    }
    // One row per reason, the devices below it in plain type and without an ID: placing them would
    // not bring them into the circuit diagram.
    std::vector<std::pair<QString, QTreeWidgetItem *>> gruppen;
    for (const clsVerteilerplan::Abgehaengt &a : abgehaengt) {
        clsNetzElement *o = m_oNetz->GetObjectByID(a.lngID, false);
        if (!o || !clsVerteilerplan::isVAPClassObject(o->ClassID()) || o->VAPReferenz() >= 0)
            continue;
        const QString grund =
            a.sperre.blnNebenan
                ? QStringLiteral("nicht erreichbar: nicht unter ") + m_oVP->Nennen(a.sperre.lngVerteilung)
                : QStringLiteral("nicht erreichbar: hinter ") + m_oVP->Nennen(a.sperre.lngVerteilung) +
                      QStringLiteral(" (nicht im Verteilerplan)");
        auto g = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto &p) { return p.first == grund; });
        if (g == gruppen.end()) {
            auto *kopf = new QTreeWidgetItem(m_fgO, {grund});
            kopf->setData(0, Qt::UserRole, -1);
            g = gruppen.insert(gruppen.end(), {grund, kopf});
        }
        auto *z = new QTreeWidgetItem(g->second, {o->Name(), m_oNetz->ClassIDName(o->ClassID()), o->BMK()});
        z->setData(0, Qt::UserRole, -1);
        ++m_lngAnzahlUnerreichbar;
    }
}

void frmVP_Aufbauplan::oVP_ListObjectFound(qint32 lngID, short intClassID, const QString &strZusatztext,
                                           qint32 lngLevel)
{
    clsNetzElement *o = m_oNetz->GetObjectByID(lngID, true);
    if (!o)
        return;
    if (intClassID == KlassenID::Netzeinspeisung || intClassID == KlassenID::Leitung || intClassID == KlassenID::Zweig)
        return;
    // The row hangs under the last row of a lower outline level.
    const size_t ebene = size_t(std::max<qint32>(lngLevel, 0));
    QTreeWidgetItem *eltern = nullptr;
    for (size_t l = std::min(ebene, m_ebenen.size()); l-- > 0;)
        if (m_ebenen[l]) {
            eltern = m_ebenen[l];
            break;
        }
    auto *z = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_fgO);
    m_ebenen.resize(ebene + 1);
    m_ebenen[ebene] = z;
    if (intClassID == KlassenID::Verteilung) {
        z->setData(0, Qt::UserRole, -1);
        z->setText(0, strZusatztext);
        return;
    }
    z->setData(0, Qt::UserRole, lngID);
    z->setText(0, o->Name());
    z->setText(1, m_oNetz->ClassIDName(intClassID));
    z->setText(2, o->BMK());
    QFont f = m_fgO->font();
    f.setBold(true);
    for (int c = 0; c < 3; ++c)
        z->setFont(c, f);
    ++m_lngAnzahlListe;
}

void frmVP_Aufbauplan::ListeUmschalten()
{
    if (m_chkListe->isChecked()) {
        m_fgO->show();
        m_fgO->raise();
    } else {
        m_fgO->hide();
    }
    update();
    if (m_blnInitialisiert)
        Zeichnen();
}

bool frmVP_Aufbauplan::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_fgO->viewport()) {
        if (ev->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(ev);
            fgO_MouseDown(m->button(), m->position().toPoint());
        } else if (ev->type() == QEvent::MouseButtonDblClick) {
            fgO_DblClick(static_cast<QMouseEvent *>(ev)->position().toPoint());
        } else if ((ev->type() == QEvent::MouseMove || ev->type() == QEvent::MouseButtonRelease) &&
                   m_lngModus == PLATZIEREN) {
            // A device dragged from the list: the list keeps the mouse while the button is held,
            // so the drawing hears of the drag from here. The outline follows over the drawing,
            // and letting go there places the device as a click would.
            auto *m = static_cast<QMouseEvent *>(ev);
            const QPoint p = m_pbNetz->mapFromGlobal(m->globalPosition().toPoint());
            const bool ueberBild = m_pbNetz->rect().contains(p) && !m_fgO->geometry().contains(mapFromGlobal(
                                                                       m->globalPosition().toPoint()));
            if (ev->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton) && ueberBild) {
                pbNetz_MouseMove(Qt::NoButton, float(p.x()), float(p.y()));
            } else if (ev->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && ueberBild) {
                pbNetz_MouseDown(Qt::LeftButton, float(p.x()), float(p.y()));
                pbNetz_MouseUp(Qt::LeftButton, float(p.x()), float(p.y()));
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void frmVP_Aufbauplan::fgO_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button != Qt::LeftButton || !m_oVP)
        return;
    QTreeWidgetItem *z = m_fgO->itemAt(pos);
    const qint32 id = z ? z->data(0, Qt::UserRole).toInt() : -1;
    // A new item still waiting for its click in the drawing is never dropped without a word: a
    // device row asks first, any other row leaves it waiting.
    if (m_lngModus == EINFUEGEN && m_oNeuesElement && (id <= 0 || !NeuesElementVerwerfen()))
        return;
    if (id > 0 && NetzObjektAufnehmen(id)) {
        // The outline waits left of the list until the mouse moves over the drawing.
        const int oben = m_fgO->viewport()->mapTo(m_fgO, pos).y();
        m_shpObjekt.moveLeft(m_fgO->x() - m_pbNetz->x() - 30 - m_shpObjekt.width());
        m_shpObjekt.moveTop(std::min(oben, m_pbNetz->height() - 30));
    } else if (id <= 0) {
        m_lngModus = AUSWAHL;
        m_lngAktID = -1;
        OutlineVerbergen();
    }
    AuswahlrahmenZeigen();
    m_pbNetz->update();
}

void frmVP_Aufbauplan::fgO_DblClick(const QPoint &pos)
{
    QTreeWidgetItem *z = m_fgO->itemAt(pos);
    const qint32 id = z ? z->data(0, Qt::UserRole).toInt() : -1;
    if (id <= 0)
        return;
    if (clsNetzElement *o = m_oNetz->GetObjectByID(id, true); o && NetzObjektBearbeiten(o))
        FuelleElementliste();
}

bool frmVP_Aufbauplan::NeuesElementVerwerfen()
{
    const QString art = m_oNeuesElement->Classname();
    const QString name = m_oNeuesElement->Name().trimmed();
    const QString element = name.isEmpty() ? art : art + QStringLiteral(" \"") + name + QStringLiteral("\"");
    return kxp::MsgBox(QStringLiteral("Das neue Element (%1) ist noch nicht platziert: ein Linksklick in die "
                                      "Zeichnung setzt es ab.\r\n\r\nSoll es verworfen und stattdessen das "
                                      "Gerät aus der Liste platziert werden?")
                           .arg(element),
                       kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, kxp::AppTitel(),
                       kxp::MsgAntwort::Nein) == kxp::MsgAntwort::Ja;
}

bool frmVP_Aufbauplan::NetzObjektAufnehmen(qint32 lngID)
{
    if (lngID <= 0)
        return false;
    clsNetzElement *o = m_oNetz->GetObjectByID(lngID, true);
    if (!o)
        return false;
    double h = 0, w = 0;
    o->Get_VAPHoeheBreite(h, w);
    // A device without a layout size is one modular device of one unit.
    if (h == 0)
        h = clsVerteilerplan::RE_HoeheMM();
    if (w == 0)
        w = clsVerteilerplan::RE_BreiteMM();
    m_shpObjekt.setSize(QSizeF(w * m_sngPixProMM_X, h * m_sngPixProMM_Y));
    m_lngAktID = lngID;
    m_lngModus = PLATZIEREN;
    m_strAktTyp = QStringLiteral("N");
    m_shpObjektSichtbar = true;
    ModusHinweis();
    return true;
}

void frmVP_Aufbauplan::OutlineVerbergen()
{
    m_shpObjektSichtbar = false;
    ModusHinweis();
    m_pbNetz->update();
}

void frmVP_Aufbauplan::ModusHinweis()
{
    // The outline is only a preview: the status bar says what sets the item or device down.
    QString was;
    if (m_lngModus == EINFUEGEN && m_oNeuesElement && m_shpObjektSichtbar)
        was = QStringLiteral("das neue Element (%1)").arg(m_oNeuesElement->Classname());
    else if (m_lngModus == PLATZIEREN && m_shpObjektSichtbar)
        if (clsNetzElement *o = m_oNetz ? m_oNetz->GetObjectByID(m_lngAktID, true) : nullptr)
            was = QStringLiteral("das Gerät \"%1\"").arg(o->Name());
    const QString text =
        was.isEmpty() ? QString()
                      : QStringLiteral("Ein Linksklick in die Zeichnung setzt %1 ab; ein Rechtsklick bricht ab.").arg(was);
    if (text != m_statBar->currentMessage())
        m_statBar->showMessage(text);
}

// ---- hit test and selection -----------------------------------------------------------------

qint32 frmVP_Aufbauplan::ObjektAnPosition(float X, float Y, bool blnVAP, bool blnNetz, QString &strTyp, float &Xmm,
                                          float &Ymm)
{
    qint32 id = -1;
    strTyp.clear();
    try {
        MausMM(X, Y, Xmm, Ymm);
        if (blnNetz) {
            const qint32 n = m_oVP->VAP_FindObjectByPosition(Xmm, Ymm, false, true, -1);
            if (n > 0) {
                strTyp = QStringLiteral("N");
                return n;
            }
        }
        if (blnVAP) {
            const qint32 v = m_oVP->VAP_FindObjectByPosition(Xmm, Ymm, true, false, -1);
            if (v >= 1) {
                strTyp = QStringLiteral("V");
                id = v;
            }
        }
    } catch (...) {
    }
    return id;
}

void frmVP_Aufbauplan::ObjektAuswaehlen(float X, float Y, bool blnVAP, bool blnNetz)
{
    QString typ;
    float xmm = 0, ymm = 0;
    const qint32 id = ObjektAnPosition(X, Y, blnVAP, blnNetz, typ, xmm, ymm);
    if (id > 0) {
        m_lngAktID = id;
        m_strAktTyp = typ;
        float x = 0, y = 0, h = 0, w = 0;
        AktuellesRechteck(x, y, h, w);
        m_sngOffsetX = x - xmm;
        m_sngOffsetY = y - ymm;
    } else {
        m_lngAktID = -1;
    }
    AuswahlrahmenZeigen();
}

bool frmVP_Aufbauplan::AktuellesRechteck(float &x, float &y, float &h, float &w) const
{
    if (m_lngAktID <= 0 || !m_oVP)
        return false;
    if (m_strAktTyp == QLatin1String("V")) {
        clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID);
        if (!o)
            return false;
        o->Get_HoeheBreite(h, w);
        o->Get_Position(x, y);
        return true;
    }
    clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false);
    // A device taken off the layout is no longer drawn, so it shows no frame either.
    if (!o || o->VAPReferenz() < 0)
        return false;
    double dx = 0, dy = 0, dh = 0, dw = 0;
    o->Get_VAPHoeheBreite(dh, dw);
    o->Get_VAPPosition(dx, dy);
    x = float(dx);
    y = float(dy);
    h = float(dh);
    w = float(dw);
    return true;
}

void frmVP_Aufbauplan::AuswahlrahmenZeigen()
{
    bool sichtbar = false;
    if (m_lngAktID > 0 && m_lngModus == AUSWAHL && m_oVP) {
        try {
            float x = 0, y = 0, h = 0, w = 0;
            if (AktuellesRechteck(x, y, h, w)) {
                qint32 links = 0, oben = 0, bw = 0, bh = 0;
                m_oVP->VAP_GetDrawParam(links, oben, bw, bh);
                const double p = m_oVP->VAP_PixPerMM();
                m_shpRect = QRect(kxp::CLng(x * p - links), kxp::CLng(y * p - oben), kxp::CLng(w * p),
                                  kxp::CLng(h * p));
                sichtbar = true;
            }
        } catch (...) {
        }
    }
    m_shpRectSichtbar = sichtbar;
    m_pbNetz->update();
}

} // namespace kxpgrid
