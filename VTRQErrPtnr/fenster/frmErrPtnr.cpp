#include "frmErrPtnr.h"
#include "Meldung.h"
#include "modErrPtnr.h"
#include "modFenster.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

QLabel *titelLabel(QWidget *eltern, int index, const QRect &r)
{
    auto *l = new QLabel(kxpfault::FeldTitel(index), eltern);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
}

QLabel *wertLabel(QWidget *eltern, const QRect &r, bool weiss)
{
    auto *l = new QLabel(eltern);
    l->setGeometry(r);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setIndent(4);
    if (weiss) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        l->setAutoFillBackground(true);
    }
    return l;
}

QPushButton *knopf(QWidget *eltern, const QString &text, const QRect &r)
{
    auto *b = new QPushButton(text, eltern);
    b->setGeometry(r);
    return b;
}

void melde(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxpfault::Komponente());
}

} // namespace

frmErrPtnr::frmErrPtnr(QWidget *parent) : QDialog(parent)
{
    using kxp::TwipsRechteck;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kxp::TwipsZuPixel(9225), kxp::TwipsZuPixel(4020));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(8.25);
    schrift.setBold(false); // explicit, so that the bold frame caption does not pass on to its fields
    setFont(schrift);

    auto *framFehler = new QGroupBox(this);
    framFehler->setGeometry(TwipsRechteck(60, 0, 9075, 2595));
    QFont fett(QStringLiteral("Arial"));
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    framFehler->setFont(fett);

    titelLabel(framFehler, 0, TwipsRechteck(120, 300, 1335, 255));
    m_lblError[0] = wertLabel(framFehler, TwipsRechteck(1560, 240, 2085, 375), false);
    m_lblError[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette rot = m_lblError[0]->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    m_lblError[0]->setPalette(rot);
    m_lblError[2] = wertLabel(framFehler, TwipsRechteck(3720, 240, 5265, 375), false);
    m_lblError[2]->hide(); // the description as reported, kept for the protocol
    titelLabel(framFehler, 1, TwipsRechteck(180, 720, 1335, 255));
    m_lblError[1] = wertLabel(framFehler, TwipsRechteck(1560, 660, 7425, 375), true);
    titelLabel(framFehler, 2, TwipsRechteck(120, 1080, 1335, 255));
    m_dfError2 = new QPlainTextEdit(framFehler);
    m_dfError2->setGeometry(TwipsRechteck(1560, 1080, 7425, 975));
    m_dfError2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    titelLabel(framFehler, 3, TwipsRechteck(120, 2160, 1335, 255));
    m_lblError[3] = wertLabel(framFehler, TwipsRechteck(1560, 2100, 2145, 375), true);
    titelLabel(framFehler, 4, TwipsRechteck(3840, 2160, 1335, 255));
    m_lblError[4] = wertLabel(framFehler, TwipsRechteck(5220, 2100, 3765, 375), true);
    // Only the frame's own caption is bold; its fields keep the dialog's font.
    for (QWidget *w : framFehler->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setFont(schrift);

    auto *framProtocol = new QGroupBox(QStringLiteral("Fehlermeldung:"), this);
    framProtocol->setGeometry(TwipsRechteck(60, 2625, 5235, 1290));
    for (int i = 0; i < 3; ++i) {
        m_cmdProtocol[i] = knopf(framProtocol, clsVTRQErrPtnr::KnopfText(2 + i),
                                 TwipsRechteck(180 + 1680 * i, 420, 1455, 495));
        connect(m_cmdProtocol[i], &QPushButton::clicked, this, [this, i] { cmdProtocol_Click(i); });
    }
    m_chkScreenShot = new QCheckBox(QStringLiteral("mit Bildschirmausdruck"), framProtocol);
    m_chkScreenShot->setGeometry(TwipsRechteck(210, 970, 4635, 240));

    auto *framContinue = new QGroupBox(QStringLiteral("Programm:"), this);
    framContinue->setGeometry(TwipsRechteck(5460, 2625, 3675, 1290));
    m_cmdFortsetzen = knopf(framContinue, clsVTRQErrPtnr::KnopfText(1), TwipsRechteck(300, 420, 1455, 495));
    m_cmdBeenden = knopf(framContinue, clsVTRQErrPtnr::KnopfText(0), TwipsRechteck(1995, 420, 1455, 495));
    connect(m_cmdFortsetzen, &QPushButton::clicked, this, [this] { done(errWeiter); });
    connect(m_cmdBeenden, &QPushButton::clicked, this, [this] { done(errBeenden); });
}

void frmErrPtnr::Anzeigen(const FehlerAnzeige &a)
{
    m_anzeige = a;
    m_lblError[0]->setText(QString::number(a.Nummer));
    m_lblError[1]->setText(a.Quelle);
    m_lblError[2]->setText(a.Beschreibung);
    m_dfError2->setPlainText(a.Beschreibung);
    m_lblError[3]->setText(a.Modul);
    m_lblError[4]->setText(a.Prozedur);
    setWindowTitle(a.Titel);
    KnoepfeFreigeben(a.ContBits);
}

void frmErrPtnr::KnoepfeFreigeben(short ContBits)
{
    m_cmdFortsetzen->setEnabled(FehlerAnzeige::FortsetzenErlaubt(ContBits));
    m_cmdBeenden->setEnabled(FehlerAnzeige::BeendenErlaubt(ContBits));
    kxp::FormZentrieren(this);
}

QLabel *frmErrPtnr::lblError(int index) const
{
    return index >= 0 && index < 5 ? m_lblError[index] : nullptr;
}

QPushButton *frmErrPtnr::cmdContinue(int index) const
{
    return index == 1 ? m_cmdFortsetzen : index == 3 ? m_cmdBeenden : nullptr;
}

QPushButton *frmErrPtnr::cmdProtocol(int index) const
{
    return index >= 0 && index < 3 ? m_cmdProtocol[index] : nullptr;
}

void frmErrPtnr::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The focus starts on "&Beenden"; a disabled button leaves it where the window system puts it.
    if (m_cmdBeenden->isEnabled())
        m_cmdBeenden->setFocus(Qt::ActiveWindowFocusReason);
}

