#include "modZAK.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kxp;

TEST(ZAK, LadeResStringAusTabelleSonstStandard)
{
    EXPECT_EQ(LadeResString(8, QStringLiteral("x")), QStringLiteral("Länge:"));
    EXPECT_EQ(LadeResString(50, QStringLiteral("x")), QStringLiteral("&Öffnen"));
    EXPECT_EQ(LadeResString(71, QString()),
              QStringLiteral("Der Projektname ist bereits vergeben, bitte geben Sie dem Projekt einen anderen Namen."));
    // ids the table does not hold, 0 included, give the caller's text
    for (int id : {0, 27, 49, 55, 72, -1})
        EXPECT_EQ(LadeResString(id, QStringLiteral("Fehlerstatus:")), QStringLiteral("Fehlerstatus:")) << id;
}

TEST(ZAK, PfadZerlegen)
{
    struct Fall { const char *pfad, *ordner, *name, *erw; };
    const Fall faelle[] = {
        {"/daten/Plan.sqlite", "/daten", "Plan", "sqlite"},
        {"Plan", "", "Plan", ""},
        {"/daten/Ordner.alt/Plan", "/daten/Ordner.alt", "Plan", ""}, // a folder's dot is no extension
        {"/daten/Plan.v2.sqlite", "/daten", "Plan.v2", "sqlite"},
        {"/Plan.", "", "Plan", ""},
        {"a/b/", "a/b", "", ""},
        {"", "", "", ""},
    };
    for (const Fall &f : faelle) {
        QString o = QStringLiteral("alt"), n = QStringLiteral("alt"), e = QStringLiteral("alt");
        PfadZerlegen(QString::fromUtf8(f.pfad), o, n, e);
        EXPECT_EQ(o, QString::fromUtf8(f.ordner)) << f.pfad;
        EXPECT_EQ(n, QString::fromUtf8(f.name)) << f.pfad;
        EXPECT_EQ(e, QString::fromUtf8(f.erw)) << f.pfad;
    }
}

