#include "frmVAP_Liste.h"
#include "Fehler.h"
#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsTabPrint.h"
#include "clsVAPObjekt.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "fpNumFeld.h"
#include "frmPrinter.h"
#include "modDrucken.h"
#include "modDruckenPDF.h"
#include "modFenster.h"
#include "modPlanangaben.h"
#include "modVTGlobal.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVAP_Liste> registriert([](QWidget *eltern) { return std::make_unique<frmVAP_Liste>(eltern); });

const QString kModul = QStringLiteral("frmVAP_Liste");
const QString kCrLf = QStringLiteral("\r\n");

// A message box with the pending failure's description and the procedure's name.
void ZeigeFehler(const QString &proc) { kxp::MsgBox(kxp::AktuellerFehler().Description + kCrLf + proc); }
} // namespace

frmVAP_Liste::frmVAP_Liste(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Elementliste Aufbauplan"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_grid = new QTableWidget(this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_cmdPrint = new QPushButton(QStringLiteral("Drucken"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Schließen"), this);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { ListeDrucken(); });
    kxp::AlsAbbrechen(*m_cmdCancel, this, &QDialog::reject);
    resize(800, 600);
    kxp::FormZentrieren(this);
}

frmVAP_Liste::~frmVAP_Liste() = default;

void frmVAP_Liste::Init(clsVerteilerplan *oInitVP, const IHauptfenster *host)
{
    m_oVP = oInitVP;
    m_host = host;
    ListeFuellen();
}

void frmVAP_Liste::ZeigeModal() { exec(); }

void frmVAP_Liste::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Smaller than 350 x 300 the window is enlarged, which brings a resize of its own.
    if (isMinimized() || !kxp::FormMindestgroesse(this, 350, 300))
        return;
    const int knopfH = m_cmdCancel->sizeHint().height();
    const int knopfB = m_cmdCancel->sizeHint().width();
    m_grid->setGeometry(0, 0, width(), std::max(0, height() - knopfH * 3 / 2));
    m_cmdCancel->setGeometry(width() - knopfB - 5, height() - knopfH - 5, knopfB, knopfH);
    const int druckB = m_cmdPrint->sizeHint().width();
    m_cmdPrint->setGeometry(m_cmdCancel->x() - 10 - druckB, m_cmdCancel->y(), druckB, knopfH);
}

void frmVAP_Liste::Zeile(const QString &bmk, const QString &name, const QString &typ, const QString &anschluss)
{
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    const QString spalten[] = {bmk, name, typ, anschluss};
    for (int c = 0; c < 4; ++c)
        m_grid->setItem(r, c, new QTableWidgetItem(spalten[c]));
}

void frmVAP_Liste::ListeFuellen()
{
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("BMK"), QStringLiteral("Bezeichnung"), QStringLiteral("Typ"), QStringLiteral("Anschluss")});
    m_grid->resizeColumnsToContents();
    if (!m_oVP)
        return;
    if (const clsNetzElement *root = m_oVP->Root())
        ListobjectNext(root->ID());
    Add_VAPObjekte();
    m_grid->resizeColumnsToContents();
}

void frmVAP_Liste::ListobjectNext(qint32 lngID)
{
    // A failure ends this call only; the caller goes on with its next output or device.
    try {
        clsNetz *netz = m_oVP->Net();
        if (!netz)
            kxp::RaiseObjektFehlt(kModul, QStringLiteral("Netz"));
        clsNetzElement *o = netz->GetObjectByID(lngID, true);
        if (!o)
            return;
        std::vector<qint32> out, klemmen;
        switch (o->ClassID()) {
        case KlassenID::Verteilung:
            if (o->VerteilerplanID() != m_oVP->ID())
                return;
            o->Get_ConnectionsOUT(out, klemmen);
            for (const qint32 id : out)
                if (id >= 0)
                    ListobjectNext(id);
            break;
        case KlassenID::Zweig: {
            std::vector<qint32> geraete;
            o->Get_ZweigObjects(geraete);
            for (const qint32 g : geraete) {
                // Empty places of the branch hold 0 or less.
                if (g <= 0)
                    continue;
                clsNetzElement *d = netz->GetObjectByID(g, true);
                if (d && d->VerteilerplanID() == m_oVP->ID() &&
                    (d->ClassID() != KlassenID::Leitung || d->Get_Laenge() > 0))
                    Add_NetzObjekt(*d);
            }
            o->Get_ConnectionsOUT(out, klemmen);
            if (!out.empty() && out[0] >= 0)
                ListobjectNext(out[0]);
            break;
        }
        case KlassenID::Verbraucher:
            if (o->VerteilerplanID() == m_oVP->ID())
                Add_NetzObjekt(*o);
            break;
        case KlassenID::Netzeinspeisung:
            o->Get_ConnectionsOUT(out, klemmen);
            if (!out.empty() && out[0] >= 0)
                ListobjectNext(out[0]);
            break;
        default:
            break;
        }
    } catch (...) {
        ZeigeFehler(QStringLiteral("ListobjectNext"));
    }
}

