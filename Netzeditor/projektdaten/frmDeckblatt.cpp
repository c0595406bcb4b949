/*
 * Implements the dialog for a project's address and cover-sheet data in three modes: editing the
 * open project, making a new one, and saving under a new name. One of the Init methods sets the
 * mode flags and fills or clears the fields, and the OK button then picks the matching save path.
 * The two modes that make a file choose a name, create the file, which becomes the open project,
 * stamp today's date and only then store the fields. DeckblattSpeichern is the step shared by the
 * three paths and writes to whichever project is open at that moment. The address lines live in
 * the INI file, the project data in the table Deckblatt.
 */
#include "frmDeckblatt.h"

#include "FensterRegister.h"
#include "Fehler.h"
#include "IHauptfenster.h"
#include "IctlNetz.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "modDB.h"
#include "modDatumText.h"
#include "modFenster.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModul = QStringLiteral("frmDeckblatt");

// Address lines of [UserDaten]: field name = key.
const QStringList &AdressFelder()
{
    // Each text is both the INI key and the object name of the input field. The order must match
    // adressTexte in the constructor, which pairs labels and fields by index.
    static const QStringList f = {QStringLiteral("Strasse"), QStringLiteral("Ort"), QStringLiteral("Telefon"),
                                  QStringLiteral("Fax"), QStringLiteral("eMail")};
    return f;
}

// Project data: field name = column of Deckblatt.
const QStringList &ProjektFelder()
{
    // These names go unquoted into the SQL text as columns and also serve as object names, so they
    // must be real columns of Deckblatt. The order must match projektTexte in the constructor.
    static const QStringList f = {QStringLiteral("Kunde1"),      QStringLiteral("Kunde2"),
                                  QStringLiteral("Hersteller1"), QStringLiteral("Hersteller2"),
                                  QStringLiteral("Hersteller3"), QStringLiteral("Projektname"),
                                  QStringLiteral("Projektnr"),   QStringLiteral("InstallationsOrt"),
                                  QStringLiteral("Verantwortlich")};
    return f;
}

// The window shows dates as dd.MM.yyyy; the project file keeps them as ISO text.
QString DatumAnzeige(const QVariant &wert) { return kxpgrid::DatumText(wert); }

// A text that is no date (a stored value the window could not read, shown as it is) is kept as it
// stands, so that pressing OK never erases it; an empty field stores nothing.
QVariant DatumGespeichert(const QString &anzeige)
{
    // "05.03.2024" is stored as "2024-03-05". "31.02.2024" is no valid date and stays as typed,
    // and blanks alone give a null value.
    const QString t = anzeige.trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (d.isValid())
        return QVariant(d.toString(Qt::ISODate));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Registers a factory during static initialisation, so that the window can be made through the
// interface IfrmDeckblatt.
const kxpgrid::FensterKlasse<IfrmDeckblatt> reg([](QWidget *p) { return std::make_unique<frmDeckblatt>(p); });

} // namespace

