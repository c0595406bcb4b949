#include "frmSpeichern.h"
#include "fpNumFeld.h"
#include "Fehler.h"
#include "Meldung.h"
#include "modArchiv.h"
#include "modArchivFenster.h"
#include "modFenster.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kxparchiv {
namespace {

constexpr int kKommentarGrenze = 250;

QLabel *Beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite = 0)
{
    auto *l = new QLabel(text, eltern);
    l->move(kxp::TwipsZuPixel(links), kxp::TwipsZuPixel(oben));
    if (breite > 0) {
        l->setFixedWidth(kxp::TwipsZuPixel(breite));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    return l;
}

QLineEdit *Feld(QWidget *eltern, const char *name, int links, int oben, int breite, int hoehe, int grenze)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(kxp::TwipsRechteck(links, oben, breite, hoehe));
    Eingabegrenze(f, grenze);
    return f;
}

} // namespace

frmSpeichern::frmSpeichern(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmSpeichern"));
    setWindowTitle(QStringLiteral("Anlagenplan - Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ArchivSchrift(this);
    setFixedSize(kxp::TwipsZuPixel(7725), kxp::TwipsZuPixel(9015));

    Beschriftung(this, QStringLiteral("Anlagenbezeichnung:"), 465, 135);
    txtBezeichnung = Feld(this, "txtBezeichnung", 465, 495, 6735, 375, 50);
    Beschriftung(this, QStringLiteral("Kommentar:"), 465, 945);
    txtKommentar = new QPlainTextEdit(this);
    txtKommentar->setObjectName(QStringLiteral("txtKommentar"));
    txtKommentar->setGeometry(kxp::TwipsRechteck(465, 1260, 6735, 975));
    connect(txtKommentar, &QPlainTextEdit::textChanged, this, [this] {
        // Typing stops at the entry limit; text the program sets is not cut.
        const QString t = txtKommentar->toPlainText();
        if (t.size() > kKommentarGrenze) {
            const QSignalBlocker b(txtKommentar);
            txtKommentar->setPlainText(t.left(kKommentarGrenze));
            txtKommentar->moveCursor(QTextCursor::End);
        }
    });
    Beschriftung(this, QStringLiteral("Bearbeitet von:"), 465, 2415);
    txtAnwender = Feld(this, "txtAnwender", 465, 2730, 6735, 375, 50);

    auto *fraAnlagenTyp = new QGroupBox(QStringLiteral("Anlagentyp"), this);
    fraAnlagenTyp->setObjectName(QStringLiteral("fraAnlagenTyp"));
    fraAnlagenTyp->setGeometry(kxp::TwipsRechteck(525, 3255, 3150, 1365));
    optAnlagenTyp[0] = new QRadioButton(QStringLiteral("Wohnungsbau"), fraAnlagenTyp);
    optAnlagenTyp[0]->move(kxp::TwipsZuPixel(420), kxp::TwipsZuPixel(495));
    optAnlagenTyp[1] = new QRadioButton(QStringLiteral("Gewerbebau"), fraAnlagenTyp);
    optAnlagenTyp[1]->move(kxp::TwipsZuPixel(420), kxp::TwipsZuPixel(945));

    auto *fraVDE = new QGroupBox(QStringLiteral("Prüfung gemäß"), this);
    fraVDE->setObjectName(QStringLiteral("fraVDE"));
    fraVDE->setGeometry(kxp::TwipsRechteck(3990, 3255, 3150, 1365));
    optVDETyp[0] = new QRadioButton(QStringLiteral("VDE 0100-410: 2007-06"), fraVDE);
    optVDETyp[0]->move(kxp::TwipsZuPixel(210), kxp::TwipsZuPixel(525));
    optVDETyp[1] = new QRadioButton(QStringLiteral("VDE 0100-410: 1997-01"), fraVDE);
    optVDETyp[1]->move(kxp::TwipsZuPixel(210), kxp::TwipsZuPixel(945));
    for (int i = 0; i < 2; ++i) {
        optAnlagenTyp[i]->setObjectName(QStringLiteral("optAnlagenTyp%1").arg(i));
        optVDETyp[i]->setObjectName(QStringLiteral("optVDETyp%1").arg(i));
    }

    Beschriftung(this, QStringLiteral("Geprüft:"), 420, 4935);
    txtGeprueft = Feld(this, "txtGeprueft", 1470, 4830, 1695, 375, 25);
    Beschriftung(this, QStringLiteral("Norm:"), 3990, 4935, 1260);
    txtNorm = Feld(this, "txtNorm", 5460, 4830, 1695, 375, 25);
    Beschriftung(this, QStringLiteral("Ursprung:"), 420, 5460);
    txtUrsprung = Feld(this, "txtUrsprung", 1470, 5355, 1695, 375, 25);
    Beschriftung(this, QStringLiteral("Ersatz für:"), 4200, 5460, 1110);
    txtErsatz = Feld(this, "txtErsatz", 5460, 5355, 1695, 375, 25);

    cmdOk = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(kxp::TwipsRechteck(840, 8355, 2055, 510));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*cmdCancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(kxp::TwipsRechteck(4515, 8355, 2055, 510));
    auto *fraAenderung = new QGroupBox(this);
    fraAenderung->setObjectName(QStringLiteral("fraAenderung"));
    fraAenderung->setGeometry(kxp::TwipsRechteck(105, 5985, 7470, 2115));
    const int spalteLinks[4] = {210, 1995, 3780, 5565};
    const char *koepfe[4] = {"Zustand:", "Änderung:", "Datum:", "Name:"};
    std::array<QLineEdit *, 3> *spalten[4] = {&txtZustand, &txtAenderung, &txtDatum, &txtName};
    const char *namen[4] = {"txtZustand", "txtAenderung", "txtDatum", "txtName"};
    for (int s = 0; s < 4; ++s) {
        auto *l = Beschriftung(fraAenderung, QString::fromUtf8(koepfe[s]), spalteLinks[s], 315);
        l->setObjectName(QStringLiteral("lblStatus%1").arg(s));
        for (int n = 0; n < 3; ++n) {
            const QByteArray name = QByteArray(namen[s]) + QByteArray::number(n);
            (*spalten[s])[n] = Feld(fraAenderung, name.constData(), spalteLinks[s], 630 + 420 * n, 1695, 375, 12);
        }
    }

    // Tab order: the entries, the two frames, the title-block fields, the buttons, then the revision
    // fields column by column.
    QList<QWidget *> folge = {txtBezeichnung, txtKommentar, txtAnwender, optAnlagenTyp[0], optAnlagenTyp[1],
                              optVDETyp[0],   optVDETyp[1], txtGeprueft, txtNorm,          txtUrsprung,
                              txtErsatz,      cmdOk,        cmdCancel};
    for (auto *sp : spalten)
        for (QLineEdit *f : *sp)
            folge << f;
    for (int i = 1; i < folge.size(); ++i)
        setTabOrder(folge.at(i - 1), folge.at(i));

    connect(cmdOk, &QPushButton::clicked, this, &frmSpeichern::Uebernehmen);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpeichern::Abbrechen);
    AbbruchTasten(this, [this] { Abbrechen(); });

    optVDETyp[0]->setChecked(true);
    kxp::FormZentrieren(this);
}

void frmSpeichern::Vorbereiten(const QString &modul, qint32 id, const kxp::DbVerbindung &cnn)
{
    m_neueVDE = true;
    m_modul = modul;
    m_cnn = &cnn;
    optAnlagenTyp[modACC::blnGewerbeBau ? 1 : 0]->setChecked(true);
    findChild<QGroupBox *>(QStringLiteral("fraAnlagenTyp"))->setEnabled(true);
    if (id >= 0)
        EintraegeLaden(id);
}

void frmSpeichern::Init(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit)
{
    m_projektID = -1;
    Vorbereiten(strInitModulID, lngInitProjektID, cnnInit);
}

void frmSpeichern::Init2(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit)
{
    m_projektID = lngInitProjektID;
    Vorbereiten(strInitModulID, lngInitProjektID, cnnInit);
}

void frmSpeichern::EintraegeLaden(qint32 id)
{
    if (const auto d = PlanLesen(*m_cnn, id)) {
        txtBezeichnung->setText(d->Bezeichnung);
        {
            const QSignalBlocker b(txtKommentar);
            txtKommentar->setPlainText(d->Kommentar);
        }
        txtAnwender->setText(d->Anwender);
        txtGeprueft->setText(d->Geprueft);
        txtNorm->setText(d->Norm);
        txtUrsprung->setText(d->Ursprung);
        txtErsatz->setText(d->Ersatz);
        for (int n = 0; n < 3; ++n) {
            txtZustand[n]->setText(d->Zustand[n]);
            txtAenderung[n]->setText(d->Aenderung[n]);
            txtDatum[n]->setText(d->Datum[n]);
            txtName[n]->setText(d->Name[n]);
        }
        m_neueVDE = d->VDE_neu;
        optVDETyp[m_neueVDE ? 0 : 1]->setChecked(true);
    }
    // The third revision date shows the cover sheet's last edit when the project was edited after
    // the day it was created.
    if (const auto deck = DeckblattDaten(*m_cnn); deck && deck->second != deck->first)
        txtDatum[2]->setText(deck->second);
}

void frmSpeichern::Uebernehmen()
{
    if (txtBezeichnung->text().isEmpty()) {
        kxp::MsgBox(QStringLiteral("Bitte geben Sie eine Anlagenbezeichnung ein!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Information);
        kxp::SetFocusSicher(txtBezeichnung);
        return;
    }
    PlanDaten d;
    d.Bezeichnung = txtBezeichnung->text();
    d.Kommentar = txtKommentar->toPlainText();
    d.Anwender = txtAnwender->text();
    d.Geprueft = txtGeprueft->text();
    d.Norm = txtNorm->text();
    d.Ursprung = txtUrsprung->text();
    d.Ersatz = txtErsatz->text();
    for (int n = 0; n < 3; ++n) {
        d.Zustand[n] = txtZustand[n]->text();
        d.Aenderung[n] = txtAenderung[n]->text();
        d.Datum[n] = txtDatum[n]->text();
        d.Name[n] = txtName[n]->text();
    }
    d.Gewerbebau = !optAnlagenTyp[0]->isChecked();
    d.VDE_neu = optVDETyp[0]->isChecked();
    // A file the connection may not write: its check says why, the dialog keeps what was typed.
    if (!m_cnn->SchreibenErlaubt())
        return;
    qint32 id = -1;
    try {
        id = PlanSchreiben(*m_cnn, m_modul, m_projektID, d);
    } catch (const kxp::KxpFehler &e) {
        // Refused by the file's write check, which said why: the dialog keeps what was typed.
        if (e.number() != kSchreibenAbgewiesen)
            kxp::MsgBox(e.info().Description, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    } catch (const std::exception &e) {
        kxp::MsgBox(QString::fromUtf8(e.what()), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    }
    m_projektID = id;
    modACC::blnGewerbeBau = d.Gewerbebau;
    m_neueVDE = d.VDE_neu;
    m_bezeichnung = d.Bezeichnung;
    hide();
}

void frmSpeichern::Abbrechen()
{
    m_projektID = -1;
    m_bezeichnung.clear();
    hide();
}

void frmSpeichern::closeEvent(QCloseEvent *e)
{
    e->ignore();
    Abbrechen();
}

} // namespace kxparchiv
