/*
 * Checks how the error component turns the current error in kxp::Err() into an answer code, a log
 * entry and, where the answer is to end, a call to ExitProgram. A test fills Err() first and then
 * calls OnError, which itself takes just module, procedure and the permitted answers. The answer
 * comes from a scripted source or, when none is set, from the message service, whose requests are
 * recorded. Other tests call the text, line-breaking and configuration helpers directly. Program
 * name, folder, version and answer source are shared between instances, so cases start from a new
 * Umgebung, whose destructor clears the answer source and the error.
 */
#include "Fehler.h"
#include "Meldung.h"
#include "clsVTRQErrPtnr.h"
#include "modErrPtnr.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <memory>
#include <gtest/gtest.h>

namespace {
// One error component with a counter on ExitProgram; the display is restored afterwards.
// The log goes into the temporary data folder.
struct Umgebung {
    // Declared before err, so the temporary folder exists before the component is created and is
    // removed after it is destroyed.
    kxptest::TempUmgebung ordner;
    std::unique_ptr<IVTRQErrPtnr> err{KXPFault4_Create()};
    int beendet = 0;
    Umgebung() { err->ExitProgram = [this] { ++beendet; }; }
    ~Umgebung()
    {
        // The answer source is static and would outlive the test, while the lambdas set below hold
        // references to that test's local variables.
        clsVTRQErrPtnr::SetzeAntwortQuelle({});
        kxp::ErrClear();
    }
};

void setzeFehler(qint32 nummer)
{
    // Only stores the error, nothing is thrown; OnError picks up number, source and description
    // from here, so this has to run before each call.
    kxp::Err() = kxp::FehlerInfo{nummer, QStringLiteral("KXPGrid4"), QStringLiteral("Beschreibung")};
}

QString logInhalt()
{
    QFile f(kxpfault::LogDatei());
    // A log that cannot be opened gives an empty string, the same as an empty log. A test for a
    // missing log therefore has to ask for the file itself.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(KXPFault4, VersionInfoVorUndNachInitialize)
{
    Umgebung u;
    EXPECT_EQ(u.err->VersionInfo(), QStringLiteral("?.?.?"));
    EXPECT_EQ(clsVTRQErrPtnr::ProgrammName(), QStringLiteral("?UNKNOWN?"));
    // before Initialize the folder is the one that holds the library
    EXPECT_TRUE(QFileInfo::exists(clsVTRQErrPtnr::ProgrammPfad() + QStringLiteral("/libKXPFault4.so")))
        << clsVTRQErrPtnr::ProgrammPfad().toStdString();
    EXPECT_TRUE(u.err->Initialize(QStringLiteral("/opt/kalvex/"), QStringLiteral("kalvex pro"), QStringLiteral("4.0.12")));
    EXPECT_EQ(u.err->VersionInfo(), QStringLiteral("4.0.12"));
    EXPECT_EQ(clsVTRQErrPtnr::ProgrammPfad(), QStringLiteral("/opt/kalvex/"));
    u.err->ApplicationVersioninfo(QStringLiteral("kalvex pro 4.0.12 (Test)"));
    EXPECT_EQ(clsVTRQErrPtnr::VersionsInfo(), QStringLiteral("kalvex pro 4.0.12 (Test)"));

    // a second instance resets name, version and folder for both; the version line stays
    clsVTRQErrPtnr zweite;
    // The first instance is asked although the second one did the reset: this shows that the
    // version is shared, not kept per object.
    EXPECT_EQ(u.err->VersionInfo(), QStringLiteral("?.?.?"));
    EXPECT_EQ(clsVTRQErrPtnr::ProgrammName(), QStringLiteral("?UNKNOWN?"));
    EXPECT_NE(clsVTRQErrPtnr::ProgrammPfad(), QStringLiteral("/opt/kalvex/"));
    EXPECT_EQ(clsVTRQErrPtnr::VersionsInfo(), QStringLiteral("kalvex pro 4.0.12 (Test)"));
    EXPECT_EQ(clsVTRQErrPtnr::KnopfText(1), QStringLiteral("&Fortsetzen"));
    EXPECT_EQ(clsVTRQErrPtnr::Meldung(0), QStringLiteral("Abbruch durch den Benutzer!"));
}

TEST(KXPFault4, BenutzerAbbruchNachFortsetzungsBits)
{
    // Bit 2 is tested first and gives code 1, then bit 4 gives code 2; with neither set the result
    // is 3 and ExitProgram is raised. So 12 (8 + 4) gives 2 without ending, while 8 alone gives 3.
    struct Fall { qint32 nummer; short contBits; short code; int beendet; };
    const Fall faelle[] = {
        {32755, 255, 1, 0}, {32755, 4, 2, 0}, {32755, 0, 3, 1}, {32755, 2, 1, 0},
        {-2147217842, 6, 1, 0}, {-2147217842, 12, 2, 0}, {-2147217842, 8, 3, 1},
    };
    for (const Fall &f : faelle) {
        Umgebung u;
        kxp::SkriptMeldungen msg;
        bool angezeigt = false;
        // Returns a valid answer, so a display shown by mistake would not stop the test; the flag
        // is what reveals it.
        clsVTRQErrPtnr::SetzeAntwortQuelle([&](const FehlerAnzeige &) { angezeigt = true; return short(1); });
        setzeFehler(f.nummer);
        int beendetBeiRueckkehr = -1;
        u.err->ExitProgram = [&] { ++u.beendet; };
        const short code = u.err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Speichern"), f.contBits);
        beendetBeiRueckkehr = u.beendet;
        EXPECT_EQ(code, f.code) << f.nummer << " " << f.contBits;
        EXPECT_EQ(beendetBeiRueckkehr, f.beendet) << f.contBits; // raised before OnError returned
        EXPECT_FALSE(angezeigt); // no error display for a cancel
        // ASSERT instead of EXPECT, because the lines below index the first entry; a failure here
        // leaves the whole test, including the remaining cases.
        ASSERT_EQ(msg.Anfragen.size(), 1);
        EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Abbruch durch den Benutzer!"));
        EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));
        EXPECT_EQ(msg.Anfragen[0].Symbol, kxp::MsgSymbol::Keins);
        EXPECT_EQ(msg.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::OK);
    }
}

