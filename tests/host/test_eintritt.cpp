// The entry object: the checks of Init, the user's details, the start-up trace and the start-up
// rule of the update check.
#include "HostFixture.h"

#include "IKabelmodul.h"
#include "IVTRQStrBel.h"
#include "KXPCable4.h"
#include "clsInfo.h"
#include "clsQZSchutz.h"
#include "clsVTRQProjekt.h"
#include "clsVTRQVorAvev.h"
#include "frmSpannungsfall.h"
#include "modKalvex.h"
#include "modUpdate.h"
#include "modVTGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

using hosttest::HostTest;

// Counts Init and keeps what it was given.
class StrBel : public IVTRQStrBel {
public:
    int inits = 0;
    IVTRQErrPtnr *err = nullptr;
    using IVTRQStrBel::Init;
    bool Init(IVTRQErrPtnr *e, IVTRQProjekt *, IKabelmodul *) override
    {
        ++inits;
        err = e;
        return true;
    }
    bool FormularStrombelastbarkeit() override { return false; }
    IKabelmodul *oKabel() const override { return nullptr; }
    IVTRQErrPtnr *oErrPtnr() const override { return err; }
};

class Eintritt : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        kxpgrid::SetzeErrPtnr(nullptr);
        kxpgrid::SetzeKabelmodul(nullptr);
        kxpgrid::SetzeSchutz(nullptr);
        kxpgrid::SetzeProjekt(nullptr);
        kxpgrid::SetzeStrBel(nullptr);
        kxpgrid::SetzeInfo(nullptr);
    }
    std::unique_ptr<IKabelmodul> kabel = ErzeugeKabelmodul();
    std::unique_ptr<_clsQZSchutz> schutz = ErzeugeQZSchutz();
    std::unique_ptr<IclsInfo> info{KXPNotice4_Create()};
    StrBel strbel;
};

struct InitFall {
    int falsch; // position in the order of the checks (0 error ... 5 hint), -1 none
    const char *meldung;
};

TEST_F(Eintritt, InitChecksTheSixObjectsInTurnAndStopsAtTheFirstWrongOne)
{
    const InitFall faelle[] = {
        {0, "Falscher Objekttyp 'KXPFault4'!"},   {1, "Falscher Objekttyp 'KXPCable4'!"},
        {2, "Falscher Objekttyp 'KXPGuard4'!"},   {3, "Falscher Objekttyp 'KXPArchive4'!"},
        {4, "Falscher Objekttyp 'KXPAmpacity4'!"}, {5, "Falscher Objekttyp 'KXPNotice4'!"},
        {-1, nullptr},
    };
    for (const InitFall &f : faelle) {
        SCOPED_TRACE(f.falsch);
        SetUp();
        strbel.inits = 0;
        meldungen.Anfragen.clear();
        IVTRQErrPtnr *e = f.falsch == 0 ? nullptr : &fehler;
        IKabelmodul *k = f.falsch == 1 ? nullptr : kabel.get();
        _clsQZSchutz *s = f.falsch == 2 ? nullptr : schutz.get();
        IVTRQProjekt *p = f.falsch == 3 ? nullptr : &archiv;
        IVTRQStrBel *b = f.falsch == 4 ? nullptr : &strbel;
        IclsInfo *i = f.falsch == 5 ? nullptr : info.get();
        clsVTRQVorAvev eintritt;
        const bool ok = eintritt.Init(QStringLiteral(KXP_PROGRAM_DIR), e, k, p, s, b, i);
        EXPECT_EQ(ok, f.falsch < 0);
        if (f.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("KXPGrid4"));
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        }
        const int bis = f.falsch < 0 ? 6 : f.falsch;
        // References before the wrong object are kept, later ones are not looked at.
        EXPECT_EQ(kxpgrid::ErrPtnr() != nullptr, bis > 0);
        EXPECT_EQ(kxpgrid::Kabelmodul() != nullptr, bis > 1);
        EXPECT_EQ(kxpgrid::Schutz() != nullptr, bis > 2);
        EXPECT_EQ(kxpgrid::Projekt() != nullptr, bis > 3);
        EXPECT_EQ(kxpgrid::StrBel() != nullptr, bis > 4);
        EXPECT_EQ(kxpgrid::Info() != nullptr, bis > 5);
        // The ampacity component's Init runs once, after its own check and before the hint's.
        EXPECT_EQ(strbel.inits, bis > 4 ? 1 : 0);
        if (bis > 4)
            EXPECT_EQ(strbel.err, &fehler);
    }
}

