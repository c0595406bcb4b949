#include "Meldung.h"
#include <QDebug>

namespace kxp {

namespace {
MsgAntwort ersterKnopf(MsgKnoepfe k)
{
    switch (k) {
    case MsgKnoepfe::OK:
    case MsgKnoepfe::OKAbbrechen: return MsgAntwort::OK;
    case MsgKnoepfe::JaNein:
    case MsgKnoepfe::JaNeinAbbrechen: return MsgAntwort::Ja;
    case MsgKnoepfe::WiederholenAbbrechen: return MsgAntwort::Wiederholen;
    }
    return MsgAntwort::OK;
}

// What a box answers to Enter: its default button.
MsgAntwort standardKnopf(const MsgAnfrage &a) { return a.Standard.value_or(ersterKnopf(a.Knoepfe)); }

class KonsolenMeldungen : public IMeldungsDienst {
public:
    MsgAntwort Zeige(const MsgAnfrage &a) override
    {
        qWarning().noquote() << a.Titel + ":" << a.Text;
        return standardKnopf(a);
    }
    bool ZeigeHinweis(const QString &text) override
    {
        qWarning().noquote() << "Hinweis:" << text;
        return false;
    }
};

KonsolenMeldungen g_konsole;
IMeldungsDienst *g_dienst = nullptr;
} // namespace

IMeldungsDienst &Meldungen()
{
    return g_dienst ? *g_dienst : static_cast<IMeldungsDienst &>(g_konsole);
}

void SetzeMeldungsDienst(IMeldungsDienst *dienst)
{
    g_dienst = dienst;
}

MsgAntwort MsgBox(const QString &text, MsgKnoepfe knoepfe, MsgSymbol symbol, const QString &titel)
{
    return Meldungen().Zeige(MsgAnfrage{text, titel, knoepfe, symbol, std::nullopt});
}

MsgAntwort MsgBox(const QString &text, MsgKnoepfe knoepfe, MsgSymbol symbol, const QString &titel, MsgAntwort standard)
{
    return Meldungen().Zeige(MsgAnfrage{text, titel, knoepfe, symbol, standard});
}

QString BereichText(const QString &feldname, const QString &unten, const QString &oben, const QString &einheit)
{
    const QString wert = feldname.isEmpty() ? QStringLiteral("Der eingegebene Wert")
                                            : QStringLiteral("Der Wert für '") + feldname + QLatin1Char('\'');
    return wert + QStringLiteral(" muss zwischen ") + unten + QStringLiteral(" und ") + oben +
           (einheit.isEmpty() ? QString() : QLatin1Char(' ') + einheit) + QStringLiteral(" liegen!");
}

void BereichMelden(const QString &feldname, const QString &unten, const QString &oben, const QString &einheit)
{
    MsgBox(BereichText(feldname, unten, oben, einheit), MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
}

SkriptMeldungen::SkriptMeldungen() : m_vorher(g_dienst)
{
    g_dienst = this;
}

SkriptMeldungen::~SkriptMeldungen()
{
    if (g_dienst == this)
        g_dienst = m_vorher;
}

MsgAntwort SkriptMeldungen::Zeige(const MsgAnfrage &anfrage)
{
    Anfragen.push_back(anfrage);
    if (!m_antworten.isEmpty())
        return m_antworten.takeFirst();
    return standardKnopf(anfrage);
}

bool SkriptMeldungen::ZeigeHinweis(const QString &text)
{
    Hinweise.push_back(text);
    return m_hinweisAusblenden;
}

QStringList SkriptMeldungen::Texte() const
{
    QStringList l;
    for (const auto &a : Anfragen)
        l << a.Text;
    return l;
}

} // namespace kxp