frmDeckblatt::frmDeckblatt(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Projektdaten"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *haupt = new QVBoxLayout(this);

    auto *kopf = new QGroupBox(QStringLiteral("Deckblatt-Kopf"), this);
    auto *fk = new QFormLayout(kopf);
    m_lblFirma = new QLabel(QStringLiteral("Firma:"), kopf);
    QFont fett = m_lblFirma->font();
    fett.setBold(true);
    m_lblFirma->setFont(fett);
    m_txtFirma = new QLineEdit(kopf);
    // The firm comes from the session's user and is only shown; DeckblattSpeichern does not write
    // it back.
    m_txtFirma->setReadOnly(true);
    fk->addRow(m_lblFirma, m_txtFirma);
    const QStringList adressTexte = {QStringLiteral("Straße:"), QStringLiteral("Ort:"), QStringLiteral("Telefon:"),
                                     QStringLiteral("Fax:"), QStringLiteral("e-mail:")};
    for (int i = 0; i < AdressFelder().size(); ++i) {
        auto *e = new QLineEdit(kopf);
        // Feld finds the input by this object name. Its callers use the result without a null
        // check, so a field without its name would crash them.
        e->setObjectName(AdressFelder().at(i));
        e->setMaxLength(50);
        fk->addRow(adressTexte.at(i), e);
    }
    haupt->addWidget(kopf);

    auto *allg = new QGroupBox(QStringLiteral("Allgemeine Projektdaten"), this);
    auto *fa = new QFormLayout(allg);
    // The nine labels stand in the order of ProjektFelder. The empty ones belong to continuation
    // lines: Kunde2, Hersteller2 and Hersteller3.
    const QStringList projektTexte = {QStringLiteral("Auftraggeber:"), QString(), QStringLiteral("Hersteller (Firma):"),
                                      QString(), QString(), QStringLiteral("Projektname:"),
                                      QStringLiteral("Projektnummer:"), QStringLiteral("Installationsort:"),
                                      QStringLiteral("Projektverantwortlicher:")};
    for (int i = 0; i < ProjektFelder().size(); ++i) {
        auto *e = new QLineEdit(allg);
        e->setObjectName(ProjektFelder().at(i));
        e->setMaxLength(40);
        fa->addRow(projektTexte.at(i), e);
    }
    haupt->addWidget(allg);

    auto *fd = new QFormLayout;
    m_lblDatei = new QLabel(this);
    m_lblDatei->setFrameShape(QFrame::Box);
    fd->addRow(QStringLiteral("Projektdatei:"), m_lblDatei);
    m_txtErstellt = new QLineEdit(this);
    m_txtBearbeitet = new QLineEdit(this);
    // Both dates are filled by code alone, from the project file or by DatumHeute, and the save
    // methods read them back from these fields.
    for (QLineEdit *e : {m_txtErstellt, m_txtBearbeitet}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
    }
    fd->addRow(QStringLiteral("erstellt am:"), m_txtErstellt);
    fd->addRow(QStringLiteral("zuletzt bearbeitet am:"), m_txtBearbeitet);
    haupt->addLayout(fd);

    auto *knoepfe = new QDialogButtonBox(this);
    auto *ok = knoepfe->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto *abbr = knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    abbr->setObjectName(QStringLiteral("cmdAbbrechen"));
    // OK goes to pbOk_Click and not straight to accept, because a failed save must leave the
    // window open.
    connect(ok, &QPushButton::clicked, this, &frmDeckblatt::pbOk_Click);
    connect(abbr, &QPushButton::clicked, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
    m_ok = ok;

    // Enter moves on: address, client and project fields, the two dates, then the OK button.
    for (const QString &k : AdressFelder())
        m_reihenfolge << Feld(k);
    for (const QString &k : ProjektFelder())
        m_reihenfolge << Feld(k);
    m_reihenfolge << m_txtErstellt << m_txtBearbeitet;
    for (QLineEdit *e : m_reihenfolge)
        e->installEventFilter(this);
    kxp::FormZentrieren(this);
}

// Enter is handled by position in m_reihenfolge: from "eMail" (index 4) it goes to "Kunde1" (index
// 5), and from the last date (index 15) to the OK button. Returning true keeps the key from the
// dialog, where Enter would press the default button and save too early. The selection on focus is
// queued so that it runs after the field's own focus and mouse handling, which could otherwise
// clear it.
bool frmDeckblatt::eventFilter(QObject *obj, QEvent *ev)
{
    auto *feld = qobject_cast<QLineEdit *>(obj);
    const qsizetype i = feld ? m_reihenfolge.indexOf(feld) : -1;
    if (i >= 0 && ev->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(ev)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            qsizetype n = i + 1;
            while (n < m_reihenfolge.size() && !m_reihenfolge.at(n)->isVisible())
                ++n;
            if (n < m_reihenfolge.size())
                m_reihenfolge.at(n)->setFocus(Qt::TabFocusReason);
            else
                m_ok->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Entering a field selects its whole text.
    if (i >= 0 && ev->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    // The focus event is passed on and not consumed, since the field still has to process it.
    return QDialog::eventFilter(obj, ev);
}

void frmDeckblatt::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // This overrides the start focus, which would otherwise follow the tab order, and through the
    // event filter it also selects the text of the field.
    Feld(QStringLiteral("Kunde1"))->setFocus(Qt::OtherFocusReason);
}

// Both pointers are kept without ownership. Either may be null, which is why each use tests it
// first.
void frmDeckblatt::Hauptfenster(IHauptfenster *host, IctlNetz *ctl)
{
    m_host = host;
    m_ctl = ctl;
}

// findChild searches recursively, so it also reaches the inputs inside the two group boxes.
QLineEdit *frmDeckblatt::Feld(const QString &name) const { return findChild<QLineEdit *>(name); }

// The address belongs to the user and not to the project, so it is the same whichever project is
// open. When firm and user name are equal, the label reads "Name:".
void frmDeckblatt::KopfFuellen()
{
    const auto &b = kxpgrid::Sitzung().Benutzer;
    m_lblFirma->setText(b.Firma == b.Name ? QStringLiteral("Name:") : QStringLiteral("Firma:"));
    m_txtFirma->setText(b.Firma);
    const QString ini = kxp::GlobalePfade().strIniDatei;
    for (const QString &k : AdressFelder())
        Feld(k)->setText(kxp::LeseIni(ini, QStringLiteral("UserDaten"), k, QString()));
}

bool frmDeckblatt::InitDeckblatt(qint32 lngProjektID)
{
    m_blnVorbereitet = true;
    m_blnBearbeiten = true;
    m_blnNeu = false;
    m_blnDeckblattOk = false;
    // Editing chooses no target file, so there is no starting file to protect and no opening to
    // report.
    m_ausgangsDatei.clear();
    m_angelegteOeffnung.clear();
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InitDeckblatt"), false, [&] {
        const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
        m_txtErstellt->clear();
        m_txtBearbeitet->clear();
        // The ID only decides whether the plan records are asked at all. The query does not filter
        // by it and takes the latest dates over the whole table Projekt.
        if (lngProjektID > 0) {
            auto rs = kxp::Recordset::Lies(
                cnn, QStringLiteral("SELECT Max(Erstellt), Max(zuletztGespeichert) FROM Projekt"), {});
            // An aggregate query yields one row even for an empty table, with NULL in both
            // columns, so IsEOF does not reveal missing plans. The test for an empty creation date
            // further down covers that case.
            if (rs && !rs->IsEOF()) {
                m_txtErstellt->setText(DatumAnzeige(rs->Feld(0)));
                m_txtBearbeitet->setText(DatumAnzeige(rs->Feld(1)));
            }
        }
        KopfFuellen();
        m_lblDatei->setText(kxp::Projektdatenbank().Pfad);
        auto rs = kxp::OeffneRecordset(cnn, QStringLiteral("Deckblatt"), QStringLiteral("*"));
        // The fields are cleared before the row is looked at, so a project without a cover-sheet
        // row does not show the values of an earlier use.
        for (const QString &f : ProjektFelder())
            Feld(f)->clear();
        if (rs && !rs->IsEOF()) {
            for (const QString &f : ProjektFelder())
                Feld(f)->setText(kxp::FeldText(rs->Feld(f)));
            // An empty creation date decides for both fields: the two dates are then taken
            // together from the cover sheet and not mixed from two tables.
            if (m_txtErstellt->text().isEmpty()) {
                m_txtErstellt->setText(DatumAnzeige(rs->Feld(QStringLiteral("DatumErstellung"))));
                m_txtBearbeitet->setText(DatumAnzeige(rs->Feld(QStringLiteral("DatumBearbeitung"))));
            }
        }
        return true;
    });
}