TEST_F(Eintritt, AnObjectOfAnotherKindFailsItsCheck)
{
    // The archive stands where the protection component belongs.
    clsVTRQVorAvev eintritt;
    EXPECT_FALSE(eintritt.Init(QStringLiteral(KXP_PROGRAM_DIR), &fehler, kabel.get(), &archiv, &archiv, &strbel, info.get()));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Falscher Objekttyp 'KXPGuard4'!"));
    EXPECT_EQ(strbel.inits, 0);
}

TEST_F(Eintritt, DestroyingTheEntryObjectReleasesOnlyTheAmpacityComponent)
{
    {
        clsVTRQVorAvev eintritt;
        ASSERT_TRUE(eintritt.Init(QStringLiteral(KXP_PROGRAM_DIR), &fehler, kabel.get(), &archiv, schutz.get(), &strbel,
                                  info.get()));
        eintritt.BenutzerDaten(QStringLiteral("Firma"), QStringLiteral("Name"), QStringLiteral("A3"),
                               QStringLiteral("A2"), QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("Mail"));
        const auto &b = kxpgrid::Sitzung().Benutzer;
        EXPECT_EQ(QStringList({b.Firma, b.Name, b.Adresse3, b.Adresse2, b.Telefon, b.Fax, b.Email}),
                  QStringList({"Firma", "Name", "A3", "A2", "Tel", "Fax", "Mail"}));
    }
    EXPECT_EQ(kxpgrid::StrBel(), nullptr);
    EXPECT_NE(kxpgrid::ErrPtnr(), nullptr);
    EXPECT_NE(kxpgrid::Kabelmodul(), nullptr);
    EXPECT_NE(kxpgrid::Schutz(), nullptr);
    EXPECT_NE(kxpgrid::Projekt(), nullptr);
    EXPECT_NE(kxpgrid::Info(), nullptr);
}

QStringList Benutzerdetails()
{
    const auto &b = kxpgrid::Sitzung().Benutzer;
    return {b.Firma, b.Name, b.Adresse3, b.Adresse2, b.Telefon, b.Fax, b.Email};
}

// At start the archive object gets the host's own values (company and name from the user file,
// empty without one) and the entry object the archive's seven details: what SaveBenutzerDaten
// wrote in an earlier session comes back, the company included.
TEST_F(Eintritt, StartHandsTheUserDetailsOfTheUserFileToTheEntryObject)
{
    const QString datei = clsVTRQProjekt::BenutzerDatei();
    ASSERT_TRUE(datei.startsWith(umgebung.Pfad()));
    // No user file: nothing to show, and no file is made.
    {
        kxpgrid::Sitzung().Benutzer.Firma = QStringLiteral("vom letzten Lauf");
        clsVTRQProjekt projekt;
        clsVTRQVorAvev eintritt;
        kalvex::BenutzerDatenUebergeben(projekt, eintritt);
        EXPECT_EQ(Benutzerdetails(), QStringList(7, QString()));
        EXPECT_FALSE(QFileInfo::exists(datei));
    }
    // The details an earlier session saved.
    {
        clsVTRQProjekt frueher;
        frueher.CheckBenutzerDaten(QStringLiteral("Elektro Kraft GmbH"), QStringLiteral("Klara Kraft"), {}, {}, {}, {},
                                   {});
        frueher.SaveBenutzerDaten(QStringLiteral("89073 Ulm"), QStringLiteral("Hafengasse 3"), QStringLiteral("0731 123"),
                                  QStringLiteral("0731 124"), QStringLiteral("info@kraft.example"));
    }
    {
        clsVTRQProjekt projekt;
        clsVTRQVorAvev eintritt;
        kalvex::BenutzerDatenUebergeben(projekt, eintritt);
        EXPECT_EQ(Benutzerdetails(), QStringList({"Elektro Kraft GmbH", "Klara Kraft", "89073 Ulm", "Hafengasse 3",
                                                  "0731 123", "0731 124", "info@kraft.example"}));
    }
    // A file written by hand with the firm only (blanks around it, umlauts): the name stays empty,
    // so the project data say "Firma:".
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Benutzer]\r\nFirma=  Elektro Müller & Söhne  \r\n").toUtf8());
    }
    {
        clsVTRQProjekt projekt;
        clsVTRQVorAvev eintritt;
        kalvex::BenutzerDatenUebergeben(projekt, eintritt);
        EXPECT_EQ(Benutzerdetails(), QStringList({"Elektro Müller & Söhne", "", "", "", "", "", ""}));
    }
    kxpgrid::Sitzung().Benutzer = {};
}

