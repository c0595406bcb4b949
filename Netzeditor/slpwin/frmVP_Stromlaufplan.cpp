#include "frmVP_Stromlaufplan.h"
#include "modPlanFlaeche.h"
#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "IctlNetz.h"
#include "IfrmVerbraucher.h"
#include "PlanEigenschaften.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsLeistungsschalter.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZaehler.h"
#include "fpNumFeld.h"
#include "frmPrinter.h"
#include "modDruckenPDF.h"
#include "modFPButton.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZAK.h"
#include "SLPDruck.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <cmath>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVP_Stromlaufplan> registriert([](QWidget *eltern) {
    return std::make_unique<frmVP_Stromlaufplan>(eltern);
});

const QString kHinweis = QStringLiteral("Hinweis");
qint32 R(double x) { return kxp::CLng(x); }

// A tool picture: a short text on the button face, for the cells that show a symbol.
QImage Werkzeugbild(const QString &text, int w = 65, int h = 45)
{
    QImage bild(w, h, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setFont(kxp::ArialSchrift(13, true));
    p.drawText(bild.rect(), Qt::AlignCenter, text);
    return bild;
}
} // namespace

QString SLPPdfPfad(const QString &strOrdner, const QString &strPlan, const QString &strBasis)
{
    return QDir(strOrdner).filePath(
        modDrucken::AusgabeDateiname(QStringLiteral("SLP_") + strPlan + QStringLiteral("_"), strBasis, QStringLiteral(".pdf")));
}

