// The title block of a drawing sheet: a ruled box of 190 x 38 mm in the bottom right corner with
// the user's company and address, the project's cover-sheet data, the plan's editor, checker,
// standard and revision rows, the sheet title and the sheet number.
#include "KXPGrid4Sitzung.h"
#include "KXPGrid4Kontext.h"
#include "clsNetzWMFSeite.h"
#include "modDB.h"
#include "modPlanangaben.h"
#include "modProjektDB.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QDate>
#include <QDateTime>

namespace kxpgrid {
Planangaben &AktuellePlanangaben()
{
    static Planangaben p;
    return p;
}
} // namespace kxpgrid

namespace {

struct Regel {
    float x1, y1, x2, y2;
};
// Rules 2 to 17 relative to the block's top-left corner (rule 1 is the outline).
constexpr Regel kRegeln[] = {
    {0, 18, 190, 18}, {82, 0, 82, 38},  {174, 0, 174, 38},  {82, 9, 190, 9},    {20, 18, 20, 38},   {45, 18, 45, 38},
    {61, 18, 61, 38}, {92, 18, 92, 38}, {115, 18, 115, 38}, {115, 33, 174, 33}, {146, 33, 146, 38}, {0, 23, 115, 23},
    {0, 28, 115, 28}, {0, 33, 115, 33}, {174, 28, 190, 28}, {174, 33, 190, 33},
};

struct Beschriftung {
    const char *text;
    float x, y;
};
constexpr Beschriftung kUrsprung{"Urspr.", 116, 34}, kErsatz{"Ers. f.", 147, 34};
constexpr Beschriftung kBeschriftungen[] = {
    {"Zustand", 1, 34}, {"Änderung", 21, 34}, {"Datum", 46, 34}, {"Name", 62, 34},
    {"Projekt", 83, 1}, {"Auftrag", 83, 10},  {"Datum", 83, 19}, {"Bearb.", 83, 24},
    {"Gepr.", 83, 29},  {"Norm", 83, 34},     kUrsprung,         kErsatz,
};

// The room a value leaves before the rule that ends its cell, in mm: a full date (dd.mm.yyyy) at
// 8 pt is 14.2 mm wide and still fits the revision rows' Datum column (16 mm, the value 1 mm in).
constexpr float kLuft = 0.5f;

QString FeldText(const kxp::Recordset &rs, const char *feld)
{
    const QVariant v = rs.Feld(QString::fromLatin1(feld));
    return v.isNull() ? QString() : v.toString();
}

// "Dd.Mm.Yyyy" of a stored date (ISO text); an empty value stays empty, anything unreadable as it is.
QString Datum(const QString &wert)
{
    if (wert.trimmed().isEmpty())
        return QString();
    QDate d = QDate::fromString(wert.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(wert, Qt::ISODate).date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : wert;
}

} // namespace

void clsNetzWMF::Legende(Seite &s, short nPages, short intPage, const QString &strTitel)
{
    const QRectF block = s.SchriftfeldBox();
    const auto x = static_cast<float>(block.left()), y = static_cast<float>(block.top());
    s.Rechteck(x, y, x + 190.0f, y + 38.0f, 0, false);
    for (const Regel &r : kRegeln)
        s.Linie(x + r.x1, y + r.y1, x + r.x2, y + r.y2, 0);

    s.Schrift(8, false);
    for (const Beschriftung &b : kBeschriftungen)
        s.Text(x + b.x, y + b.y, QString::fromUtf8(b.text));

    // Every value stays in its cell: from its start up to kLuft before the rule that ends the cell,
    // a plan value with at most 18 characters; what does not fit is shortened at its end with "…",
    // measured in the font this page really draws with.
    const auto feld = [&](float links, float dy, float regel, const QString &text, int maxZeichen = 0) {
        s.TextBis(x + links, y + dy, x + regel - kLuft, text, maxZeichen);
    };
    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    const kxpgrid::Planangaben &plan = kxpgrid::AktuellePlanangaben();
    if (cnn.IstOffen()) {
        const auto deck = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Deckblatt LIMIT 1"), {});
        if (deck && deck->RecordCount() > 0) {
            const QString ini = kxp::GlobalePfade().strIniDatei;
            const QString ud = QStringLiteral("UserDaten");
            feld(1, 1, 82, kxpgrid::Sitzung().Benutzer.Firma);
            feld(1, 5, 82, kxp::LeseIni(ini, ud, QStringLiteral("Strasse"), QString()));
            feld(1, 8, 82, kxp::LeseIni(ini, ud, QStringLiteral("Ort"), QString()));
            feld(1, 11, 82, QStringLiteral("Tel.: ") + kxp::LeseIni(ini, ud, QStringLiteral("Telefon"), QString()));
            feld(1, 14, 82, QStringLiteral("Fax: ") + kxp::LeseIni(ini, ud, QStringLiteral("Fax"), QString()));
            s.Schrift(10, false);
            feld(93, 1, 174, FeldText(*deck, "Projektnr"));
            feld(93, 10, 174, FeldText(*deck, "Projektname"));
            feld(116, 19, 174, plan.AnlagenBezeichnung);
            feld(116, 25, 174, strTitel);
            s.Schrift(8, false);
            feld(93, 19, 115, Datum(FeldText(*deck, "DatumErstellung")));
        }
        const qint32 lngProjektID = kxpgrid::AktuelleProjektID();
        if (lngProjektID > 0) {
            // The plan's record id is bound, never written into the statement.
            const auto projekt = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"),
                                                      {lngProjektID});
            if (projekt && projekt->RecordCount() > 0) {
                const auto wert = [&](float links, float dy, float regel, const char *spalte) {
                    feld(links, dy, regel, FeldText(*projekt, spalte), 18);
                };
                wert(93, 24, 115, "Anwender");
                wert(93, 29, 115, "Geprueft");
                wert(93, 34, 115, "Norm");
                // Origin and replacement follow their labels, 1 mm after each label's end.
                wert(kUrsprung.x + s.Breite(QString::fromUtf8(kUrsprung.text)) + 1, 34, 146, "Ursprung");
                wert(kErsatz.x + s.Breite(QString::fromUtf8(kErsatz.text)) + 1, 34, 174, "Ersatz");
                // The revision rows r = 0, 1, 2 at y + 19, + 24, + 29, column by column, row 2 first.
                struct Spalte {
                    const char *name;
                    float links, regel;
                };
                static constexpr Spalte spalten[] = {{"Zustand_", 1, 20}, {"Aenderung_", 21, 45}, {"Datum_", 46, 61},
                                                     {"Name_", 62, 82}};
                for (const Spalte &sp : spalten)
                    for (int r = 2; r >= 0; --r)
                        wert(sp.links, 19.0f + 5.0f * r, sp.regel,
                             (QByteArray(sp.name) + QByteArray::number(r)).constData());
            }
        }
    }
    s.Text(x + 175, y + 29, QStringLiteral("Blatt ") + QString::number(intPage));
    s.Text(x + 175, y + 34, QStringLiteral("von ") + QString::number(nPages) + QStringLiteral(" Bl."));
}