QString frmVAP_Liste::AnschlussText(const clsNetzElement &o) const
{
    clsNetz &netz = *m_oVP->Net();
    auto *zweig = dynamic_cast<clsZweig *>(netz.GetObjectByID(o.ZweigID(), true));
    if (!zweig)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Zweig"));
    QString kabel;
    const qint32 leitung = zweig->Get_LeitungID();
    if (leitung > 0)
        if (auto *k = dynamic_cast<clsLeitung *>(netz.GetObjectByID(leitung, true)))
            kabel = k->Get_LeitungText();
    QString gespeist;
    std::vector<qint32> out, klemmen;
    zweig->Get_ConnectionsOUT(out, klemmen);
    if (!out.empty() && out[0] > 0) {
        if (clsNetzElement *e = netz.GetObjectByID(out[0], true)) {
            gespeist = e->Name();
            // A board without a name of its own is known by its single load.
            if (e->ClassID() == KlassenID::Verteilung && gespeist.trimmed().isEmpty())
                gespeist = dynamic_cast<clsVerteilung &>(*e).Name_Verbraucher();
        }
    }
    kabel = kabel.trimmed();
    return gespeist.trimmed() + (kabel.isEmpty() ? QString() : QStringLiteral(", ")) + kabel;
}

void frmVAP_Liste::Add_NetzObjekt(clsNetzElement &o)
{
    const QString anschluss = o.ClassID() == KlassenID::Verbraucher ? QString() : AnschlussText(o);
    Zeile(o.BMK(), QString(o.Name()).replace(kCrLf, QStringLiteral(" ")), m_oVP->Net()->ClassIDName(o.ClassID()),
          anschluss);
}

void frmVAP_Liste::Add_VAPObjekte()
{
    // A failure ends the general items; the rows so far stay.
    try {
        for (const auto &o : m_oVP->colVAPObjects)
            if (o && o->ClassID() == VAPKlasse::Allgemein)
                Zeile(QString(), o->Name(), o->Classname(), QString());
    } catch (...) {
        ZeigeFehler(QStringLiteral("Add_VAPObjekte"));
    }
}

QString frmVAP_Liste::Anlage() const
{
    return m_host ? m_host->AnlagenBezeichnung() : AktuellePlanangaben().AnlagenBezeichnung;
}

QString frmVAP_Liste::PDFDateiname() const
{
    try {
        bool vorhanden = false;
        const QString projekt = modDrucken::DeckblattProjektname(vorhanden);
        if (!vorhanden || !m_oVP)
            return QStringLiteral("NoNome_NoName");
        return (QStringLiteral("VAL_") + m_oVP->Name() + QStringLiteral("_") + projekt + QStringLiteral("_") + Anlage())
            .left(250);
    } catch (...) {
        return QStringLiteral("NoNome_NoName");
    }
}

void frmVAP_Liste::ListeDrucken()
{
    bool pdf = true;
    {
        auto frm = ErzeugeFenster<IfrmPrinter>(this);
        if (!frm)
            return;
        frm->FormatPDF();
        frm->Zeigen();
        if (frm->intReturn() == 0)
            return;
        pdf = frm->strOption() != QLatin1String("PRN");
    }
    if (pdf) {
        QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
        if (!modDrucken::PDFStarten(m_host ? m_host->PdfCtl() : nullptr, true))
            kxp::MsgBox(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!"), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Warnung, kxp::AppTitel());
    }

    // The print as numbered steps: a failure releases the table printer and restores the pointer,
    // then the error partner decides whether the step runs again, is skipped or ends the print.
    std::unique_ptr<clsTabPrint> druck;
    QString basis, pfad, fuss;
    const std::vector<float> breiten = {20, 70, 55, 70};
    const QStringList titel = {QStringLiteral("BMK"), QStringLiteral("Bezeichnung"), QStringLiteral("Typ"),
                               QStringLiteral("Anschluss")};
    const QStringList links(4, QStringLiteral("L"));
    TabZeilen daten;
    QStringList codes;
    const auto drucker = [&druck]() -> clsTabPrint & {
        if (!druck)
            kxp::RaiseObjektFehlt(kModul, QStringLiteral("clsTabPrint"));
        return *druck;
    };
    const std::function<void()> schritte[] = {
        [] { kxp::MausSanduhr(); },
        [&] { basis = PDFDateiname(); },
        [&] {
            druck = std::make_unique<clsTabPrint>(Anlage(), Sitzung().Benutzer.Firma);
        },
        [&] {
            const QString rest = m_oVP ? m_oVP->Name() + QStringLiteral(" ") + m_oVP->BMK_Anlage() : QString();
            qsizetype i = 0;
            while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
                ++i;
            fuss = QStringLiteral("Elementliste ") + rest.mid(i);
        },
        [&] {
            pfad = QDir(kxp::GlobalePfade().strDokumentePfad)
                       .filePath(modDrucken::AusgabeDateiname(QString(), basis, QStringLiteral(" .pdf")));
        },
        [&] { drucker().InitPrint(QStringLiteral("Q"), !pdf, pfad); },
        [&] { drucker().InitTable(4, breiten, titel, links, true); },
        [&] {
            for (int r = 0; r < m_grid->rowCount(); ++r) {
                QStringList z;
                for (int c = 0; c < m_grid->columnCount(); ++c)
                    if (!m_grid->isColumnHidden(c))
                        z << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
                daten.push_back(z);
                codes << QString();
            }
        },
        [&] { drucker().InitFusszeile(fuss); },
        [&] { drucker().PrintTable(25, 185, 10, daten, links, codes, true); },
        [&] {
            if (pdf && !pfad.isEmpty()) {
                modDrucken::PDFDokumenteOeffnen({pfad});
                modDrucken::PDFBeenden();
            }
        },
        [&] {
            kxp::MausNormal();
            druck.reset();
        },
    };
    for (const auto &schritt : schritte) {
        const auto r = kxp::FehlerSchritt(ErrPtnr(), kModul, QStringLiteral("ListeDrucken"), [&] {
            try {
                schritt();
            } catch (...) {
                druck.reset();
                kxp::MausNormal();
                throw;
            }
        });
        if (r == kxp::SchrittErgebnis::Verlassen)
            return;
    }
}

} // namespace kxpgrid