TEST(KXPFault4, FehleranzeigeUndAntwort)
{
    Umgebung u;
    QList<FehlerAnzeige> gezeigt;
    // One answer for each expected display, used up in order: 1 for the first OnError, 3 for the
    // second. A third display would call takeFirst on an empty list.
    QList<short> antworten{1, 3};
    clsVTRQErrPtnr::SetzeAntwortQuelle([&](const FehlerAnzeige &a) {
        gezeigt << a;
        return antworten.takeFirst();
    });
    kxp::Err() = kxp::FehlerInfo{3001, QStringLiteral("Quelle20Zeichen12345"), QStringLiteral("Datei fehlt")};
    EXPECT_EQ(u.err->OnError(QStringLiteral("ctlNetz"), QStringLiteral("Speichern")), 1); // ContBits default 255
    EXPECT_EQ(u.beendet, 0);
    ASSERT_EQ(gezeigt.size(), 1);
    // Initialize has not run yet, so the caption is built from the placeholders for name and
    // version.
    EXPECT_EQ(gezeigt[0].Titel, QStringLiteral("?UNKNOWN?  V?.?.? - Fehlermeldung"));
    EXPECT_EQ(gezeigt[0].Nummer, 3001);
    EXPECT_EQ(gezeigt[0].Quelle, QStringLiteral("Quelle20Zeichen12345"));
    EXPECT_EQ(gezeigt[0].Beschreibung, QStringLiteral("Datei fehlt"));
    EXPECT_EQ(gezeigt[0].Modul, QStringLiteral("ctlNetz"));
    EXPECT_EQ(gezeigt[0].Prozedur, QStringLiteral("Speichern"));
    EXPECT_TRUE(gezeigt[0].FortsetzenAktiv());
    EXPECT_TRUE(gezeigt[0].BeendenAktiv());

    // the caption built at the first display is kept; "&Beenden" raises ExitProgram once
    u.err->Initialize(QStringLiteral("/opt"), QStringLiteral("kalvex pro"), QStringLiteral("4.1.1"));
    EXPECT_EQ(u.err->OnError(QStringLiteral("ctlNetz"), QStringLiteral("Laden"), 8), 3);
    EXPECT_EQ(u.beendet, 1);
    EXPECT_EQ(gezeigt[1].Titel, QStringLiteral("?UNKNOWN?  V?.?.? - Fehlermeldung"));
    EXPECT_FALSE(gezeigt[1].FortsetzenAktiv());
    EXPECT_TRUE(gezeigt[1].BeendenAktiv());

    // Raises the same callback without an error or a display, taking the count from 1 to 2.
    u.err->ProgrammBeenden();
    EXPECT_EQ(u.beendet, 2);
}

