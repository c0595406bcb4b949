#include "frmStueck.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "frmPrinter.h"
#include "frmStueckSonst.h"
#include "modDruckDokumente.h"
#include "modDruckenPDF.h"
#include "modExportOrdner.h"
#include "modPlanangaben.h"
#include "modVTGlobal.h"
#include "modZeichensatz.h"
#include "modFenster.h"
#include "modListenFenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmStueck> registriert([](QWidget *eltern) { return std::make_unique<frmStueck>(eltern); });

const QColor kGrau(230, 230, 230);
constexpr int kSpalten = 8;

} // namespace

frmStueck::frmStueck(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Stücklisten "));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menue = new QMenuBar(this);
    layout->setMenuBar(m_menue);
    QMenu *mnuStueck = m_menue->addMenu(QStringLiteral("&Stückliste"));
    mnuPrint = mnuStueck->addAction(QStringLiteral("&Drucken"));
    mnuExport = mnuStueck->addAction(QStringLiteral("&In Textdatei exportieren"));
    mnuBack = mnuStueck->addAction(QStringLiteral("&Schließen"));
    mnuBearbeiten = m_menue->addMenu(QStringLiteral("&Bearbeiten"));
    mnuBearbeitenEdit = mnuBearbeiten->addAction(QStringLiteral("&Ändern..."));
    mnuBearbeitenInsert = mnuBearbeiten->addAction(QStringLiteral("&Einfügen..."));
    mnuBearbeitenAdd = mnuBearbeiten->addAction(QStringLiteral("&Neu..."));
    mnuBearbeitenDelete = mnuBearbeiten->addAction(QStringLiteral("&Löschen..."));
    connect(mnuExport, &QAction::triggered, this, &frmStueck::mnuExport_Click);
    connect(mnuPrint, &QAction::triggered, this, &frmStueck::mnuPrint_Click);
    connect(mnuBearbeitenAdd, &QAction::triggered, this, &frmStueck::mnuBearbeitenAdd_Click);
    connect(mnuBearbeitenInsert, &QAction::triggered, this, &frmStueck::mnuBearbeitenInsert_Click);
    connect(mnuBearbeitenEdit, &QAction::triggered, this, &frmStueck::mnuBearbeitenEdit_Click);
    connect(mnuBearbeitenDelete, &QAction::triggered, this, &frmStueck::mnuBearbeitenDelete_Click);
    connect(mnuBack, &QAction::triggered, this, &QDialog::close);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QDialog::close);

    m_grd = new QTableWidget(this);
    m_grd->setObjectName(QStringLiteral("grdListe"));
    m_grd->verticalHeader()->hide();
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grd->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grd);
    m_grd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grd, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier)
            mnuBearbeiten->popup(m_grd->viewport()->mapToGlobal(pos));
    });
    connect(m_grd, &QTableWidget::cellDoubleClicked, this, [this] {
        if (FreieZeile(Zeile()))
            mnuBearbeitenEdit_Click();
    });
    connect(m_grd, &QTableWidget::currentCellChanged, this, [this] { BearbeitenFreigeben(); });
    BearbeitenFreigeben();

    // The export frame lies over the grid, hidden until the export is chosen.
    fraExpPath = new QGroupBox(QStringLiteral("Unterverzeichnis für Export"), this);
    fraExpPath->setAutoFillBackground(true);
    fraExpPath->resize(kxp::TwipsZuPixel(7395), kxp::TwipsZuPixel(2235));
    lblExport = new QLabel(fraExpPath);
    lblExport->setGeometry(kxp::TwipsRechteck(120, 300, 7155, 285));
    Label1 = new QLabel(QStringLiteral("Unterverzeichnis:"), fraExpPath);
    Label1->setGeometry(kxp::TwipsRechteck(120, 780, 1680, 285));
    ComboDir = new QComboBox(fraExpPath);
    ComboDir->setEditable(true);
    ComboDir->setInsertPolicy(QComboBox::NoInsert);
    ComboDir->setGeometry(kxp::TwipsRechteck(1860, 720, 5415, 360));
    pbOK = new QPushButton(QStringLiteral("OK"), fraExpPath);
    pbOK->setGeometry(kxp::TwipsRechteck(1860, 1560, 1400, 420));
    pbAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fraExpPath);
    pbAbbrechen->setGeometry(kxp::TwipsRechteck(5875, 1560, 1400, 420));
    connect(pbOK, &QPushButton::clicked, this, &frmStueck::pbOK_Click);
    connect(pbAbbrechen, &QPushButton::clicked, this, &frmStueck::pbAbbrechen_Click);
    fraExpPath->hide();
}