// Common preparation for a new project and for saving under a new name; blnNeu alone tells
// pbOk_Click which of the two runs. The project fields start empty in both cases.
void frmDeckblatt::Vorbereiten(bool blnNeu)
{
    m_blnVorbereitet = true;
    m_blnBearbeiten = false;
    m_blnNeu = blnNeu;
    m_blnDeckblattOk = false;
    const kxp::DbVerbindung &offen = kxp::Projektdatenbank().Verbindung;
    // The name is taken now because NeueDateiAnlegen switches the connection to another file.
    // After a failed attempt this is the only record of the file the command started from.
    m_ausgangsDatei = offen.IstOffen() ? offen.Datei() : QString();
    m_angelegteOeffnung.clear();
    KopfFuellen();
    for (const QString &f : ProjektFelder())
        Feld(f)->clear();
    m_txtErstellt->clear();
    m_txtBearbeitet->clear();
    m_lblDatei->clear();
    if (m_host)
        m_host->InitAnlagenplanMenu();
}

bool frmDeckblatt::InitNeuesProjekt()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InitDeckblattNeu"), false, [&] {
        Vorbereiten(true);
        return true;
    });
}

bool frmDeckblatt::InitSpeichernUnter()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InitDeckblattNeu"), false, [&] {
        Vorbereiten(false);
        return true;
    });
}

