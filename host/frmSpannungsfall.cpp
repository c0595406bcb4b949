#include "frmSpannungsfall.h"

#include "FensterRegister.h"
#include "IVTRQErrPtnr.h"
#include "IVTRQProjekt.h"
#include "IVTRQStrBel.h"
#include "IfrmDeckblatt.h"
#include "IfrmListen.h"
#include <QDialog>
#include "IfrmPruefung.h"
#include "IfrmSelPrint.h"
#include "IfrmSelektivitaet.h"
#include "IfrmStueck.h"
#include "HelioxImportBefehl.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsPdfDruck.h"
#include "clsStueckliste.h"
#include "clsVTRQVorAvev.h"
#include "clsVerteilerplan.h"
#include "ctlNetz.h"
#include "frmNetzInfo.h"
#include "frmUpdateCheck.h"
#include "modDrucken.h"
#include "modFenster.h"
#include "modProjektDB.h"
#include "modRQCalc.h"
#include "modStart.h"
#include "modWertTexte.h"
#include "modArchiv.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QUrl>
#include <optional>

namespace {

const QString kModul = QStringLiteral("frmSpannungsfall");
const QString kModulDB = QStringLiteral("modRQNetz");
const QString kVorAvev = QStringLiteral("VORAVEV");
const QString kKeineProjektdatei = QStringLiteral("Keine Projektdatei geöffnet");
const QString kImportTitel = QStringLiteral("kalvex pro Anlageninmport");
// The maker's web site ("kalvex im Internet").
const QString kWebAdresse = QStringLiteral("https://www.kalvex.de");
const qint32 kZoom[] = {50, 75, 100, 150, 200, 300, 0};

frmSpannungsfall::DateiWahl &DateiWahlErsatz()
{
    static frmSpannungsfall::DateiWahl w;
    return w;
}

kxp::DbVerbindung &Cnn() { return kxp::Projektdatenbank().Verbindung; }

// A file of the old database format cannot be read here: it counts as a file that cannot be opened.
bool IstAltesFormat(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(32);
    return kopf.mid(4, 15) == "Standard Jet DB" || kopf.mid(4, 15) == "Standard ACE DB";
}

// The identity of a project file; `nurLesen` for a file that is only read (the plan import's source).
int Identitaet(const QString &datei, bool nurLesen)
{
    if (IstAltesFormat(datei))
        return kxp::dbNichtSchreibbar;
    return kxp::PruefeProgrammNameInDB(datei, nurLesen);
}

} // namespace

void frmSpannungsfall::SetzeDateiWahl(DateiWahl wahl) { DateiWahlErsatz() = std::move(wahl); }

frmSpannungsfall::frmSpannungsfall(QWidget *parent) : QMainWindow(parent), m_pdf(std::make_unique<kxpgrid::clsPdfDruck>())
{
    kxp::MausSanduhr();
    setObjectName(QStringLiteral("frmSpannungsfall"));
    setWindowTitle(GrundTitel());
    kxp::Projektdatenbank().Pfad.clear();
    setMinimumSize(400, 300);
    auto *flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    MenuesAnlegen();
    kxp::FormMaximieren(this, 0, 0);
    modRQCalc::InitBerechnung();
    kxpgrid::StartSpur(QStringLiteral("frmSpannungsfall Load"), 21, QStringLiteral("modRQCalc.InitBerechnung"));
    m_ctlNetz = new ctlNetz(this, flaeche);
    m_ctlNetz->PBVisible(false);
    m_ctlNetz->Init(true);
    VDE_neu(true);
    kxpgrid::StartSpur(QStringLiteral("frmSpannungsfall Load"), 29, QStringLiteral("ctlNetz.Init"));
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sitzung) {
        if (!SitzungsEnde(sitzung.allowsInteraction()))
            sitzung.cancel();
    });
    kxp::MausNormal();
}

frmSpannungsfall::~frmSpannungsfall()
{
    qApp->removeEventFilter(this);
    if (kxp::HookedForm() == this)
        kxp::UnHook();
}

QAction *frmSpannungsfall::Eintrag(QMenu *menue, const QString &name, const QString &text, const QKeySequence &taste)
{
    QAction *a = menue->addAction(text);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    return a;
}

QAction *frmSpannungsfall::Menue(const QString &name) const
{
    for (QAction *a : findChildren<QAction *>(name))
        return a;
    for (QMenu *m : findChildren<QMenu *>(name))
        return m->menuAction();
    return nullptr;
}