frmStueck::~frmStueck() = default;

void frmStueck::Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID) { m_liste.Projekt(cnn, lngProjektID); }

bool frmStueck::Init(clsNetz *oNetzInit, const QString &strTypInit, bool &blnSinnvoll)
{
    if (!oNetzInit)
        kxp::RaiseObjektFehlt(QStringLiteral("frmStueck"), QStringLiteral("Netz"));
    setWindowTitle(QStringLiteral("Stücklisten ") + (strTypInit == QLatin1String("1")
                                                          ? QStringLiteral(" (Gesamt)")
                                                          : QStringLiteral(" (nach Anlagen)")));
    blnSinnvoll = ListeAufbauen(*oNetzInit, strTypInit);
    GroesseAnpassen();
    kxp::FormZentrieren(this);
    return true;
}

bool frmStueck::ListeAufbauen(clsNetz &netz, const QString &strTyp)
{
    const bool sinnvoll = m_liste.Aufbauen(netz, strTyp);
    GridFuellen();
    return sinnvoll;
}

void frmStueck::GridFuellen()
{
    const StuecklistenZeilen &zeilen = m_liste.Zeilen();
    m_grd->clear();
    m_grd->setColumnCount(kSpalten);
    m_grd->setRowCount(zeilen.Anzahl() - 1);
    QStringList kopf;
    for (int c = 0; c < kSpalten; ++c)
        kopf << zeilen[0].Spalten[static_cast<size_t>(c)];
    m_grd->setHorizontalHeaderLabels(kopf);
    for (int c = 0; c < 4; ++c)
        m_grd->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    for (int r = 1; r < zeilen.Anzahl(); ++r)
        ZeileAnzeigen(r);
    for (int c = 5; c < kSpalten; ++c)
        m_grd->setColumnHidden(c, true);
    SpaltenAnpassen();
}

void frmStueck::ZeileAnzeigen(int i)
{
    const StuecklistenZeile &z = m_liste.Zeilen()[i];
    QFont fett = m_grd->font();
    fett.setBold(true);
    for (int c = 0; c < kSpalten; ++c) {
        auto *item = new QTableWidgetItem(z.Spalten[static_cast<size_t>(c)]);
        if (c == 4)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (c != 1)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const bool grau = (z.Look == StuecklistenLook::Anlage || z.Look == StuecklistenLook::Gruppe) ||
                          (z.Look == StuecklistenLook::Zaehler && c >= 1);
        if (grau)
            item->setBackground(kGrau);
        const bool istFett = (z.Look == StuecklistenLook::Anlage && c == 0) ||
                             (z.Look == StuecklistenLook::Zaehler && c == 1) ||
                             (z.Look == StuecklistenLook::Gruppe && c <= 1);
        if (istFett)
            item->setFont(fett);
        if (c == 0 && z.HatDaten())
            item->setData(Qt::UserRole, z.ZeilenDaten);
        m_grd->setItem(i - 1, c, item);
    }
    m_grd->setRowHidden(i - 1, z.Look == StuecklistenLook::Versteckt);
    m_grd->resizeRowToContents(i - 1);
}

void frmStueck::SpaltenAnpassen()
{
    for (int c = 0; c <= 4; ++c)
        m_grd->resizeColumnToContents(c);
}

void frmStueck::GroesseAnpassen()
{
    const QSize g = ListenFensterGroesse(*m_grd);
    resize(g.width(), g.height() + m_menue->sizeHint().height());
}

// ---- output ------------------------------------------------------------------------------------

QString frmStueck::PDFBasisname() const { return modDrucken::AusgabeBasisname(AktuellePlanangaben().AnlagenBezeichnung); }

void frmStueck::mnuPrint_Click() { Handler("mnuPrint_Click", &frmStueck::Drucken); }

