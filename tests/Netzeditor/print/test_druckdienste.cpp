// The printer dialog and the PDF engine's start, stop and page conversion.
#include "../calcwin/DruckUmgebung.h"
#include "clsPdfDruck.h"
#include "modDruckenPDF.h"
#include "testsupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kxpgrid::frmPrinter;

class FrmPrinterTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    drucktest::DruckerListe drucker;
    void SetUp() override
    {
        kxp::SetzeDruckerListe(&drucker);
        kxp::SetzeDruckerName(QString());
    }
    void TearDown() override
    {
        kxp::SetzeDruckerListe(nullptr);
        kxp::SetzeDruckerName(QString());
    }
};

TEST_F(FrmPrinterTest, OhneDruckerNurPdfDokument)
{
    frmPrinter f;
    f.FormatPDF();
    f.show();
    EXPECT_FALSE(f.optDrucker()->isEnabled());
    EXPECT_FALSE(f.cboDrucker()->isEnabled());
    EXPECT_EQ(f.cboDrucker()->currentText(), QStringLiteral("<kein Drucker installiert>"));
    EXPECT_EQ(f.cmdOk()->text(), QStringLiteral("&Ok"));
    f.grab().save(KXP_AUSGABE("druckerauswahl_pdf.png"));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(f.intReturn(), 1);
    EXPECT_EQ(f.strOption(), QStringLiteral("PDF"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(kxp::DruckerName().isEmpty());
}

TEST_F(FrmPrinterTest, GewaehlterDruckerWirdDerDruckerDesProgramms)
{
    drucker.Namen = {QStringLiteral("Buero"), QStringLiteral("Werkstatt")};
    frmPrinter f;
    f.FormatPDF();
    f.show();
    EXPECT_FALSE(f.cboDrucker()->isEnabled()); // PDF chosen
    f.optDrucker()->setChecked(true);
    EXPECT_TRUE(f.cboDrucker()->isEnabled());
    f.cboDrucker()->setCurrentIndex(1);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(f.strOption(), QStringLiteral("PRN"));
    EXPECT_EQ(kxp::DruckerName(), QStringLiteral("Werkstatt"));
}

TEST_F(FrmPrinterTest, AbbrechenEscapeUndSchliessenVerbergenOhneAntwort)
{
    drucker.Namen = {QStringLiteral("Buero")};
    for (int weg = 0; weg < 3; ++weg) {
        frmPrinter f;
        f.FormatPDF();
        f.show();
        if (weg == 0)
            QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
        else if (weg == 1)
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.intReturn(), 0);
        EXPECT_TRUE(f.strOption().isEmpty());
    }
    EXPECT_TRUE(kxp::DruckerName().isEmpty());
}

TEST_F(FrmPrinterTest, VerschwundenerDruckerMeldetSuchfehler)
{
    drucker.Namen = {QStringLiteral("Buero")};
    frmPrinter f;
    f.show();
    drucker.Namen = {QStringLiteral("Anderer")}; // removed while the dialog was open
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Fehler bei der Einrichtung des Standarddruckers."));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Suchfehler"));
    EXPECT_TRUE(kxp::DruckerName().isEmpty());
}

TEST(PdfEngine, StartWiederverwendungUndNeustartJeDokumentart)
{
    kxpgrid::clsPdfDruck pdf;
    EXPECT_FALSE(modDrucken::PDFStarten(nullptr, true));
    EXPECT_FALSE(modDrucken::PDFGestartet());
    EXPECT_TRUE(modDrucken::PDFStarten(&pdf, true));
    EXPECT_TRUE(pdf.Gestartet());
    // Same kind: reused. Other kind: stopped and started again.
    EXPECT_TRUE(modDrucken::PDFStarten(&pdf, true));
    EXPECT_TRUE(modDrucken::PDFStarten(&pdf, false));
    EXPECT_TRUE(modDrucken::PDFGestartet());
    modDrucken::PDFBeenden();
    EXPECT_FALSE(pdf.Gestartet());
    modDrucken::PDFBeenden(); // a stopped engine: nothing happens
    EXPECT_FALSE(modDrucken::PDFGestartet());

    float b = 297, h = 210;
    modDrucken::MMInPDFPixel(b, h);
    EXPECT_EQ(b, 7016.0f);
    EXPECT_EQ(h, 4961.0f);
}

TEST(PdfEngine, DokumenteOeffnenMeldetFehlendeDateien)
{
    kxp::SkriptMeldungen meldungen;
    EXPECT_TRUE(modDrucken::PDFDokumenteOeffnen({}));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(modDrucken::PDFDokumenteOeffnen({QStringLiteral("/nicht/da.pdf")}));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Das PDF-Dokument\r\n/nicht/da.pdf\r\nwurde nicht gefunden!"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
}

} // namespace
