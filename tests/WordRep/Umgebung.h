#pragma once
// Fixture of the report component's tests: a fresh data folder, the scripted message service, a
// printer list of the test's own, the desktop opener diverted into a list, and helpers to read a
// written package straight through libzip.
#include "DocxPaket.h"
#include "IKXPWordRep.h"
#include "Meldung.h"
#include "clsKXPWordRep.h"
#include "modDruckerDienst.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QDir>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class Oeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
    std::function<void(const QUrl &)> BeimOeffnen; // runs while the job is still going on
public slots:
    void oeffne(const QUrl &url)
    {
        Urls << url;
        if (BeimOeffnen)
            BeimOeffnen(url);
    }
};

class TestDrucker : public kxp::IDruckerListe {
public:
    QStringList Namen;
    QString Standard;
    QStringList Drucker() override { return Namen; }
    QString Standarddrucker() override { return Standard; }
};

class WordRepTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Vorlage() const; // the shipped sample template
    QString TempDocs() const { return kxp::GlobalePfade().strDokumentePfad + QStringLiteral("/TempDocs"); }
    QStringList DatenDokumente() const; // Data_* left in TempDocs
    // The sample's fields as header row, then one record per given text (all fields filled from it).
    static StringFeld2D Beispieldaten(const QStringList &anlagen);
    QStringList OffeneDateien() const; // file names handed to the opener

    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    std::unique_ptr<kxp::SkriptMeldungen> meldungen;
    TestDrucker drucker;
    Oeffner oeffner;
    clsKXPWordRep rep;
};

// Reads a package through libzip: part names, and one part's bytes.
QStringList ZipNamen(const QString &pfad);
QByteArray ZipTeil(const QString &pfad, const QString &name);
// True when every .xml and .rels part is well-formed for QXmlStreamReader; the failing part in `welcher`.
bool AlleTeileWohlgeformt(const QString &pfad, QString *welcher = nullptr);
// The texts of the body's paragraphs, one string per section (sections end at a paragraph
// carrying section properties and at the body's end).
QStringList AbschnittsTexte(const QByteArray &dokumentXml);