void frmStueck::Drucken()
{
    const std::optional<bool> wahl = PdfOderDrucker(this);
    if (!wahl)
        return;
    const bool pdf = *wahl;
    if (pdf)
        modDrucken::PDFTabellenStarten(m_host ? m_host->PdfCtl() : nullptr, kxp::MsgSymbol::Keins, KomponentenTitel());
    const QString dokumente = kxp::GlobalePfade().strDokumentePfad;
    const bool gesamt = m_liste.Gesamt();
    const QString datei = QDir(dokumente).filePath(modDrucken::AusgabeDateiname(
        QString(), PDFBasisname(), gesamt ? QStringLiteral("_StkG.pdf") : QStringLiteral("_StkA.pdf")));
    modDrucken::StuecklisteDrucken(gesamt ? QStringLiteral("1") : QStringLiteral("0"), !pdf, datei);
    if (pdf) {
        modDrucken::PDFDokumenteOeffnen({datei});
        modDrucken::PDFBeenden();
    }
}

void frmStueck::mnuExport_Click() { Handler("mnuExport_Click", &frmStueck::ExportOeffnen); }
void frmStueck::pbOK_Click() { Handler("pbOK_Click", &frmStueck::Exportieren); }
void frmStueck::pbAbbrechen_Click() { fraExpPath->hide(); }

void frmStueck::ExportOeffnen()
{
    ComboDir->clear();
    const QSize rahmen = fraExpPath->size();
    if (1.2 * rahmen.width() > width())
        resize(static_cast<int>(1.3 * rahmen.width()), height());
    if (1.2 * rahmen.height() > height())
        resize(width(), static_cast<int>(1.3 * rahmen.height()));
    fraExpPath->move((width() - rahmen.width()) / 2, (height() - rahmen.height()) / 2);
    fraExpPath->show();
    fraExpPath->raise();
    const QString exportOrdner = kxp::GlobalePfade().strExportPfad;
    lblExport->setText(exportOrdner + QLatin1Char('/'));
    ComboDir->addItems(QDir(exportOrdner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted));
    ComboDir->setCurrentIndex(-1);
    ComboDir->setEditText(QString());
}

namespace {
// One field of the text export: a TAB or a line break typed into a free line would start a new
// field or line there, so each run of them becomes one blank.
QString ExportFeld(const QString &text)
{
    static const QRegularExpression trenner(QStringLiteral("[\t\r\n]+"));
    return QString(text).replace(trenner, QStringLiteral(" "));
}
} // namespace

QString frmStueck::ExportText() const
{
    const QString tab = QStringLiteral("\t"), crlf = QStringLiteral("\r\n");
    auto kopf = [this](int c) { return ExportFeld(m_grd->horizontalHeaderItem(c)->text()); };
    QString text = kopf(0) + tab + tab + kopf(2) + tab + kopf(3) + tab + kopf(4) + crlf;
    for (int r = 0; r < m_grd->rowCount(); ++r) {
        for (int c = 0; c <= 4; ++c) {
            const QTableWidgetItem *item = m_grd->item(r, c);
            text += ExportFeld(item ? item->text() : QString()) + (c < 4 ? tab : crlf);
        }
    }
    return text;
}

