#include "PressButton.h"
#include "modBilder.h"
#include "modFPButton.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

PressButton::PressButton(QWidget *parent) : QWidget(parent), Warten(&kxp::Warte)
{
    cmd = new kxp::fpBtn(this);
    cmd->setFocusPolicy(Qt::StrongFocus);
    cmd->installEventFilter(this);
    setFont(QFont(QStringLiteral("Arial"), 10));
    timer.setSingleShot(true);
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { TimerAbgelaufen(); });
}

PressButton::~PressButton()
{
    timer.stop();
    Stopp();
}

void PressButton::resizeEvent(QResizeEvent *) { cmd->setGeometry(0, 0, width(), height()); }

void PressButton::CellConfig(qint16 intAnzahlX, qint16 intAnzahlY)
{
    kxp::FPBtnCellConfig(*cmd, intAnzahlX, intAnzahlY, false, -1);
    m_tags.assign(static_cast<size_t>(std::max(0, cmd->CellCount())), QString());
    m_texte.assign(m_tags.size(), QString());
    m_intZelle = -1;
}

void PressButton::Backcolor(qint32 lngFarbe) { cmd->SetBackColor(kxp::FarbeZuQColor(lngFarbe)); }

QString PressButton::Caption() const
{
    if (m_intZelle < 0)
        return m_strCaption;
    return m_intZelle < static_cast<qint16>(m_texte.size()) ? m_texte[m_intZelle] : QString();
}

void PressButton::Caption(const QString &strText)
{
    if (m_intZelle < 0) {
        m_strCaption = strText;
        m_blnCaptionGeaendert = true;
    } else if (m_intZelle < static_cast<qint16>(m_texte.size())) {
        m_texte[m_intZelle] = strText;
        cmd->SetCellText(m_intZelle, strText);
    }
}

void PressButton::Enabled(bool blnWert)
{
    setEnabled(blnWert);
    if (!blnWert) {
        Stopp();
        blnLaeuft = false;
    }
}

QString PressButton::CellTag() const
{
    return m_intZelle >= 0 && m_intZelle < static_cast<qint16>(m_tags.size()) ? m_tags[m_intZelle] : QString();
}

void PressButton::CellTag(const QString &strText)
{
    if (m_intZelle >= 0 && m_intZelle < static_cast<qint16>(m_tags.size()))
        m_tags[m_intZelle] = strText;
}

void PressButton::LoadButtonPicture(const QString &strFilename)
{
    const QImage bild = kxpgrid::LadeBildDatei(strFilename, QSize(40, 40));
    if (bild.isNull())
        return;
    for (int i = 0; i < cmd->CellCount(); ++i)
        if (m_intZelle < 0 || i == m_intZelle)
            cmd->SetCellPicture(i, bild);
}

void PressButton::LoadButtonResPicture(qint32 lngID)
{
    try {
        LoadButtonPicture(QStringLiteral(":/kxpgrid/bilder/%1.svg").arg(lngID));
    } catch (...) {
    }
}

void PressButton::Process_Activate(qint16 intCellIndex)
{
    if (blnLaeuft)
        Stopp();
    m_intZelle = intCellIndex;
    Klick();
}

void PressButton::Process_Deactivate() { Stopp(); }

void PressButton::ReadProperties(const QVariantMap &eigenschaften)
{
    m_strCaption = eigenschaften.value(QStringLiteral("Caption"), QStringLiteral("PushBut")).toString();
}

void PressButton::WriteProperties(QVariantMap &eigenschaften)
{
    m_intZelle = -1;
    eigenschaften.insert(QStringLiteral("Caption"), m_strCaption);
}

qint32 PressButton::Wartezeit() const
{
    const double ms = kxp::Round(dblTimerInterval);
    return static_cast<qint32>(std::clamp(ms, 1.0, 214748.0));
}

void PressButton::Klick()
{
    // A click while a repeat runs does nothing; otherwise the repeat starts just after this click.
    if (blnLaeuft)
        return;
    intWiederholZelle = m_intZelle;
    timer.start(1);
}

void PressButton::TimerAbgelaufen()
{
    if (blnLaeuft)
        return;
    timer.stop();
    intWiederholZelle = m_intZelle;
    blnStopp = false;
    Wiederholen();
}

void PressButton::Wiederholen()
{
    if (blnLaeuft)
        return;
    if (ProcessStart)
        ProcessStart(intWiederholZelle);
    dblSchrittfaktor = 0;
    lngSchritte = 0;
    blnLaeuft = true;
    blnStopp = false;
    for (;;) {
        if (lngSchritte > 1 && lngSchritte < 10)
            dblSchrittfaktor += 2;
        else if (lngSchritte < 80)
            dblSchrittfaktor += 1;
        if (Proceed)
            Proceed(intWiederholZelle, dblSchrittfaktor);
        if (blnStopp)
            break;
        if (lngSchritte < 1000000)
            ++lngSchritte;
        // Mouse, key and focus handlers request the stop while these events are processed.
        QCoreApplication::processEvents();
        if (Warten)
            Warten(Wartezeit());
        if (blnStopp)
            break;
    }
    if (ProcessStopp)
        ProcessStopp(intWiederholZelle);
    intWiederholZelle = -1;
    blnLaeuft = false;
}

bool PressButton::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != cmd)
        return false;
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent *>(ev)->key();
        if (taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter)
            Klick();
        else
            Stopp();
        return true;
    }
    case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent *>(ev)->isAutoRepeat())
            Stopp();
        return true;
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(ev);
        if (m->button() == Qt::LeftButton) {
            m_intZelle = static_cast<qint16>(cmd->CellAt(m->position().toPoint()));
            Klick();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const QPointF p = static_cast<QMouseEvent *>(ev)->position();
        const QRect z = cmd->Cell(m_intZelle);
        if (p.x() < z.left() || p.x() > z.left() + z.width() || p.y() < z.top() || p.y() > z.top() + z.height())
            Stopp();
        return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        Stopp();
        return false;
    default:
        return false;
    }
}

void PressButton::focusOutEvent(QFocusEvent *ev)
{
    Stopp();
    blnLaeuft = false;
    QWidget::focusOutEvent(ev);
}
