#include "frmSelPrint.h"
#include "fpNumFeld.h"
#include "modKnotenLabel.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "clsNetz.h"
#include "Meldung.h"
#include "clsWordBildExport.h"
#include "frmPrinter.h"
#include "modDruckerDienst.h"
#include "modExportOrdner.h"
#include "modFenster.h"
#include "modVTGlobal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <unordered_map>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmSelPrint> registriert([](QWidget *eltern) { return std::make_unique<frmSelPrint>(eltern); });

constexpr int kKeyRolle = Qt::UserRole;
constexpr int kTagRolle = Qt::UserRole + 1;

std::vector<qint32> Abgaenge(const clsNetzElement &o)
{
    std::vector<qint32> out, kl;
    o.Get_ConnectionsOUT(out, kl);
    return out;
}

} // namespace

frmSelPrint::frmSelPrint(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Druckseitenauswahl"));
    auto *haupt = new QHBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreePrint"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(260, 320);
    haupt->addWidget(m_tree, 1);
    auto *rechts = new QVBoxLayout;
    haupt->addLayout(rechts);
    const char *optionen[] = {"Alles auswählen", "Auswahl aufheben", "Aktuelle Seite"};
    for (int i = 0; i < 3; ++i) {
        cmdOpt[i] = new QPushButton(QString::fromUtf8(optionen[i]), this);
        rechts->addWidget(cmdOpt[i]);
        connect(cmdOpt[i], &QPushButton::clicked, this, [this, i] { Auswahl(i); });
    }
    cmdOpt[2]->setVisible(false);
    rechts->addSpacing(12);
    cmdPrint = new QPushButton(QStringLiteral("Drucken"), this);
    Command1 = new QPushButton(QStringLiteral("Druckerauswahl"), this);
    cmdExportBMP = new QPushButton(QStringLiteral("Export als BMP"), this);
    cmdExportWord = new QPushButton(QStringLiteral("Export zu Word"), this);
    cmdBack = new QPushButton(QStringLiteral("Zurück"), this);
    for (QPushButton *b : {cmdPrint, Command1, cmdExportBMP, cmdExportWord})
        rechts->addWidget(b);
    rechts->addStretch(1);
    rechts->addWidget(cmdBack);
    cmdPrint->setEnabled(!kxp::DruckerListe().Drucker().isEmpty());
    lblMeldung = new QLabel(this);
    lblMeldung->setObjectName(QStringLiteral("lblMeldung"));
    rechts->addWidget(lblMeldung);

    fraExpPath = new QFrame(this);
    fraExpPath->setObjectName(QStringLiteral("fraExpPath"));
    fraExpPath->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QGridLayout(fraExpPath);
    panel->addWidget(new QLabel(QStringLiteral("Unterverzeichnis für Export"), fraExpPath), 0, 0, 1, 3);
    lblExport = new QLabel(fraExpPath);
    lblExport->setWordWrap(true);
    panel->addWidget(lblExport, 1, 0, 1, 3);
    panel->setRowStretch(4, 1);
    panel->addWidget(new QLabel(QStringLiteral("Unterverzeichnis:"), fraExpPath), 2, 0);
    ComboDir = new QComboBox(fraExpPath);
    ComboDir->setEditable(true);
    ComboDir->setInsertPolicy(QComboBox::NoInsert);
    panel->addWidget(ComboDir, 2, 1, 1, 2);
    pbOK = new QPushButton(QStringLiteral("OK"), fraExpPath);
    pbAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fraExpPath);
    panel->addWidget(pbOK, 3, 1);
    panel->addWidget(pbAbbrechen, 3, 2);
    fraExpPath->setVisible(false);
    haupt->addWidget(fraExpPath);

    kxp::AlsAbbrechen(*cmdBack, this, &QDialog::close);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSelPrint::Drucken);
    connect(Command1, &QPushButton::clicked, this, [this] {
        try {
            if (auto frm = ErzeugeFenster<IfrmPrinter>(this))
                frm->Zeigen();
        } catch (const std::exception &) {
            // The printer choice ignores every failure, a cancel included.
        }
    });
    connect(cmdExportBMP, &QPushButton::clicked, this, &frmSelPrint::ExportPanel);
    connect(cmdExportWord, &QPushButton::clicked, this, &frmSelPrint::ExportWord);
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] {
        fraExpPath->setVisible(false);
        Steuerung(true);
    });
    connect(pbOK, &QPushButton::clicked, this, &frmSelPrint::ExportStarten);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node, int) {
        if (IstSeite(node))
            Ticken(node, node->checkState(0) != Qt::Checked);
    });
}