// The dialog is left only through its buttons while one is enabled; without one, a close request
// leaves the reporting procedure (code 2).
void frmErrPtnr::schliessenOhneKnopf()
{
    if (!m_cmdFortsetzen->isEnabled() && !m_cmdBeenden->isEnabled())
        done(errVerlassen);
}

void frmErrPtnr::closeEvent(QCloseEvent *e)
{
    e->ignore();
    schliessenOhneKnopf();
}

void frmErrPtnr::reject()
{
    schliessenOhneKnopf();
}

void frmErrPtnr::cmdProtocol_Click(int index)
{
    switch (index) {
    case 0: {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull()) {
            melde(QStringLiteral("Das Fehlerprotokoll kann nicht gedruckt werden: es ist kein Drucker eingerichtet."));
            return;
        }
        QPrinter drucker(standard, QPrinter::HighResolution);
        if (!ProtokollDrucken(drucker))
            melde(QStringLiteral("Das Fehlerprotokoll konnte nicht auf dem Drucker '%1' gedruckt werden.")
                      .arg(standard.printerName()));
        return;
    }
    case 1: speichern(); return;
    case 2: email(); return;
    default: return;
    }
}

bool frmErrPtnr::ProtokollDrucken(QPrinter &drucker)
{
    const QStringList zeilen = kxpfault::DruckZeilen(kxpfault::ProtokollText(m_anzeige));
    QPainter p;
    if (!p.begin(&drucker))
        return false;
    // A fixed-pitch face keeps the 15-column titles and the continuation indent aligned.
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPointSizeF(9);
    p.setFont(schrift);
    const QFontMetrics fm(schrift, &drucker);
    const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const int breite = seite.width();
    const int hoehe = seite.height();
    int y = 0;
    for (const QString &zeile : zeilen) {
        if (y + fm.height() > hoehe && y > 0) {
            drucker.newPage();
            y = 0;
        }
        p.drawText(0, y + fm.ascent(), zeile);
        y += fm.lineSpacing();
    }
    if (m_chkScreenShot->isChecked()) {
        const QImage schirm = Bildschirmkopie();
        if (!schirm.isNull() && schirm.width() > 0 && schirm.height() > 0) {
            // Scaled by one factor into 90 % of the width and of the height left on the page.
            const double tw = std::round(breite * 0.9);
            const double th = std::round((hoehe - y) * 0.9);
            const float r = static_cast<float>(std::min(tw / schirm.width(), th / schirm.height()));
            if (r > 0)
                p.drawImage(QRect(qRound(breite * 0.05), y + 10, qRound(r * schirm.width()),
                                  qRound(r * schirm.height())),
                            schirm);
        }
    }
    return p.end();
}

