// The error dialog as the error component's display, and its protocol output.
#include "Fehler.h"
#include "Meldung.h"
#include "clsVTRQErrPtnr.h"
#include "frmErrPtnr.h"
#include "modErrPtnr.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <QTest>
#include <QUrl>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The error component with the dialog installed, a temporary data folder and a counter on
// ExitProgram.
struct DialogUmgebung {
    // Declared first so that the data folder exists before the component is created and is removed
    // only after the component is gone.
    kxptest::TempUmgebung ordner;
    std::unique_ptr<IVTRQErrPtnr> err{KXPFault4_Create()};
    int beendet = 0;
    DialogUmgebung()
    {
        err->Initialize(QStringLiteral("/opt/kalvex"), QStringLiteral("kalvex pro"), QStringLiteral("4.1.1"));
        // The handler captures this, so the object must stay where it was built; the tests hold it
        // as a local and never copy it.
        err->ExitProgram = [this] { ++beendet; };
        InstalliereFehlerdialog();
    }
    ~DialogUmgebung()
    {
        // The answer source is set through a static function and not on err, so it would outlive
        // this object. It is emptied together with the pending error so that the next test starts
        // without either.
        clsVTRQErrPtnr::SetzeAntwortQuelle({});
        kxp::ErrClear();
    }
};

// A fixed report for the tests that drive the dialog directly, without OnError. The source is
// exactly 20 characters long and the description 118, which is long enough to force a line break
// when the protocol is printed.
FehlerAnzeige beispiel()
{
    FehlerAnzeige a;
    a.Titel = QStringLiteral("kalvex pro  V4.1.1 - Fehlermeldung");
    a.Nummer = -2147217900;
    a.Quelle = QStringLiteral("Quelle20Zeichen12345");
    a.Beschreibung = QStringLiteral("Die Datenbankdatei Haus.sqlite ist schreibgeschützt, die Änderungen am "
                                    "Verteilerplan konnten nicht gespeichert werden.");
    a.Modul = QStringLiteral("ctlNetz");
    a.Prozedur = QStringLiteral("Speichern");
    a.ContBits = 255;
    return a;
}

// Opens without the Text flag, so "\r\n" arrives unchanged and the tests can check the line ends.
// A file that cannot be opened gives an empty string, just like an empty file.
QString lies(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Receives the "mailto:" link the dialog opens.
class MailFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // setUrlHandler is given this slot's name as a string, so a rename goes unnoticed by the
    // compiler and shows only at run time.
    void oeffne(const QUrl &url) { urls << url; }
};

} // namespace