frmSelPrint::~frmSelPrint() { Freigeben(); }

void frmSelPrint::Freigeben()
{
    if (m_oNetz)
        m_oNetz->ObjectFound.Trenne(m_verbindung);
    m_oNetz = nullptr;
}

bool frmSelPrint::Init(clsNetz *oNetzInit)
{
    if (!oNetzInit)
        kxp::RaiseObjektFehlt(QStringLiteral("frmSelPrint"), QStringLiteral("Netz"));
    Freigeben();
    m_oNetz = oNetzInit;
    m_sPageID.clear();
    BaumAufbauen();
    Auswahl(2);
    kxp::FormZentrieren(this);
    return true;
}

QString frmSelPrint::Key(const QTreeWidgetItem *node) { return node->data(0, kKeyRolle).toString(); }
QString frmSelPrint::Tag(const QTreeWidgetItem *node) { return node->data(0, kTagRolle).toString(); }
bool frmSelPrint::IstSeite(const QTreeWidgetItem *node) { return node && Tag(node) != QLatin1String("X"); }

QTreeWidgetItem *frmSelPrint::Knoten(QTreeWidgetItem *eltern, const QString &text, const QString &key,
                                     const QString &tag)
{
    auto *node = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_tree);
    node->setText(0, text);
    node->setData(0, kKeyRolle, key);
    node->setData(0, kTagRolle, tag);
    node->setFlags(Qt::ItemIsEnabled);
    if (tag != QLatin1String("X"))
        node->setCheckState(0, Qt::Unchecked);
    m_knoten.push_back(node);
    return node;
}

QTreeWidgetItem *frmSelPrint::ZweigKnoten(QTreeWidgetItem *eltern, const udtTeilbaum &t)
{
    const QString id = QString::number(t.oZweig->ID());
    const std::vector<qint32> out = Abgaenge(*t.oZweig);
    clsNetzElement *unten = out.empty() ? nullptr : m_oNetz->GetObjectByID(out[0], false);
    QTreeWidgetItem *z = Knoten(eltern, unten ? kxpdiagramm::KnotenBezeichnung(*m_oNetz, *unten) : QString(), id + QStringLiteral("Z"), QStringLiteral("X"));
    Knoten(z, QStringLiteral("P"), id + QStringLiteral("G"), id + QStringLiteral("G"));
    Knoten(z, QStringLiteral("T"), id + QStringLiteral("T"), id + QStringLiteral("T"));
    z->setExpanded(true);
    return z;
}