QImage frmErrPtnr::Bildschirmkopie()
{
    QScreen *schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return QImage();
    // Moved below the screen and made transparent, the dialog stays modal but out of the copy;
    // hiding it would end its modal display.
    const QPoint vorher = pos();
    const qreal deckkraft = windowOpacity();
    move(vorher.x(), schirm->geometry().bottom() + 1);
    setWindowOpacity(0.0);
    kxpfault::Warten(1.0f);
    const QImage bild = schirm->grabWindow(0).toImage();
    setWindowOpacity(deckkraft);
    move(vorher);
    return bild;
}

void frmErrPtnr::speichern()
{
    if (!kxpfault::ErstelleLogOrdner()) {
        melde(QStringLiteral("Der Ordner '%1' für das Fehlerprotokoll konnte nicht angelegt werden.")
                  .arg(kxpfault::LogOrdner()));
        return;
    }
    const QString datei = kxpfault::ProtokollDatei();
    if (QFile::exists(datei) &&
        kxp::MsgBox(clsVTRQErrPtnr::Meldung(1).arg(datei), kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Keins,
                    kxpfault::Komponente()) != kxp::MsgAntwort::Ja)
        return;
    QString fehler;
    if (!kxpfault::SchreibeDatei(datei, kxpfault::ProtokollText(m_anzeige) + QStringLiteral("\r\n"), &fehler)) {
        melde(fehler);
        return;
    }
    if (m_chkScreenShot->isChecked()) {
        // The copy never reports a failure of its own.
        const QImage schirm = Bildschirmkopie();
        if (!schirm.isNull())
            PufferBild(schirm).save(kxpfault::BildDatei(), "BMP");
    }
    kxp::MsgBox(clsVTRQErrPtnr::Meldung(3).arg(datei), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins,
                kxpfault::Komponente());
}

void frmErrPtnr::email()
{
    kxp::MsgBox(clsVTRQErrPtnr::Meldung(2), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxpfault::Komponente());
    if (QClipboard *ablage = QGuiApplication::clipboard()) {
        ablage->clear();
        ablage->setText(kxpfault::ProtokollText(m_anzeige));
    }
    const QUrl ziel(QStringLiteral("mailto:") + kxpfault::SupportAdresse());
    if (!QDesktopServices::openUrl(ziel))
        melde(QStringLiteral("Das E-Mail-Programm konnte nicht geöffnet werden (%1).").arg(ziel.toString()));
}

QImage PufferBild(const QImage &schirm, const QColor &grund)
{
    QImage puffer(frmErrPtnr::kPufferBreite, frmErrPtnr::kPufferHoehe, QImage::Format_RGB32);
    puffer.fill(grund);
    if (schirm.isNull() || schirm.width() <= 0 || schirm.height() <= 0)
        return puffer;
    const float r = std::min(static_cast<float>(puffer.width()) / schirm.width(),
                             static_cast<float>(puffer.height()) / schirm.height());
    QPainter p(&puffer);
    p.drawImage(QRect(0, 0, qRound(r * schirm.width()), qRound(r * schirm.height())), schirm);
    return puffer;
}

void InstalliereFehlerdialog()
{
    clsVTRQErrPtnr::SetzeAntwortQuelle([](const FehlerAnzeige &a) -> short {
        frmErrPtnr dialog(QApplication::activeWindow());
        dialog.Anzeigen(a);
        kxp::MausNormal();
        return static_cast<short>(dialog.exec());
    });
}
