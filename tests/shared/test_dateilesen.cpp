// The reader of outside files: what it reads and what it refuses without waiting or reading.
#include "modDateiLesen.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using kxp::RegulaereDatei;
using E = RegulaereDatei::Ergebnis;

TEST(DateiLesen, NurRegulaereDateienBisZurGrenze)
{
    kxptest::TempUmgebung umgebung;
    auto datei = [&](const QString &name, const QByteArray &inhalt) {
        const QString pfad = umgebung.Datei(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    };
    const QString pipe = umgebung.Datei(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString ordner = umgebung.Datei(QStringLiteral("ordner"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QByteArray hundert(100, 'x');
    struct Fall {
        const char *was;
        QString pfad;
        qint64 grenze;
        E ergebnis;
        QByteArray daten;
        QString grund;
    };
    const Fall faelle[] = {
        {"a file at the limit, NUL bytes kept", datei(QStringLiteral("genau"), QByteArray(99, 'x') + '\0'), 100,
         E::Gelesen, QByteArray(99, 'x') + '\0', QString()},
        {"an empty file", datei(QStringLiteral("leer"), {}), 100, E::Gelesen, {}, QString()},
        {"one byte beyond the limit", datei(QStringLiteral("gross"), hundert + 'y'), 100, E::ZuGross, {},
         QStringLiteral("Datei zu groß")},
        {"a named pipe without a writer", pipe, 100, E::NichtRegulaer, {}, QStringLiteral("Keine reguläre Datei")},
        {"a folder", ordner, 100, E::NichtRegulaer, {}, QStringLiteral("Keine reguläre Datei")},
        {"no such file", umgebung.Datei(QStringLiteral("fehlt")), 100, E::NichtGefunden, {}, QString()},
        {"below a file, as if it were a folder", umgebung.Datei(QStringLiteral("genau/x")), 100, E::NichtGefunden, {},
         QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const RegulaereDatei d = kxp::LiesRegulaereDatei(f.pfad, f.grenze);
        EXPECT_EQ(d.ergebnis, f.ergebnis);
        EXPECT_EQ(d.Gelesen(), f.ergebnis == E::Gelesen);
        EXPECT_EQ(d.daten, f.daten);
        if (f.ergebnis == E::NichtGefunden)
            EXPECT_FALSE(d.Grund().isEmpty()); // the system's description
        else
            EXPECT_EQ(d.Grund(), f.grund);
    }
}
