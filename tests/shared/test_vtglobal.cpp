/*
 * Runs the INI, trace log, path, data file and colour functions against real files and compares
 * their results with literal expected values. The file tests build a TempUmgebung first and then
 * take their paths from it or from GlobalePfade(), the path record that the functions under test
 * share. InitPfade fills that record, so it has to run before KopiereDatendateien, which works
 * between the program's database folder and the one in the record. The two helpers move text as
 * raw UTF-8 bytes, so line endings and blanks count in the comparisons.
 */
#include "modProfil.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kxp;

namespace {
// Gives "<fehlt>" for a file that can't be opened, so a missing file isn't mistaken for an empty
// one in a comparison. Without QIODevice::Text, "\r\n" comes back unchanged on every platform.
QString liesDatei(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<fehlt>");
    return QString::fromUtf8(f.readAll());
}

// Replaces the whole content, since WriteOnly truncates. The folder must already exist. A failed
// ASSERT_TRUE leaves only this helper; the calling test goes on.
void schreibeDatei(const QString &pfad, const QString &text)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}
} // namespace

TEST(Ini, LesenOhneRuecksichtAufGrossKleinUndStandard)
{
    kxptest::TempUmgebung env;
    const QString ini = GlobalePfade().strIniDatei;
    // Intervall is commented out under [Update] and set to 7 under [Status]: a reader that ignored
    // sections would give 7 where the third case expects the default 5.
    schreibeDatei(ini, QStringLiteral("; Einstellungen\r\n[Update]\r\nURL = https://beispiel.invalid/a=b \r\n"
                                      "Leer=\r\n;Intervall=9\r\n[Status]\r\nIntervall=7\r\n"));
    struct Fall { const char *abschnitt, *schluessel, *standard, *erwartet; };
    const Fall faelle[] = {
        {"update", "url", "", "https://beispiel.invalid/a=b"}, // case, blanks, "=" inside the value
        {"Update", "Leer", "std", "std"},                       // an empty value gives the default
        {"Update", "Intervall", "5", "5"},                      // a commented-out key does not count
        {"STATUS", "INTERVALL", "5", "7"},
        {"Fehlt", "URL", "d", "d"},
        {"Update", "Fehlt", "", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(LeseIni(ini, QString::fromUtf8(f.abschnitt), QString::fromUtf8(f.schluessel),
                          QString::fromUtf8(f.standard)),
                  QString::fromUtf8(f.erwartet))
            << f.abschnitt << "/" << f.schluessel;
    EXPECT_EQ(IniLesen(ini, QStringLiteral("Update"), QStringLiteral("Leer"), QStringLiteral("d")), QStringLiteral("d"));
    // A file that doesn't exist is read like a missing key: the default comes back.
    EXPECT_EQ(LeseIni(env.Datei(QStringLiteral("fehlt.ini")), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")),
              QStringLiteral("d"));
    // ProfilLesen, unlike LeseIni, tells a missing key from an empty one: no value for "Fehlt", an
    // empty string for "Leer". An optional without a value never equals a QString, so the second
    // check also proves that the key was found.
    EXPECT_FALSE(ProfilLesen(ini, QStringLiteral("Update"), QStringLiteral("Fehlt")).has_value());
    EXPECT_EQ(ProfilLesen(ini, QStringLiteral("Update"), QStringLiteral("Leer")), QString());
}

TEST(Ini, SchreibenBehaeltReihenfolgeUndKommentare)
{
    kxptest::TempUmgebung env;
    const QString ini = GlobalePfade().strIniDatei;
    schreibeDatei(ini, QStringLiteral("; Kopf\r\n[Update]\r\nURL=a\r\n; Notiz\r\n\r\n[Status]\r\nX=1\r\n"));
    // The key is found regardless of case and only its value changes: the line keeps the file's
    // spelling "URL", not the "url" passed here.
    EXPECT_TRUE(SchreibeIni(ini, QStringLiteral("UPDATE"), QStringLiteral("url"), QStringLiteral("b")));
    // A new key goes behind the last non-blank line of its section, here "; Notiz", so the blank
    // line before [Status] still separates the sections.
    EXPECT_TRUE(SchreibeIni(ini, QStringLiteral("update"), QStringLiteral("Neu"), QStringLiteral("n")));
    // An unknown section is appended at the end behind a blank line, and its lines take the "\r\n"
    // that the file already uses.
    EXPECT_TRUE(SchreibeIni(ini, QStringLiteral("UserDaten"), QStringLiteral("Name"), QStringLiteral("Müller")));
    EXPECT_EQ(liesDatei(ini), QStringLiteral("; Kopf\r\n[Update]\r\nURL=b\r\n; Notiz\r\nNeu=n\r\n\r\n[Status]\r\nX=1\r\n"
                                             "\r\n[UserDaten]\r\nName=Müller\r\n"));
    EXPECT_EQ(LeseIni(ini, QStringLiteral("userdaten"), QStringLiteral("name"), QString()), QStringLiteral("Müller"));

    // a new file is created; a line break in a value or a key with "=" is refused
    const QString neu = env.Datei(QStringLiteral("neu.ini"));
    EXPECT_TRUE(SchreibeIni(neu, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    // A file made from nothing starts directly with its section, without a blank line before it,
    // and uses "\n".
    EXPECT_EQ(liesDatei(neu), QStringLiteral("[A]\nk=v\n"));
    // Written as it is, this value would put "[B]" on a line of its own and so open a new section.
    EXPECT_FALSE(SchreibeIni(neu, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v\n[B]")));
    // The first "=" ends the key, so "k=x=v" would read back as key "k" with the value "x=v".
    EXPECT_FALSE(SchreibeIni(neu, QStringLiteral("A"), QStringLiteral("k=x"), QStringLiteral("v")));
    // keys that would be read back as a comment or a section header are refused as well
    for (const char *schluessel : {";k", "#k", " ;k", "[X]", "[X", " [k]"})
        EXPECT_FALSE(SchreibeIni(neu, QStringLiteral("A"), QLatin1String(schluessel), QStringLiteral("a]")))
            << schluessel;
    // what is accepted reads back
    EXPECT_TRUE(SchreibeIni(neu, QStringLiteral("A"), QStringLiteral("k;#[x]"), QStringLiteral("w")));
    // The characters ";", "#" and "[" matter only at the start of a line; further inside a key
    // they are ordinary.
    EXPECT_EQ(LeseIni(neu, QStringLiteral("A"), QStringLiteral("k;#[x]"), QString()), QStringLiteral("w"));
    // Writing the same key again must find that line and replace it; the final comparison shows it
    // once, with "v".
    EXPECT_TRUE(SchreibeIni(neu, QStringLiteral("A"), QStringLiteral("k;#[x]"), QStringLiteral("v")));
    // A missing parent folder isn't created; the write reports failure.
    EXPECT_FALSE(SchreibeIni(env.Datei(QStringLiteral("kein/ordner.ini")), QStringLiteral("A"), QStringLiteral("k"),
                             QStringLiteral("v")));
    // The refused writes above have left no trace: only the two accepted keys are in the file.
    EXPECT_EQ(liesDatei(neu), QStringLiteral("[A]\nk=v\nk;#[x]=v\n"));
}

TEST(Ini, DateiInAlterCodeseite)
{
    kxptest::TempUmgebung env;
    const QString ini = env.Datei(QStringLiteral("alt.ini"));
    // Written directly because schreibeDatei would encode the text as UTF-8.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A hex escape runs on as long as hex digits follow. It ends here because "l" and "n" are
    // none; a letter from a to f behind it would be swallowed.
    f.write("[Projekt]\r\nName=M\xFCller \xC4nderung\r\n"); // Latin-1 bytes, no valid UTF-8
    // Closing flushes the buffered bytes before IniLesen opens the file by its path.
    f.close();
    EXPECT_EQ(IniLesen(ini, QStringLiteral("projekt"), QStringLiteral("name"), QString()),
              QStringLiteral("Müller Änderung"));
}

TEST(Ini, LangerWertWirdAuf254ZeichenGekuerzt)
{
    kxptest::TempUmgebung env;
    const QString ini = GlobalePfade().strIniDatei;
    ASSERT_TRUE(SchreibeIni(ini, QStringLiteral("A"), QStringLiteral("k"), QString(300, QLatin1Char('x'))));
    // Writing 300 characters succeeds, and the shortening shows only in what is read back.
    EXPECT_EQ(LeseIni(ini, QStringLiteral("A"), QStringLiteral("k"), QString()).size(), 254);
}

TEST(DebugTrace, ZweiAufrufeHinterlassenNurDieLetzteZeile)
{
    kxptest::TempUmgebung env;
    const QString log = GlobalePfade().strDatenOrdner + QStringLiteral("/RuvozoRor.log");
    DebugTrace(QStringLiteral("ctlNetz.Init"), 20, QStringLiteral("erster"));
    DebugTrace(QStringLiteral("FormularSpannungsfall"), 31, QStringLiteral("zweiter"));
    const QString inhalt = liesDatei(log);
    // Anchored at both ends, so a line left over from the first call would make the match fail.
    const QRegularExpression muster(
        QStringLiteral("^(\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d) FormularSpannungsfall 31 zweiter\\r\\n$"));
    const auto treffer = muster.match(inhalt);
    ASSERT_TRUE(treffer.hasMatch()) << inhalt.toStdString();
    // Qt reads a two-digit year as 19yy, so "25" becomes 1925 and needs 100 years added.
    const QDateTime zeit = QDateTime::fromString(treffer.captured(1), QStringLiteral("dd.MM.yy hh:mm")).addYears(100);
    // The log holds no seconds: an entry made at 10:00:59 reads 10:00 and is already 59 seconds
    // behind. The tolerance covers that and a slow run.
    EXPECT_LE(std::abs(zeit.secsTo(QDateTime::currentDateTime())), 120);
    // The minus sign takes the place of the blank that precedes a positive number, as in " 31"
    // above. An empty text still leaves the blank after the number.
    DebugTrace(QStringLiteral("x"), -3, QString());
    EXPECT_TRUE(liesDatei(log).endsWith(QStringLiteral(" x-3 \r\n")));

    // without a data folder nothing is written and nothing fails
    const QString vorher = GlobalePfade().strDatenOrdner;
    GlobalePfade().strDatenOrdner = env.Datei(QStringLiteral("fehlt"));
    DebugTrace(QStringLiteral("x"), 1, QStringLiteral("y"));
    EXPECT_FALSE(QFile::exists(GlobalePfade().strDatenOrdner + QStringLiteral("/RuvozoRor.log")));
    // The record is shared, so the changed folder must not outlast this check.
    GlobalePfade().strDatenOrdner = vorher;
}

TEST(Pfade, InitPfadeOhneDoppelteTrenner)
{
    kxptest::TempUmgebung env;
    // Both folders are passed with a trailing slash; simply joining them would give "//" in the
    // paths below.
    InitPfade(QStringLiteral("/opt/kalvex/"), env.Pfad() + QStringLiteral("/"));
    const Pfade &p = GlobalePfade();
    EXPECT_EQ(p.strDatenOrdner, env.Pfad() + QStringLiteral("/RuvozoRor4"));
    EXPECT_EQ(p.strIniDatei, env.Pfad() + QStringLiteral("/RuvozoRor4/ruvozoror.ini"));
    EXPECT_EQ(p.strDatenbankPfad, env.Pfad() + QStringLiteral("/RuvozoRor4/Datenbank"));
    EXPECT_EQ(p.strVorlagenPfad, QStringLiteral("/opt/kalvex/Vorlagen"));
    EXPECT_TRUE(QFileInfo(p.strDatenOrdner).isDir());
    EXPECT_TRUE(QFileInfo(p.strDatenPfad).isDir()); // the project file dialogs start in it
    EXPECT_FALSE(QFileInfo::exists(p.strDokumentePfad)); // other subfolders are made by their first writer
    EXPECT_EQ(GetSpecialFolder(0x7777, true, false), QString());
    const QString doku = GetEigeneDateien();
    // Whether a documents folder exists depends on the machine, so an empty result is accepted
    // too.
    EXPECT_TRUE(doku.isEmpty() || QFileInfo(doku).isDir());
}

// The start-up copy of the shipped data files: a missing copy is made, an unchanged one is left as
// it is, a rebuilt catalogue (newer) and one of another program version (older, other content)
// replace the copy; files of the data folder that are not shipped are never touched.
TEST(Pfade, DatendateienKommenNeuWennSieSichGeaendertHaben)
{
    kxptest::TempUmgebung env;
    const QString prog = env.Datei(QStringLiteral("programm"));
    // Created by hand because schreibeDatei makes no folders.
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("/Datenbank")));
    InitPfade(prog, env.Datei(QStringLiteral("doku")));
    const QString quelle = ProgrammDatenbankPfad(), ziel = GlobalePfade().strDatenbankPfad;
    // Opened ReadWrite because WriteOnly would empty the file, and setFileTime needs an open file.
    const auto setzeZeit = [](const QString &datei, const QDateTime &zeit) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    };
    // Two days back leaves room for a build one day newer that still lies in the past.
    const QDateTime gebaut = QDateTime::currentDateTime().addDays(-2);
    schreibeDatei(quelle + QStringLiteral("/Katalog.sqlite"), QStringLiteral("Katalog 1"));
    schreibeDatei(quelle + QStringLiteral("/RuvozoRor.sqlite"), QStringLiteral("leer"));
    schreibeDatei(quelle + QStringLiteral("/Notiz.txt"), QStringLiteral("kein Datenfile"));
    setzeZeit(quelle + QStringLiteral("/Katalog.sqlite"), gebaut);
    setzeZeit(quelle + QStringLiteral("/RuvozoRor.sqlite"), gebaut);

    // The result names the copied files in name order; Notiz.txt lies beside them but isn't taken.
    EXPECT_EQ(KopiereDatendateien(), (QStringList{QStringLiteral("Katalog.sqlite"), QStringLiteral("RuvozoRor.sqlite")}));
    EXPECT_EQ(liesDatei(ziel + QStringLiteral("/Katalog.sqlite")), QStringLiteral("Katalog 1"));
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("/Notiz.txt")));
    EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/Katalog.sqlite")).isWritable());
    // The user's own file in the data folder and a project file in the plans folder.
    schreibeDatei(ziel + QStringLiteral("/Eigene.sqlite"), QStringLiteral("eigene"));
    ASSERT_TRUE(QDir().mkpath(GlobalePfade().strDatenPfad));
    // Same name as the catalogue but in another folder, so a copy sent to the wrong place would
    // show.
    const QString projekt = GlobalePfade().strDatenPfad + QStringLiteral("/Katalog.sqlite");
    schreibeDatei(projekt, QStringLiteral("Projekt"));

    // Unchanged: nothing is copied, the copy keeps its time.
    const QDateTime kopiert = QFileInfo(ziel + QStringLiteral("/Katalog.sqlite")).lastModified();
    EXPECT_EQ(KopiereDatendateien(), QStringList());
    EXPECT_EQ(QFileInfo(ziel + QStringLiteral("/Katalog.sqlite")).lastModified(), kopiert);

    struct Fall {
        const char *was, *inhalt;
        int tage; // age of the shipped file relative to the first build
    };
    // The cases build on each other, so their order matters. "Katalog 2" has the 9 characters of
    // "Katalog 1" and differs in time only. "Katalog alt" is two days older than that. "Katalog
    // 22" keeps this time and differs in size only, 10 characters against 11.
    for (const Fall &f : {Fall{"neu gebaut, gleich lang", "Katalog 2", 1}, Fall{"aelter, anderer Inhalt", "Katalog alt", -1},
                          Fall{"gleiche Zeit, andere Groesse", "Katalog 22", -1}}) {
        SCOPED_TRACE(f.was);
        schreibeDatei(quelle + QStringLiteral("/Katalog.sqlite"), QString::fromUtf8(f.inhalt));
        setzeZeit(quelle + QStringLiteral("/Katalog.sqlite"), gebaut.addDays(f.tage));
        EXPECT_EQ(KopiereDatendateien(), QStringList{QStringLiteral("Katalog.sqlite")});
        EXPECT_EQ(liesDatei(ziel + QStringLiteral("/Katalog.sqlite")), QString::fromUtf8(f.inhalt));
        // After each replacement a second call must find nothing to do, even where the shipped
        // file is older than the one before it.
        EXPECT_EQ(KopiereDatendateien(), QStringList());
    }
    EXPECT_EQ(liesDatei(ziel + QStringLiteral("/Eigene.sqlite")), QStringLiteral("eigene"));
    EXPECT_EQ(liesDatei(projekt), QStringLiteral("Projekt"));
    EXPECT_EQ(liesDatei(ziel + QStringLiteral("/RuvozoRor.sqlite")), QStringLiteral("leer"));
    // The full listing would also reveal a leftover temporary file or a stray Notiz.txt.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Eigene.sqlite"), QStringLiteral("Katalog.sqlite"), QStringLiteral("RuvozoRor.sqlite")}));
}

TEST(Farben, WerteUndUmrechnung)
{
    // Colour numbers hold red in the lowest byte and blue in the highest: 0xFF0000 is blue, and
    // 0x00FFFF below is red plus green, hence yellow.
    EXPECT_EQ(FarbeButtonFace(), 0xC8D0D4);
    EXPECT_EQ(FarbeBlau(), 0xFF0000);
    EXPECT_EQ(FarbeGrau(), 0xABABAB);
    EXPECT_EQ(FarbeRot(), 0x0000FF);
    struct Fall { short leiter; QColor farbe; };
    const Fall faelle[] = {
        {0, QColor(0, 0, 255)}, {1, QColor(255, 255, 0)}, {2, QColor(0, 255, 0)}, {3, QColor(200, 0, 200)},
        {4, QColor(100, 100, 100)}, {-1, QColor(100, 100, 100)},
    };
    // Conductors 0 to 3 have their own colours; the values tried on either side, -1 and 4, give
    // the same grey.
    for (const Fall &f : faelle)
        EXPECT_EQ(FarbeZuQColor(PhasenFarbe(f.leiter)), f.farbe) << f.leiter;
    EXPECT_EQ(FarbeZuQColor(0x00FFFF), QColor(Qt::yellow));
    EXPECT_TRUE(IstKompiliert());
}

// A line of 10 MB (a damaged or foreign file) is read as one long value: the keys around it keep
// their values, the long one is cut like any other, and writing a key keeps the file readable.
TEST(Ini, ZeileVonZehnMegabyte)
{
    kxptest::TempUmgebung env;
    const QString ini = env.Datei(QStringLiteral("gross.ini"));
    {
        // The inner block closes the file, and so flushes it, before the first read.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nvorher=1\r\nlang=");
        f.write(QByteArray(10 * 1024 * 1024, 'x'));
        f.write("\r\nnachher=2\r\n");
    }
    EXPECT_EQ(IniLesen(ini, QStringLiteral("A"), QStringLiteral("vorher"), QString()), QStringLiteral("1"));
    EXPECT_EQ(IniLesen(ini, QStringLiteral("A"), QStringLiteral("nachher"), QString()), QStringLiteral("2"));
    // The file was written without SchreibeIni, so this cut to 254 characters happens on reading.
    EXPECT_EQ(IniLesen(ini, QStringLiteral("A"), QStringLiteral("lang"), QString()).size(), 254);
    ASSERT_TRUE(SchreibeIni(ini, QStringLiteral("A"), QStringLiteral("neu"), QStringLiteral("3")));
    EXPECT_EQ(IniLesen(ini, QStringLiteral("A"), QStringLiteral("neu"), QString()), QStringLiteral("3"));
    // Read again after the write, to show that rewriting the file keeps what follows the long
    // line.
    EXPECT_EQ(IniLesen(ini, QStringLiteral("A"), QStringLiteral("nachher"), QString()), QStringLiteral("2"));
}