TEST(ZAK, SichererDateiname)
{
    // A name a planner typed becomes a file name inside its folder: no separator, no parent step, no
    // control character.
    const struct {
        QString ein, aus;
    } faelle[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a_b_c")},
        {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("_________")},
        {QStringLiteral("Haus Müller.v1"), QStringLiteral("Haus Müller.v1")},
        {QStringLiteral(".."), QStringLiteral("__")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral("../etc"), QStringLiteral(".._etc")},
        {QStringLiteral("..\\..\\boot.ini"), QStringLiteral(".._.._boot.ini")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QStringLiteral("Plan\nZeile\tTab\rEnde"), QStringLiteral("Plan_Zeile_Tab_Ende")},
        {QString(QChar(0x1B)) + QStringLiteral("[31m") + QChar(0x7F), QStringLiteral("_[31m_")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a_b")},
        {QString(), QString()},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(SichererDateiname(f.ein), f.aus) << f.ein.toStdString();

    // More than 255 bytes: cut at a character boundary, never inside a character.
    // 200 umlauts are 400 bytes: 127 characters (254 bytes) remain.
    const QString lang = SichererDateiname(QString(200, QChar(0x00FC)));
    EXPECT_EQ(lang.size(), 127);
    EXPECT_LE(lang.toUtf8().size(), 255);
    // 100 characters outside the basic plane (4 bytes, two UTF-16 units each): 63 whole ones remain.
    QString emoji;
    for (int i = 0; i < 100; ++i)
        emoji += QString::fromUcs4(U"\U0001F600", 1);
    const QString kurz = SichererDateiname(QStringLiteral("/") + emoji);
    EXPECT_LE(kurz.toUtf8().size(), 255);
    EXPECT_TRUE(kurz.startsWith(QLatin1Char('_')));
    EXPECT_FALSE(kurz.back().isHighSurrogate());
    EXPECT_EQ(kurz.toUcs4().size(), 1 + 63);
    EXPECT_EQ(QString::fromUtf8(kurz.toUtf8()), kurz); // whole characters only
}

TEST(ZAK, DateienUndOrdner)
{
    kxptest::TempUmgebung env;
    const QString ordner = env.Datei(QStringLiteral("neu"));
    EXPECT_FALSE(VerzeichnisExistiert(ordner));
    EXPECT_TRUE(VerzeichnisErstellen(ordner));
    EXPECT_TRUE(VerzeichnisExistiert(ordner));
    EXPECT_FALSE(DateiExistiert(ordner)); // a folder is not a file
    EXPECT_FALSE(VerzeichnisErstellen(ordner)); // exists already
    EXPECT_FALSE(VerzeichnisErstellen(env.Datei(QStringLiteral("a/b")))); // one level only
    EXPECT_FALSE(VerzeichnisExistiert(env.Datei(QStringLiteral("a"))));

    const QString datei = ordner + QStringLiteral("/plan.txt");
    EXPECT_TRUE(DateiLoeschen(datei)); // does not exist: nothing to do
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(DateiExistiert(datei));
    EXPECT_TRUE(VerzeichnisExistiert(datei)); // a file of that name also counts
    const QString versteckt = ordner + QStringLiteral("/.versteckt");
    QFile h(versteckt);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.close();
    EXPECT_FALSE(DateiExistiert(versteckt));
    EXPECT_TRUE(DateiLoeschen(datei));
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_FALSE(DateiLoeschen(ordner)); // a folder is not removed
    EXPECT_TRUE(QFileInfo(ordner).isDir());
}

TEST(ZAK, WarteLaesstEreignisseLaufen)
{
    bool gelaufen = false;
    QTimer::singleShot(20, [&] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    const quint32 vorher = Zeitstempel();
    Warte(120);
    EXPECT_GE(uhr.elapsed(), 115);
    EXPECT_TRUE(gelaufen);
    EXPECT_GE(static_cast<quint32>(Zeitstempel() - vorher), 110u);
    uhr.restart();
    Warte(0);
    Warte(-5);
    EXPECT_LT(uhr.elapsed(), 50);
}

TEST(ZAK, ShellStartenUndWartenMitArgumentliste)
{
    kxptest::TempUmgebung env;
    const QString ziel = env.Datei(QStringLiteral("a b;touch x"));
    // The parameters are arguments of the program, never a shell line: the ";" stays in the name.
    EXPECT_TRUE(ShellStartenUndWarten(QStringLiteral("/usr/bin/touch"), QStringLiteral("\"a b;touch x\""), env.Pfad(),
                                      QStringLiteral("kein Titel"), true, true));
    EXPECT_TRUE(QFileInfo::exists(ziel));
    EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("x"))));

    QElapsedTimer uhr;
    uhr.start();
    // a program without a folder is looked up on the search path
    EXPECT_TRUE(ShellStartenUndWarten(QStringLiteral("sleep"), QStringLiteral("0.3"), QString(), QString(), true));
    EXPECT_GE(uhr.elapsed(), 300); // waited for the program's end
    uhr.restart();
    EXPECT_TRUE(ShellStartenUndWarten(QStringLiteral("/bin/sleep"), QStringLiteral("2"), QString(), QString(), false));
    EXPECT_LT(uhr.elapsed(), 1500); // without the wait flag it returns at once

    EXPECT_FALSE(ShellStartenUndWarten(env.Datei(QStringLiteral("fehlt")), QString(), QString(), QString(), true));
}

TEST(ZAK, ShellAusfuehren)
{
    kxptest::TempUmgebung env;
    EXPECT_EQ(ShellAusfuehren(env.Datei(QStringLiteral("fehlt.pdf"))), 2);
    EXPECT_LE(ShellAusfuehren(QStringLiteral("/usr/bin/true"), QString(), 1, QString(), QStringLiteral("runas")), 32);
    const QString ziel = env.Datei(QStringLiteral("gestartet"));
    EXPECT_GT(ShellAusfuehren(QStringLiteral("/usr/bin/touch"), QStringLiteral("gestartet"), 1, env.Pfad()), 32);
    for (int i = 0; i < 40 && !QFileInfo::exists(ziel); ++i)
        Warte(50);
    EXPECT_TRUE(QFileInfo::exists(ziel));
}
