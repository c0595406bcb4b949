#include "ctlAnschluss.h"

#include "Fehler.h"
#include "modFenster.h"
#include "modVTGlobal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>

namespace {

// Design places in twips: check boxes and options (left, top, width, height).
constexpr int kChk[3][4] = {{120, 480, 735, 375}, {840, 480, 735, 375}, {1560, 480, 735, 375}};
constexpr int kOpt[3][4] = {{2520, 510, 1095, 255}, {3600, 510, 1095, 240}, {4680, 510, 1095, 240}};

QFont Arial(double punkte, bool fett)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

void Textfarbe(QWidget *w, short leiter)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, kxp::FarbeZuQColor(kxp::PhasenFarbe(leiter)));
    p.setColor(QPalette::ButtonText, kxp::FarbeZuQColor(kxp::PhasenFarbe(leiter)));
    w->setPalette(p);
    w->setAutoFillBackground(false);
}

} // namespace

ctlAnschluss::ctlAnschluss(QWidget *parent) : QWidget(parent)
{
    setFont(Arial(9.75, false));
    resize(kxp::TwipsZuPixel(6150), kxp::TwipsZuPixel(960));
    static const char *const kL[3] = {" L1", " L2", " L3"};
    static const char *const kP[3] = {"N - PE", "PE", "PEN"};
    auto *gruppe = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_chkL[i] = new QCheckBox(QString::fromUtf8(kL[i]), this);
        m_chkL[i]->setFont(Arial(12, true));
        m_chkL[i]->setGeometry(kxp::TwipsRechteck(kChk[i][0], kChk[i][1], kChk[i][2], kChk[i][3]));
        Textfarbe(m_chkL[i], static_cast<short>(i + 1));
        m_links[i] = kChk[i][0];
        m_optPEN[i] = new QRadioButton(QString::fromUtf8(kP[i]), this);
        m_optPEN[i]->setFont(Arial(12, true));
        m_optPEN[i]->setGeometry(kxp::TwipsRechteck(kOpt[i][0], kOpt[i][1], kOpt[i][2], kOpt[i][3]));
        Textfarbe(m_optPEN[i], 0);
        gruppe->addButton(m_optPEN[i], i);
        m_links[3 + i] = kOpt[i][0];
    }
    m_optPEN[0]->setChecked(true);
    m_lblTitel = new QLabel(QStringLiteral("Anschluss:"), this);
    m_lblTitel->setFont(Arial(12, false));
    m_lblTitel->move(kxp::TwipsZuPixel(120), kxp::TwipsZuPixel(120));
    m_lblTitel->adjustSize();
    // Events reach the host only after initialisation: connected last.
    for (int i = 0; i < 3; ++i) {
        connect(m_chkL[i], &QCheckBox::stateChanged, this, [this] { emit PhasenChange(); });
        connect(m_optPEN[i], &QRadioButton::clicked, this, [this] { emit PENChange(); });
    }
}

ctlAnschluss::~ctlAnschluss() = default;

void ctlAnschluss::InitVerschaltung(int intPEN, bool blnL1, bool blnL2, bool blnL3)
{
    if (intPEN < 0 || intPEN > 2)
        kxp::Raise(340, QStringLiteral("ctlAnschluss"), QStringLiteral("Steuerelementfeld-Element existiert nicht"));
    // Selecting by code counts as a click of the option.
    m_optPEN[intPEN]->setChecked(true);
    emit PENChange();
    const bool l[3] = {blnL1, blnL2, blnL3};
    for (int i = 0; i < 3; ++i)
        m_chkL[i]->setChecked(l[i]);
}

void ctlAnschluss::GetVerschaltung(int &intPEN, bool &blnL1, bool &blnL2, bool &blnL3) const
{
    intPEN = PEN();
    blnL1 = l(1);
    blnL2 = l(2);
    blnL3 = l(3);
}

int ctlAnschluss::PEN() const
{
    for (int i = 0; i < 3; ++i)
        if (m_optPEN[i]->isChecked())
            return i;
    return -1;
}

bool ctlAnschluss::l(int Index) const
{
    if (Index < 1 || Index > 3)
        kxp::Raise(340, QStringLiteral("ctlAnschluss"), QStringLiteral("Steuerelementfeld-Element existiert nicht"));
    return m_chkL[Index - 1]->checkState() != Qt::Unchecked;
}

void ctlAnschluss::Anordnen(double dblBreiteTwips, int tpp)
{
    if (dblBreiteTwips < 200.0 * tpp)
        return;
    m_lblTitel->move(10, 5);
    const float g = static_cast<float>((dblBreiteTwips - 3600 - 0.8 * 3600) / 4);
    m_links[0] = 2.0 * g;
    m_links[1] = m_links[0] + 960;
    m_links[2] = m_links[1] + 960;
    m_links[3] = m_links[2] + 960 + g;
    m_links[4] = m_links[3] + 1200;
    m_links[5] = m_links[4] + 1200;
    for (int i = 0; i < 3; ++i) {
        m_chkL[i]->move(qRound(m_links[i] / tpp), 27);
        m_optPEN[i]->move(qRound(m_links[3 + i] / tpp), 30);
    }
}

void ctlAnschluss::resizeEvent(QResizeEvent *ev)
{
    QWidget::resizeEvent(ev);
    const int tpp = kxp::TwipsProPixel(this);
    Anordnen(static_cast<double>(ev->size().width()) * tpp, tpp);
}