QString Spur()
{
    QFile f(QDir(kxp::GlobalePfade().strDatenOrdner).filePath(QStringLiteral("RuvozoRor.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TEST_F(Eintritt, StartWithTraceEndsOnStep99AndWithoutTraceWritesNone)
{
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        QFile::remove(QDir(kxp::GlobalePfade().strDatenOrdner).filePath(QStringLiteral("RuvozoRor.log")));
        kxp::SchreibeIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("Update"), QStringLiteral("Flag"),
                         QStringLiteral("0"));
        clsVTRQVorAvev eintritt;
        ASSERT_TRUE(eintritt.Init(QStringLiteral(KXP_PROGRAM_DIR), &fehler, kabel.get(), &archiv, schutz.get(),
                                  &strbel, info.get()));
        kxpgrid::SetzeGewerbebau(false);
        ASSERT_TRUE(eintritt.FormularSpannungsfall(debug));
        ASSERT_NE(eintritt.Hauptfenster(), nullptr);
        EXPECT_TRUE(eintritt.Hauptfenster()->isVisible());
        EXPECT_TRUE(kxpgrid::Gewerbebau());
        if (debug) {
            const QStringList zeilen = Spur().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            ASSERT_EQ(zeilen.size(), 1);
            EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("Kalvex Pro 99 Start"))) << zeilen[0].toStdString();
        } else {
            EXPECT_TRUE(Spur().isEmpty());
        }
        int enden = 0;
        eintritt.OnEnd = [&] { ++enden; };
        eintritt.Hauptfenster()->ProgrammBeenden();
        EXPECT_EQ(enden, 1);
        EXPECT_FALSE(eintritt.Hauptfenster()->isVisible());
    }
}

struct RegelFall {
    const char *flag, *tage, *datum; // nullptr: key missing
    bool faellig;
    const char *datumDanach; // nullptr: unchanged
};

TEST_F(Eintritt, StartUpRuleOfTheUpdateCheck)
{
    const QDate heute = QDate::currentDate();
    const QByteArray vor30 = kxpupdate::DatumText(heute.addDays(-30)).toUtf8();
    const QByteArray vor29 = kxpupdate::DatumText(heute.addDays(-29)).toUtf8();
    const QByteArray morgen = kxpupdate::DatumText(heute.addDays(1)).toUtf8();
    const QByteArray heuteT = kxpupdate::DatumText(heute).toUtf8();
    const QByteArray vor2 = kxpupdate::DatumText(heute.addDays(-2)).toUtf8();
    const RegelFall faelle[] = {
        {nullptr, nullptr, nullptr, false, heuteT.constData()}, // first start: today written
        {nullptr, nullptr, vor30.constData(), true, nullptr},
        {nullptr, nullptr, vor29.constData(), false, nullptr},
        {"0", "0", vor30.constData(), false, nullptr},
        {"0", nullptr, nullptr, false, nullptr},               // off: nothing written
        {"1", "0", heuteT.constData(), true, nullptr},
        {"1", "0", morgen.constData(), false, nullptr},         // a future date is never due
        {"1", "2.5", vor2.constData(), true, nullptr},
        {"1", "30", "xx", false, heuteT.constData()},           // no date: counts as empty
    };
    const QString ini = kxp::GlobalePfade().strIniDatei;
    for (const RegelFall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(f.flag, f.tage, f.datum).toStdString());
        QFile::remove(ini);
        auto setze = [&](const char *k, const char *v) {
            if (v)
                kxp::SchreibeIni(ini, QStringLiteral("Update"), QString::fromLatin1(k), QString::fromLatin1(v));
        };
        setze("Flag", f.flag);
        setze("Tage", f.tage);
        setze("Datum", f.datum);
        int gezeigt = 0;
        kxpupdate::UpdatePruefungBeimStart([&] { ++gezeigt; });
        EXPECT_EQ(gezeigt, f.faellig ? 1 : 0);
        const QString datum = kxp::LeseIni(ini, QStringLiteral("Update"), QStringLiteral("Datum"), QString());
        EXPECT_EQ(datum, QString::fromLatin1(f.datumDanach ? f.datumDanach : f.datum));
    }
}

TEST(UpdateDatum, DayAndMonthBeyondTheirRangeCarryOver)
{
    EXPECT_EQ(kxpupdate::DatumAusText(QStringLiteral("32012024")), QDate(2024, 2, 1));
    EXPECT_EQ(kxpupdate::DatumAusText(QStringLiteral("01132023")), QDate(2024, 1, 1));
    EXPECT_EQ(kxpupdate::DatumAusText(QStringLiteral("29022024")), QDate(2024, 2, 29));
    EXPECT_FALSE(kxpupdate::DatumAusText(QStringLiteral("xx")).isValid());
    EXPECT_FALSE(kxpupdate::DatumAusText(QStringLiteral("1a012024")).isValid());
    EXPECT_EQ(kxpupdate::FuehrendeZahl(QStringLiteral(" 2.5 Tage")), 2.5);
    EXPECT_EQ(kxpupdate::FuehrendeZahl(QStringLiteral("Tage")), 0.0);
}

} // namespace
