#include "frmInfotext.h"
#include "modFenster.h"
#include "modVTGlobal.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const QColor &hintergrund()
{
    static const QColor c = kxp::FarbeZuQColor(kxp::FarbeRGB(63, 130, 181));
    return c;
}

QFont fett()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}
} // namespace

frmInfotext::frmInfotext(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString());
    QPalette p = palette();
    p.setColor(QPalette::Window, hintergrund());
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    m_lblInfo = new QLabel(this);
    m_lblInfo->setFont(fett());
    m_lblInfo->setTextFormat(Qt::PlainText);
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblInfo->setWordWrap(true);

    m_chkDeaktivate = new QCheckBox(QStringLiteral("diesen Hinweis nicht mehr anzeigen"), this);
    m_chkDeaktivate->setFont(fett());

    m_cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    m_cmdClose->setFont(fett());
    QPalette k = m_cmdClose->palette();
    k.setColor(QPalette::Button, kxp::FarbeZuQColor(kxp::FarbeRGB(136, 179, 212)));
    k.setColor(QPalette::ButtonText, Qt::black);
    m_cmdClose->setPalette(k);
    m_cmdClose->setAutoFillBackground(true);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::hide);

    Init(EingebauterText());
}

QString frmInfotext::EingebauterText()
{
    return QStringList{
        QStringLiteral("Hinweis:"),
        QString(),
        QStringLiteral("Zur Auswahl der Elemente für den Verteilerplan gehen Sie wie folgt vor:"),
        QString(),
        QStringLiteral("- Markieren Sie mit der linken Maustaste ein Element, das sich in der Verteilung befindet."),
        QString(),
        QStringLiteral("- Über die rechte Maustaste wählen Sie dann \"Umgebung markieren\"."),
        QString(),
        QStringLiteral("- Übernehmen Sie danach die markierten Elemente mit dem Kommandoknopf"),
        QStringLiteral("   mit dem grünen Haken."),
        QString(),
        QStringLiteral("Die für den Verteilerplan ausgewählten Elemente werden rot hinterlegt."),
        QString(),
        QStringLiteral("Weitere Information finden Sie im Benutzerhandbuch."),
    }
        .join(QStringLiteral("\r\n"));
}

void frmInfotext::Init(const QString &strText)
{
    // The texts come with CR LF line ends; the label breaks lines at LF.
    m_lblInfo->setText(QString(strText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A text taller than its place (the built-in one is) makes the window taller, so
    // that nothing is cut off; box and button move down with it.
    const QRect platz = kxp::TwipsRechteck(210, 210, 8730, 2430);
    const int mehr = std::max(0, m_lblInfo->heightForWidth(platz.width()) - platz.height());
    m_lblInfo->setGeometry(platz.adjusted(0, 0, 0, mehr));
    m_chkDeaktivate->setGeometry(kxp::TwipsRechteck(210, 2940, 5160, 435).translated(0, mehr));
    m_cmdClose->setGeometry(kxp::TwipsRechteck(6615, 2940, 2430, 435).translated(0, mehr));
    setFixedSize(kxp::TwipsZuPixel(9180), kxp::TwipsZuPixel(3495) + mehr);
    kxp::FormZentrieren(this);
}

short frmInfotext::ReturnValue() const
{
    return m_chkDeaktivate->isChecked() ? 1 : 0;
}

void frmInfotext::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept(); // acted on when the key is released
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmInfotext::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
        hide();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void frmInfotext::closeEvent(QCloseEvent *e)
{
    e->ignore();
    hide();
}

void frmInfotext::reject()
{
    hide();
}