void frmSpannungsfall::MenuesAnlegen()
{
    QMenuBar *leiste = menuBar();
    auto menue = [&](const QString &name, const QString &text) {
        QMenu *m = leiste->addMenu(text);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    QMenu *datei = menue(QStringLiteral("mnuDatei"), QStringLiteral("&Projekt"));
    connect(Eintrag(datei, QStringLiteral("mnuDateiNeu"), QStringLiteral("&Neu")), &QAction::triggered, this,
            &frmSpannungsfall::mnuDateiNeu_Click);
    connect(Eintrag(datei, QStringLiteral("mnuLoad"), QStringLiteral("&Öffnen")), &QAction::triggered, this,
            &frmSpannungsfall::mnuLoad_Click);
    connect(Eintrag(datei, QStringLiteral("mnuDateiSaveAs"), QStringLiteral("Speichern &unter...")), &QAction::triggered,
            this, &frmSpannungsfall::mnuDateiSaveAs_Click);
    datei->addSeparator();
    connect(Eintrag(datei, QStringLiteral("mnuAnlagenplanDeckblatt"), QStringLiteral("Projekt&daten")),
            &QAction::triggered, this, &frmSpannungsfall::mnuAnlagenplanDeckblatt_Click);
    datei->addSeparator();
    connect(Eintrag(datei, QStringLiteral("mnuDateiBeenden"), QStringLiteral("Be&enden"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &frmSpannungsfall::ProgrammBeenden);

    m_mnuProjekt = menue(QStringLiteral("mnuProjekt"), QStringLiteral("&Anlagenplan"));
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanNeu"), QStringLiteral("&Neu")), &QAction::triggered,
            this, &frmSpannungsfall::mnuAnlagenplanNeu_Click);
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanSpeichern"), QStringLiteral("&Speichern"),
                    QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, &frmSpannungsfall::AnlagenplanSpeichern);
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanSpeichernUnter"), QStringLiteral("Speichern &unter...")),
            &QAction::triggered, this, &frmSpannungsfall::mnuAnlagenplanSpeichernUnter_Click);
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanImport"), QStringLiteral("Im&port")),
            &QAction::triggered, this, &frmSpannungsfall::mnuAnlagenplanImport_Click);
    // Shown: the page selection behind it is the one way to a word-processor document of the plan.
    QAction *drucken = Eintrag(m_mnuProjekt, QStringLiteral("mnuProjektDrucken"), QStringLiteral("&Drucken"));
    connect(drucken, &QAction::triggered, this, &frmSpannungsfall::mnuProjektDrucken_Click);
    m_mnuProjekt->addSeparator();
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanInfo"), QStringLiteral("&Info")), &QAction::triggered,
            this, &frmSpannungsfall::mnuAnlagenplanInfo_Click);
    connect(Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanVerwaltung"), QStringLiteral("&Verwaltung"),
                    QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, &frmSpannungsfall::mnuAnlagenplanVerwaltung_Click);
    QAction *gewerbe = Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenGewerbebau"), QStringLiteral("&Gewerbebau"));
    gewerbe->setCheckable(true);
    connect(gewerbe, &QAction::triggered, this, &frmSpannungsfall::mnuAnlagenGewerbebau_Click);
    m_mnuAnlagenplanDummy02 = m_mnuProjekt->addSeparator();
    m_mnuAnlagenplanDummy02->setObjectName(QStringLiteral("mnuAnlagenplanDummy02"));
    m_mnuAnlagenplanDummy02->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        QAction *a = Eintrag(m_mnuProjekt, QStringLiteral("mnuAnlagenplanPlan%1").arg(i), QString());
        a->setVisible(false);
        a->setData(QStringLiteral("0"));
        connect(a, &QAction::triggered, this, [this, i] { mnuAnlagenplanPlan_Click(i); });
        m_mnuAnlagenplanPlan << a;
    }

    m_mnuVerteilerplan = menue(QStringLiteral("mnuVerteilerplan"), QStringLiteral("&Verteilerplan"));
    connect(Eintrag(m_mnuVerteilerplan, QStringLiteral("mnuVerteilerplanNeu"), QStringLiteral("&Neu")),
            &QAction::triggered, this, &frmSpannungsfall::mnuVerteilerplanNeu_Click);
    connect(Eintrag(m_mnuVerteilerplan, QStringLiteral("mnuVerteilerplanVerwaltung"), QStringLiteral("&Verwaltung")),
            &QAction::triggered, this, &frmSpannungsfall::mnuVerteilerplanVerwaltung_Click);
    m_mnuVerteilerplanSep1 = m_mnuVerteilerplan->addSeparator();
    m_mnuVerteilerplanSep1->setObjectName(QStringLiteral("mnuVerteilerplanSep1"));
    m_mnuVerteilerplanSep1->setVisible(false);
    m_mnuVerteilerplan->menuAction()->setVisible(false);

    QMenu *extras = menue(QStringLiteral("mnuExtras"), QStringLiteral("&Extras"));
    connect(Eintrag(extras, QStringLiteral("mnuListen"), QStringLiteral("Listen")), &QAction::triggered, this,
            &frmSpannungsfall::mnuListen_Click);
    extras->addSeparator();
    connect(Eintrag(extras, QStringLiteral("mnuStueckListenGesamt"), QStringLiteral("Stücklisten (Gesamt)")),
            &QAction::triggered, this, [this] { mnuStueckListen_Click(true); });
    connect(Eintrag(extras, QStringLiteral("mnuStueckListenAnlagen"), QStringLiteral("Stücklisten (nach Anlagen)")),
            &QAction::triggered, this, [this] { mnuStueckListen_Click(false); });
    extras->addSeparator();
    connect(Eintrag(extras, QStringLiteral("mnuSelektivitaet"), QStringLiteral("Selektivitätsformular")),
            &QAction::triggered, this, &frmSpannungsfall::mnuSelektivitaet_Click);
    extras->addSeparator();
    connect(Eintrag(extras, QStringLiteral("mnuPruefungsparameter"), QStringLiteral("&Prüfungsparameter")),
            &QAction::triggered, this, &frmSpannungsfall::mnuPruefungsparameter_Click);
    extras->addSeparator();
    QAction *heliox = Eintrag(extras, QStringLiteral("mnuHelioxImport"), QStringLiteral("Heliox-Import"));
    // Always enabled: without a free output selected the command says what to select.
    connect(heliox, &QAction::triggered, this, [this, heliox] {
        if (m_ctlNetz)
            kxpheliox::mnuHelioxImport_Click(*m_ctlNetz, this, heliox);
    });

    QAction *strom = leiste->addAction(QStringLiteral("&Strombelastbarkeit"));
    strom->setObjectName(QStringLiteral("mnuStromBelast"));
    connect(strom, &QAction::triggered, this, &frmSpannungsfall::mnuStromBelast_Click);

    QMenu *zoom = menue(QStringLiteral("mnuZoom"), QStringLiteral("&Zoom"));
    auto *gruppe = new QActionGroup(this);
    gruppe->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QStringList zoomTexte = {QStringLiteral("50%"),  QStringLiteral("75%"),  QStringLiteral("100%"),
                                   QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"),
                                   QStringLiteral("Vollbild")};
    for (int i = 0; i < 7; ++i) {
        QAction *a = Eintrag(zoom, QStringLiteral("mnuZoomWert%1").arg(i), zoomTexte.at(i));
        a->setCheckable(true);
        a->setData(kZoom[i]);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuZoomWert_Click(i); });
        m_mnuZoomWert << a;
    }

    QMenu *hilfe = menue(QStringLiteral("mnuHilfe"), QStringLiteral("&?"));
    connect(Eintrag(hilfe, QStringLiteral("mnuHilfeHandbuch"), QStringLiteral("&Handbuch")), &QAction::triggered, this,
            &frmSpannungsfall::mnuHilfeHandbuch_Click);
    hilfe->addSeparator();
    connect(Eintrag(hilfe, QStringLiteral("mnuHilfeInfoUeber"), QStringLiteral("&Info über...")), &QAction::triggered,
            this, &frmSpannungsfall::mnuHilfeInfoUeber_Click);
    connect(Eintrag(hilfe, QStringLiteral("mnuFragezeichenInternet"), QStringLiteral("kalvex im Inter&net")),
            &QAction::triggered, this, &frmSpannungsfall::mnuFragezeichenInternet_Click);
    connect(Eintrag(hilfe, QStringLiteral("mnuHilfeProgrammupdate"), QStringLiteral("Programm-&Update")),
            &QAction::triggered, this, &frmSpannungsfall::mnuHilfeProgrammupdate_Click);
    QAction *daten = leiste->addAction(QStringLiteral("xxx"));
    daten->setObjectName(QStringLiteral("mnuProjektDaten"));
    daten->setVisible(false);
    connect(daten, &QAction::triggered, this, &frmSpannungsfall::mnuProjektDaten_Click);
}

void frmSpannungsfall::Init(clsVTRQVorAvev *oSpngfall)
{
    m_oSpngfall = oSpngfall;
    InitAnlagenplanMenu();
}