TEST(frmErrPtnr, ZeigtDieMeldungUndGibtDenGedruecktenKnopf)
{
    DialogUmgebung u;
    // "&Fortsetzen" answers 1; the fields show the report as it came
    kxp::Err() = kxp::FehlerInfo{-2147217900, QStringLiteral("KXPGuard4"), QStringLiteral("Kennlinie fehlt")};
    QObject kontext;
    // An ASSERT inside the callback leaves only the callback, not the test. This flag proves
    // afterwards that the dialog appeared and had the expected type.
    bool geprueft = false;
    // The callback has to be registered before OnError, because OnError does not return until the
    // dialog is answered. The click at the callback's end is what lets it return.
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        auto *d = qobject_cast<frmErrPtnr *>(w);
        ASSERT_NE(d, nullptr);
        geprueft = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("kalvex pro  V4.1.1 - Fehlermeldung"));
        EXPECT_EQ(d->lblError(0)->text(), QStringLiteral("-2147217900"));
        EXPECT_EQ(d->lblError(1)->text(), QStringLiteral("KXPGuard4"));
        EXPECT_EQ(d->dfError2()->toPlainText(), QStringLiteral("Kennlinie fehlt"));
        EXPECT_EQ(d->lblError(3)->text(), QStringLiteral("clsQZSchutzkennlinie"));
        EXPECT_EQ(d->lblError(4)->text(), QStringLiteral("PunkteLaden"));
        EXPECT_TRUE(d->cmdContinue(1)->isEnabled());
        EXPECT_TRUE(d->cmdContinue(3)->isEnabled());
        // With both buttons enabled the focus rests on "&Beenden", so the keyboard default is
        // ending the program.
        EXPECT_EQ(d->focusWidget(), d->cmdContinue(3));
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d->chkScreenShot()->isChecked());
        // the texts of the dialog as the program writes them
        QStringList texte;
        for (auto *l : d->findChildren<QLabel *>())
            texte << l->text();
        // QAbstractButton covers the push buttons and the check box alike, so the label of the
        // screen copy option is found here too.
        for (auto *b : d->findChildren<QAbstractButton *>())
            texte << b->text();
        for (auto *g : d->findChildren<QGroupBox *>())
            texte << g->title();
        for (const char *t : {"Programm:", "Fehlermeldung:", "mit Bildschirmausdruck", "Fehler-Nr:", "Quelle:",
                              "Beschreibung:", "Modul:", "Prozedur:", "&Fortsetzen", "&Beenden", "&Drucken",
                              "S&peichern", "&EMail"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
        // The picture is for looking at only; the result of save is not checked.
        d->grab().save(KXP_AUSGABE(QStringLiteral("frmErrPtnr.png")));
        QTest::mouseClick(d->cmdContinue(1), Qt::LeftButton);
    });
    // 255 contains both bits that matter for the buttons, 2 for "&Fortsetzen" and 8 for
    // "&Beenden", so both are enabled.
    EXPECT_EQ(u.err->OnError(QStringLiteral("clsQZSchutzkennlinie"), QStringLiteral("PunkteLaden"), 255), 1);
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(u.beendet, 0);

    // "&Beenden" answers 3 and raises ExitProgram once, before OnError returns
    int beendetImDialog = -1;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        auto *d = qobject_cast<frmErrPtnr *>(w);
        ASSERT_NE(d, nullptr);
        // Read before the click: the value must still be 0 here, which shows that opening the
        // dialog alone raises nothing. The start value of -1 would remain if the callback never
        // ran.
        beendetImDialog = u.beendet;
        QTest::mouseClick(d->cmdContinue(3), Qt::LeftButton);
    });
    int beendetBeiRueckkehr = -1;
    // Replaces the handler of the fixture but counts in the same variable, which is still 0 after
    // the first part.
    u.err->ExitProgram = [&] { ++u.beendet; };
    // Called without ContBits: the default has to leave "&Beenden" enabled, or the click in the
    // callback would have no effect.
    const short code = u.err->OnError(QStringLiteral("ctlNetz"), QStringLiteral("Laden"));
    beendetBeiRueckkehr = u.beendet;
    EXPECT_EQ(code, 3);
    EXPECT_EQ(beendetImDialog, 0);
    EXPECT_EQ(beendetBeiRueckkehr, 1);
}

TEST(frmErrPtnr, FortsetzungsBitsUndSchliessen)
{
    // enabled buttons by ContBits; a close request is ignored while a button is enabled and leaves
    // (code 2) when none is
    struct Fall { short contBits; bool fortsetzen; bool beenden; short code; };
    // Bit 2 enables "&Fortsetzen" and bit 8 "&Beenden". The value 4 contains neither, so it must
    // behave like 0: close gets through, OnError returns 2 and ExitProgram is not raised.
    const Fall faelle[] = {{2, true, false, 1}, {8, false, true, 3}, {4, false, false, 2}, {0, false, false, 2}};
    for (const Fall &f : faelle) {
        // A new environment for each case, so the counter starts at 0 and the expectation at the
        // loop's end holds for that case alone.
        DialogUmgebung u;
        kxp::Err() = kxp::FehlerInfo{11, QStringLiteral("KXPGrid4"), QStringLiteral("Division durch Null")};
        QObject kontext;
        kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
            auto *d = qobject_cast<frmErrPtnr *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->cmdContinue(1)->isEnabled(), f.fortsetzen) << f.contBits;
            EXPECT_EQ(d->cmdContinue(3)->isEnabled(), f.beenden) << f.contBits;
            if (!f.beenden) {
                EXPECT_NE(d->focusWidget(), d->cmdContinue(3));
            }
            // Both ways of dismissing a dialog are tried, the close request and the Escape key.
            // Neither may get past an enabled button.
            d->close();
            QTest::keyClick(d, Qt::Key_Escape);
            const bool offen = d->isVisible();
            EXPECT_EQ(offen, f.fortsetzen || f.beenden) << f.contBits;
            // A dialog that stayed open must be answered with the button that is enabled,
            // otherwise OnError would never return. For ContBits 2 that is button 1, for 8 it is
            // button 3.
            if (offen)
                QTest::mouseClick(d->cmdContinue(f.fortsetzen ? 1 : 3), Qt::LeftButton);
        });
        EXPECT_EQ(u.err->OnError(QStringLiteral("modRQCalc"), QStringLiteral("Lastfluss"), f.contBits), f.code)
            << f.contBits;
        EXPECT_EQ(u.beendet, f.code == 3 ? 1 : 0);
    }
}