void frmDeckblatt::pbOk_Click()
{
    // Shown without one of the three preparations the window has no file to act on: it closes.
    if (!m_blnVorbereitet) {
        reject();
        return;
    }
    bool ok = false;
    if (m_blnBearbeiten)
        ok = DeckblattSpeichern();
    else if (m_blnNeu)
        ok = ProjektSpeichernNeues();
    else
        ok = ProjektSpeichernUnter();
    // The result is stored before accept ends the modal loop, since the caller reads
    // blnDeckblattOk afterwards. After a failure the mode flags stay as they are, so the next OK
    // takes the same path again, including the file choice for a new file.
    m_blnDeckblattOk = ok;
    if (ok)
        accept();
    // This runs after a failure too, because the attempt may already have made another file the
    // open project.
    if (m_ctl)
        m_ctl->AktualisiereTooltip();
}

QString frmDeckblatt::NeueDateiWaehlen()
{
    // A refused name or a declined overwrite question starts the choice again with a fresh dialog.
    // Only an accepted name or a cancelled dialog leaves the loop, the latter with an empty
    // string.
    for (;;) {
        QFileDialog dlg(this, QString(), kxp::GlobalePfade().strDatenPfad, QStringLiteral("kalvex pro (*.sqlite)"));
        dlg.setObjectName(QStringLiteral("dlgProjekt"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog's own overwrite question is off because the final name is only known after
        // ProjektdateiName, and the target checks have to come before the question.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("sqlite"));
        dlg.selectFile(Feld(QStringLiteral("Projektname"))->text().trimmed());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        // The name the new file gets: every check and the question below see it.
        const QString datei = kxp::ProjektdateiName(dlg.selectedFiles().constFirst());
        // The open project's own file and the file the command started from (no longer open
        // once an earlier attempt made a file), a folder the program cannot write, a
        // write-protected file, a folder of that name or a path too long are refused before the
        // overwrite question, while the open project is still open: nothing is written or removed.
        if (!kxp::PruefeZielProjektdatei(datei, kxp::ProjektZiel::NeueDatei, m_ausgangsDatei))
            continue;
        if (QFileInfo::exists(datei)
            && kxp::MsgBox(QStringLiteral("Wollen Sie die Datei ") + datei + QStringLiteral(" überschreiben!"),
                           kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, kxp::AppTitel())
                   != kxp::MsgAntwort::Ja)
            continue;
        return datei;
    }
}

// The format must be the one DatumGespeichert parses, or the dates would reach the database as
// plain text and not in ISO form. One reading of the clock serves both fields, so they agree even
// at midnight.
void frmDeckblatt::DatumHeute()
{
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    m_txtErstellt->setText(heute);
    m_txtBearbeitet->setText(heute);
}

bool frmDeckblatt::NeueDateiAnlegen(const QString &datei)
{
    // KopiereLeereDatenbank checks the name again (it may have changed while the question stood)
    // and closes the open project only right before it writes the new file.
    if (!kxp::KopiereLeereDatenbank(datei, m_ausgangsDatei))
        return false;
    // From here on the made file is the project, whatever ends the window.
    m_angelegteOeffnung = kxp::Projektdatenbank().Verbindung.Oeffnung();
    m_lblDatei->setText(kxp::Projektdatenbank().Pfad);
    return true;
}

bool frmDeckblatt::ProjektSpeichernNeues()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("ProjektSpeichernNeues"), false, [&] {
        const QString datei = NeueDateiWaehlen();
        // The file has to exist and be open before the save, as DeckblattSpeichern writes through
        // the project connection. A cancelled choice returns here, before the date fields are
        // touched.
        if (datei.isEmpty() || !NeueDateiAnlegen(datei))
            return false;
        DatumHeute();
        // A failed save keeps the window open with its input, as editing does.
        return DeckblattSpeichern();
    });
}