void frmSelPrint::BaumAufbauen()
{
    m_tree->clear();
    m_knoten.clear();
    m_teilbaeume.clear();
    Knoten(nullptr, QStringLiteral("Deckblatt"), QString(), QStringLiteral("Deck"));
    Knoten(nullptr, QStringLiteral("Stücklisten (nach Anlagen)"), QString(), QStringLiteral("Stk0"));
    Knoten(nullptr, QStringLiteral("Stücklisten (Gesamt)"), QString(), QStringLiteral("Stk1"));
    clsNetzElement *root = m_oNetz->ObjectRoot();
    if (!root)
        return;
    m_verbindung = m_oNetz->ObjectFound.Verbinde([this](qint32 lngID, short intClassID, qint32, bool &) {
        if (intClassID != KlassenID::Zweig)
            return;
        clsNetzElement *zweig = m_oNetz->GetObjectByID(lngID, false);
        if (!zweig)
            return;
        udtTeilbaum t;
        t.oZweig = zweig;
        qint32 kl = 0;
        zweig->Get_ConnectionIN(t.lngVonID, kl);
        const std::vector<qint32> out = Abgaenge(*zweig);
        if (out.empty() || out[0] <= 0)
            return;
        clsNetzElement *unten = m_oNetz->GetObjectByID(out[0], false);
        bool weiter = false;
        if (unten)
            for (qint32 id : Abgaenge(*unten)) {
                clsNetzElement *o = id > 0 ? m_oNetz->GetObjectByID(id, false) : nullptr;
                if (o && o->ClassID() == KlassenID::Zweig) {
                    weiter = true;
                    break;
                }
            }
        if (!weiter && t.lngVonID != NetzID::Hauptverteilung)
            return;
        t.lngNachID = weiter ? out[0] : -1;
        m_teilbaeume.push_back(t);
    });
    m_oNetz->CollectSubtree(root);
    m_oNetz->ObjectFound.Trenne(m_verbindung);
    m_verbindung = 0;

    // Records by feeding board, so that each level finds the branches below a board at once.
    std::unordered_map<qint32, std::vector<size_t>> nachVon;
    for (size_t k = 0; k < m_teilbaeume.size(); ++k)
        nachVon[m_teilbaeume[k].lngVonID].push_back(k);
    const std::vector<qint32> rootOut = Abgaenge(*root);
    const qint32 oben = rootOut.empty() ? -1 : rootOut[0];
    std::vector<std::pair<size_t, QTreeWidgetItem *>> ebene;
    for (size_t k : nachVon[oben]) {
        m_teilbaeume[k].lngEbene = 0;
        ebene.emplace_back(k, ZweigKnoten(nullptr, m_teilbaeume[k]));
    }
    for (qint32 L = 0; !ebene.empty(); ++L) {
        std::vector<std::pair<size_t, QTreeWidgetItem *>> naechste;
        for (const auto &[j, node] : ebene) {
            const qint32 nach = m_teilbaeume[j].lngNachID;
            if (nach == -1)
                continue;
            const auto it = nachVon.find(nach);
            if (it == nachVon.end())
                continue;
            for (size_t k : it->second) {
                m_teilbaeume[k].lngEbene = L + 1;
                naechste.emplace_back(k, ZweigKnoten(node, m_teilbaeume[k]));
            }
        }
        ebene = std::move(naechste);
    }
}

void frmSelPrint::Ticken(QTreeWidgetItem *node, bool an)
{
    node->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

void frmSelPrint::Auswahl(int intIndex)
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (!IstSeite(node))
            continue;
        const bool an = intIndex == 0 || (intIndex == 2 && !m_sPageID.isEmpty() && Tag(node) == m_sPageID);
        Ticken(node, an);
    }
}

void frmSelPrint::sPageID(const QString &strKey)
{
    cmdOpt[2]->setText(QStringLiteral("Markierter Zweig"));
    cmdOpt[2]->setVisible(!strKey.isEmpty() && strKey.contains(QLatin1Char('G')));
    const bool warLeer = m_sPageID.isEmpty();
    m_sPageID = strKey;
    if (warLeer)
        Auswahl(2);
}

void frmSelPrint::closeEvent(QCloseEvent *e)
{
    blnExportAbbruch = true;
    // While an output runs the window stays open.
    if (!cmdBack->isEnabled()) {
        e->ignore();
        return;
    }
    Freigeben();
    m_sPageID.clear();
    QDialog::closeEvent(e);
}

// ---- output ----------------------------------------------------------------------------------

void frmSelPrint::Steuerung(bool blnAn)
{
    m_tree->setEnabled(blnAn);
    for (QPushButton *b : {cmdOpt[0], cmdOpt[1], cmdOpt[2], cmdPrint, Command1, cmdExportBMP, cmdExportWord, cmdBack})
        b->setEnabled(blnAn);
    // Without an installed printer there is nothing to print on: the print button stays off after
    // an export as it was when the window opened.
    if (blnAn)
        cmdPrint->setEnabled(!kxp::DruckerListe().Drucker().isEmpty());
}

QString frmSelPrint::Pfadtitel(const QTreeWidgetItem *node) const
{
    QStringList teile;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        if (Key(p).contains(QLatin1Char('Z')))
            teile.prepend(p->text(0));
    return teile.join(QStringLiteral(" / "));
}