TEST(KXPFault4, StandardanzeigeUeberMeldungsdienst)
{
    // With no answer source set, OnError asks through the message service. 255 permits both
    // continuing and ending, so the box offers Ja for code 1 and Nein for code 3. With 2 or 8 only
    // one answer is left and OK stands for it; with 0 nothing is permitted and the program ends.
    struct Fall { short contBits; kxp::MsgAntwort antwort; short code; int beendet; kxp::MsgKnoepfe knoepfe; };
    const Fall faelle[] = {
        {255, kxp::MsgAntwort::Ja, 1, 0, kxp::MsgKnoepfe::JaNein},
        {255, kxp::MsgAntwort::Nein, 3, 1, kxp::MsgKnoepfe::JaNein},
        {2, kxp::MsgAntwort::OK, 1, 0, kxp::MsgKnoepfe::OK},
        {8, kxp::MsgAntwort::OK, 3, 1, kxp::MsgKnoepfe::OK},
        {4, kxp::MsgAntwort::OK, 2, 0, kxp::MsgKnoepfe::OK}, // no button: leave, as permitted
        {0, kxp::MsgAntwort::OK, 3, 1, kxp::MsgKnoepfe::OK},
    };
    for (const Fall &f : faelle) {
        Umgebung u;
        // Has to come before OnError, since the caption is fixed at the first display and would
        // otherwise keep the placeholders.
        u.err->Initialize(QStringLiteral("/opt"), QStringLiteral("kalvex pro"), QStringLiteral("4.1.1"));
        kxp::SkriptMeldungen msg;
        // The reply is laid down in advance, because OnError asks for it and returns only with the
        // answer.
        msg.Antworte(f.antwort);
        setzeFehler(11);
        EXPECT_EQ(u.err->OnError(QStringLiteral("modRQNetz"), QStringLiteral("Berechnung"), f.contBits), f.code)
            << f.contBits;
        EXPECT_EQ(u.beendet, f.beendet) << f.contBits;
        ASSERT_EQ(msg.Anfragen.size(), 1);
        EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro  V4.1.1 - Fehlermeldung"));
        EXPECT_EQ(msg.Anfragen[0].Knoepfe, f.knoepfe);
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("Beschreibung")));
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("modRQNetz")));
    }
}

TEST(KXPFault4, FehlerProtokollMitKomponente)
{
    // the shared continuation mechanism asks the component: "Fortsetzen" skips the failed step
    Umgebung u;
    clsVTRQErrPtnr::SetzeAntwortQuelle([](const FehlerAnzeige &) { return short(1); });
    int schritte = 0;
    const auto r = kxp::FehlerSchritt(u.err.get(), QStringLiteral("clsNetz"), QStringLiteral("Laden"), [&] {
        // Counted before the raise, so a repeated step would show up as 2; answer 1 skips the step
        // instead of running it again.
        ++schritte;
        kxp::Raise(5, QStringLiteral("KXPGrid4"), QStringLiteral("Ungültiger Aufruf"));
    });
    EXPECT_EQ(r, kxp::SchrittErgebnis::Uebersprungen);
    EXPECT_EQ(schritte, 1);
    EXPECT_EQ(clsVTRQErrPtnr::LetzteAnzeige().Nummer, 5);
    EXPECT_EQ(clsVTRQErrPtnr::LetzteAnzeige().Prozedur, QStringLiteral("Laden"));
}