bool frmDeckblatt::ProjektSpeichernUnter()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("ProjektSpeichernUnter"), false, [&] {
        const QString datei = NeueDateiWaehlen();
        if (datei.isEmpty() || !NeueDateiAnlegen(datei))
            return false;
        DatumHeute();
        // The plan dates and the menu follow only once the cover sheet is stored; otherwise the
        // window stays open for another attempt.
        if (!DeckblattSpeichern())
            return false;
        ProjektErstelldatumSpeichern();
        if (m_host)
            m_host->InitAnlagenplanMenu();
        return true;
    });
}

// Keeps a single cover-sheet row in use: the row with the lowest rowid is updated, and one is
// inserted only when the table is empty. The row lookup and the write that depends on it share one
// transaction.
bool frmDeckblatt::DeckblattSpeichern()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("DeckblattSpeichern"), false, [&] {
        const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
        // A project file that may not be written: the gate says why, nothing is stored and the
        // window stays open with its input.
        if (!cnn.SchreibenErlaubt())
            return false;
        // The INI file is outside the database transaction, so the address lines stay stored even
        // when the write to the project fails later.
        const QString ini = kxp::GlobalePfade().strIniDatei;
        for (const QString &k : AdressFelder())
            kxp::SchreibeIni(ini, QStringLiteral("UserDaten"), k, Feld(k)->text().trimmed());
        // Both lists must grow in step, because the values are bound to the question marks by
        // position.
        QStringList spalten;
        QVariantList werte;
        for (const QString &f : ProjektFelder()) {
            spalten << f;
            werte << Feld(f)->text();
        }
        spalten << QStringLiteral("Anlagenbez") << QStringLiteral("DatumErstellung")
                << QStringLiteral("DatumBearbeitung");
        werte << QString() << DatumGespeichert(m_txtErstellt->text()) << DatumGespeichert(m_txtBearbeitet->text());
        kxp::DbTransaktion t(cnn);
        // Refused after the check above (the check said why): nothing is stored, the window stays.
        if (t.Abgewiesen())
            return false;
        QString fehler;
        auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT rowid FROM Deckblatt ORDER BY rowid LIMIT 1"), {},
                                       &fehler);
        // A failed read must be kept apart from an empty table. Treated as empty, it would lead to
        // an INSERT and a second cover-sheet row.
        if (!rs)
            kxp::Raise(-1, kModul, fehler);
        bool ok;
        if (rs->IsEOF()) {
            // Nine project fields and three further columns give twelve question marks for twelve
            // values.
            QStringList fragen(spalten.size(), QStringLiteral("?"));
            ok = kxp::SqlAusfuehren(cnn,
                                    QStringLiteral("INSERT INTO Deckblatt (%1) VALUES (%2)")
                                        .arg(spalten.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))),
                                    werte, &fehler);
        } else {
            // The rowid comes last, as the thirteenth value, because its question mark stands in
            // the WHERE clause behind the columns. The join puts " = ?" after each column but the
            // last, which gets it from the template.
            werte << rs->Feld(0);
            ok = kxp::SqlAusfuehren(cnn,
                                    QStringLiteral("UPDATE Deckblatt SET %1 = ? WHERE rowid = ?")
                                        .arg(spalten.join(QStringLiteral(" = ?, "))),
                                    werte, &fehler);
        }
        // Commit is tried only when the statement succeeded; either failure ends in the error
        // path.
        if (!ok || !t.Commit())
            kxp::Raise(-1, kModul, fehler);
        return true;
    });
}

// Writes the dates shown in the window, so DatumHeute must have run before. The UPDATE has no
// WHERE clause and gives each record of Projekt the same two dates, the columns InitDeckblatt
// later reads with Max.
bool frmDeckblatt::ProjektErstelldatumSpeichern()
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("ProjektErstelldatumSpeichern"), false, [&] {
        const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
        const QVariant erstellt = DatumGespeichert(m_txtErstellt->text());
        const QVariant bearbeitet = DatumGespeichert(m_txtBearbeitet->text());
        kxp::DbTransaktion t(cnn);
        // Refused by the file's write check, which said why: nothing is stored.
        if (t.Abgewiesen())
            return false;
        QString fehler;
        // An empty table stays empty: the plan's own save makes its record.
        const bool ok = kxp::SqlAusfuehren(
            cnn, QStringLiteral("UPDATE Projekt SET Erstellt = ?, ZuletztGespeichert = ?"), {erstellt, bearbeitet}, &fehler);
        if (!ok || !t.Commit())
            kxp::Raise(-1, kModul, fehler);
        return true;
    });
}