// The drawing picture: shows the image the plan drew and the selection highlight over it.
class frmVP_Stromlaufplan::Bildflaeche : public QWidget {
public:
    explicit Bildflaeche(frmVP_Stromlaufplan *f) : QWidget(f), m_f(f)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, m_f->m_bild);
        if (m_f->m_shpSichtbar) {
            // The highlight multiplies its colour into the diagram, so the lines stay readable.
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(m_f->m_shpRect, QColor(255, 255, 192));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setPen(QPen(QColor(192, 192, 0), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(m_f->m_shpRect.adjusted(1, 1, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_f->SelectByPosition(static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
    }
    void mouseDoubleClickEvent(QMouseEvent *) override { m_f->DoppelKlick(); }
    void resizeEvent(QResizeEvent *) override
    {
        if (m_f->m_oVP && !m_f->m_blnErsteAktivierung && !m_f->m_blnGeschlossen)
            m_f->PlanZeichnen(true, false);
    }

private:
    frmVP_Stromlaufplan *m_f;
};

frmVP_Stromlaufplan::frmVP_Stromlaufplan(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Verteiler-Stromlaufplan"));
    setMinimumSize(600, 500);
    resize(1200, 800);
    // Centred when shown, made smaller where the screen is.
    kxp::FormZentrieren(this);

    auto *menu = new QMenuBar(this);
    m_menuBar = menu;
    QMenu *plan = menu->addMenu(QStringLiteral("Stromlauf&plan"));
    m_mnuParam = plan->addAction(QStringLiteral("&Eigenschaften"));
    m_mnuSchliessen = plan->addAction(QStringLiteral("&Schließen"));
    connect(m_mnuParam, &QAction::triggered, this, [this] { EigenschaftenKlick(); });
    connect(m_mnuSchliessen, &QAction::triggered, this, [this] { Schliessen(); });
    QMenu *zoom = menu->addMenu(QStringLiteral("&Zoom"));
    ZoomMenueFuellen(zoom, {50, 75, 100, 125, 150, 0}, QStringLiteral("Vollbild"), m_zoom,
                     [this](int i) { ZoomKlick(i); });

    m_pbMenu = new QWidget(this);
    m_pbMenu->setAutoFillBackground(true);
    m_fpbEdit = new kxp::fpBtn(m_pbMenu);
    m_fpbFunktionen = new kxp::fpBtn(m_pbMenu);
    m_fpSchliessen = new kxp::fpBtn(m_pbMenu);
    m_fpbToolTip = new kxp::fpBtn(m_pbMenu);
    m_cmbPapier = new QComboBox(m_pbMenu);
    m_cmbFormat = new QComboBox(m_pbMenu);
    PapierAuswahlFuellen(m_cmbPapier, m_cmbFormat);
    m_fpDruckFaktor = new kxp::fpNumFeld(m_pbMenu);
    m_fpDruckFaktor->SetDecimalPlaces(0);
    m_fpDruckFaktor->SetButtonStyle(1);
    m_fpDruckFaktor->SetIncInt(0);
    m_fpDruckFaktor->SetIncDec(0);
    connect(m_fpbEdit, &kxp::fpBtn::CellClicked, this, [this](int32_t z) { EditKlick(z); });
    connect(m_fpbFunktionen, &kxp::fpBtn::CellClicked, this, [this](int32_t z) { FunktionenKlick(z); });
    connect(m_fpSchliessen, &kxp::fpBtn::CellClicked, this, [this](int32_t z) {
        if (z == 0)
            Schliessen();
    });
    connect(m_fpbToolTip, &kxp::fpBtn::CellClicked, this, [this](int32_t z) {
        if (z == 0) {
            m_fpbToolTip->SetCellValue(0, !m_fpbToolTip->CellValue(0));
            InfoKlick();
        }
    });
    connect(m_cmbPapier, &QComboBox::activated, this, [this] { PapierKlick(); });
    connect(m_cmbFormat, &QComboBox::activated, this, [this] { FormatKlick(); });
    // The typed factor counts once the typing ends, whichever way: Enter, the focus leaving, a tool
    // cell pressed (the print and save cells then act on the factor shown).
    // A typed factor outside the paper's range is refused with the range message, so that a tool
    // cell pressed with it does not act on the old factor without a word.
    connect(m_fpDruckFaktor, &kxp::fpNumFeld::EingabeGenommen, this, [this] {
        if (!DruckFaktorPruefen(true))
            m_fpDruckFaktor->EingabeAblehnen();
    });
    connect(m_fpDruckFaktor, &kxp::fpNumFeld::ButtonHit, this, [this](int b) {
        m_fpDruckFaktor->SetValue(m_fpDruckFaktor->Value() + (b == 3 ? 1 : -1));
        DruckFaktorPruefen(false);
    });

    m_pbNetz = new Bildflaeche(this);
    m_pbNetz->installEventFilter(this);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_vScroll->setMinimum(0);
    m_hScroll->setMinimum(0);
    for (QScrollBar *s : {m_vScroll, m_hScroll})
        connect(s, &QScrollBar::valueChanged, this, [this] {
            if (m_oVP && !m_blnGeschlossen)
                PlanZeichnen(true, false);
        });
    m_statBar = new QStatusBar(this);
    m_statBar->setSizeGripEnabled(false);

    m_fgTT = new QTableWidget(2, 6, this);
    m_fgTT->horizontalHeader()->hide();
    m_fgTT->verticalHeader()->hide();
    m_fgTT->setFocusPolicy(Qt::NoFocus);
    m_fgTT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fgTT->horizontalHeader()->setMinimumSectionSize(120);
    m_fgTT->horizontalHeader()->setMaximumSectionSize(250);
    QFont f = m_fgTT->font();
    f.setPointSize(10);
    m_fgTT->setFont(f);
    m_fgTT->verticalHeader()->setDefaultSectionSize(20);
    m_fgTT->hide();
}

frmVP_Stromlaufplan::~frmVP_Stromlaufplan() { TempDrawDcFreigeben(); }

QWidget *frmVP_Stromlaufplan::pbNetz() const { return m_pbNetz; }

float frmVP_Stromlaufplan::RW() const { return m_oVP ? m_oVP->SLP_RectWidth() : 150.0f; }
float frmVP_Stromlaufplan::RH() const { return m_oVP ? m_oVP->SLP_RectHeight() : 60.0f; }

void frmVP_Stromlaufplan::Offset(qint32 &offX, qint32 &offY) const
{
    offX = 0;
    offY = 0;
    if (m_oNetz)
        m_oNetz->GetDrawPosition_SLP(offX, offY);
}

// ---- start ----------------------------------------------------------------------------------

bool frmVP_Stromlaufplan::Init(clsVerteilerplan *oInitVP, IctlNetz *oEditor, IHauptfenster *oHost)
{
    m_oEditor = oEditor;
    m_oHost = oHost;
    if (!TempDrawDcErstellen()) {
        kxp::MsgBox(QStringLiteral("Der temporäre Device-Kontext zum Zeichnen des Verteilerplans kann nicht angelegt "
                                   "werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("Grafik-Fehler"));
        return false;
    }
    return InitStromlaufplan(oInitVP);
}

bool frmVP_Stromlaufplan::TempDrawDcErstellen()
{
    // The surface follows the picture's size; it is made anew when the picture changes size.
    return PlanFlaecheErstellen(m_pbNetz, m_oVP, m_mem, m_bild);
}

void frmVP_Stromlaufplan::TempDrawDcFreigeben()
{
    PlanFlaecheFreigeben(m_oVP, m_mem);
}

bool frmVP_Stromlaufplan::InitStromlaufplan(clsVerteilerplan *oVP)
{
    m_oVP = oVP;
    m_oNetz = oVP ? oVP->Net() : nullptr;
    if (!m_oVP || !m_oNetz)
        return false;
    m_lngPlanID = m_oVP->ID();
    if (!m_oVP->SLP_Init()) {
        kxp::MsgBox(QStringLiteral("Es sind keine Elemente ausgewählt!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung,
                    kHinweis);
        return false;
    }
    if (!m_oVP->SLP_Positioniert())
        m_oVP->SLP_ResetPositionierung();
    if (!m_oVP->SLP_AutoPositionierung()) {
        kxp::MsgBox(QStringLiteral("Fehler beim Aufbau des Plans!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung,
                    kHinweis);
        return false;
    }
    m_oVP->TempDrawDc(m_mem);
    m_blnInit = true;
    m_oVP->ZoomFaktor(1.0f);
    // A stored size the list does not offer ("A1") shows as "A4"; its handler stores "A4".
    int i = m_cmbPapier->findText(m_oVP->SLP_Papiergroesse());
    m_cmbPapier->setCurrentIndex(i >= 0 ? i : m_cmbPapier->findText(QStringLiteral("A4")));
    PapierKlick();
    m_cmbFormat->setCurrentIndex(m_oVP->SLP_Papierformat() == QLatin1String("H") ? 1 : 0);
    FormatKlick();
    m_fpDruckFaktor->SetValue(kxp::Round(m_oVP->SLP_PrintFaktor() * 100.0));
    m_blnInit = false;
    DruckFaktorAktualisieren();
    return true;
}

void frmVP_Stromlaufplan::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_blnErsteAktivierung || !m_oVP)
        return;
    m_blnErsteAktivierung = false;
    PlanZeichnen(false, true);
    SelectByObject(m_oVP->Root(), 0, true);
}

// ---- layout ---------------------------------------------------------------------------------

void frmVP_Stromlaufplan::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Anordnen();
}

void frmVP_Stromlaufplan::Anordnen()
{
    const int mb = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), mb);
    const int ch = height() - mb, cw = width();
    const int sb = m_statBar->sizeHint().height();
    const int P = m_fgTT->isHidden() ? 0 : 43;
    m_pbMenu->setGeometry(1, mb, 134, ch - sb);
    const int L = 1 + 134 + 1;
    const QSize alt = m_pbNetz->size();
    m_pbNetz->setGeometry(L, mb, cw - L, ch - sb - P);
    m_fgTT->setGeometry(L, mb + ch - sb - 43, cw - L, 43);
    const int vs = m_vScroll->sizeHint().width(), hs = m_hScroll->sizeHint().height();
    m_vScroll->setGeometry(L + m_pbNetz->width() - vs, mb, vs,
                           m_pbNetz->height() - (m_hScroll->isVisibleTo(this) ? hs : 0));
    m_hScroll->setGeometry(L, mb + ch - sb - hs - P, m_pbNetz->width() - (m_vScroll->isVisibleTo(this) ? vs : 0), hs);
    m_statBar->setGeometry(0, mb + ch - sb, cw, sb);
    PositionierungWerkzeuge();
    // The picture's own resize handler draws the plan on a surface of the new size. Only when it
    // has not run (the picture not shown yet) is the drawing made here: making the surface anew
    // after it drew would blank the window.
    if (alt != m_pbNetz->size() && m_mem.Gueltig() && m_oVP && !m_blnErsteAktivierung && !m_blnGeschlossen &&
        m_mem.Bild->size() != m_pbNetz->size().expandedTo(QSize(1, 1)))
        PlanZeichnen(true, false);
}

void frmVP_Stromlaufplan::PositionierungWerkzeuge()
{
    const qint32 face = kxp::FarbeButtonFace();
    m_fpbEdit->setGeometry(0, 0, 130, 90);
    kxp::FPBtnCellConfig(*m_fpbEdit, 2, 2, false, face);
    const char *editBild[4] = {"◄", "►", "▲▼", "AUTO\nPOS"};
    const char *editTipp[4] = {"Abgang der Verteilung nach links verschieben",
                               "Abgang der Verteilung nach rechts verschieben",
                               "Abgang der Verteilung vertikal spiegeln", "Standard-Anordnung herstellen"};
    for (int i = 0; i < 4; ++i) {
        m_fpbEdit->SetCellPicture(i, Werkzeugbild(QString::fromUtf8(editBild[i])));
        m_fpbEdit->SetCellHint(i, QString::fromUtf8(editTipp[i]));
    }
    m_fpbFunktionen->setGeometry(0, m_fpbEdit->geometry().bottom() + 1 + 45, 130, 90);
    kxp::FPBtnCellConfig(*m_fpbFunktionen, 2, 2, false, face);
    const char *fktBild[4] = {"Druck", "Disk", "", "BMK"};
    const char *fktTipp[4] = {"Drucken des Stromlaufplans", "Speichern", "", "Betriebsmittelkennzeichen neu vergeben"};
    for (int i = 0; i < 4; ++i) {
        if (*fktBild[i])
            m_fpbFunktionen->SetCellPicture(i, Werkzeugbild(QString::fromUtf8(fktBild[i])));
        m_fpbFunktionen->SetCellHint(i, QString::fromUtf8(fktTipp[i]));
    }
    const int bw = m_pbMenu->width() - 2;
    m_cmbPapier->setGeometry(1, m_fpbFunktionen->geometry().bottom() + 1 + 20, bw, m_cmbPapier->sizeHint().height());
    m_cmbFormat->setGeometry(1, m_cmbPapier->geometry().bottom() + 1 + 10, bw, m_cmbFormat->sizeHint().height());
    m_fpDruckFaktor->setGeometry(1, m_cmbFormat->geometry().bottom() + 1 + 10, bw, 24);
    m_fpSchliessen->setGeometry(0, m_pbMenu->height() - 90, 130, 45);
    kxp::FPBtnCellConfig(*m_fpSchliessen, 1, 1, false, face);
    m_fpSchliessen->SetCellPicture(0, Werkzeugbild(QStringLiteral("Ende"), 130, 45));
    m_fpSchliessen->SetCellHint(0, QStringLiteral("Bearbeitung des Stromlaufplans schließen"));
    const bool info = m_fpbToolTip->CellCount() == 1 && m_fpbToolTip->CellValue(0);
    m_fpbToolTip->setGeometry(0, m_pbMenu->height() - 45, 130, 45);
    kxp::FPBtnCellConfig(*m_fpbToolTip, 1, 1, false, face);
    m_fpbToolTip->SetCellPicture(0, Werkzeugbild(QStringLiteral("i"), 130, 45));
    m_fpbToolTip->SetCellHint(0, QStringLiteral("Infofenster ein-/ausblenden"));
    m_fpbToolTip->SetCellValue(0, info);
}

// ---- drawing --------------------------------------------------------------------------------

void frmVP_Stromlaufplan::PlanZeichnen(bool blnAuswahlZeigen, bool blnScrollZurueck)
{
    if (!m_oVP)
        return;
    qint32 xmax = 0, ymax = 0;
    m_oVP->SLP_Get_SizeRaster(xmax, ymax);
    const float rw = RW(), rh = RH();
    const int breite = m_pbNetz->width(), hoehe = m_pbNetz->height();
    qint32 vmax = R(m_hScroll->sizeHint().height() + rh * (ymax + 1) - hoehe);
    qint32 hmax = R(m_vScroll->sizeHint().width() + rw * (xmax + 1) - breite);
    const bool vSicht = vmax > 0, hSicht = hmax > 0;
    {
        const QSignalBlocker b1(m_vScroll), b2(m_hScroll);
        m_vScroll->setRange(0, std::max(0, vmax));
        m_vScroll->setPageStep(std::max(1, R(rh)));
        m_vScroll->setSingleStep(1);
        m_hScroll->setRange(0, std::max(0, hmax));
        m_hScroll->setPageStep(std::max(1, R(rw)));
        m_hScroll->setSingleStep(1);
        if (blnScrollZurueck) {
            m_vScroll->setValue(0);
            m_hScroll->setValue(0);
        }
    }
    m_vScroll->setVisible(vSicht);
    m_hScroll->setVisible(hSicht);
    m_vScroll->raise();
    m_hScroll->raise();
    if (!m_mem.Gueltig() || m_mem.Bild->size() != m_pbNetz->size().expandedTo(QSize(1, 1)))
        TempDrawDcErstellen();
    m_oVP->TempDrawDc(m_mem);
    m_oNetz->SetDrawParam_SLP(m_hScroll->value(), m_vScroll->value(), breite, hoehe, true);
    m_oVP->SLP_Draw(&m_bild, nullptr);
    m_pbNetz->update();
    if (blnAuswahlZeigen)
        ShowSelection();
}

// ---- selection ------------------------------------------------------------------------------

void frmVP_Stromlaufplan::SelectByPosition(float sngX, float sngY)
{
    if (!m_oVP)
        return;
    qint32 offX = 0, offY = 0;
    Offset(offX, offY);
    const float rw = RW(), rh = RH();
    const qint32 x = R(sngX) + offX, y = R(sngY) + offY;
    const double c = kxp::Int(x / double(rw)), r = kxp::Int(y / double(rh));
    qint32 oben = -1, unten = -1;
    const qint32 id = m_oVP->SLP_GetObjectByRasterPos(R(c), static_cast<qint32>(r), oben, unten);
    udtSLPAuswahl k;
    k.lngKlickX = x;
    k.lngKlickY = y;
    k.lngMarkBreite = R(rw);
    k.sngSpalte = static_cast<float>(c);
    k.sngZeile = static_cast<float>(r);
    k.lngObjektID = id;
    k.blnUnten = true;
    k.lngMarkHoehe = R(rh);
    k.lngAbgang = -1;
    clsNetzElement *o = id > 0 ? m_oNetz->GetObjectByID(id, false) : nullptr;
    if (o && o->ClassID() == KlassenID::Verteilung) {
        const qint32 hoch = R(1.3 * rh);
        auto nimmOben = [&] {
            k.lngAbgang = oben;
            k.sngZeile = static_cast<float>(r - 0.3);
            k.lngMarkHoehe = hoch;
            k.blnUnten = false;
        };
        if (oben >= 0 && unten < 0) {
            nimmOben();
        } else if (unten >= 0 && oben < 0) {
            k.lngAbgang = unten;
            k.lngMarkHoehe = hoch;
        } else if (oben >= 0 && unten >= 0) {
            k.lngMarkHoehe = hoch;
            if (static_cast<float>(r * rh + rh / 2) <= sngY + static_cast<float>(offY))
                k.lngAbgang = unten;
            else
                nimmOben();
        }
    }
    if (id >= 0) {
        k.lngModus = 2;
        m_auswahl = k;
    }
    ShowSelection();
}

void frmVP_Stromlaufplan::ShowSelection()
{
    if (m_auswahl.lngModus != 2) {
        m_shpSichtbar = false;
    } else {
        qint32 offX = 0, offY = 0;
        Offset(offX, offY);
        const float rw = RW(), rh = RH();
        m_shpRect = QRect(R(rw * m_auswahl.sngSpalte - offX - rw / 8), R(rh * m_auswahl.sngZeile - offY),
                          m_auswahl.lngMarkBreite, m_auswahl.lngMarkHoehe);
        m_shpSichtbar = true;
    }
    m_pbNetz->update();
    InfoAktualisieren();
}

void frmVP_Stromlaufplan::SelectByObject(clsNetzElement *oObjekt, qint32 lngAbgang, bool blnUnten)
{
    if (!oObjekt || !m_oVP)
        return;
    try {
        qint32 offX = 0, offY = 0;
        Offset(offX, offY);
        float x = 0, y = 0;
        qint32 z = lngAbgang;
        oObjekt->Get_PositionSLP(x, y, z);
        const float px = (x + 0.5f) * RW() - offX;
        float py = (y + 0.5f) * RH() - offY;
        if (oObjekt->ClassID() == KlassenID::Verteilung)
            py += blnUnten ? RH() / 4 : -RH() / 4;
        SelectByPosition(px, py);
    } catch (...) {
    }
}

void frmVP_Stromlaufplan::ScrollToSelection()
{
    if (m_auswahl.lngModus != 2 || m_auswahl.lngObjektID <= 0)
        return;
    try {
        clsNetzElement *o = m_oNetz->GetObjectByID(m_auswahl.lngObjektID, false);
        if (!o)
            return;
        float x = 0, y = 0;
        qint32 z = m_auswahl.lngAbgang;
        o->Get_PositionSLP(x, y, z);
        const float px = RW() * x;
        qint32 offX = 0, offY = 0;
        Offset(offX, offY);
        if (px < offX)
            m_hScroll->setValue(std::max(m_hScroll->minimum(), R(px - RW() / 2)));
        else if (px + RW() > offX + m_pbNetz->width())
            m_hScroll->setValue(std::min(m_hScroll->maximum(), R(px - 1.5 * RW())));
    } catch (...) {
    }
}

void frmVP_Stromlaufplan::MouseWheelRolled(int intRotation, bool blnHorizontal)
{
    QScrollBar *s = blnHorizontal ? m_hScroll : m_vScroll;
    if (s->isHidden())
        return;
    if (intRotation < 1)
        s->setValue(std::min(s->maximum(), s->value() + s->pageStep()));
    else
        s->setValue(std::max(s->minimum(), s->value() - s->pageStep()));
}

bool frmVP_Stromlaufplan::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_pbNetz && ev->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(ev);
        const bool horizontal = (w->buttons() & Qt::LeftButton) || w->angleDelta().x() != 0;
        MouseWheelRolled(horizontal && w->angleDelta().x() != 0 ? w->angleDelta().x() : w->angleDelta().y(),
                         horizontal);
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

// ---- zoom, paper and print factor -----------------------------------------------------------

void frmVP_Stromlaufplan::ZoomKlick(int index)
{
    if (!m_oVP)
        return;
    m_zoom[size_t(index)]->setChecked(true);
    const int prozent = m_zoom[size_t(index)]->data().toInt();
    if (prozent > 0) {
        m_oVP->ZoomFaktor(static_cast<float>(prozent / 100.0));
    } else {
        qint32 xmax = 0, ymax = 0;
        m_oVP->SLP_Get_SizeRaster(xmax, ymax);
        const float z = m_oVP->ZoomFaktor();
        const float fx = (m_pbNetz->width() - m_vScroll->sizeHint().width()) / (RW() * (xmax + 1) / z);
        const float fy = (m_pbNetz->height() - m_hScroll->sizeHint().height()) / (RH() * (ymax + 1) / z);
        const float f = std::min(fx, fy);
        if (f < 0.5f) {
            ZoomKlick(0);
            return;
        }
        if (f > 1.5f) {
            ZoomKlick(4);
            return;
        }
        m_oVP->ZoomFaktor(f);
    }
    {
        const QSignalBlocker b1(m_vScroll), b2(m_hScroll);
        m_vScroll->setValue(0);
        m_hScroll->setValue(0);
    }
    PlanZeichnen(true, false);
    if (m_auswahl.lngObjektID <= 0) {
        m_auswahl.lngMarkBreite = R(RW());
        m_auswahl.lngMarkHoehe = R(RH());
        ShowSelection();
        return;
    }
    clsNetzElement *o = m_oNetz->GetObjectByID(m_auswahl.lngObjektID, false);
    if (!o)
        return;
    float x = 0, y = 0;
    qint32 z = m_auswahl.lngAbgang;
    o->Get_PositionSLP(x, y, z);
    float py = y * RH();
    if (o->ClassID() == KlassenID::Verteilung)
        py = (y + (m_auswahl.blnUnten ? 0.7f : 0.3f)) * RH();
    qint32 offX = 0, offY = 0;
    Offset(offX, offY);
    SelectByPosition(x * RW() - offX, py - offY);
}

void frmVP_Stromlaufplan::PapierKlick()
{
    if (!m_oVP || m_cmbPapier->currentIndex() < 0)
        return;
    m_oVP->Set_SLP_Papier(m_cmbPapier->currentText(), m_oVP->SLP_Papierformat());
    m_oVP->SLP_PrintParamUpdate();
    if (!m_blnInit) {
        DruckFaktorAktualisieren();
        PlanZeichnen(true, false);
    }
}

void frmVP_Stromlaufplan::FormatKlick()
{
    if (!m_oVP || m_cmbFormat->currentIndex() < 0)
        return;
    m_oVP->Set_SLP_Papier(m_oVP->SLP_Papiergroesse(),
                          m_cmbFormat->currentText() == QLatin1String("hoch") ? QStringLiteral("H") : QStringLiteral("Q"));
    m_oVP->SLP_PrintParamUpdate();
    if (!m_blnInit) {
        DruckFaktorAktualisieren();
        PlanZeichnen(true, false);
    }
}

void frmVP_Stromlaufplan::DruckFaktorAktualisieren()
{
    if (!m_oVP)
        return;
    float mn = 0, mx = 0;
    m_oVP->SLP_Get_PrintFaktorRange(mn, mx);
    const double lo = kxp::Int(mn * 100.0), hi = kxp::Int(mx * 100.0);
    m_fpDruckFaktor->SetMinValue(lo);
    m_fpDruckFaktor->SetMaxValue(hi);
    double v = m_fpDruckFaktor->Value();
    if (v > hi)
        v = hi;
    if (!(v >= lo))
        v = lo;
    if (static_cast<float>(m_oVP->SLP_PrintFaktor() * 100.0f) != static_cast<float>(v))
        m_oVP->SLP_PrintFaktor(static_cast<float>(v / 100.0));
    m_fpDruckFaktor->SetValue(kxp::Round(m_oVP->SLP_PrintFaktor() * 100.0));
}

bool frmVP_Stromlaufplan::DruckFaktorPruefen(bool blnGetippt)
{
    if (!m_oVP)
        return true;
    if (m_fpDruckFaktor->IsValid()) {
        m_oVP->SLP_PrintFaktor(static_cast<float>(m_fpDruckFaktor->Value() / 100.0));
        DruckFaktorAktualisieren();
        if (!m_blnInit)
            PlanZeichnen(true, false);
        return true;
    }
    if (blnGetippt)
        kxp::ZahlfeldPruefen(*m_fpDruckFaktor, QStringLiteral("Druckfaktor [%]"));
    m_fpDruckFaktor->SetValue(kxp::Round(m_oVP->SLP_PrintFaktor() * 100.0));
    return false;
}

// ---- information pane -----------------------------------------------------------------------

void frmVP_Stromlaufplan::InfoKlick()
{
    const bool an = m_fpbToolTip->CellValue(0);
    m_fgTT->setVisible(an);
    Anordnen();
    m_fgTT->raise();
    PlanZeichnen(true, false);
}

void frmVP_Stromlaufplan::InfoAktualisieren()
{
    if (!m_oVP)
        return;
    QTableWidget &g = *m_fgTT;
    g.clearContents();
    auto setze = [&](int r, int c, const QString &t) { g.setItem(r, c, new QTableWidgetItem(t)); };
    setze(0, 0, QStringLiteral("Verteilung:"));
    setze(0, 1, m_oVP->Name());
    setze(1, 0, QStringLiteral("BMK der Anlage:"));
    setze(1, 1, m_oVP->BMK_Anlage());
    for (int r = 0; r < 2; ++r)
        for (int c : {0, 2, 4}) {
            if (!g.item(r, c))
                setze(r, c, QString());
            g.item(r, c)->setBackground(QColor(230, 230, 230));
        }
    if (m_auswahl.lngModus != 2 || m_auswahl.lngObjektID < 1)
        return;
    clsNetzElement *o = m_oNetz->GetObjectByID(m_auswahl.lngObjektID, false);
    if (!o)
        return;
    auto text = [&](int r, int c, const QString &t) {
        QColor hg = g.item(r, c) ? g.item(r, c)->background().color() : QColor();
        setze(r, c, t);
        if (c % 2 == 0)
            g.item(r, c)->setBackground(QColor(230, 230, 230));
        (void)hg;
    };
    auto zweigName = [&]() {
        clsNetzElement *z = m_oNetz->GetObjectByID(o->ZweigID(), false);
        return z ? z->Name() : QString();
    };
    const short k = o->ClassID();
    auto geraet = [&](const QString &name) {
        text(0, 2, QStringLiteral("Zweig:"));
        text(0, 3, zweigName());
        text(1, 2, QStringLiteral("Element:"));
        text(1, 3, name);
        text(0, 4, QStringLiteral("BMK:"));
        text(0, 5, o->BMK());
    };
    switch (k) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::Leistungsschalter:
    case KlassenID::KombinierterFILS: {
        geraet(o->Name());
        short pole = 0, anzahl = 0;
        if (auto *s = dynamic_cast<clsSicherung *>(o)) {
            pole = s->AnzahlPole();
            anzahl = s->AnzahlGeraete();
        } else if (auto *l = dynamic_cast<clsLeistungsschalter *>(o)) {
            pole = l->AnzahlPole();
            anzahl = l->AnzahlGeraete();
        }
        QString t = QStringLiteral("[keine Angabe]");
        if (pole > 0) {
            t = QString::number(pole) + QStringLiteral("-polig");
            if (anzahl > 1)
                t += QStringLiteral(", ") + QString::number(anzahl) + QStringLiteral(" Stck.");
        }
        text(1, 4, QStringLiteral("Pole/Geräte:"));
        text(1, 5, t);
        break;
    }
    case KlassenID::Motorschutzschalter:
        geraet(o->Name());
        break;
    case KlassenID::Zaehler: {
        geraet(o->Name());
        short typ = -1;
        if (auto *z = dynamic_cast<clsZaehler *>(o))
            z->Get_Parameter(typ);
        text(1, 4, QStringLiteral("Typ:"));
        text(1, 5, typ == 0 ? QStringLiteral("EVU-Zähler") : typ == 1 ? QStringLiteral("Zwischenzähler") : QString());
        break;
    }
    case KlassenID::Schalter:
    case KlassenID::Klemme:
    case KlassenID::AllgKomponente:
        geraet(QString(o->Name()).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        break;
    case KlassenID::Verbraucher: {
        auto *l = dynamic_cast<clsVerbraucher *>(o);
        text(0, 2, QStringLiteral("Verbrauchertyp:"));
        text(0, 3, l ? l->Get_Titel() : QString());
        text(1, 2, QStringLiteral("Bezeichnung:"));
        text(1, 3, o->Name());
        text(0, 4, QStringLiteral("Anzahl:"));
        text(0, 5, QString::number(l ? l->Get_Anzahl() : 1) + QStringLiteral("x"));
        break;
    }
    case KlassenID::Verteilung: {
        auto *v = dynamic_cast<clsVerteilung *>(o);
        text(0, 2, QStringLiteral("Name:"));
        text(0, 3, o->Name());
        const qint32 n = m_auswahl.lngAbgang;
        bool verschaltung = false;
        short pen = -1;
        LeiterFlags l{};
        clsNetzElement *verbunden = nullptr;
        if (n > 0) {
            text(1, 2, QStringLiteral("Klemme:"));
            text(1, 3, QStringLiteral("Abgang ") + QString::number(n));
            qint32 lngOut = -1;
            v->Get_ConnectionAbgang(n, lngOut);
            verbunden = lngOut >= 0 ? m_oNetz->GetObjectByID(lngOut, false) : nullptr;
            verschaltung = v->Get_Verschaltung(pen, l, n);
        } else {
            text(1, 2, QStringLiteral("Klemme:"));
            text(1, 3, QStringLiteral("Eingang"));
            qint32 lngIn = -1, lngKlemme = -1;
            v->Get_ConnectionIN(lngIn, lngKlemme);
            clsNetzElement *in = lngIn >= 0 ? m_oNetz->GetObjectByID(lngIn, false) : nullptr;
            if (in && in->ClassID() == KlassenID::Zweig) {
                verbunden = in;
                verschaltung = in->Get_Verschaltung(pen, l, lngKlemme);
            }
        }
        if (verschaltung) {
            QString t;
            for (int c = 1; c <= 3; ++c)
                if (l[size_t(c)])
                    t += QStringLiteral("L%1 / ").arg(c);
            t += pen == 2 ? QStringLiteral("PEN") : pen == 0 ? QStringLiteral("N / PE") : pen == 1 ? QStringLiteral("PE") : QString();
            text(0, 4, QStringLiteral("Verschaltung:"));
            text(0, 5, t);
        }
        if (verbunden && verbunden->ClassID() == KlassenID::Zweig) {
            text(1, 4, n > 0 ? QStringLiteral("nach:") : QStringLiteral("von:"));
            text(1, 5, verbunden->Name());
        }
        break;
    }
    default:
        return;
    }
    g.resizeColumnsToContents();
}

// ---- commands -------------------------------------------------------------------------------

void frmVP_Stromlaufplan::EditKlick(int zelle)
{
    struct Loslassen {
        kxp::fpBtn *b;
        int z;
        ~Loslassen() { b->SetCellValue(z, false); }
    } los{m_fpbEdit, zelle};
    if (zelle < 0 || !m_oVP)
        return;
    if (zelle <= 2) {
        if (m_auswahl.lngModus != 2) {
            kxp::MsgBox(QStringLiteral("Es ist kein Element ausgewählt!"), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Information, kHinweis);
            return;
        }
        clsNetzElement *o = m_oNetz->GetObjectByID(m_auswahl.lngObjektID, false);
        if (!o)
            return;
        if (o->ClassID() != KlassenID::Verteilung) {
            kxp::MsgBox(QStringLiteral("Es ist keine Verteilung ausgewählt!"), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Information, kHinweis);
            return;
        }
        const qint32 abgang = m_auswahl.lngAbgang;
        const bool unten = m_auswahl.blnUnten;
        bool r = false;
        if (zelle == 2) {
            r = m_oVP->SLP_AbgangSpiegeln(o->ID(), abgang);
        } else {
            kxp::MausSanduhr();
            r = zelle == 0 ? m_oVP->SLP_KlemmeNachLinks(o->ID(), abgang) : m_oVP->SLP_KlemmeNachRechts(o->ID(), abgang);
            kxp::MausNormal();
        }
        if (!r)
            return;
        DruckFaktorAktualisieren();
        PlanZeichnen(false, false);
        SelectByObject(o, abgang, unten);
        if (zelle != 2)
            ScrollToSelection();
        if (m_oEditor)
            m_oEditor->Changed(true);
        return;
    }
    if (zelle == 3 &&
        kxp::MsgBox(QStringLiteral("Soll die Anordnung der Elemente\r\nauf den Ursprungszustand zurücksetzt werden?"),
                    kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, kxp::AppTitel()) == kxp::MsgAntwort::Ja) {
        m_oVP->SLP_ResetPositionierung();
        m_oVP->SLP_AutoPositionierung();
        PlanZeichnen(false, true);
        SelectByObject(m_oVP->Root(), 0, true);
        if (m_oEditor)
            m_oEditor->Changed(true);
    }
}

void frmVP_Stromlaufplan::FunktionenKlick(int zelle)
{
    struct Loslassen {
        kxp::fpBtn *b;
        int z;
        ~Loslassen() { b->SetCellValue(z, false); }
    } los{m_fpbFunktionen, zelle};
    switch (zelle) {
    case 0:
        StromlaufplanDrucken();
        break;
    case 1:
        // The save path clears the editor's changed flag itself once the plan is stored; a save
        // without a project or a cancelled record leaves it set.
        if (m_oHost)
            m_oHost->AnlagenplanSpeichern();
        break;
    case 3:
        if (m_oEditor)
            m_oEditor->BMK_Setzen();
        PlanZeichnen(true, false);
        break;
    default:
        break;
    }
}

void frmVP_Stromlaufplan::DoppelKlick()
{
    if (m_auswahl.lngModus != 2 || m_auswahl.lngObjektID <= 0)
        return;
    clsNetzElement *o = m_oNetz->GetObjectByID(m_auswahl.lngObjektID, false);
    if (!o)
        return;
    const short k = o->ClassID();
    if (k == KlassenID::Netzeinspeisung || k == KlassenID::Verteilung || k == KlassenID::Zweig)
        return;
    if (k == KlassenID::Verbraucher) {
        qint32 lngIn = -1, lngKlemme = -1;
        o->Get_ConnectionIN(lngIn, lngKlemme);
        if (lngIn <= 0)
            return;
        if (auto frm = ErzeugeFenster<IfrmVerbraucher>(this)) {
            frm->Init(m_oNetz, m_oNetz->GetObjectByID(lngIn, true), lngKlemme);
            frm->ZeigeModal();
            if (frm->blnChanged() && m_oEditor)
                m_oEditor->Changed(true);
        }
    } else if (m_oEditor && m_oEditor->EditZweigObject(o, false)) {
        m_oEditor->Changed(true);
    }
    PlanZeichnen(true, false);
}

void frmVP_Stromlaufplan::EigenschaftenKlick()
{
    if (!m_oVP)
        return;
    // The plan's properties are saved with the network: a change must reach the save prompt.
    bool geaendert = false;
    if (PlanEigenschaftenBearbeiten(this, *m_oVP, &geaendert) && geaendert && m_oEditor)
        m_oEditor->Changed(true);
}

bool frmVP_Stromlaufplan::StromlaufplanDrucken()
{
    float mn = 0, mx = 0;
    m_oVP->SLP_Get_PrintFaktorRange(mn, mx);
    // Compared in whole percent, as the entry offers the range.
    const double v = kxp::Round(m_oVP->SLP_PrintFaktor() * 100.0);
    if (v < kxp::Int(mn * 100.0) || v > kxp::Int(mx * 100.0)) {
        kxp::MsgBox(QStringLiteral("Ungültiger Faktor!\r\nBitte korrigieren Sie die Einstellung."), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kHinweis);
        return false;
    }
    const std::optional<bool> wahl = PdfOderDrucker(this);
    if (!wahl)
        return true;
    const bool pdf = *wahl;
    const QString basis = modDrucken::AusgabeBasisname(m_oHost ? m_oHost->AnlagenBezeichnung() : QString());
    // The documents folder is made for every output, also without a cover sheet: the file could
    // not be written into a missing folder.
    const QString ordner = kxp::GlobalePfade().strDokumentePfad;
    QDir().mkpath(ordner);
    const QString datei = SLPPdfPfad(ordner, m_oVP->Name(), basis);
    if (pdf && !modDrucken::PDFStarten(m_oHost ? m_oHost->PdfCtl() : nullptr, false))
        kxp::MsgBox(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Keins, QString());
    const bool r = SLP_PrintPlan(*m_oVP, !pdf, modDrucken::PDFEngine(), datei);
    if (pdf) {
        modDrucken::PDFBeenden();
        if (r)
            modDrucken::PDFDokumenteOeffnen({datei});
    }
    return true;
}

// ---- keys and closing -----------------------------------------------------------------------

void frmVP_Stromlaufplan::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Schliessen();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmVP_Stromlaufplan::Schliessen() { close(); }

void frmVP_Stromlaufplan::closeEvent(QCloseEvent *e)
{
    m_blnGeschlossen = true;
    TempDrawDcFreigeben();
    m_pbNetz->hide();
    QDialog::closeEvent(e);
    done(QDialog::Accepted);
}

} // namespace kxpgrid
