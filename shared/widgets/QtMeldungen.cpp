#include "QtMeldungen.h"
#include "frmInfotext.h"
#include <QApplication>
#include <QMessageBox>

namespace kxp {

MsgAntwort QtMeldungen::Zeige(const MsgAnfrage &a)
{
    QMessageBox box;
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