qint32 frmSpannungsfall::Hoehe() const { return frameGeometry().height() * 15; }

qint32 frmSpannungsfall::AktProjektID() const { return kxpgrid::AktuelleProjektID(); }

void frmSpannungsfall::VDE_neu(bool blnWert)
{
    m_blnVDE_neu = blnWert;
    kxpgrid::SetzeVDE_neu(blnWert);
}

void frmSpannungsfall::Titel()
{
    setWindowTitle(AktProjektID() > 0 ? GrundTitel() + QStringLiteral(" [") + kxpgrid::AktuellePlanangaben().AnlagenBezeichnung + QStringLiteral("]")
                                      : GrundTitel());
}

// --- frame -------------------------------------------------------------------------------------

void frmSpannungsfall::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || m_blnBeendet)
        return;
    if (m_blnErsteAktivierung)
        QMetaObject::invokeMethod(this, [this] { ErsteAktivierung(); }, Qt::QueuedConnection);
    else
        kxp::Hook(this, this);
}

void frmSpannungsfall::ErsteAktivierung()
{
    if (!m_blnErsteAktivierung || m_blnErsteAktivierungLaeuft)
        return;
    {
        const QScopedValueRollback<bool> laeuft(m_blnErsteAktivierungLaeuft, true);
        kxp::Hook(this, this);
        QCoreApplication::processEvents();
    }
    // An open of the planner's own meanwhile has taken the place of this one.
    if (m_blnErsteAktivierung)
        mnuLoad_Click();
}

void frmSpannungsfall::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (isMinimized() || !m_ctlNetz)
        return;
    QWidget *flaeche = centralWidget();
    m_ctlNetz->setGeometry(0, 5, flaeche->width(), qMax(0, flaeche->height() - 5));
    m_ctlNetz->PositionierungControls();
}

void frmSpannungsfall::closeEvent(QCloseEvent *e)
{
    // Our own unload passes; any other close request runs the end of the program, which may be
    // abandoned at the save prompt.
    if (m_blnBeendet) {
        e->accept();
        return;
    }
    e->ignore();
    ProgrammBeenden();
}

