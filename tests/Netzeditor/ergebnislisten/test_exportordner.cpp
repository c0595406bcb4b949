// The typed subfolder of the export folder: one folder name, never a path leading elsewhere; the
// export folder's neighbours stay untouched and only page bitmaps are deleted.
#include "Meldung.h"
#include "modExportOrdner.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace kxpgrid;

// ASSERT_TRUE needs a void function and on failure returns only from this helper, so the calling
// test runs on.
void Schreibe(const QString &pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// GoogleTest builds a new fixture for each test, and SetUp lays out the folder tree again, so
// folders or deletions from one test do not reach the next.
struct ExportOrdnerTest : ::testing::Test {
    kxptest::TempUmgebung tmp;
    QString exp;
    // Collects the messages raised while a test runs: one is expected per refused name, none when
    // folders are created or found.
    kxp::SkriptMeldungen meldungen;
    void SetUp() override
    {
        exp = tmp.Datei(QStringLiteral("Export"));
        ASSERT_TRUE(QDir().mkpath(exp + QStringLiteral("/Alt")));
        ASSERT_TRUE(QDir().mkpath(tmp.Datei(QStringLiteral("Datenbank"))));
        Schreibe(tmp.Datei(QStringLiteral("Datenbank/Projekt.sqlite")));
        // The link's own name is a plain folder name, but its target lies beside the export
        // folder, so checking the text alone would let it through.
        ASSERT_TRUE(QFile::link(tmp.Datei(QStringLiteral("Datenbank")), exp + QStringLiteral("/Verweis")));
    }
};

TEST_F(ExportOrdnerTest, NamesAreOneFolderBelowTheExportFolder)
{
    const struct {
        const char *name;
        const char *erwartet; // relative to the export folder; nullptr: refused
    } faelle[] = {
        {"", ""},
        {"Plan 1", "Plan 1"},
        {"Alt", "Alt"},
        {"..", nullptr},
        {"../Datenbank", nullptr},
        {"a/b", nullptr},
        {"a\\b", nullptr},
        {"..\\Datenbank", nullptr},
        {"/tmp", nullptr},
        {"Verweis", nullptr}, // a link out of the export folder
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // An empty result means refusal. The empty name is different: cleanPath turns exp + "/"
        // into exp, the export folder itself. "Plan 1" does not exist at this point, so an
        // accepted name needs no existing folder.
        const QString pfad = ExportUnterordner(exp, QString::fromUtf8(f.name));
        if (!f.erwartet)
            EXPECT_TRUE(pfad.isEmpty()) << pfad.toStdString();
        else
            EXPECT_EQ(pfad, QDir::cleanPath(exp + QLatin1Char('/') + QString::fromUtf8(f.erwartet)));
    }
}

TEST_F(ExportOrdnerTest, RefusedNamesShowTheMessageAndCreateNothing)
{
    for (const char *name : {"../Neu", "/tmp/kxp_neu", "x/y"}) {
        SCOPED_TRACE(name);
        const auto e = ExportOrdnerAnlegen(exp, QString::fromUtf8(name));
        EXPECT_EQ(e.Stand, ExportOrdnerStand::Ungueltig);
        EXPECT_TRUE(e.Pfad.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.Datei(QStringLiteral("Neu"))));
    EXPECT_FALSE(QFileInfo::exists(exp + QStringLiteral("/x")));
    // Counted before the call with "Datei" below, so only the three names of the loop contribute.
    // The check is fatal because entry 0 is read next.
    ASSERT_EQ(meldungen.Anfragen.size(), 3);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Der angegebene Verzeichnisname ist ungültig."));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));

    // A file in the way cannot become the folder.
    Schreibe(exp + QStringLiteral("/Datei"));
    EXPECT_EQ(ExportOrdnerAnlegen(exp, QStringLiteral("Datei")).Stand, ExportOrdnerStand::Ungueltig);
}

TEST_F(ExportOrdnerTest, CreatesNewFoldersAndTellsExistingOnes)
{
    const auto neu = ExportOrdnerAnlegen(exp, QStringLiteral("Neu"));
    EXPECT_EQ(neu.Stand, ExportOrdnerStand::Angelegt);
    EXPECT_TRUE(QFileInfo(exp + QStringLiteral("/Neu")).isDir());
    // Depends on the call above: the same name gives Angelegt first and Vorhanden once the folder
    // is there.
    EXPECT_EQ(ExportOrdnerAnlegen(exp, QStringLiteral("Neu")).Stand, ExportOrdnerStand::Vorhanden);
    EXPECT_EQ(ExportOrdnerAnlegen(exp, QString()).Pfad, QDir::cleanPath(exp));
    // A missing export folder is created with its subfolder.
    const QString exp2 = tmp.Datei(QStringLiteral("Export2"));
    EXPECT_EQ(ExportOrdnerAnlegen(exp2, QStringLiteral("A")).Stand, ExportOrdnerStand::Angelegt);
    EXPECT_TRUE(QFileInfo(exp2 + QStringLiteral("/A")).isDir());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(ExportOrdnerTest, DeletesOnlyPageBitmaps)
{
    const QString alt = exp + QStringLiteral("/Alt");
    for (const char *n : {"Deckblatt.BMP", "Bild 1_Stuecklisten 0.BMP", "foto.bmp", "notiz.txt"})
        Schreibe(alt + QLatin1Char('/') + QString::fromUtf8(n));
    ASSERT_TRUE(QDir().mkpath(alt + QStringLiteral("/Unter")));
    Schreibe(alt + QStringLiteral("/Unter/Deckblatt.BMP"));
    EXPECT_TRUE(SeitenbilderLoeschen(alt));
    QStringList rest = QDir(alt).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // QDir::Name sorts case-sensitively, so "Unter" comes before "foto.bmp". That file stays
    // although it is a bitmap by its extension.
    EXPECT_EQ(rest, (QStringList{"Unter", "foto.bmp", "notiz.txt"}));
    // The same file name was deleted one level up, so this shows that the deletion does not
    // descend into subfolders.
    EXPECT_TRUE(QFileInfo::exists(alt + QStringLiteral("/Unter/Deckblatt.BMP")));
    EXPECT_TRUE(QFileInfo::exists(tmp.Datei(QStringLiteral("Datenbank/Projekt.sqlite"))));
}

} // namespace