int frmSelPrint::SeiteAusgeben(QTreeWidgetItem *node, int &intSeite)
{
    const QString tag = Tag(node);
    if (tag.contains(QLatin1String("Deck"))) {
        m_druck.DeckblattSeite();
        intSeite = 1;
        return 1;
    }
    if (tag.startsWith(QLatin1String("Stk"))) {
        m_druck.StuecklisteSeiten(m_oNetz, tag.mid(3), intSeite);
        intSeite = 1;
        return 1;
    }
    const QString key = Key(node);
    const qint32 zweigID = Key(node->parent()).remove(QLatin1Char('Z')).toInt();
    clsNetzElement *zweig = m_oNetz->GetObjectByID(zweigID, false);
    if (!zweig)
        kxp::RaiseObjektFehlt(QStringLiteral("frmSelPrint"), QStringLiteral("Zweig"));
    qint32 von = 0, klemme = 0;
    zweig->Get_ConnectionIN(von, klemme);
    const QString pfad = Pfadtitel(node);
    const QString nr = QString::number(intSeite);
    m_oNetz->PrintRun(true);
    int ergebnis = 1;
    try {
        if (key.contains(QLatin1Char('G'))) {
            m_oNetz->PrintModus(0);
            for (int i = 0;; ++i) {
                const bool letzter = m_druck.TeilbaumZeichnen(*m_oNetz, von, klemme);
                // A part the network could not draw ends the output; the network has told why.
                if (!m_oNetz->SeiteGezeichnet()) {
                    ergebnis = -1;
                    break;
                }
                const QString teil = letzter && i == 0 ? QString() : QLatin1Char('.') + QString::number(i + 1);
                m_druck.TeilbaumSeite(key + QString::number(i),
                                      QStringLiteral("Plan ") + nr + teil + QLatin1Char(' ') + pfad, 1);
                if (letzter || m_druck.SpeicherFehler())
                    break;
            }
        } else {
            m_tabelle.Sammeln(*m_oNetz, von, klemme, m_druck.picAusgabe());
            m_druck.NetzTabelleSeiten(m_tabelle, pfad, intSeite);
        }
    } catch (...) {
        m_oNetz->PrintModus(0);
        m_oNetz->PrintRun(false);
        throw;
    }
    m_oNetz->PrintModus(0);
    m_oNetz->PrintRun(false);
    ++intSeite;
    return ergebnis;
}

int frmSelPrint::SeitenAusgeben()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = static_cast<int>(m_knoten.size());
    int letzter = 0;
    for (int i = 0; i < n; ++i)
        if (IstSeite(m_knoten[static_cast<size_t>(i)]) && m_knoten[static_cast<size_t>(i)]->checkState(0) == Qt::Checked)
            letzter = i;
    int intSeite = 1;
    int ergebnis = 0;
    try {
        for (int i = 0; i <= letzter && i < n; ++i) {
            QCoreApplication::processEvents();
            QTreeWidgetItem *node = m_knoten[static_cast<size_t>(i)];
            if (!IstSeite(node) || node->checkState(0) != Qt::Checked)
                continue;
            // The table page of a branch whose plan page is ticked too gets the plan's number.
            if (i > 0) {
                const QTreeWidgetItem *vor = m_knoten[static_cast<size_t>(i - 1)];
                if (node->parent() && vor->parent() && Key(node->parent()) == Key(vor->parent()) &&
                    IstSeite(vor) && vor->checkState(0) == Qt::Checked)
                    --intSeite;
            }
            if (SeiteAusgeben(node, intSeite) < 0 || m_druck.SpeicherFehler()) {
                ergebnis = -1;
                break;
            }
            ergebnis = 1;
        }
    } catch (const std::exception &e) {
        m_druck.AusgabeBeenden();
        QGuiApplication::restoreOverrideCursor();
        kxp::MsgBox(kxp::FehlerText(e));
        return -1;
    }
    QGuiApplication::restoreOverrideCursor();
    return ergebnis;
}