TEST(frmErrPtnr, VorInitializeUnbekannt)
{
    // DialogUmgebung is not used here because its constructor calls Initialize. Its parts are
    // therefore set up singly, and the answer source is emptied by hand at the end.
    kxptest::TempUmgebung ordner;
    std::unique_ptr<IVTRQErrPtnr> err{KXPFault4_Create()};
    InstalliereFehlerdialog();
    kxp::Err() = kxp::FehlerInfo{5, QStringLiteral("KXPGrid4"), QStringLiteral("Ungültiger Aufruf")};
    QObject kontext;
    QString titel;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        // The title is copied out while the window exists and compared once OnError has returned.
        titel = w->windowTitle();
        QTest::mouseClick(qobject_cast<frmErrPtnr *>(w)->cmdContinue(1), Qt::LeftButton);
    });
    EXPECT_EQ(err->OnError(QStringLiteral("clsNetz"), QStringLiteral("Laden")), 1);
    EXPECT_EQ(titel, QStringLiteral("?UNKNOWN?  V?.?.? - Fehlermeldung"));
    clsVTRQErrPtnr::SetzeAntwortQuelle({});
}

TEST(frmErrPtnr, SpeichernFragtVorDemUeberschreiben)
{
    kxptest::TempUmgebung ordner;
    kxp::SkriptMeldungen msg;
    // a window of the program at the top left of the screen, under the dialog's place
    QWidget programm;
    programm.setWindowFlags(Qt::FramelessWindowHint);
    programm.setAutoFillBackground(true);
    QPalette gruen = programm.palette();
    gruen.setColor(QPalette::Window, Qt::green);
    programm.setPalette(gruen);
    // Large enough to lie under the dialog wherever it is placed near the top left. The green area
    // later proves what the screen copy caught at that spot.
    programm.setGeometry(0, 0, 2000, 2000);
    programm.show();
    clsVTRQErrPtnr komponente; // the dialog works for an error component: its texts
    frmErrPtnr d;
    d.Anzeigen(beispiel());
    d.show();
    // Kept from before the first save, since taking the screen copy moves the dialog out of sight
    // and must bring it back to this point.
    const QPoint platz = d.pos();
    // Both paths are fetched once and used for all three saves, so the second and third save find
    // the file of the first.
    const QString datei = kxpfault::ProtokollDatei();
    const QString bild = kxpfault::BildDatei();
    EXPECT_TRUE(datei.startsWith(kxp::GlobalePfade().strDatenOrdner + QStringLiteral("/ErrLog/")));

    // cmdProtocol counts from 0: 0 prints, 1 saves and 2 sends the mail.
    QTest::mouseClick(d.cmdProtocol(1), Qt::LeftButton);
    const QString inhalt = lies(datei);
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Quelle:        Quelle20Zeichen12345\r\n")));
    EXPECT_TRUE(inhalt.endsWith(QStringLiteral(")\r\n\r\n")));
    EXPECT_FALSE(QFile::exists(bild)); // no screen copy unless ticked
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Das Fehlerprotokoll wurde in die Datei '%1' geschrieben !").arg(datei));
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));

    // No keeps the file and takes no screen copy; Yes replaces it
    QFile markiert(datei);
    // WriteOnly truncates the file, so "alt" becomes its whole content. If it is still there after
    // the next click, nothing was written.
    ASSERT_TRUE(markiert.open(QIODevice::WriteOnly));
    markiert.write("alt");
    markiert.close();
    d.chkScreenShot()->setChecked(true);
    // The question is asked while the click is being handled, so the answer must be queued before
    // it.
    msg.Antworte(kxp::MsgAntwort::Nein);
    QTest::mouseClick(d.cmdProtocol(1), Qt::LeftButton);
    EXPECT_EQ(lies(datei), QStringLiteral("alt"));
    EXPECT_FALSE(QFile::exists(bild));
    ASSERT_EQ(msg.Anfragen.size(), 2);
    EXPECT_EQ(msg.Anfragen[1].Text, QStringLiteral("Vorhandene Datei '%1' überschreiben ?").arg(datei));
    EXPECT_EQ(msg.Anfragen[1].Knoepfe, kxp::MsgKnoepfe::JaNein);
    EXPECT_EQ(msg.Anfragen[1].Titel, QStringLiteral("KXPFault4"));

    msg.Antworte(kxp::MsgAntwort::Ja);
    QTest::mouseClick(d.cmdProtocol(1), Qt::LeftButton);
    EXPECT_TRUE(lies(datei).startsWith(QString(70, QLatin1Char('-'))));
    // The messages add up over the test: 1 after the first save, 2 after the refused one, which
    // brings only the question, and 4 now, as Yes brings the question and then the confirmation at
    // index 3.
    ASSERT_EQ(msg.Anfragen.size(), 4);
    EXPECT_TRUE(msg.Anfragen[3].Text.startsWith(QStringLiteral("Das Fehlerprotokoll wurde")));
    // the screen copy: the buffer of 1024 x 768 beside the text file, the dialog back in its place
    const QImage gespeichert(bild);
    EXPECT_EQ(gespeichert.size(), QSize(1024, 768));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pos(), platz);
    // the copy shows the program's window where the dialog stands: the dialog kept out of it
    const QRect schirm = d.screen()->geometry();
    // The smaller of the two ratios, as PufferBild scales. On a 1920 x 1080 screen r is 0.533, so
    // a dialog centred at (960, 540) is looked up at (512, 288) in the copy.
    const double r = std::min(1024.0 / schirm.width(), 768.0 / schirm.height());
    const QPoint mitte = d.geometry().center();
    EXPECT_EQ(gespeichert.pixelColor(int(mitte.x() * r), int(mitte.y() * r)), QColor(Qt::green));
    gespeichert.save(KXP_AUSGABE(QStringLiteral("ErrPtnr_Log_Bildschirmkopie.png")));
}

