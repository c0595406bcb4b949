#include "modFenster.h"
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kxp {

namespace {
QScreen *bildschirm(QWidget *w)
{
    QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}
} // namespace

void FormZentrieren(QWidget *form)
{
    if (!form)
        return;
    QScreen *s = bildschirm(form);
    if (!s)
        return;
    const QSize b = s->geometry().size();
    const QSize f = form->frameGeometry().size();
    form->move(s->geometry().left() + (b.width() - f.width()) / 2, s->geometry().top() + (b.height() - f.height()) / 2);
}

bool FormMindestgroesse(QWidget *form, qint16 breite, qint16 hoehe)
{
    if (!form || form->isMinimized())
        return false;
    bool unveraendert = true;
    if (form->width() < breite) {
        form->resize(breite, form->height());
        unveraendert = false;
    }
    if (form->height() < hoehe) {
        form->resize(form->width(), hoehe);
        unveraendert = false;
    }
    return unveraendert;
}

void FormImVordergrund(QWidget *form, bool vordergrund)
{
    if (!form || !form->isWindow())
        return;
    const QRect g = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, vordergrund); // hides the window
    form->setGeometry(g);
    form->show();
}

void MausSanduhr()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void MausNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void SetFocusSicher(QWidget *control)
{
    if (control)
        control->setFocus();
}

void FormMaximieren(QWidget *form, int left, int top)
{
    if (!form || form->isMinimized() || form->isMaximized())
        return;
    QScreen *s = bildschirm(form);
    if (!s)
        return;
    const QRect arbeit = s->availableGeometry();
    const int titel = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
    const int menue = QMenuBar().sizeHint().height();
    form->resize(arbeit.width(), arbeit.height() - titel + menue);
    form->move(left, top);
}

qint16 ComboIndexNachItemData(const QComboBox *liste, qint32 wert, qint16 standard)
{
    if (!liste)
        return standard;
    const int n = std::min(liste->count(), 32768);
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const qlonglong daten = liste->itemData(i).toLongLong(&ok);
        if (ok && daten == wert)
            return static_cast<qint16>(i);
    }
    return standard;
}

} // namespace kxp