void frmStueck::Exportieren()
{
    const QString name = ComboDir->currentText();
    if (name.isEmpty())
        return;
    // Only a folder directly below the export folder; anything else is refused with a message and
    // the frame stays open.
    const ExportOrdnerErgebnis ordner = ExportOrdnerAnlegen(kxp::GlobalePfade().strExportPfad, name);
    if (ordner.Stand == ExportOrdnerStand::Ungueltig)
        return;
    const QString pfad =
        QDir(ordner.Pfad).filePath(m_liste.Gesamt() ? QStringLiteral("gesamt.txt") : QStringLiteral("einzel.txt"));
    // The file is replaced only when it was written whole; a failure says so and the frame stays
    // open.
    QSaveFile datei(pfad);
    const QByteArray inhalt = kxp::InCp1252(ExportText());
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit()) {
        kxp::MsgBox(QStringLiteral("Die Datei\r\n") + QDir::toNativeSeparators(pfad) +
                        QStringLiteral("\r\nkonnte nicht geschrieben werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, KomponentenTitel());
        return;
    }
    fraExpPath->hide();
}

// ---- editing of the free lines ------------------------------------------------------------------

int frmStueck::Zeile() const
{
    const int g = m_grd->currentRow();
    return g < 0 ? -1 : g + 1;
}

bool frmStueck::FreieZeile(int i) const
{
    const int sonst = m_liste.SonstigesZeile();
    return sonst > 0 && i > sonst && i < m_liste.Zeilen().Anzahl();
}

void frmStueck::BearbeitenFreigeben()
{
    const bool frei = FreieZeile(Zeile());
    for (QAction *a : {mnuBearbeitenEdit, mnuBearbeitenInsert, mnuBearbeitenDelete})
        a->setEnabled(frei);
}

StuecklistenZeile frmStueck::Freizeile(const QStringList &texte, int nr) const
{
    StuecklistenZeile z;
    for (int c = 0; c < 5; ++c)
        z.Spalten[static_cast<size_t>(c)] = texte.value(c);
    z.Spalten[5] = m_liste.Zeilen()[m_liste.SonstigesZeile()].Spalten[5];
    z.Spalten[6] = QString::number(nr);
    return z;
}

bool frmStueck::Eingabe(QStringList werte, const std::function<bool(const QStringList &)> &speichern)
{
    const StuecklistenZeilen &zeilen = m_liste.Zeilen();
    QStringList kopf;
    for (size_t c = 0; c < 5; ++c)
        kopf << zeilen[0].Spalten[c];
    // Ok stores the line at once. A project file made write-protected while the dialog stood open
    // refuses it (the gate says why) and the dialog comes back with what was typed, so no line shows
    // in the list that the file does not hold and no typing is lost. A line that cannot be stored
    // for another reason is reported, and the list stays as it was before the command.
    for (;;) {
        frmStueckSonst dlg(kopf, werte, this);
        dlg.exec();
        if (dlg.CloseState() != 1)
            return false;
        const QStringList texte = dlg.Texte();
        werte = texte;
        if (!m_liste.SchreibenErlaubt())
            continue;
        if (speichern(texte))
            return true;
        if (m_liste.Abgewiesen())
            continue;
        NichtGespeichert();
        return false;
    }
}

void frmStueck::NichtGespeichert()
{
    kxp::MsgBox(QStringLiteral("Die Zeile konnte nicht in der Projektdatei gespeichert werden: Ihr Datensatz oder der "
                               "einer Zeile darunter ist dort nicht mehr vorhanden.\r\n\r\nDie Stückliste zeigt den "
                               "Stand vor dem Befehl. Schließen und öffnen Sie sie, um den Stand der Datei zu sehen."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, KomponentenTitel());
}

void frmStueck::NummernAnzeigen(int i)
{
    for (; i < m_liste.Zeilen().Anzahl(); ++i)
        m_grd->item(i - 1, 6)->setText(m_liste.Zeilen()[i].Spalten[6]);
}

void frmStueck::Handler(const char *proc, void (frmStueck::*f)())
{
    kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("frmStueck"), QString::fromLatin1(proc), false, [this, f] {
        (this->*f)();
        return true;
    });
}

// The editing commands store the free lines in the project file: without one open, or with one the
// program may not write (the gate says why), they are refused before anything is typed or changed.
void frmStueck::Bearbeiten(const char *proc, void (frmStueck::*f)())
{
    if (!m_liste.ProjektdateiOffen()) {
        kxp::MsgBox(QStringLiteral("Keine Projektdatei geöffnet"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information,
                    KomponentenTitel());
        return;
    }
    if (m_liste.SchreibenErlaubt())
        Handler(proc, f);
}

void frmStueck::mnuBearbeitenAdd_Click() { Bearbeiten("mnuBearbeitenAdd_Click", &frmStueck::Neu); }
void frmStueck::mnuBearbeitenInsert_Click() { Bearbeiten("mnuBearbeitenInsert_Click", &frmStueck::Einfuegen); }
void frmStueck::mnuBearbeitenEdit_Click() { Bearbeiten("mnuBearbeitenEdit_Click", &frmStueck::Aendern); }
void frmStueck::mnuBearbeitenDelete_Click() { Bearbeiten("mnuBearbeitenDelete_Click", &frmStueck::Loeschen); }

void frmStueck::Neu()
{
    if (m_liste.SonstigesZeile() <= 0)
        return;
    StuecklistenZeilen &zeilen = m_liste.Zeilen();
    const int vorher = m_grd->currentRow();
    // An empty row at the end is the current row while the dialog is shown.
    zeilen.Einfuegen({});
    const int n = zeilen.Anzahl() - 1;
    m_grd->insertRow(n - 1);
    ZeileAnzeigen(n);
    m_grd->setCurrentCell(n - 1, 0);
    bool gespeichert = false;
    // Whatever ends the command (a cancel, a line not stored, a failure), the grid is as before
    // unless the line was stored.
    const auto ende = qScopeGuard([&] {
        if (!gespeichert) {
            zeilen.Entfernen(n);
            m_grd->removeRow(n - 1);
        }
        m_grd->setCurrentCell(vorher, 0);
        SpaltenAnpassen();
    });
    gespeichert = Eingabe({}, [&](const QStringList &texte) {
        zeilen[n] = Freizeile(texte, n);
        if (m_liste.SonstigesNeu(n))
            return true;
        zeilen[n] = {};
        return false;
    });
    if (gespeichert)
        ZeileAnzeigen(n);
}

void frmStueck::Einfuegen()
{
    const int r = Zeile();
    if (!FreieZeile(r))
        return;
    StuecklistenZeilen &zeilen = m_liste.Zeilen();
    zeilen.Einfuegen({}, r);
    m_grd->insertRow(r - 1);
    ZeileAnzeigen(r);
    m_grd->setCurrentCell(r - 1, 0);
    bool gespeichert = false;
    const auto ende = qScopeGuard([&] {
        if (!gespeichert) {
            zeilen.Entfernen(r);
            m_grd->removeRow(r - 1);
        }
        m_grd->setCurrentCell(r - 1, 0);
        SpaltenAnpassen();
    });
    // The lines below take their new numbers and the new line its record in one write.
    gespeichert = Eingabe({}, [&](const QStringList &texte) {
        zeilen[r] = Freizeile(texte, r);
        if (m_liste.SonstigesEinfuegen(r))
            return true;
        zeilen[r] = {};
        return false;
    });
    if (gespeichert) {
        ZeileAnzeigen(r);
        NummernAnzeigen(r + 1);
    }
}

void frmStueck::Aendern()
{
    const int c = Zeile();
    if (!FreieZeile(c))
        return;
    StuecklistenZeile &z = m_liste.Zeilen()[c];
    const StuecklistenZeile vorher = z;
    QStringList werte;
    for (size_t i = 0; i < 5; ++i)
        werte << z.Spalten[i];
    bool gespeichert = false;
    const auto ende = qScopeGuard([&] {
        if (!gespeichert)
            z = vorher;
        SpaltenAnpassen();
    });
    gespeichert = Eingabe(werte, [&](const QStringList &texte) {
        for (int i = 0; i < 5; ++i)
            z.Spalten[static_cast<size_t>(i)] = texte.value(i);
        m_liste.AktuelleZeile(c);
        if (m_liste.SonstigesAktualisieren())
            return true;
        z = vorher;
        return false;
    });
    if (gespeichert)
        ZeileAnzeigen(c);
}

void frmStueck::Loeschen()
{
    const int c = Zeile();
    if (!FreieZeile(c))
        return;
    // Enter keeps the line: only a deliberate "Ja" deletes it.
    if (kxp::MsgBox(QStringLiteral("Soll die ausgewählte Zeile wirklich gelöscht werden ?"), kxp::MsgKnoepfe::JaNein,
                    kxp::MsgSymbol::Frage, KomponentenTitel() + QStringLiteral(" - Rückfrage"),
                    kxp::MsgAntwort::Nein) == kxp::MsgAntwort::Ja) {
        // The record goes and the lines below are renumbered in one step; the row leaves the grid
        // only when its record was deleted.
        if (m_liste.SonstigesEntfernen(c)) {
            m_grd->removeRow(c - 1);
            NummernAnzeigen(c);
        } else if (!m_liste.Abgewiesen()) {
            kxp::MsgBox(QStringLiteral("Die Zeile konnte nicht gelöscht werden: Ihr Datensatz ist in der Projektdatei "
                                       "nicht mehr vorhanden.\r\n\r\nSchließen und öffnen Sie die Stückliste, um "
                                       "den Stand der Datei zu sehen."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, KomponentenTitel());
        }
        BearbeitenFreigeben();
    }
    SpaltenAnpassen();
}

void frmStueck::closeEvent(QCloseEvent *e)
{
    m_liste.Freigeben();
    QDialog::closeEvent(e);
}

void frmStueck::done(int r)
{
    m_liste.Freigeben();
    QDialog::done(r);
}

} // namespace kxpgrid