bool frmSpannungsfall::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_D && (k->modifiers() & Qt::ControlModifier) && !k->isAutoRepeat()) {
            kxpgrid::SetzeSKAnzeigen(!kxpgrid::SKAnzeigen());
            m_ctlNetz->AktualisiereTooltip();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void frmSpannungsfall::MouseWheelRolled(int16_t intRotation, bool blnHorizontal)
{
    if (intRotation > 0)
        blnHorizontal ? m_ctlNetz->HScroll_Up() : m_ctlNetz->VScroll_Up();
    else
        blnHorizontal ? m_ctlNetz->HScroll_Down() : m_ctlNetz->VScroll_Down();
}

void frmSpannungsfall::ZoomChange(qint32 lngZoom)
{
    for (QAction *a : m_mnuZoomWert)
        a->setChecked(a->data().toInt() == lngZoom);
}

void frmSpannungsfall::mnuZoomWert_Click(int index)
{
    for (int i = 0; i < m_mnuZoomWert.size(); ++i)
        m_mnuZoomWert[i]->setChecked(i == index);
    const qint32 prozent = kZoom[index];
    if (prozent != 0) {
        m_ctlNetz->Zoom(prozent);
        return;
    }
    const float faktor = m_ctlNetz->ZoomVollbild();
    if (faktor == 0.5f || faktor == 3.0f) {
        m_mnuZoomWert[6]->setChecked(false);
        m_mnuZoomWert[faktor == 0.5f ? 0 : 5]->setChecked(true);
    } else {
        m_mnuZoomWert[6]->setChecked(true);
    }
}

void frmSpannungsfall::HelioxImportEnabled(bool)
{
    // The import command checks the selection itself and explains a missing one; a greyed item
    // would say nothing.
}

void frmSpannungsfall::Anlage_GewerbeVersion(bool, bool blnWert)
{
    kxpgrid::SetzeGewerbebau(blnWert);
    Menue(QStringLiteral("mnuAnlagenGewerbebau"))->setChecked(blnWert);
    m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::VerteilerplanMenuSichtbar(bool blnSichtbar) { m_mnuVerteilerplan->menuAction()->setVisible(blnSichtbar); }

void frmSpannungsfall::ProjektMenuSichtbar(bool blnSichtbar) { m_mnuProjekt->menuAction()->setVisible(blnSichtbar); }

bool frmSpannungsfall::SpeichernAbfrage()
{
    if (!m_ctlNetz->Changed())
        return false;
    if (ProjektOffen(false)) {
        const QString text = AktProjektID() <= 0
                                 ? QStringLiteral("Wollen Sie den aktuellen Anlagenplan speichern?")
                                 : QStringLiteral("Wollen Sie den Anlagenplan '") + kxpgrid::AktuellePlanangaben().AnlagenBezeichnung
                                       + QStringLiteral("' speichern?");
        if (kxp::MsgBox(text, kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Keins, GrundTitel()) != kxp::MsgAntwort::Ja)
            return false;
        // A plan that was not saved (dialog cancelled, or the save failed) keeps the caller waiting.
        return AnlagenplanSpeichernMit(AktProjektID()) != PlanSpeichern::Gespeichert;
    }
    if (kxp::MsgBox(QStringLiteral("Wollen Sie die Änderungen als neues Projekt speichern?"), kxp::MsgKnoepfe::JaNein,
                    kxp::MsgSymbol::Keins, GrundTitel())
        != kxp::MsgAntwort::Ja)
        return false;
    mnuDateiSaveAs_Click();
    return true;
}

bool frmSpannungsfall::SitzungsEnde(bool blnFragen)
{
    if (m_blnBeendet)
        return true;
    // A plan that is still changed after the prompt (the save failed, or its record dialog was
    // cancelled) keeps the session from ending, so the work is not lost.
    if (blnFragen && SpeichernAbfrage() && m_ctlNetz->Changed())
        return false;
    m_blnBeendet = true;
    kxp::UnHook();
    hide();
    if (m_oSpngfall)
        m_oSpngfall->Event_OnEnd();
    return true;
}

void frmSpannungsfall::ProgrammBeenden()
{
    if (m_blnBeendet || SpeichernAbfrage())
        return;
    kxp::UnHook();
    m_blnBeendet = true;
    close();
    if (m_oSpngfall)
        m_oSpngfall->Event_OnEnd();
}

// --- project files -----------------------------------------------------------------------------

bool frmSpannungsfall::ProjektOffen(bool blnMelden) const
{
    if (Cnn().IstOffen())
        return true;
    if (blnMelden)
        kxp::MsgBox(kKeineProjektdatei, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
    return false;
}

QString frmSpannungsfall::ProjektDateiWaehlen()
{
    const QString start = kxp::GlobalePfade().strDatenPfad;
    if (DateiWahlErsatz())
        return DateiWahlErsatz()(this, start);
    QFileDialog dlg(this, QString(), start, QStringLiteral("kalvex pro (*.sqlite)"));
    dlg.setObjectName(QStringLiteral("dlgProjekt"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

void frmSpannungsfall::DbPruefungsfehler(int nummer)
{
    kxp::MeldeFehler(kxpgrid::ErrPtnr(), kModulDB,
                     nummer == -1000 ? QStringLiteral("Datenbankprüfung") : QStringLiteral("PruefeDB"));
}

bool frmSpannungsfall::NeuerPlanImEditor()
{
    m_ctlNetz->Init(false);
    kxpgrid::SetzeAktuelleProjektID(0);
    m_ctlNetz->SelectObject(1, 2);
    Titel();
    VDE_neu(true);
    return true;
}

void frmSpannungsfall::mnuLoad_Click()
{
    // One open at a time: an activation or a key press while its dialogs are open starts none; an
    // open of the planner's own takes the place of the first activation's.
    m_blnErsteAktivierung = false;
    if (m_blnOeffnenLaeuft)
        return;
    const QScopedValueRollback<bool> laeuft(m_blnOeffnenLaeuft, true);
    QCoreApplication::processEvents();
    if (SpeichernAbfrage())
        return;
    try {
        QString datei = ProjektDateiWaehlen();
        if (datei.isEmpty())
            return;
        QCoreApplication::processEvents();
        // The program writes its plans into the open project file: a write-protected one is refused
        // with its own message before anything else looks at it.
        if (!kxp::PruefeSchreibbareProjektdatei(datei))
            return;
        const int code = Identitaet(datei, false);
        if (code == kxp::dbOhneNamenszeile || code == kxp::dbFremderName)
            kxp::Raise(-1000, kModulDB, QStringLiteral("Die Datenbank ist keine kalvex pro - Datenbank!"));
        if (code == kxp::dbNichtSchreibbar) {
            kxp::MsgBox(QStringLiteral("Die Datenbank\r\n") + datei
                            + QStringLiteral("\r\nkann nicht geöffnet werden.\r\nEs ist keine gültige Datenbank oder\r\n"
                                             "es liegen nicht die erforderlichen Schreibrechte vor!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
            return;
        }
        if (code == kxp::dbUnerwarteterFehler)
            return;
        const QString version = kxp::GibMirDBVersion(datei);
        if (!kxp::NeuereVersionBestaetigt(datei, version))
            return;
        if (kxp::VersionKleiner(version, kxp::AktuelleDbVersion())) {
            QString schritt;
            bool fehler = false;
            // A failed step has been reported by the upgrade itself, with the version it failed at.
            if (!kxp::PruefeDB(datei, version, schritt, fehler))
                return;
        }
        Cnn().Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
        if (!kxp::OeffneJetDatenbank(datei, Cnn(), QString(), QString(), QString(), false)) {
            kxp::MsgBox(QStringLiteral("Datenbank konnte nicht geöffnet werden."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Keins, kxp::AppTitel());
            InitAnlagenplanMenu();
            return;
        }
        kxp::Projektdatenbank().Pfad = datei;
        NeuerPlanImEditor();
        QString name, kommentar;
        bool vde = true, gewerbe = kxpgrid::Gewerbebau();
        const qint32 id = kxpgrid::Projekt()->Laden(kVorAvev, AktProjektID(), name, kommentar, vde, Cnn(), gewerbe);
        kxpgrid::SetzeGewerbebau(gewerbe);
        if (id >= 1 && AnlagenplanLaden(id, name))
            kxpgrid::SetzeAktuelleProjektID(id);
        InitAnlagenplanMenu();
    } catch (...) {
        DbPruefungsfehler(kxp::AktuellerFehler().Number);
    }
}

void frmSpannungsfall::mnuDateiNeu_Click()
{
    if (SpeichernAbfrage())
        return;
    auto frm = kxpgrid::ErzeugeFenster<IfrmDeckblatt>(this);
    if (!frm)
        return;
    frm->Hauptfenster(this, m_ctlNetz);
    if (!frm->InitNeuesProjekt())
        return;
    const QString altOeffnung = Cnn().Oeffnung();
    frm->Zeigen();
    // The window may end without OK after it has made the new file and opened it (its first write
    // failed, then "Abbrechen", Escape or the close box): the project is the new file all the
    // same, and the window shows it as after OK, with a word on what it lacks.
    if (!NeueProjektdateiOffen(*frm, altOeffnung))
        return;
    InitAnlagenplanMenu();
    NeuerPlanImEditor();
    // The info panel shows the new project: its cover-sheet data, no plan's name and editor.
    m_ctlNetz->AktualisiereTooltip();
    if (!frm->blnDeckblattOk())
        kxp::MsgBox(NeueDateiText() + QStringLiteral("\r\n\r\n") + DeckblattFehltText(), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxp::AppTitel());
}

bool frmSpannungsfall::NeueProjektdateiOffen(const IfrmDeckblatt &frm, const QString &altOeffnung)
{
    // Told by the opening the window made, never by the file's name: a later attempt of the
    // window may have chosen a name that leads to the file the command started from.
    const QString jetzt = Cnn().Oeffnung();
    if (!jetzt.isEmpty() && jetzt == frm.AngelegteOeffnung())
        return true;
    if (!altOeffnung.isEmpty() && jetzt != altOeffnung) {
        // The old file was closed for a new one that could not be made, or a file the window
        // made was closed again for another that could not be made (that was reported): the
        // plan is written into no file and has a record in none; it counts as changed, so that
        // closing the program offers to save it.
        m_ctlNetz->PlanOhneSatz();
        kxpgrid::SetzeAktuelleProjektID(0);
        m_ctlNetz->Changed(true);
        Titel();
        m_ctlNetz->AktualisiereTooltip();
        InitAnlagenplanMenu();
    }
    return false;
}

void frmSpannungsfall::mnuDateiSaveAs_Click()
{
    auto frm = kxpgrid::ErzeugeFenster<IfrmDeckblatt>(this);
    if (!frm)
        return;
    frm->Hauptfenster(this, m_ctlNetz);
    if (!frm->InitSpeichernUnter())
        return;
    SpeichernUnterBilanz bilanz;
    bilanz.alteDatei = kxp::Projektdatenbank().Pfad;
    const bool altOffen = ProjektOffen(false);
    const QString altOeffnung = Cnn().Oeffnung();
    // The plan's record in the file being left, when it has one: then its last saved state and
    // its free lines stay in that file whatever happens in the new one.
    bilanz.altGespeichert = AktProjektID() > 0 && altOffen;
    // Reads of the file being left: a failed one is reported, and the message says what it left
    // out of the new file.
    const auto lesen = [](const auto &schritt) {
        return kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModulDB, QStringLiteral("AnlagenplanSpeichern"), schritt)
               == kxp::SchrittErgebnis::Ausgefuehrt;
    };
    std::optional<kxparchiv::PlanDaten> plan;
    // Unread, the plan gets its record in the new file through the plan-record dialog.
    if (bilanz.altGespeichert && !lesen([&] { plan = kxparchiv::PlanLesen(Cnn(), AktProjektID()); }))
        plan.reset();
    // The plan's free bill-of-materials lines, read from the file being left (which may be
    // write-protected): they go into the new file with the plan.
    std::vector<kxpgrid::FreieZeile> freieZeilen;
    if (altOffen && !lesen([&] {
            freieZeilen = kxpgrid::SonstigesLesen(Cnn(), std::max<qint32>(AktProjektID(), 0));
        })) {
        freieZeilen.clear();
        bilanz.zeilenUngelesen = true;
    }
    // The other plans of the file being left, which the new file does not get.
    if (altOffen && !lesen([&] {
            bilanz.andere.clear();
            for (const kxparchiv::PlanZeile &z : kxparchiv::PlanListe(Cnn(), kVorAvev, false))
                if (!bilanz.altGespeichert || z.ProjektID != AktProjektID())
                    bilanz.andere << z.Bezeichnung;
        })) {
        bilanz.andere.clear();
        bilanz.andereUngelesen = true;
    }
    frm->Zeigen();
    // The window may end without OK after it has made the new file and opened it (its first write
    // failed, then "Abbrechen", Escape or the close box): the project is the new file all the
    // same, and the plan goes into it as after OK, so that the window, the editor and the file
    // agree on it.
    if (!NeueProjektdateiOffen(*frm, altOeffnung))
        return;
    bilanz.deckblattFehlt = !frm->blnDeckblattOk();
    // In the new file the plan has no record yet, for the editor, the host and the list alike:
    // its lines stand under ProjektID 0 until its first save there takes them, as those of a plan
    // never saved.
    m_ctlNetz->PlanOhneSatz();
    kxpgrid::SetzeAktuelleProjektID(0);
    // 1 written, 0 refused by the file's check (which said why), -1 failed (reported).
    const int zeilen = kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModulDB, QStringLiteral("AnlagenplanSpeichern"), -1,
                                           [&] { return kxpgrid::SonstigesSchreiben(Cnn(), 0, freieZeilen) ? 1 : 0; });
    // A refused write of the lines means the file refuses the plan too: it is not asked again.
    PlanSpeichern ergebnis = PlanSpeichern::NichtGespeichert;
    if (zeilen == 0) {
        // Nothing more is written into the new file.
    } else if (!plan) {
        // A plan without a record gets it through the plan-record dialog; cancelled, none.
        ergebnis = AnlagenplanSpeichernMit(-1);
    } else {
        // The new file gets the plan's record without a dialog, with what the window holds.
        plan->Bezeichnung = kxpgrid::AktuellePlanangaben().AnlagenBezeichnung;
        plan->VDE_neu = m_blnVDE_neu;
        plan->Gewerbebau = kxpgrid::Gewerbebau();
        const qint32 id = kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModulDB, QStringLiteral("AnlagenplanSpeichern"), -1,
                                              [&]() -> qint32 {
                                                  try {
                                                      return kxparchiv::PlanSchreiben(Cnn(), kVorAvev, -1, *plan);
                                                  } catch (const kxp::KxpFehler &e) {
                                                      // Refused by the file's check, which said why.
                                                      if (e.number() == kxparchiv::kSchreibenAbgewiesen)
                                                          return -1;
                                                      throw;
                                                  }
                                              });
        if (id > 0) {
            kxpgrid::SetzeAktuelleProjektID(id);
            if (m_ctlNetz->Speichern(id)) {
                ergebnis = PlanSpeichern::Gespeichert;
            } else {
                // A record without a network would open as nothing: it goes again, and the plan
                // stays without a record, as the editor holds it. A record that could not be
                // removed is named in the message.
                if (!kxparchiv::PlanLoeschen(Cnn(), kVorAvev, id, nullptr))
                    bilanz.leererSatz = plan->Bezeichnung;
                kxpgrid::SetzeAktuelleProjektID(0);
            }
        }
    }
    // Not in the new file, the plan counts as changed: closing the program offers to save it.
    if (ergebnis != PlanSpeichern::Gespeichert)
        m_ctlNetz->Changed(true);
    bilanz.planFehlt = ergebnis != PlanSpeichern::Gespeichert;
    bilanz.abgebrochen = ergebnis == PlanSpeichern::Abgebrochen;
    bilanz.zeilenFehlen = zeilen != 1 ? static_cast<int>(freieZeilen.size()) : 0;
    Titel();
    m_ctlNetz->AktualisiereTooltip();
    InitAnlagenplanMenu();
    SpeichernUnterMelden(bilanz);
}

QString frmSpannungsfall::NeueDateiText()
{
    return QStringLiteral("Die neue Projektdatei\r\n") + kxp::Projektdatenbank().Pfad +
           QStringLiteral("\r\n") +
           QStringLiteral("ist angelegt und geöffnet, aber nicht alles wurde in sie geschrieben.");
}

QString frmSpannungsfall::DeckblattFehltText()
{
    return QStringLiteral("Die Projektdaten des Deckblatts wurden nicht in sie geschrieben. Tragen Sie sie mit "
                          "'Projekt > Projektdaten' ein.");
}

void frmSpannungsfall::SpeichernUnterMelden(const SpeichernUnterBilanz &b)
{
    const QString nl = QStringLiteral("\r\n");
    const bool fehlt = b.deckblattFehlt || b.planFehlt || b.zeilenFehlen > 0 || b.zeilenUngelesen;
    QStringList absaetze;
    if (fehlt)
        absaetze << NeueDateiText();
    if (b.deckblattFehlt)
        absaetze << DeckblattFehltText();
    if (b.planFehlt) {
        const QString name = kxpgrid::AktuellePlanangaben().AnlagenBezeichnung;
        QString t = (name.isEmpty() ? QStringLiteral("Der geöffnete Anlagenplan")
                                    : QStringLiteral("Der Anlagenplan '") + name + QStringLiteral("'")) +
                    QStringLiteral(" wurde nicht in der neuen Datei gespeichert. Er bleibt ungespeichert im Programm "
                                   "geöffnet; speichern Sie ihn mit 'Anlagenplan > Speichern'") +
                    (b.abgebrochen ? QStringLiteral(".") : QStringLiteral(", sobald die Datei geschrieben werden kann."));
        if (b.altGespeichert)
            t += QStringLiteral(" Sein zuletzt gespeicherter Stand steht weiter in der Datei") + nl + b.alteDatei + nl;
        absaetze << t.trimmed();
    }
    if (!b.leererSatz.isEmpty())
        absaetze << QStringLiteral("Die neue Datei führt den Anlagenplan '") + b.leererSatz +
                        QStringLiteral("' ohne Inhalt; er öffnet sich leer. Löschen Sie ihn unter 'Anlagenplan > "
                                       "Verwaltung'.");
    // Only a plan saved before keeps its lines in the old file: those of a plan never saved are
    // removed from it when it is opened next.
    const QString zeilenOrt = b.altGespeichert ? QStringLiteral(" weiter beim Plan in der Datei") + nl + b.alteDatei
                                               : QString();
    if (b.zeilenFehlen > 0) {
        QString t = (b.zeilenFehlen == 1 ? QStringLiteral("Die Zeile")
                                         : QStringLiteral("Die %1 Zeilen").arg(b.zeilenFehlen)) +
                    QStringLiteral(" unter \"Sonstiges\" der Stückliste des Plans ") +
                    (b.zeilenFehlen == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden")) +
                    QStringLiteral(" nicht in die neue Datei geschrieben.");
        if (b.altGespeichert)
            t += (b.zeilenFehlen == 1 ? QStringLiteral(" Sie steht") : QStringLiteral(" Sie stehen")) + zeilenOrt;
        else
            t += QStringLiteral(" Geben Sie sie in der Stückliste des Plans neu ein.");
        absaetze << t;
    }
    if (b.zeilenUngelesen)
        absaetze << QStringLiteral("Die Zeilen unter \"Sonstiges\" der Stückliste des Plans konnten nicht gelesen "
                                   "werden und fehlen in der neuen Datei.") +
                        (b.altGespeichert ? QStringLiteral(" Sie stehen") + zeilenOrt
                                          : QStringLiteral(" Geben Sie sie in der Stückliste des Plans neu ein."));
    if (b.andereUngelesen) {
        absaetze << QStringLiteral("Die Liste der Anlagenpläne der bisherigen Datei") + nl + b.alteDatei + nl +
                        QStringLiteral("konnte nicht gelesen werden: die neue Projektdatei enthält keinen anderen "
                                       "Plan als den geöffneten. Mit 'Anlagenplan > Import' holen Sie die übrigen von "
                                       "dort in die neue Datei.");
    } else if (!b.andere.isEmpty()) {
        // Said whatever became of the open plan: the new file never gets these.
        const bool einer = b.andere.size() == 1;
        QString t = (einer ? QStringLiteral("Der Anlagenplan") : QStringLiteral("Die Anlagenpläne")) + nl;
        for (const QString &name : b.andere)
            t += QStringLiteral("'") + name + QStringLiteral("'") + nl;
        t += (einer ? QStringLiteral("wurde nicht in die neue Projektdatei übernommen; er steht weiter in der "
                                     "bisherigen Datei")
                    : QStringLiteral("wurden nicht in die neue Projektdatei übernommen; sie stehen weiter in der "
                                     "bisherigen Datei")) +
             nl + b.alteDatei + nl + QStringLiteral("Mit 'Anlagenplan > Import' holen Sie ") +
             (einer ? QStringLiteral("ihn") : QStringLiteral("sie")) + QStringLiteral(" von dort in die neue Datei.");
        absaetze << t;
    }
    if (absaetze.isEmpty())
        return;
    kxp::MsgBox(absaetze.join(nl + nl), kxp::MsgKnoepfe::OK, fehlt ? kxp::MsgSymbol::Warnung : kxp::MsgSymbol::Information,
                kxp::AppTitel());
}

void frmSpannungsfall::mnuAnlagenplanDeckblatt_Click()
{
    if (!ProjektOffen(true))
        return;
    auto frm = kxpgrid::ErzeugeFenster<IfrmDeckblatt>(this);
    if (!frm)
        return;
    frm->Hauptfenster(this, m_ctlNetz);
    if (frm->InitDeckblatt(AktProjektID()))
        frm->Zeigen();
}

// --- plans -------------------------------------------------------------------------------------

frmSpannungsfall::PlanSpeichern frmSpannungsfall::AnlagenplanSpeichernMit(qint32 lngID)
{
    if (!ProjektOffen(true))
        return PlanSpeichern::NichtGespeichert;
    // A project file made write-protected while it is open is not written, as saving it under its
    // name is refused: nothing is saved and the plan stays changed in the editor.
    if (!Cnn().SchreibenErlaubt())
        return PlanSpeichern::NichtGespeichert;
    bool vde = m_blnVDE_neu, gewerbe = kxpgrid::Gewerbebau();
    QString name = kxpgrid::AktuellePlanangaben().AnlagenBezeichnung;
    const qint32 vorher = AktProjektID();
    const qint32 id = kxpgrid::Projekt()->Speichern(kVorAvev, lngID, vde, name, Cnn(), gewerbe, -1);
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = name;
    // No record: the dialog was cancelled (or the archive's write refused, which the check told).
    PlanSpeichern ergebnis = PlanSpeichern::Abgebrochen;
    if (id > 0) {
        kxpgrid::SetzeGewerbebau(gewerbe);
        kxpgrid::SetzeAktuelleProjektID(id);
        ergebnis = m_ctlNetz->Speichern(id) ? PlanSpeichern::Gespeichert : PlanSpeichern::NichtGespeichert;
        // A record made just now for a plan that could not be saved would stay behind without a
        // network, and opening it would do nothing: it goes again, and the plan keeps its record.
        if (ergebnis != PlanSpeichern::Gespeichert && id != lngID && kxparchiv::PlanLoeschen(Cnn(), kVorAvev, id, nullptr))
            kxpgrid::SetzeAktuelleProjektID(vorher);
        Titel();
        VDE_neu(vde);
        m_ctlNetz->AktualisiereTooltip();
    }
    InitAnlagenplanMenu();
    return ergebnis;
}

void frmSpannungsfall::AnlagenplanSpeichern() { AnlagenplanSpeichernMit(AktProjektID()); }

void frmSpannungsfall::mnuAnlagenplanSpeichernUnter_Click() { AnlagenplanSpeichernMit(-1); }

bool frmSpannungsfall::AnlagenplanLaden(qint32 lngProjektID, const QString &strName)
{
    try {
        bool vde = false;
        auto rs = kxp::Recordset::Lies(Cnn(), QStringLiteral("SELECT VDE_neu FROM Projekt WHERE ProjektID = ?"),
                                       {lngProjektID});
        if (rs && !rs->IsEOF())
            vde = kxp::FeldText(rs->Feld(0)) == QStringLiteral("1");
        bool ok = false;
        const qint32 fall = kxpgrid::Projekt()->ModulRecordId(kVorAvev, lngProjektID, Cnn());
        if (fall >= 0) {
            // The hint stands while the plan loads only: left on the editor it would show over
            // every cable and load of the network view.
            const QString hinweis = m_ctlNetz->toolTip();
            m_ctlNetz->setToolTip(QStringLiteral("Laden Anlagenplan..."));
            ok = m_ctlNetz->Laden(fall);
            m_ctlNetz->setToolTip(hinweis);
            // A plan that did not load leaves name, caption, record and edition as they were.
            if (ok) {
                VDE_neu(vde);
                kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = strName;
                kxpgrid::SetzeAktuelleProjektID(lngProjektID);
                Titel();
            }
        }
        InitVerteilerplanMenu();
        return ok;
    } catch (...) {
        return false;
    }
}

bool frmSpannungsfall::AnlagenplanExistiert(qint32 lngProjektID, QString &strName)
{
    strName = QStringLiteral("undefiniert");
    if (!ProjektOffen(false))
        return false;
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModulDB, QStringLiteral("PruefeDB"), false, [&] {
        auto rs = kxp::OeffneRecordset(Cnn(), QStringLiteral("Projekt"), QStringLiteral("BEZEICHNUNG"),
                                       kxp::Bedingung(QStringLiteral("PROJEKTID = ?"), {lngProjektID}));
        if (!rs || rs->IsEOF())
            return false;
        strName = kxp::FeldText(rs->Feld(0));
        return true;
    });
}

void frmSpannungsfall::mnuAnlagenplanNeu_Click()
{
    if (!ProjektOffen(true) || SpeichernAbfrage())
        return;
    m_ctlNetz->Init(false);
    kxpgrid::SetzeAktuelleProjektID(0);
    m_ctlNetz->SelectObject(1, 2);
    Titel();
    VDE_neu(true);
}

void frmSpannungsfall::mnuAnlagenplanVerwaltung_Click()
{
    if (!ProjektOffen(true))
        return;
    if (!SpeichernAbfrage()) {
        QString name, kommentar;
        bool vde = m_blnVDE_neu, gewerbe = kxpgrid::Gewerbebau();
        const qint32 id = kxpgrid::Projekt()->Laden(kVorAvev, AktProjektID(), name, kommentar, vde, Cnn(), gewerbe);
        if (id > 0) {
            if (id != AktProjektID())
                modDrucken::InitDruckBereiche();
            AnlagenplanLaden(id, name);
            m_ctlNetz->AktualisiereTooltip();
        } else if (AktProjektID() > 0) {
            // Nothing chosen: the chooser may have renamed or removed the plan shown.
            VDE_neu(vde);
            QString aktuell;
            if (AnlagenplanExistiert(AktProjektID(), aktuell)) {
                kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = aktuell;
                Titel();
            } else {
                kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("undefiniert");
                mnuAnlagenplanNeu_Click();
            }
        }
    }
    InitAnlagenplanMenu();
}

void frmSpannungsfall::mnuAnlagenplanPlan_Click(int index)
{
    if (SpeichernAbfrage() || !ProjektOffen(false))
        return;
    const qint32 id = m_mnuAnlagenplanPlan.value(index)->data().toString().toInt();
    if (id != AktProjektID())
        modDrucken::InitDruckBereiche();
    AnlagenplanLaden(id, m_mnuAnlagenplanPlan.value(index)->text());
    m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::mnuAnlagenGewerbebau_Click()
{
    kxpgrid::SetzeGewerbebau(!kxpgrid::Gewerbebau());
    Menue(QStringLiteral("mnuAnlagenGewerbebau"))->setChecked(kxpgrid::Gewerbebau());
    // The flag is stored with the plan's record: the plan has an unsaved change now.
    m_ctlNetz->Changed(true);
    m_ctlNetz->AktualisiereTooltip();
}

void frmSpannungsfall::mnuAnlagenplanInfo_Click()
{
    if (!ProjektOffen(true))
        return;
    if (AktProjektID() <= 0) {
        AnlagenplanSpeichern();
        return;
    }
    frmNetzInfo frm(this);
    if (frm.Init(AktProjektID()))
        frm.exec();
}

void frmSpannungsfall::mnuAnlagenplanImport_Click()
{
    // The imported plans are written into the open project's file.
    if (!ProjektOffen(true) || !Cnn().SchreibenErlaubt())
        return;
    try {
        QCoreApplication::processEvents();
        QString datei;
        const QString offen = QFileInfo(kxp::Projektdatenbank().Pfad).canonicalFilePath();
        for (;;) {
            datei = ProjektDateiWaehlen();
            if (datei.isEmpty())
                return;
            if (QFileInfo(datei).canonicalFilePath() != offen)
                break;
            kxp::MsgBox(QStringLiteral("Diese Projektdatenbank ist bereits geöffnet!\r\nWählen Sie eine andere Datenbank aus."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, kImportTitel);
        }
        // The source is only read: a write-protected project file is a source like any other.
        const int code = Identitaet(datei, true);
        if (code == kxp::dbOhneNamenszeile || code == kxp::dbFremderName)
            kxp::Raise(-1000, kModulDB, QStringLiteral("Die Datenbank ist keine kalvex pro - Datenbank"));
        if (code == kxp::dbNichtSchreibbar) {
            kxp::MsgBox(QStringLiteral("Die Datenbank kann nicht geöffnet werden.\r\nEs ist keine gültige Datenbank oder "
                                       "es liegen nicht die erforderlichen Schreibrechte vor!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
            return;
        }
        if (code == kxp::dbUnerwarteterFehler)
            return;
        if (kxp::VersionKleiner(kxp::GibMirDBVersion(datei), kxp::AktuelleDbVersion())) {
            kxp::MsgBox(QStringLiteral("Die ausgewählte Projektdatenbank ist nicht aktuell!\r\nÖffnen Sie zunächst die "
                                       "Datenbank, um sie auf die\r\naktuelle Version zu konvertieren."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, kImportTitel);
            return;
        }
        kxp::DbVerbindung quelle;
        // The import only reads its source.
        if (!kxp::OeffneDatei(datei, quelle, true)) {
            kxp::MsgBox(QStringLiteral("Die Datenbank konnte nicht geöffnet werden."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Warnung, kImportTitel);
            return;
        }
        const qint32 ergebnis = kxpgrid::Projekt()->AnlagenImport(Cnn(), quelle);
        quelle.Schliessen();
        if (ergebnis == 1) {
            InitAnlagenplanMenu();
            mnuAnlagenplanVerwaltung_Click();
        }
    } catch (...) {
        DbPruefungsfehler(kxp::AktuellerFehler().Number);
    }
}

void frmSpannungsfall::InitAnlagenplanMenu()
{
    QAction *gewerbe = Menue(QStringLiteral("mnuAnlagenGewerbebau"));
    gewerbe->setEnabled(true);
    gewerbe->setChecked(kxpgrid::Gewerbebau());
    for (int i = 1; i < m_mnuAnlagenplanPlan.size(); ++i)
        m_mnuAnlagenplanPlan[i]->setVisible(false);
    if (!ProjektOffen(false)) {
        InitVerteilerplanMenu();
        return;
    }
    kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("InitAnlagenplanMenu"), false, [&] {
        auto rs = kxp::OeffneRecordset(Cnn(), QStringLiteral("Projekt"), QStringLiteral("*"), {},
                                       QStringLiteral("ZuletztGespeichert DESC"));
        if (!rs)
            return false;
        m_mnuAnlagenplanDummy02->setVisible(!rs->IsEOF());
        if (rs->IsEOF()) {
            m_mnuAnlagenplanPlan[0]->setText(QString());
            m_mnuAnlagenplanPlan[0]->setVisible(false);
            m_mnuAnlagenplanPlan[0]->setData(QStringLiteral("0"));
        }
        for (int i = 0; i < m_mnuAnlagenplanPlan.size() && !rs->IsEOF(); ++i, rs->MoveNext()) {
            QAction *a = m_mnuAnlagenplanPlan[i];
            a->setText(kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung"))));
            a->setVisible(true);
            a->setData(QString::number(rs->Feld(QStringLiteral("ProjektID")).toLongLong()));
        }
        return true;
    });
    InitVerteilerplanMenu();
}

void frmSpannungsfall::InitVerteilerplanMenu()
{
    qDeleteAll(m_mnuVerteilerplanSelect);
    m_mnuVerteilerplanSelect.clear();
    clsNetz *netz = m_ctlNetz ? m_ctlNetz->Netz() : nullptr;
    const short anzahl = netz ? netz->VP_Anzahl() : 0;
    m_mnuVerteilerplanSep1->setVisible(anzahl >= 1);
    for (short p = 1; p <= anzahl; ++p) {
        clsVerteilerplan *plan = netz->VP_ByIndex(p);
        if (!plan)
            continue;
        const qint32 id = plan->ID();
        QAction *a = Eintrag(m_mnuVerteilerplan, QStringLiteral("mnuVerteilerplanSelect%1").arg(p - 1), plan->Name());
        a->setCheckable(true);
        a->setChecked(id == netz->VP_AktuellID());
        a->setData(QString::number(id));
        const int index = p - 1;
        connect(a, &QAction::triggered, this, [this, index] { mnuVerteilerplanSelect_Click(index); });
        m_mnuVerteilerplanSelect << a;
    }
}

// --- tools, board plans, help -------------------------------------------------------------------

void frmSpannungsfall::mnuListen_Click()
{
    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(this);
    if (frm && frm->Init(m_ctlNetz->Netz(), this))
        frm->Fenster()->exec();
}

void frmSpannungsfall::mnuStueckListen_Click(bool blnGesamt)
{
    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmStueck>(this);
    if (!frm)
        return;
    frm->Projekt(&Cnn(), AktProjektID());
    frm->Hauptfenster(this);
    bool sinnvoll = false;
    if (!frm->Init(m_ctlNetz->Netz(), blnGesamt ? QStringLiteral("1") : QStringLiteral("0"), sinnvoll))
        return;
    if (!sinnvoll) {
        kxp::MsgBox(QStringLiteral("Kein HAK bzw. Zähler gefunden!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins,
                    kxp::AppTitel());
        return;
    }
    frm->Fenster()->exec();
}

void frmSpannungsfall::mnuSelektivitaet_Click()
{
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmSelektivitaet>(this)) {
        frm->Init(m_ctlNetz->Netz(), this);
        frm->Zeigen();
    }
}

void frmSpannungsfall::mnuPruefungsparameter_Click()
{
    auto frm = kxpgrid::ErzeugeFenster<IfrmPruefung>(this);
    if (frm && frm->Init(false))
        frm->Zeigen();
}

void frmSpannungsfall::mnuProjektDrucken_Click()
{
    if (!ProjektOffen(true))
        return;
    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmSelPrint>(this);
    if (!frm || !frm->Init(m_ctlNetz->Netz()))
        return;
    // A branch selected in the editor preselects its plan page, whose key is the ID and "G".
    qint32 lngID = -1, lngZusatz = -1;
    m_ctlNetz->GetSelectObject(lngID, lngZusatz);
    clsNetz *netz = m_ctlNetz->Netz();
    const clsNetzElement *e = lngID != -1 && netz ? netz->GetObjectByID(lngID, false) : nullptr;
    frm->sPageID(e && e->ClassID() == KlassenID::Zweig ? QString::number(lngID) + QStringLiteral("G") : QString());
    frm->Fenster()->exec();
    m_ctlNetz->NetzZeichnen();
}

void frmSpannungsfall::mnuProjektDaten_Click()
{
    // The project-data window as it is, without preparing it for one of its three uses: its
    // confirmation then changes nothing.
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmDeckblatt>(this)) {
        frm->Hauptfenster(this, m_ctlNetz);
        frm->Zeigen();
    }
}

void frmSpannungsfall::mnuStromBelast_Click()
{
    if (IVTRQStrBel *s = kxpgrid::StrBel())
        s->FormularStrombelastbarkeit();
}

void frmSpannungsfall::mnuVerteilerplanNeu_Click()
{
    m_ctlNetz->Verteilerplan_Neu();
    InitVerteilerplanMenu();
}

void frmSpannungsfall::mnuVerteilerplanVerwaltung_Click()
{
    m_ctlNetz->Verteilerplan_Verwaltung();
    InitVerteilerplanMenu();
}

void frmSpannungsfall::mnuVerteilerplanSelect_Click(int index)
{
    QAction *gewaehlt = m_mnuVerteilerplanSelect.value(index);
    if (!gewaehlt)
        return;
    m_ctlNetz->Verteilerplan_Auswahl(gewaehlt->data().toString().toInt());
    for (QAction *a : m_mnuVerteilerplanSelect)
        a->setChecked(a == gewaehlt);
}

void frmSpannungsfall::mnuHilfeHandbuch_Click()
{
    const QString handbuch = QDir(kxp::GlobalePfade().strProgrammPfad).filePath(QStringLiteral("Dokumentation/Handbuch.pdf"));
    if (QFileInfo::exists(handbuch))
        QDesktopServices::openUrl(QUrl::fromLocalFile(handbuch));
}

void frmSpannungsfall::mnuHilfeInfoUeber_Click()
{
    frmInformation frm(this);
    frm.exec();
}

void frmSpannungsfall::mnuFragezeichenInternet_Click() { QDesktopServices::openUrl(QUrl(kWebAdresse)); }

void frmSpannungsfall::mnuHilfeProgrammupdate_Click()
{
    frmUpdateCheck frm(this);
    frm.exec();
}
