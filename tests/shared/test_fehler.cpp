#include "Fehler.h"
#include <gtest/gtest.h>
#include <functional>

using namespace kxp;

namespace {
FehlerInfo Gefangen(const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        return AktuellerFehler();
    }
    return {};
}
} // namespace

// Each named run-time error carries its number and its one wording; a detail goes in brackets.
TEST(Fehler, BenannteLaufzeitfehler)
{
    struct Fall {
        std::function<void()> ausloesen;
        qint32 nummer;
        const char *text;
    };
    const QString q = QStringLiteral("Modul");
    const Fall faelle[] = {
        {[&] { RaiseObjektFehlt(q); }, 91, "Objektvariable nicht festgelegt"},
        {[&] { RaiseObjektFehlt(q, QStringLiteral("Netz")); }, 91, "Objektvariable nicht festgelegt (Netz)"},
        {[&] { RaiseDivisionDurchNull(q); }, 11, "Division durch Null"},
        {[&] { RaiseUeberlauf(q); }, 6, "Überlauf"},
        {[&] { RaiseIndexAusserhalb(q); }, 9, "Index außerhalb des gültigen Bereichs"},
        {[&] { RaiseTypenUnvertraeglich(q); }, 13, "Typen unverträglich"},
        {[&] { RaiseUngueltigerAufruf(q); }, 5, "Ungültiger Prozeduraufruf oder ungültiges Argument"},
        {[&] { RaiseNullWert(q); }, 94, "Unzulässige Verwendung von Null"},
        {[&] { RaiseMethodeFehlt(q, QStringLiteral("Pic")); }, 438,
         "Objekt unterstützt diese Eigenschaft oder Methode nicht (Pic)"},
    };
    for (const Fall &f : faelle) {
        const FehlerInfo e = Gefangen(f.ausloesen);
        EXPECT_EQ(e.Number, f.nummer) << f.text;
        EXPECT_EQ(e.Source, q);
        EXPECT_EQ(e.Description, QString::fromUtf8(f.text));
    }
}

// Any exception becomes the same text, read as UTF-8 whatever raised it.
TEST(Fehler, TextEinerAusnahme)
{
    const std::runtime_error fremd("Größe ungültig");
    EXPECT_EQ(FehlerText(fremd), QStringLiteral("Größe ungültig"));
    EXPECT_EQ(FehlerVon(fremd).Number, errUngueltigerAufruf);
    const KxpFehler eigen(3001, QStringLiteral("DB"), QStringLiteral("Tabelle fehlt: Übersicht"));
    EXPECT_EQ(FehlerText(eigen), QStringLiteral("Tabelle fehlt: Übersicht"));
    EXPECT_EQ(FehlerVon(eigen).Number, 3001);
    EXPECT_EQ(QString::fromUtf8(eigen.what()), QStringLiteral("Tabelle fehlt: Übersicht"));
    const FehlerInfo unbekannt = Gefangen([] { throw 42; });
    EXPECT_EQ(unbekannt.Description, QStringLiteral("Unbekannter Fehler"));
}
