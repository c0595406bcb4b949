#pragma once
// The one message service: every message box of the program goes through MsgBox, so that tests can
// answer in advance and record what would have been shown. The engine libraries use only this
// header; the window helpers install a service that shows real message boxes.
#include "kxpshared_export.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kxp {

enum class MsgKnoepfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen, WiederholenAbbrechen };
enum class MsgSymbol { Keins, Information, Warnung, Fehler, Frage };
enum class MsgAntwort { OK, Abbrechen, Ja, Nein, Wiederholen };

// The program's own title for message boxes.
inline const QString &AppTitel()
{
    static const QString t = QStringLiteral("kalvex pro");
    return t;
}

struct MsgAnfrage {
    QString Text;
    QString Titel;
    MsgKnoepfe Knoepfe = MsgKnoepfe::OK;
    MsgSymbol Symbol = MsgSymbol::Keins;
    // The button that Enter presses; empty: the first one. A question whose first answer would
    // destroy something names the harmless one.
    std::optional<MsgAntwort> Standard;
};

class KXPSHARED_EXPORT IMeldungsDienst {
public:
    virtual ~IMeldungsDienst() = default;
    virtual MsgAntwort Zeige(const MsgAnfrage &anfrage) = 0;
    // A hint with a "do not show again" box; returns whether the box was ticked.
    virtual bool ZeigeHinweis(const QString &text) = 0;
};

// The service in use. Without one installed, messages are written to stderr and answered with the
// first button (OK, Ja or Wiederholen), and hints are not hidden.
KXPSHARED_EXPORT IMeldungsDienst &Meldungen();
KXPSHARED_EXPORT void SetzeMeldungsDienst(IMeldungsDienst *dienst); // nullptr restores the default

KXPSHARED_EXPORT MsgAntwort MsgBox(const QString &text, MsgKnoepfe knoepfe = MsgKnoepfe::OK,
                                   MsgSymbol symbol = MsgSymbol::Keins, const QString &titel = AppTitel());
// The same with the button that Enter presses (and that a service without a user answers).
KXPSHARED_EXPORT MsgAntwort MsgBox(const QString &text, MsgKnoepfe knoepfe, MsgSymbol symbol, const QString &titel,
                                   MsgAntwort standard);

// The one message for a number outside its limits: "Der Wert für 'Anzahl' muss zwischen 1 und 100
// liegen!". The limits come as the field shows them; a unit, when there is one, follows the upper
// limit. Without a field name the value is called "Der eingegebene Wert".
KXPSHARED_EXPORT QString BereichText(const QString &feldname, const QString &unten, const QString &oben,
                                     const QString &einheit = QString());
// Shows that message as a warning under the program's title.
KXPSHARED_EXPORT void BereichMelden(const QString &feldname, const QString &unten, const QString &oben,
                                    const QString &einheit = QString());

// A service for tests: records every request and answers from a queue (default: the request's
// default button, else the first).
class KXPSHARED_EXPORT SkriptMeldungen : public IMeldungsDienst {
public:
    SkriptMeldungen();
    ~SkriptMeldungen() override;
    MsgAntwort Zeige(const MsgAnfrage &anfrage) override;
    bool ZeigeHinweis(const QString &text) override;

    void Antworte(MsgAntwort a) { m_antworten.push_back(a); }
    void HinweisAntwort(bool ausblenden) { m_hinweisAusblenden = ausblenden; }
    QList<MsgAnfrage> Anfragen;
    QStringList Hinweise;
    QStringList Texte() const;

private:
    QList<MsgAntwort> m_antworten;
    bool m_hinweisAusblenden = false;
    IMeldungsDienst *m_vorher;
};

} // namespace kxp
