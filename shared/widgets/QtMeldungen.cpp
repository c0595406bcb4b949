#include "QtMeldungen.h"
#include "frmInfotext.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <algorithm>

namespace kxp {

namespace {
// A box that only its buttons end. A Yes/No question has no answer for "back": Escape and the
// window's close box would otherwise answer "Nein", and a "Nein" that discards work must be chosen.
// A box with "Abbrechen" keeps Escape and the close box for "Abbrechen".
class MeldungsBox : public QMessageBox {
public:
    explicit MeldungsBox(bool nurKnoepfe) : m_nurKnoepfe(nurKnoepfe) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_nurKnoepfe && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (m_nurKnoepfe) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool m_nurKnoepfe;
};

// A text of more lines than this would make the box taller than a screen shows it.
constexpr int kZeilenImFeld = 20;

// A long message (a list of names) keeps its first paragraph as the box's text; the rest stands in
// a read-only field below it and above the buttons, as tall as twenty lines, in which it scrolls,
// so that the box stays on the screen.
void LangenTextZeigen(QMessageBox &box, const QString &text)
{
    const qsizetype absatz = text.indexOf(QStringLiteral("\n\n"));
    box.setText(absatz < 0 ? QString() : text.left(absatz));
    auto *feld = new QPlainTextEdit(&box);
    feld->setObjectName(QStringLiteral("Details"));
    feld->setReadOnly(true);
    feld->setPlainText(absatz < 0 ? text : text.mid(absatz + 2));
    const QFontMetrics fm(feld->font());
    const int rand = 2 * (feld->frameWidth() + static_cast<int>(feld->document()->documentMargin())) + 4;
    feld->setMinimumWidth(fm.averageCharWidth() * 72);
    feld->setFixedHeight(kZeilenImFeld * fm.lineSpacing() + rand);
    // Into the box's grid, under its text, the buttons one row further down.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *knoepfe = box.findChild<QDialogButtonBox *>();
    const QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const int k = grid && knoepfe ? grid->indexOf(knoepfe) : -1;
    if (k < 0) {
        if (box.layout())
            box.layout()->addWidget(feld);
        return;
    }
    int zeile = 0, spalte = 0, hoch = 0, breit = 0;
    grid->getItemPosition(k, &zeile, &spalte, &hoch, &breit);
    int textSpalte = 0;
    if (const int t = label ? grid->indexOf(label) : -1; t >= 0) {
        int z = 0, h = 0, b = 0;
        grid->getItemPosition(t, &z, &textSpalte, &h, &b);
    }
    grid->removeWidget(knoepfe);
    grid->addWidget(feld, zeile, textSpalte, 1, grid->columnCount() - textSpalte);
    grid->addWidget(knoepfe, zeile + 1, spalte, hoch, breit);
}
} // namespace

MsgAntwort QtMeldungen::Zeige(const MsgAnfrage &a)
{
    MeldungsBox box(a.Knoepfe == MsgKnoepfe::JaNein);
    box.setWindowTitle(a.Titel);
    // Messages carry names the user typed: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    const QString text = QString(a.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    switch (a.Symbol) {
    case MsgSymbol::Keins: box.setIcon(QMessageBox::NoIcon); break;
    case MsgSymbol::Information: box.setIcon(QMessageBox::Information); break;
    case MsgSymbol::Warnung: box.setIcon(QMessageBox::Warning); break;
    case MsgSymbol::Fehler: box.setIcon(QMessageBox::Critical); break;
    case MsgSymbol::Frage: box.setIcon(QMessageBox::Question); break;
    }
    switch (a.Knoepfe) {
    case MsgKnoepfe::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgKnoepfe::OKAbbrechen: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgKnoepfe::JaNein: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgKnoepfe::JaNeinAbbrechen:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgKnoepfe::WiederholenAbbrechen: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    if (a.Standard) {
        switch (*a.Standard) {
        case MsgAntwort::OK: box.setDefaultButton(QMessageBox::Ok); break;
        case MsgAntwort::Abbrechen: box.setDefaultButton(QMessageBox::Cancel); break;
        case MsgAntwort::Ja: box.setDefaultButton(QMessageBox::Yes); break;
        case MsgAntwort::Nein: box.setDefaultButton(QMessageBox::No); break;
        case MsgAntwort::Wiederholen: box.setDefaultButton(QMessageBox::Retry); break;
        }
    }
    if (text.count(QLatin1Char('\n')) >= kZeilenImFeld)
        LangenTextZeigen(box, text);
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAntwort::OK;
    case QMessageBox::Yes: return MsgAntwort::Ja;
    case QMessageBox::No: return MsgAntwort::Nein;
    case QMessageBox::Retry: return MsgAntwort::Wiederholen;
    default: return MsgAntwort::Abbrechen;
    }
}

bool QtMeldungen::ZeigeHinweis(const QString &text)
{
    // A new window at every display, so its box starts unticked.
    frmInfotext fenster(QApplication::activeWindow());
    fenster.Init(text);
    fenster.exec();
    return fenster.ReturnValue() == 1;
}

void InstalliereQtMeldungen()
{
    static QtMeldungen dienst;
    SetzeMeldungsDienst(&dienst);
}

} // namespace kxp