TEST(frmErrPtnr, SpeichernInUnschreibbarenOrdnerMeldetDenFehler)
{
    kxptest::TempUmgebung ordner;
    kxp::SkriptMeldungen msg;
    QFile sperre(kxpfault::LogOrdner()); // a file where the folder belongs
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    clsVTRQErrPtnr komponente; // the dialog works for an error component: its texts
    frmErrPtnr d;
    d.Anzeigen(beispiel());
    // Calls the click handler directly, so the dialog need not be shown. The folder cannot be
    // created over a file of the same name, and the single message must name that folder instead
    // of confirming a save.
    d.cmdProtocol_Click(1);
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(kxpfault::LogOrdner()));
}

TEST(frmErrPtnr, PufferBildSkaliertObenLinks)
{
    // a 1920 x 1080 screen goes into the 1024 x 768 buffer scaled by 1024/1920, the rest unchanged
    QImage schirm(1920, 1080, QImage::Format_RGB32);
    schirm.fill(Qt::blue);
    const QImage puffer = PufferBild(schirm, Qt::white);
    EXPECT_EQ(puffer.size(), QSize(1024, 768));
    EXPECT_EQ(puffer.pixelColor(0, 0), QColor(Qt::blue));
    // The picture fills rows 0 to 575. The probes at 574 and 577 keep clear of the edge, where
    // smoothing could mix the two colours.
    EXPECT_EQ(puffer.pixelColor(1023, 574), QColor(Qt::blue)); // 1080 * 0.533 = 576 rows
    EXPECT_EQ(puffer.pixelColor(1023, 577), QColor(Qt::white));
    EXPECT_EQ(puffer.pixelColor(0, 767), QColor(Qt::white));
    // a screen taller than wide fills the height
    QImage hoch(600, 1200, QImage::Format_RGB32);
    hoch.fill(Qt::red);
    const QImage p2 = PufferBild(hoch, Qt::white);
    // The factor is 768 / 1200 = 0.64, so 600 columns become 384: column 380 is still picture,
    // column 386 already background.
    EXPECT_EQ(p2.pixelColor(380, 767), QColor(Qt::red));
    EXPECT_EQ(p2.pixelColor(386, 0), QColor(Qt::white));
}

