// The user's details: the company from the host, the others from KALVEX.INI where it holds them.
#include "archivfixture.h"
#include "clsVTRQProjekt.h"
#include "modProfil.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The check inside ends only this helper, so a failed open is recorded and the calling test runs
// on. Call it after a Projektdatei exists, since the path is asked for at the moment of writing.
void DateiSchreiben(const QString &inhalt)
{
    QFile f(clsVTRQProjekt::BenutzerDatei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text reaches the disk when f goes out of scope, before the caller builds the object that
    // reads it.
    f.write(inhalt.toUtf8());
}

// Same order as the parameters of CheckBenutzerDaten and the lists in the tests, so one comparison
// covers the seven values.
QStringList Details(const clsVTRQProjekt &a)
{
    return {a.BenutzerFirma(),   a.BenutzerName(), a.BenutzerOrt(),  a.BenutzerStrasse(),
            a.BenutzerTelefon(), a.BenutzerFax(),  a.BenutzerEmail()};
}

} // namespace

TEST(Benutzerdaten, DateiGegenVorgaben)
{
    // A default that is used loses its outer blanks (" Name " becomes "Name"), but the company
    // keeps them (" Firma "), and a default of blanks only stays as it is. A key holding only
    // blanks counts as absent.
    struct Fall {
        const char *name;
        const char *datei; // nullptr: no file
        QStringList vorgaben;
        QStringList erwartet;
    } faelle[] = {
        {"keine Datei", nullptr,
         {" Firma ", " Name ", "Ort", " Str ", "Tel", "Fax", "   "},
         {" Firma ", "Name", "Ort", "Str", "Tel", "Fax", "   "}},
        {"nur Ort", "[Benutzer]\nOrt=Bremen\n",
         {"F", "N", "O", "S", "T", "X", "E"},
         {"F", "N", "Bremen", "S", "T", "X", "E"}},
        {"Firma in der Datei", "[Benutzer]\nFirma=Andere GmbH\nName=Roth\n",
         {"F", "N", "O", "S", "T", "X", "E"},
         {"F", "Roth", "O", "S", "T", "X", "E"}},
        {"Schluessel nur Leerzeichen", "[Benutzer]\nName=   \nOrt=   \n",
         {"F", "N", "  ", "S", "T", "X", "E"},
         {"F", "N", "  ", "S", "T", "X", "E"}},
    };
    for (const Fall &f : faelle) {
        archivtest::Projektdatei umgebung; // a fresh data folder
        if (f.datei)
            DateiSchreiben(QString::fromUtf8(f.datei));
        clsVTRQProjekt a;
        // A null and an empty QString compare equal, so this accepts either.
        EXPECT_EQ(Details(a), QStringList(7, QString())) << f.name;
        const QStringList &v = f.vorgaben;
        EXPECT_FALSE(a.CheckBenutzerDaten(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
        EXPECT_EQ(Details(a), f.erwartet) << f.name;
    }
}

TEST(Benutzerdaten, SpeichernSchreibtAlleSieben)
{
    archivtest::Projektdatei umgebung;
    const QString datei = clsVTRQProjekt::BenutzerDatei();
    clsVTRQProjekt a;
    // Before any check the company and the name are written empty.
    EXPECT_FALSE(a.SaveBenutzerDaten(QStringLiteral("Ulm"), QStringLiteral("Weg 1"), QStringLiteral("0731"),
                                     QStringLiteral("0732"), QStringLiteral("a@b.de")));
    EXPECT_EQ(kxp::ProfilLesen(datei, QStringLiteral("Benutzer"), QStringLiteral("Firma")), QString());
    EXPECT_EQ(kxp::ProfilLesen(datei, QStringLiteral("Benutzer"), QStringLiteral("Name")), QString());
    // Saving sets the values in the object too, without a check in between.
    EXPECT_EQ(a.BenutzerOrt(), QStringLiteral("Ulm"));

    // Company and name stand empty in the file, so the arguments win; for the town the stored
    // "Ulm" beats "x".
    a.CheckBenutzerDaten(QStringLiteral("Elektro Kraft"), QStringLiteral("Kraft"), QStringLiteral("x"),
                         QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_EQ(a.BenutzerOrt(), QStringLiteral("Ulm")); // from the file now
    // Company and name are no parameters here; the ones taken over by the check are written.
    a.SaveBenutzerDaten(QStringLiteral("Köln"), QStringLiteral("Ring 2"), QStringLiteral("1"), QStringLiteral("2"),
                        QStringLiteral("c@d.de"));
    // Key i belongs to value i, in the order of Details, so the same list checks file and object.
    const QStringList schluessel = {"Firma", "Name", "Ort", "Strasse", "Telefon", "Fax", "Email"};
    const QStringList werte = {"Elektro Kraft", "Kraft", "Köln", "Ring 2", "1", "2", "c@d.de"};
    for (int i = 0; i < schluessel.size(); ++i)
        EXPECT_EQ(kxp::ProfilLesen(datei, QStringLiteral("Benutzer"), schluessel[i]), werte[i]) << i;
    EXPECT_EQ(Details(a), werte);
}