void frmSelPrint::Drucken()
{
    Steuerung(false);
    if (m_druck.AusgabeInit(clsNetzPrint::DruckModus)) {
        kxp::MsgBox(QStringLiteral("Der Drucker hat nicht die notwendige Grafikunterstützung.\r\n"
                                   "Wählen Sie einen anderen Drucker."),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Fehler"));
    } else {
        const int r = SeitenAusgeben();
        lblMeldung->setText(r < 0    ? QStringLiteral("Drucken fehlgeschlagen")
                            : r == 0 ? QStringLiteral("0 Seiten gedruckt")
                                     : QStringLiteral("Drucken erfolgreich"));
    }
    m_druck.AusgabeBeenden();
    Steuerung(true);
}

int frmSelPrint::BilderAusgeben(const QString &strOrdner)
{
    m_druck.strBildOrdner = strOrdner;
    if (m_druck.AusgabeInit(clsNetzPrint::BildModus))
        return -1;
    const int r = SeitenAusgeben();
    m_druck.AusgabeBeenden();
    return r;
}

void frmSelPrint::ExportPanel()
{
    ComboDir->clear();
    Steuerung(false);
    fraExpPath->setVisible(true);
    const QString exp = kxp::GlobalePfade().strExportPfad;
    // A long path wraps after its separators (a zero-width space marks each place).
    lblExport->setText(QString(exp + QLatin1Char('/')).replace(QLatin1Char('/'), QStringLiteral("/\u200B")));
    const QStringList ordner = QDir(exp).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ComboDir->addItems(ordner);
    ComboDir->setEditText(QString());
}

void frmSelPrint::ExportStarten()
{
    const auto zurueck = [this] {
        ComboDir->setFocus();
        if (QLineEdit *e = ComboDir->lineEdit())
            e->setSelection(0, 20);
    };
    const ExportOrdnerErgebnis ziel = ExportOrdnerAnlegen(kxp::GlobalePfade().strExportPfad, ComboDir->currentText());
    if (ziel.Stand == ExportOrdnerStand::Ungueltig) {
        zurueck();
        return;
    }
    if (ziel.Stand == ExportOrdnerStand::Vorhanden) {
        const kxp::MsgAntwort a =
            kxp::MsgBox(QStringLiteral("Das angegebene Unterverzeichnis existiert schon.\r\n"
                                       "Sollen die vorhandenen Dateien gelöscht werden?"),
                        kxp::MsgKnoepfe::JaNeinAbbrechen, kxp::MsgSymbol::Frage, QStringLiteral("Warnung"));
        if (a == kxp::MsgAntwort::Abbrechen) {
            zurueck();
            return;
        }
        if (a == kxp::MsgAntwort::Ja)
            SeitenbilderLoeschen(ziel.Pfad);
    }
    fraExpPath->setVisible(false);
    BilderAusgeben(ziel.Pfad);
    m_druck.SeitenlisteLeeren();
    Steuerung(true);
}

void frmSelPrint::ExportWord()
{
    blnExportAbbruch = false;
    QFileDialog dlg(this, QStringLiteral("Wahl der Dokumentvorlage"), kxp::GlobalePfade().strVorlagenPfad,
                    QStringLiteral("Word-Vorlage (*.dotx)"));
    dlg.setObjectName(QStringLiteral("dlgVorlage"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.selectFile(QDir(kxp::GlobalePfade().strVorlagenPfad).filePath(QStringLiteral("Kalvex.dotx")));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        lblMeldung->clear();
        return;
    }
    const QString vorlage = dlg.selectedFiles().constFirst();
    Steuerung(false);
    // The page bitmaps go to a private folder of their own, removed with everything in it.
    QTemporaryDir bilder(QDir::temp().filePath(QStringLiteral("kalvex_seiten-XXXXXX")));
    m_druck.strBildOrdner = bilder.path();
    if (!bilder.isValid() || m_druck.AusgabeInit(clsNetzPrint::BildModus)) {
        kxp::MsgBox(QStringLiteral("Fehler"));
    } else {
        SeitenAusgeben();
        m_druck.AusgabeBeenden();
        std::vector<kxpdocgen::WordBild> seiten;
        for (const clsNetzPrint::Bildseite &b : m_druck.Seitenliste())
            seiten.push_back({b.ID, b.Pfad, b.Titel});
        kxpdocgen::clsWordBildExport exp;
        exp.Meldungsziel = [this](const QString &text, bool rot) {
            lblMeldung->setStyleSheet(rot ? QStringLiteral("color: red") : QString());
            lblMeldung->setText(text);
        };
        exp.Abbruchfrage = [this] {
            QCoreApplication::processEvents();
            return blnExportAbbruch;
        };
        exp.StartWinWord(vorlage, seiten);
        for (const clsNetzPrint::Bildseite &b : m_druck.Seitenliste())
            QFile::remove(b.Pfad);
        m_druck.SeitenlisteLeeren();
    }
    Steuerung(true);
}

} // namespace kxpgrid
