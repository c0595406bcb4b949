#include "frmNetzInfo.h"

#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "fpNumFeld.h"
#include "modDB.h"
#include "modFenster.h"
#include "modProjektDB.h"
#include "modTwips.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QDateTime Zeit(const QVariant &v)
{
    const QString s = kxp::FeldText(v).trimmed();
    QDateTime t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid())
        t = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return t;
}

QString ZeitText(const QVariant &v)
{
    const QDateTime t = Zeit(v);
    if (!t.isValid())
        return QStringLiteral("am: \r\num: ");
    return QStringLiteral("am: ") + t.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\r\num: ")
           + t.toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr");
}

} // namespace

frmNetzInfo::frmNetzInfo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Anlagenplan - Information"));
    setFixedSize(kxp::TwipsZuPixel(7365), kxp::TwipsZuPixel(6315));
    const QFont arial(QStringLiteral("Arial"), 10);
    auto label = [this](const QString &text, int x, int y) {
        auto *l = new QLabel(text, this);
        l->move(kxp::TwipsZuPixel(x), kxp::TwipsZuPixel(y));
        l->adjustSize();
        return l;
    };
    auto platz = [&](QWidget *w, int x, int y, int b, int h) {
        w->setGeometry(kxp::TwipsRechteck(x, y, b, h));
        w->setFont(arial);
        w->setStyleSheet(QStringLiteral("background-color: palette(window)"));
    };
    label(QStringLiteral("Anlagenbezeichnung:"), 315, 225);
    m_txtBezeichnung = new QLineEdit(this);
    m_txtBezeichnung->setMaxLength(50);
    platz(m_txtBezeichnung, 315, 495, 6735, 375);
    label(QStringLiteral("Kommentar:"), 315, 1170);
    m_txtKommentar = new QPlainTextEdit(this);
    platz(m_txtKommentar, 315, 1440, 6735, 1095);
    label(QStringLiteral("Bearbeitet von:"), 330, 2745);
    m_txtAnwender = new QLineEdit(this);
    m_txtAnwender->setMaxLength(50);
    platz(m_txtAnwender, 315, 3015, 6735, 375);
    label(QStringLiteral("erstellt am:"), 660, 3675);
    m_txtErstellt = new QPlainTextEdit(this);
    platz(m_txtErstellt, 600, 3975, 2130, 645);
    label(QStringLiteral("zuletzt bearbeitet am:"), 4575, 3675);
    m_txtZuletzt = new QPlainTextEdit(this);
    platz(m_txtZuletzt, 4575, 3945, 2130, 645);
    m_txtBezeichnung->setReadOnly(true);
    m_txtAnwender->setReadOnly(true);
    for (QPlainTextEdit *t : {m_txtKommentar, m_txtErstellt, m_txtZuletzt})
        t->setReadOnly(true);
    for (QPlainTextEdit *t : {m_txtErstellt, m_txtZuletzt})
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lblVDE = label(QStringLiteral("Prüfung gemäß VDE"), 210, 4935);
    m_cmdCancel = new QPushButton(kxp::LadeResString(54, QStringLiteral("Zurück")), this);
    m_cmdCancel->setGeometry(kxp::TwipsRechteck(2655, 5460, 2055, 615));
    m_cmdCancel->setFont(QFont(QStringLiteral("Arial"), 12));
    kxp::AlsAbbrechen(*m_cmdCancel, this, &QDialog::reject);
    kxp::FormZentrieren(this);
}

bool frmNetzInfo::Init(qint32 lngProjektID)
{
    try {
        auto rs = kxp::OeffneRecordset(kxp::Projektdatenbank().Verbindung, QStringLiteral("Projekt"),
                                       QStringLiteral("*"), kxp::Bedingung(QStringLiteral("ProjektID = ?"), {lngProjektID}));
        if (!rs)
            return false;
        if (rs->IsEOF())
            return true;
        m_txtBezeichnung->setText(kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung"))));
        m_txtKommentar->setPlainText(kxp::FeldText(rs->Feld(QStringLiteral("Kommentar"))));
        m_txtAnwender->setText(kxp::FeldText(rs->Feld(QStringLiteral("Anwender"))));
        const QVariant vde = rs->Feld(QStringLiteral("VDE_neu"));
        const bool neu = !rs->FeldNamen().contains(QStringLiteral("VDE_neu"), Qt::CaseInsensitive)
                         || kxp::FeldText(vde) == QStringLiteral("1");
        m_lblVDE->setText(QStringLiteral("Prüfung nach: ")
                          + (neu ? QStringLiteral("VDE 0100-410: 2007-06") : QStringLiteral("VDE 0100-410: 1997-01")));
        m_lblVDE->adjustSize();
        m_txtErstellt->setPlainText(ZeitText(rs->Feld(QStringLiteral("Erstellt"))));
        m_txtZuletzt->setPlainText(ZeitText(rs->Feld(QStringLiteral("zuletztGespeichert"))));
        return true;
    } catch (...) {
        return false;
    }
}

frmInformation::frmInformation(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kxp::TwipsZuPixel(6795), kxp::TwipsZuPixel(7635));
    m_lblVersion = new QLabel(QStringLiteral("Version ?.?.?"), this);
    m_lblVersion->setGeometry(kxp::TwipsRechteck(3630, 1200, 1935, 375));
    m_lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    m_lblVersion->setFont(f);
    m_lblVersion->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    m_lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bild = QPixmap(QDir(kxp::GlobalePfade().strBilderPfad).filePath(QStringLiteral("Info.bmp")));
    m_blnBild = !m_bild.isNull();
    if (IVTRQErrPtnr *err = kxpgrid::ErrPtnr())
        m_lblVersion->setText(QStringLiteral("Version ") + err->VersionInfo());
    kxp::FormZentrieren(this);
}

void frmInformation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Without its picture the window stays plain, in a colour on which the white version reads.
    if (m_blnBild)
        p.drawPixmap(0, 0, m_bild);
    else
        p.fillRect(rect(), QColor(63, 130, 181));
}

void frmInformation::mousePressEvent(QMouseEvent *) { accept(); }

void frmInformation::keyReleaseEvent(QKeyEvent *e)
{
    // F1 would open the help, which has no counterpart here.
    if (e->key() != Qt::Key_F1)
        accept();
}
