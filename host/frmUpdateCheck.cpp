#include "frmUpdateCheck.h"

#include "KXPGrid4Kontext.h"
#include "IVTRQErrPtnr.h"
#include "Meldung.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modUpdate.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAbschnitt = QStringLiteral("Update");

QString Version()
{
    IVTRQErrPtnr *err = kxpgrid::ErrPtnr();
    return err ? err->VersionInfo() : QString();
}

QString Ini() { return kxp::GlobalePfade().strIniDatei; }

} // namespace

frmUpdateCheck::frmUpdateCheck(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("kalvex pro ") + Version());
    QFont schrift(QStringLiteral("Arial"), 12);
    setFont(schrift);
    QFont fett = schrift;
    fett.setBold(true);

    auto *haupt = new QVBoxLayout(this);
    auto *fraEinstellung = new QGroupBox(QStringLiteral("Einstellungen: "), this);
    auto *le = new QVBoxLayout(fraEinstellung);
    m_chklUpdate = new QCheckBox(QStringLiteral(" Prüfen, ob eine aktuellere Programm-Version verfügbar ist "),
                                 fraEinstellung);
    le->addWidget(m_chklUpdate);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Es soll alle"), fraEinstellung));
    m_fpTage = new kxp::fpNumFeld(fraEinstellung);
    m_fpTage->SetDecimalPlaces(0);
    m_fpTage->SetMinValue(1);
    m_fpTage->SetMaxValue(999);
    m_fpTage->setFixedWidth(kxp::TwipsZuPixel(735));
    zeile->addWidget(m_fpTage);
    zeile->addWidget(new QLabel(QStringLiteral("Tage automatisch beim Programmstart geprüft werden."), fraEinstellung));
    zeile->addStretch();
    le->addLayout(zeile);
    haupt->addWidget(fraEinstellung);

    auto *fraInfo = new QGroupBox(QStringLiteral("Kalvex pro Update-Information: "), this);
    auto *li = new QVBoxLayout(fraInfo);
    m_lblAktVersion = new QLabel(QStringLiteral("Ihre installierte Version: ") + Version(), fraInfo);
    m_lblLetzterCheck = new QLabel(fraInfo);
    m_lblAktVersion->setFont(fett);
    m_lblLetzterCheck->setFont(fett);
    li->addWidget(m_lblAktVersion);
    li->addWidget(m_lblLetzterCheck);
    haupt->addWidget(fraInfo);

    m_lblAdmininfo = new QLabel(QStringLiteral("Für das Programm-Update ist es erforderlich, dass Sie\r\n"
                                               "sich als Administrator anmelden.\r\n"
                                               "Beim Start des Updates werden zunächst hierzu aufgefodert."),
                                this);
    m_lblAdmininfo->setFont(fett);
    m_lblAdmininfo->setStyleSheet(QStringLiteral("color: red"));
    haupt->addWidget(m_lblAdmininfo);

    auto *knoepfe = new QHBoxLayout;
    m_cmdCheck = new QPushButton(QStringLiteral("Jetzt prüfen..."), this);
    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdClose = new QPushButton(QStringLiteral("&Abbrechen"), this);
    for (QPushButton *b : {m_cmdCheck, m_cmdOk, m_cmdClose}) {
        b->setFont(fett);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);

    connect(m_chklUpdate, &QCheckBox::toggled, m_fpTage, &QWidget::setEnabled);
    connect(m_cmdCheck, &QPushButton::clicked, this, &frmUpdateCheck::cmdCheck_Click);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmUpdateCheck::cmdOk_Click);
    kxp::AlsAbbrechen(*m_cmdClose, this, &QDialog::reject);

    // Load: the options as stored.
    m_chklUpdate->setChecked(kxpupdate::FuehrendeZahl(kxp::LeseIni(Ini(), kAbschnitt, QStringLiteral("Flag"),
                                                                   QStringLiteral("1")))
                             != 0);
    double tage = kxpupdate::FuehrendeZahl(kxp::LeseIni(Ini(), kAbschnitt, QStringLiteral("Tage"), QStringLiteral("30")));
    if (tage < 1)
        tage = 1;
    m_fpTage->SetValue(kxp::CLng(tage));
    DatumAnzeigen(kxpupdate::DatumText(QDate::currentDate().addDays(-30)));
    // Nothing is ever started with raised rights; the note only tells that the program folder
    // cannot be written, so the update cannot install there.
    m_blnErhoehung = !ProgrammPfadBeschreibbar();
    m_lblAdmininfo->setVisible(m_blnErhoehung);
    m_fpTage->setEnabled(m_chklUpdate->isChecked());
    adjustSize();
    kxp::FormZentrieren(this);
}