TEST(KXPFault4, FormatBreite)
{
    // Text is cut or padded with blanks on the right to the given width: "Quelle:" has 7
    // characters and gets 8 blanks to reach 15. Width 0 gives an empty string, whereas a negative
    // width switches the formatting off. The protocol labels rely on the 15 columns.
    struct Fall { QString text; short breite; QString erwartet; };
    const Fall faelle[] = {
        {QStringLiteral("12345678901234567890"), 15, QStringLiteral("123456789012345")},
        {QStringLiteral("Quelle:"), 15, QStringLiteral("Quelle:        ")},
        {QStringLiteral("Fehler-Nr:"), 15, QStringLiteral("Fehler-Nr:     ")},
        {QString(), 3, QStringLiteral("   ")},
        {QStringLiteral("genau"), 5, QStringLiteral("genau")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QStringLiteral("abc")}, // no width: unchanged
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(kxpfault::FormatBreite(f.text, f.breite), f.erwartet) << f.text.toStdString() << " " << f.breite;
}

TEST(KXPFault4, DruckZeilenBrechenBei73Spalten)
{
    // The blank after a word counts towards the width: seven words fill 70 columns and an eighth
    // would reach 80, past 73. The rest moves to a new line behind 20 blanks.
    const QString wort10 = QStringLiteral("abcdefghi "); // ten characters with its blank
    const QString lang(80, QLatin1Char('x'));
    // Only a line created by wrapping gets the 20 blanks; after a line break in the text the next
    // line starts at column 0, as "b   c " shows. Each printed line ends in a blank, even where
    // the text had none.
    struct Fall { QString text; QStringList zeilen; };
    const Fall faelle[] = {
        // 100 characters of 10-character words: seven words fill 70 columns, the eighth would pass 73
        {wort10.repeated(10).chopped(1),
         {wort10.repeated(7), QString(20, QLatin1Char(' ')) + wort10.repeated(3)}},
        // a word longer than a line stands alone, with no empty line before it
        {lang, {lang + QLatin1Char(' ')}},
        {QStringLiteral("kurz ") + lang + QStringLiteral(" ende"),
         {QStringLiteral("kurz "), QString(20, QLatin1Char(' ')) + lang + QLatin1Char(' '),
          QString(20, QLatin1Char(' ')) + QStringLiteral("ende ")}},
        // an empty line prints as one blank; runs of blanks stay
        {QStringLiteral("a\r\n\r\nb   c"), {QStringLiteral("a "), QStringLiteral(" "), QStringLiteral("b   c ")}},
        // exactly 73 columns still fit
        {QString(72, QLatin1Char('y')), {QString(72, QLatin1Char('y')) + QLatin1Char(' ')}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(kxpfault::DruckZeilen(f.text), f.zeilen) << f.text.toStdString();
    // a protocol ends with CR LF: its last printer line is one blank
    EXPECT_EQ(kxpfault::DruckZeilen(QStringLiteral("x\r\n")).last(), QStringLiteral(" "));
}

TEST(KXPFault4, ProtokollTextZeilen)
{
    Umgebung u;
    u.err->Initialize(QStringLiteral("/opt/kalvex/"), QStringLiteral("kalvex pro"), QStringLiteral("4.1.1"));
    u.err->ApplicationVersioninfo(QString()); // the version line outlives instances
    FehlerAnzeige a;
    a.Nummer = -2147217900;
    a.Quelle = QStringLiteral("Quelle20Zeichen12345");
    // A bare LF on purpose: the protocol has to turn it into CR LF, which the regular expression
    // below checks by looking for an LF without a CR before it.
    a.Beschreibung = QStringLiteral("erste Zeile\nzweite Zeile");
    a.Modul = QStringLiteral("ctlNetz");
    a.Prozedur = QStringLiteral("Speichern");
    // The time is passed in, so the expected stamp does not depend on the clock.
    const QDateTime zeit(QDate(2026, 3, 7), QTime(9, 5, 4));
    const QString text = kxpfault::ProtokollText(a, zeit);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n")))); // every line ends CR LF
    // Dropping the final CR LF first keeps split from adding an empty last element, which would
    // make the count 15.
    const QStringList z = text.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(z.size(), 14); // 13 lines, the description on two
    const QString linie(70, QLatin1Char('-'));
    EXPECT_EQ(z[0], linie);
    // The long time format comes from the default locale and may carry a time zone after the
    // seconds, so the expected text is built the same way. The check below also needs a locale
    // that writes the hour as two digits on the 24-hour clock.
    const QString stempel = QStringLiteral("07.03.26 ") + QLocale().toString(QTime(9, 5, 4), QLocale::LongFormat);
    EXPECT_TRUE(stempel.startsWith(QStringLiteral("07.03.26 09:05:04")));
    EXPECT_EQ(z[1], stempel + QLatin1Char(' ') + stempel + QStringLiteral(" kalvex pro"));
    EXPECT_EQ(z[2], linie);
    EXPECT_EQ(z[3], QString());
    EXPECT_EQ(z[4], QString()); // no version line set: lines 4 and 5 are both empty
    EXPECT_EQ(z[5], QStringLiteral("Path: /opt/kalvex/"));
    EXPECT_EQ(z[6], QString());
    EXPECT_EQ(z[7], QStringLiteral("Fehler-Nr:     -2147217900"));
    EXPECT_EQ(z[8], QStringLiteral("Quelle:        Quelle20Zeichen12345"));
    EXPECT_EQ(z[9], QStringLiteral("Beschreibung:  erste Zeile"));
    // Further description lines start at column 0, without a label or indent.
    EXPECT_EQ(z[10], QStringLiteral("zweite Zeile"));
    EXPECT_EQ(z[11], QStringLiteral("Modul:         ctlNetz"));
    EXPECT_EQ(z[12], QStringLiteral("Prozedur:      Speichern"));
    // Computer name and platform differ between machines, so only the label, the name and the
    // closing bracket are compared.
    EXPECT_TRUE(z[13].startsWith(QStringLiteral("Plattform:     ") + kxpfault::Computername() + QStringLiteral(" (")));
    EXPECT_TRUE(z[13].endsWith(QLatin1Char(')')));

    u.err->ApplicationVersioninfo(QStringLiteral("kalvex pro 4.1.1 (Testversion)"));
    // The version line fills the slot that was empty before, so the lines after it keep their
    // positions.
    EXPECT_EQ(kxpfault::ProtokollText(a, zeit).split(QStringLiteral("\r\n"))[4],
              QStringLiteral("kalvex pro 4.1.1 (Testversion)"));
}

TEST(KXPFault4, LogWirdVorDerAnzeigeAngehaengt)
{
    Umgebung u;
    EXPECT_EQ(kxpfault::LogOrdner(), kxp::GlobalePfade().strDatenOrdner + QStringLiteral("/ErrLog"));
    kxp::SkriptMeldungen msg;
    QStringList logBeiAnzeige;
    clsVTRQErrPtnr::SetzeAntwortQuelle([&](const FehlerAnzeige &) {
        // Reads the log while OnError is still waiting for its answer, which is how the order of
        // writing and displaying becomes visible.
        logBeiAnzeige << logInhalt();
        return short(1);
    });
    // a user cancel appends nothing
    setzeFehler(32755);
    u.err->OnError(QStringLiteral("frmDrucken"), QStringLiteral("Drucken"));
    EXPECT_FALSE(QFileInfo::exists(kxpfault::LogDatei()));

    setzeFehler(3001);
    u.err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Speichern"));
    setzeFehler(11);
    u.err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Laden"));
    ASSERT_EQ(logBeiAnzeige.size(), 2);
    // each block was in the log before the display was asked, ended by an empty line
    EXPECT_TRUE(logBeiAnzeige[0].contains(QStringLiteral("Fehler-Nr:     3001\r\n")));
    // The bracket and first CR LF close the platform line of the protocol; the second CR LF is the
    // empty line that separates blocks.
    EXPECT_TRUE(logBeiAnzeige[0].endsWith(QStringLiteral(")\r\n\r\n")));
    EXPECT_TRUE(logBeiAnzeige[1].startsWith(logBeiAnzeige[0]));
    EXPECT_TRUE(logBeiAnzeige[1].contains(QStringLiteral("Prozedur:      Laden\r\n")));
    // QString::count includes overlapping matches, so this also holds each rule to exactly 70
    // dashes: one of 71 would count twice.
    EXPECT_EQ(logInhalt().count(QString(70, QLatin1Char('-'))), 4); // two blocks, two rules each
    // the scripted service was not bothered with the log
    EXPECT_EQ(msg.Texte(), QStringList{QStringLiteral("Abbruch durch den Benutzer!")});
}

TEST(KXPFault4, UnschreibbaresLogVerhindertDieAnzeigeNicht)
{
    Umgebung u;
    // a file where the log folder belongs: neither the folder nor the log can be made
    QFile sperre(kxpfault::LogOrdner());
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    kxp::SkriptMeldungen msg;
    int angezeigt = 0;
    clsVTRQErrPtnr::SetzeAntwortQuelle([&](const FehlerAnzeige &) { ++angezeigt; return short(3); });
    setzeFehler(3001);
    EXPECT_EQ(u.err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Speichern")), 3);
    EXPECT_EQ(angezeigt, 1);
    EXPECT_EQ(u.beendet, 1);
    // The display went to the answer source, so the one message here is the notice about the log,
    // and it names the file that could not be written.
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(kxpfault::LogDatei()));
}

TEST(KXPFault4, MeldungWaehrendDerAnzeigeOhneZweitesFenster)
{
    // a report from a window event while the dialog is shown: logged, answered as a cancel would be
    struct Fall { short contBits; short code; int beendet; };
    const Fall faelle[] = {{255, 1, 0}, {4, 2, 0}, {8, 3, 1}};
    for (const Fall &f : faelle) {
        Umgebung u;
        kxp::SkriptMeldungen msg;
        int angezeigt = 0;
        // No answer code has this value, so it would remain visible if the inner call never ran.
        short innen = -1;
        clsVTRQErrPtnr::SetzeAntwortQuelle([&](const FehlerAnzeige &) {
            ++angezeigt;
            setzeFehler(5);
            // Calls OnError from inside the outer call's display. The inner result follows from
            // its own bits: 4 gives 2, and 8 gives 3 and raises ExitProgram. The outer call still
            // gets 1, so the count in beendet comes from the inner call alone.
            innen = u.err->OnError(QStringLiteral("frmNetz"), QStringLiteral("Paint"), f.contBits);
            return short(1);
        });
        setzeFehler(3001);
        EXPECT_EQ(u.err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Speichern")), 1);
        EXPECT_EQ(innen, f.code) << f.contBits;
        EXPECT_EQ(angezeigt, 1);
        EXPECT_EQ(u.beendet, f.beendet);
        EXPECT_TRUE(msg.Anfragen.isEmpty());
        EXPECT_TRUE(logInhalt().contains(QStringLiteral("Prozedur:      Paint\r\n")));
        // The inner report is logged but does not replace the stored display, which still belongs
        // to the outer error.
        EXPECT_EQ(clsVTRQErrPtnr::LetzteAnzeige().Prozedur, QStringLiteral("Speichern"));
    }
}

TEST(KXPFault4, SupportAdresseAusDerKonfiguration)
{
    kxptest::TempUmgebung ordner;
    EXPECT_EQ(kxpfault::SupportAdresse(), QStringLiteral("support@kalvex.example"));
    // Blanks around the stored value are trimmed. The value is written after the first query
    // returned the default, so the second query also shows that the default is not kept.
    ASSERT_TRUE(kxp::SchreibeIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("Fehlerprotokoll"),
                                 QStringLiteral("SupportEMail"), QStringLiteral("  hilfe@firma.example ")));
    EXPECT_EQ(kxpfault::SupportAdresse(), QStringLiteral("hilfe@firma.example"));
}