TEST(frmErrPtnr, DruckenBrichtDasProtokollUm)
{
    kxptest::TempUmgebung ordner;
    clsVTRQErrPtnr komponente; // the dialog works for an error component: its texts
    frmErrPtnr d;
    d.Anzeigen(beispiel());
    QPrinter drucker(QPrinter::HighResolution);
    // Output goes to a PDF file, so the test needs no printer and the printed text can be read
    // back.
    drucker.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = KXP_AUSGABE(QStringLiteral("ErrPtnr_Druck.pdf"));
    drucker.setOutputFileName(pdf);
    ASSERT_TRUE(d.ProtokollDrucken(drucker));
    QProcess p;
    // Needs pdftotext on the machine. The option -layout keeps the indentation as blanks, which
    // the continuation check relies on, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, which ends the test here.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // the description passes 73 columns: its rest continues on a line indented by 20 blanks
    int beschreibung = -1;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith(QStringLiteral("Beschreibung:")))
            beschreibung = i;
    ASSERT_GE(beschreibung, 0) << p.readAllStandardOutput().toStdString();
    EXPECT_TRUE(zeilen[beschreibung].contains(QStringLiteral("Die Datenbankdatei Haus.sqlite")));
    // Guards the access to the following line in case the description is the last one.
    ASSERT_LT(beschreibung + 1, zeilen.size());
    const QString folge = zeilen[beschreibung + 1];
    EXPECT_TRUE(folge.startsWith(QString(20, QLatin1Char(' ')))) << folge.toStdString();
    EXPECT_TRUE(folge.contains(QStringLiteral("gespeichert werden."))) << folge.toStdString();
    for (const QString &z : zeilen)
        EXPECT_LE(z.trimmed().size(), 93) << z.toStdString();
    // The "+" belongs to the blank before it, and the minus sign is part of the number. indexOf
    // accepts only a match of the whole line, so nothing may follow the number.
    EXPECT_GE(zeilen.indexOf(QRegularExpression(QStringLiteral("^Fehler-Nr: +-2147217900"))), 0);
}

TEST(frmErrPtnr, OhneDruckerEineMeldung)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is set up here: the button would print";
    kxptest::TempUmgebung ordner;
    kxp::SkriptMeldungen msg;
    clsVTRQErrPtnr komponente;
    frmErrPtnr d;
    d.Anzeigen(beispiel());
    // Without a printer the button must end in one message and not in a print dialog waiting for
    // input.
    QTest::mouseClick(d.cmdProtocol(0), Qt::LeftButton);
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("kein Drucker")));
}

TEST(frmErrPtnr, EMailLegtDasProtokollInDieZwischenablage)
{
    kxptest::TempUmgebung ordner;
    kxp::SkriptMeldungen msg;
    MailFaenger faenger;
    // Must be in place before the click, otherwise the desktop's real mail program would be
    // started.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &faenger, "oeffne");
    clsVTRQErrPtnr komponente; // the dialog works for an error component: its texts
    frmErrPtnr d;
    d.Anzeigen(beispiel());
    // The folder is created first so that the listings before and after the click describe the
    // same existing folder.
    kxpfault::ErstelleLogOrdner();
    const QStringList vorher = QDir(kxpfault::LogOrdner()).entryList(QDir::Files);
    QTest::mouseClick(d.cmdProtocol(2), Qt::LeftButton);
    // Taken out before the checks: a failing ASSERT leaves the test at once, and the handler would
    // then point to the destroyed local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Text.split(QStringLiteral("\r\n")).size(), 6);
    EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm aufgerufen.")));
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPFault4"));
    EXPECT_EQ(msg.Anfragen[0].Symbol, kxp::MsgSymbol::Keins);
    // The protocol travels by clipboard, while the link carries only the address.
    const QString ablage = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(ablage.contains(QStringLiteral("Quelle:        Quelle20Zeichen12345\r\n")));
    EXPECT_TRUE(ablage.startsWith(QString(70, QLatin1Char('-'))));
    ASSERT_EQ(faenger.urls.size(), 1);
    EXPECT_EQ(faenger.urls[0].toString(), QStringLiteral("mailto:support@kalvex.example"));
    // Mailing must not leave a protocol file behind, so the listing is unchanged.
    EXPECT_EQ(QDir(kxpfault::LogOrdner()).entryList(QDir::Files), vorher);
}

#include "test_frmerrptnr.moc"