void frmUpdateCheck::DatumAnzeigen(const QString &standard)
{
    const QDate d = kxpupdate::DatumAusText(kxp::LeseIni(Ini(), kAbschnitt, QStringLiteral("Datum"), standard));
    m_lblLetzterCheck->setText(QStringLiteral("Zuletzt geprüft am ")
                               + (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
}

void frmUpdateCheck::AutoCheck(bool blnWert)
{
    m_blnAutoCheck = blnWert;
    if (blnWert && m_blnErhoehung
        && kxp::MsgBox(QStringLiteral("kalvex pro Programm-Update:\r\n"
                                      "Für das Programm-Update ist es erforderlich, dass Sie\r\n"
                                      "sich als Administrator anmelden.\r\n"
                                      "Wenn Sie fortfahren, erfolgt zunächst ein Bildschirmfenster\r\n"
                                      "für die Anmeldung als Administrator\r\n"
                                      "Möchten Sie fortfahren?"),
                       kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Information, kxp::AppTitel())
               == kxp::MsgAntwort::Nein)
        m_blnAutoCheck = false;
}

void frmUpdateCheck::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_blnErsteAktivierung)
        return;
    m_blnErsteAktivierung = false;
    if (m_blnAutoCheck)
        QMetaObject::invokeMethod(this, [this] { StarteUpdate(); }, Qt::QueuedConnection);
}

bool frmUpdateCheck::ProgrammPfadBeschreibbar()
{
    const QString pfad = QDir(kxp::GlobalePfade().strProgrammPfad).filePath(QStringLiteral("TestKXP.txt"));
    QFile::remove(pfad);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const bool geschrieben = f.write("TESTEINTRAG RuvozoRor\n") > 0;
    f.close();
    const QDateTime geaendert = QFileInfo(pfad).lastModified();
    QFile::remove(pfad);
    return geschrieben && geaendert.isValid() && geaendert.secsTo(QDateTime::currentDateTime()) <= 60;
}

void frmUpdateCheck::StarteUpdate()
{
    const QString updater = kxpupdate::UpdaterPfad();
    if (!QFileInfo(updater).isFile()) {
        kxp::MsgBox(QStringLiteral("Die Programm-Komponente\r\n'") + updater + QStringLiteral("'\r\nwurde nicht gefunden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, kxp::AppTitel());
    } else {
        setEnabled(false);
        QProcess prozess;
        prozess.setProgram(QFileInfo(updater).absoluteFilePath());
        prozess.setArguments({Ini()});
        prozess.start();
        // A start that fails gives no message; otherwise wait for the updater's end with the
        // user interface running.
        if (prozess.waitForStarted()) {
            while (prozess.state() != QProcess::NotRunning && !prozess.waitForFinished(0))
                kxp::Warte(50);
        }
        setEnabled(true);
    }
    DatumAnzeigen(kxpupdate::DatumText(QDate::currentDate()));
}

void frmUpdateCheck::cmdCheck_Click()
{
    m_cmdCheck->setEnabled(false);
    StarteUpdate();
    if (kxp::LeseIni(Ini(), kAbschnitt, QStringLiteral("ExitStatus"), QStringLiteral("X")).trimmed()
        == QStringLiteral("EXIT")) {
        reject();
        return;
    }
    m_cmdCheck->setEnabled(true);
}

void frmUpdateCheck::cmdOk_Click()
{
    kxp::SchreibeIni(Ini(), kAbschnitt, QStringLiteral("Flag"),
                     m_chklUpdate->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    kxp::SchreibeIni(Ini(), kAbschnitt, QStringLiteral("Tage"), m_fpTage->Text());
    accept();
}
