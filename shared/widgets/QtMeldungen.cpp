#include "QtMeldungen.h"
#include "frmInfotext.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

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
} // namespace

MsgAntwort QtMeldungen::Zeige(const MsgAnfrage &a)
{
    MeldungsBox box(a.Knoepfe == MsgKnoepfe::JaNein);
    box.setWindowTitle(a.Titel);
    // Messages carry names the user typed: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(a.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
