#include "modFenster.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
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
// Moves the window to the middle of its screen by its frame's size; a window larger than the screen
// keeps its top-left corner on it.
void Zentriere(QWidget *form)
{
    const QRect b = bildschirm(form)->geometry();
    const QSize f = form->frameGeometry().size();
    form->move(b.left() + std::max(0, (b.width() - f.width()) / 2), b.top() + std::max(0, (b.height() - f.height()) / 2));
}

// The window's size made to fit, with its frame (known once the window exists), between the point
// of its screen where its top-left corner is to stand and the screen's bottom-right corner.
void Einpassen(QWidget *form, QPoint ecke)
{
    const QRect b = bildschirm(form)->availableGeometry();
    ecke.rx() = std::max(ecke.x(), b.left());
    ecke.ry() = std::max(ecke.y(), b.top());
    const QSize rahmen = form->frameGeometry().size() - form->size();
    const QSize platz(b.right() + 1 - ecke.x(), b.bottom() + 1 - ecke.y());
    const QSize passt = form->size().boundedTo(platz - rahmen).expandedTo(form->minimumSize());
    if (passt != form->size())
        form->resize(passt);
}

// When its window is shown, and still stands where it was put: fits it to its screen with its
// frame, then centres it (or keeps it where it was put).
class BeimZeigen : public QObject {
public:
    static constexpr const char *kName = "kxpBeimZeigen";
    BeimZeigen(QWidget *form, bool zentrieren) : QObject(form), m_ort(form->pos()), m_zentrieren(zentrieren)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::Show)
            return false;
        auto *form = static_cast<QWidget *>(obj);
        if (form->pos() == m_ort) {
            Einpassen(form, m_zentrieren ? bildschirm(form)->availableGeometry().topLeft() : m_ort);
            if (m_zentrieren)
                Zentriere(form);
            else
                form->move(m_ort);
        }
        obj->removeEventFilter(this);
        deleteLater();
        return false;
    }
    static void Setze(QWidget *form, bool zentrieren)
    {
        delete form->findChild<QObject *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        form->installEventFilter(new BeimZeigen(form, zentrieren));
    }

private:
    QPoint m_ort;
    bool m_zentrieren;
};
} // namespace

void FormZentrieren(QWidget *form)
{
    if (!form || !bildschirm(form))
        return;
    // A window made but not yet shown has not applied its layout (a dialog with a parent is still
    // 100 x 30): it takes the size it will be shown with first.
    if (!form->isVisible()) {
        if (QLayout *l = form->layout())
            l->activate();
        if (!form->testAttribute(Qt::WA_Resized))
            form->adjustSize();
    }
    Zentriere(form);
    if (form->isVisible())
        return;
    // A window whose contents change its size before it is shown is centred again with its shown
    // size, unless it was moved elsewhere meanwhile; one larger than its screen is made to fit.
    BeimZeigen::Setze(form, true);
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
    // The frame comes on top of that size: when the window is shown it is made to fit its screen.
    if (form->isVisible())
        Einpassen(form, QPoint(left, top));
    else
        BeimZeigen::Setze(form, false);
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
