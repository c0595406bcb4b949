#pragma once
// The main window: the menu bar over the network editor control. It opens, creates and saves
// project files, loads and saves plans, lists the latest plans, opens the tool windows, guards
// every action that would drop a changed plan with the save prompt, and ends the program.
#include "modPlanangaben.h"
#include "IHauptfenster.h"
#include "kxpgrid4start_export.h"
#include "modMouseScroll.h"

#include <QFileDialog>
#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class ctlNetz;
class IfrmDeckblatt;
class clsVTRQVorAvev;
namespace kxpgrid {
class clsPdfDruck;
}

class KXPGRID4START_EXPORT frmSpannungsfall : public QMainWindow, public IHauptfenster, public kxp::IMouseWheelForm {
    Q_OBJECT
public:
    // Load: caption, size of the work area, check list defaults, a new network in the editor.
    explicit frmSpannungsfall(QWidget *parent = nullptr);
    ~frmSpannungsfall() override;

    // Keeps the entry object (for OnEnd) and builds the plan menu.
    void Init(clsVTRQVorAvev *oSpngfall);

    // IHauptfenster
    qint32 Hoehe() const override;
    QString AnlagenBezeichnung() const override { return kxpgrid::AktuellePlanangaben().AnlagenBezeichnung; }
    kxpgrid::clsPdfDruck *PdfCtl() const override { return m_pdf.get(); }
    void AnlagenplanSpeichern() override;
    void Anlage_GewerbeVersion(bool blnCheck, bool blnWert) override;
    void InitAnlagenplanMenu() override;
    void InitVerteilerplanMenu() override;
    void VerteilerplanMenuSichtbar(bool blnSichtbar) override;
    void ProjektMenuSichtbar(bool blnSichtbar) override;
    void ZoomChange(qint32 lngZoom) override;
    void HelioxImportEnabled(bool blnValue) override;
    void Beenden() override { ProgrammBeenden(); }

    bool VDE_neu() const { return m_blnVDE_neu; }
    void VDE_neu(bool blnWert);

    void MouseWheelRolled(int16_t intRotation, bool blnHorizontal) override;
    // The save prompt: True tells the caller to abandon its action.
    bool SpeichernAbfrage();
    // Saves on request, unloads the window and raises OnEnd; stays open when the user abandons.
    void ProgrammBeenden();
    // The desktop session ends (blnFragen: the session lets the program ask). Asks about a changed
    // plan; False when the plan could not be saved, so that the session end is cancelled.
    // Otherwise unloads the window, raises OnEnd and answers True.
    bool SitzungsEnde(bool blnFragen);
    // The first activation: takes the wheel and asks for a project file ("&Öffnen").
    void ErsteAktivierung();

    ctlNetz *Editor() const { return m_ctlNetz; }
    // A menu item by its name (mnuDateiNeu, mnuAnlagenplanSpeichern, mnuZoomWert2, ...).
    QAction *Menue(const QString &name) const;
    // The caption the window shows.
    static QString GrundTitel() { return QStringLiteral("kalvex pro 4 - Anlagenplanung"); }
    qint32 AktProjektID() const;

    // The file dialog of the project commands; tests may put their own in place.
    using DateiWahl = std::function<QString(QWidget *eltern, const QString &startOrdner)>;
    static void SetzeDateiWahl(DateiWahl wahl);

    // Menu commands.
    void mnuLoad_Click();
    void mnuDateiNeu_Click();
    void mnuDateiSaveAs_Click();
    void mnuAnlagenplanDeckblatt_Click();
    void mnuAnlagenplanNeu_Click();
    void mnuAnlagenplanSpeichernUnter_Click();
    void mnuAnlagenplanImport_Click();
    void mnuAnlagenplanInfo_Click();
    void mnuAnlagenplanVerwaltung_Click();
    void mnuAnlagenGewerbebau_Click();
    void mnuAnlagenplanPlan_Click(int index);
    void mnuZoomWert_Click(int index);
    void mnuListen_Click();
    void mnuStueckListen_Click(bool blnGesamt);
    void mnuSelektivitaet_Click();
    void mnuPruefungsparameter_Click();
    void mnuStromBelast_Click();
    // The two hidden items: "&Drucken" of "&Anlagenplan" (the page selection, with the branch
    // selected in the editor preselected) and "xxx" (the project-data window, unprepared).
    void mnuProjektDrucken_Click();
    void mnuProjektDaten_Click();
    void mnuVerteilerplanNeu_Click();
    void mnuVerteilerplanVerwaltung_Click();
    void mnuVerteilerplanSelect_Click(int index);
    void mnuHilfeHandbuch_Click();
    void mnuHilfeInfoUeber_Click();
    void mnuFragezeichenInternet_Click();
    void mnuHilfeProgrammupdate_Click();

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void MenuesAnlegen();
    QAction *Eintrag(QMenu *menue, const QString &name, const QString &text, const QKeySequence &taste = {});
    void Titel();
    bool NeuerPlanImEditor();
    bool ProjektOffen(bool blnMelden) const;
    bool AnlagenplanLaden(qint32 lngProjektID, const QString &strName);
    bool AnlagenplanExistiert(qint32 lngProjektID, QString &strName);
    // How a plan save through the plan-record dialog (or its quick save) ended.
    enum class PlanSpeichern { Gespeichert, Abgebrochen, NichtGespeichert };
    PlanSpeichern AnlagenplanSpeichernMit(qint32 lngID);
    // What a project save-as did not bring into the new file.
    struct SpeichernUnterBilanz {
        QString alteDatei;
        bool altGespeichert = false; // the plan had a record in the old file
        bool deckblattFehlt = false; // the project-data window ended without OK
        bool planFehlt = false;
        bool abgebrochen = false;     // the plan-record dialog was cancelled
        QString leererSatz;           // a record left in the new file without its network
        int zeilenFehlen = 0;         // free lines read but not written
        bool zeilenUngelesen = false; // the free lines could not be read from the old file
        QStringList andere;           // the other plans of the old file
        bool andereUngelesen = false; // the old file's plan list could not be read
    };
    // After a project save-as: one message with what the new file did not get (the project data,
    // the plan, its free lines, and where they still are) and the plans that stayed in the old
    // file.
    void SpeichernUnterMelden(const SpeichernUnterBilanz &b);
    // After the project-data window of a new project or a save-as: whether the project connection
    // is open on the opening the window made (a new file is the open project now). When the
    // opening open before the window (`altOeffnung`, "" for none) has ended and no file the window
    // made is open, the host shows that no file holds the plan and marks it changed.
    bool NeueProjektdateiOffen(const IfrmDeckblatt &frm, const QString &altOeffnung);
    static QString NeueDateiText();
    static QString DeckblattFehltText();
    QString ProjektDateiWaehlen();
    void DbPruefungsfehler(int nummer);

    clsVTRQVorAvev *m_oSpngfall = nullptr;
    ctlNetz *m_ctlNetz = nullptr;
    std::unique_ptr<kxpgrid::clsPdfDruck> m_pdf;
    bool m_blnErsteAktivierung = true;
    // The first activation's step and the open command are running (their dialogs are open).
    bool m_blnErsteAktivierungLaeuft = false;
    bool m_blnOeffnenLaeuft = false;
    bool m_blnBeendet = false;
    bool m_blnVDE_neu = true;
    QMenu *m_mnuProjekt = nullptr;
    QMenu *m_mnuVerteilerplan = nullptr;
    QAction *m_mnuAnlagenplanDummy02 = nullptr;
    QList<QAction *> m_mnuAnlagenplanPlan;
    QAction *m_mnuVerteilerplanSep1 = nullptr;
    QList<QAction *> m_mnuVerteilerplanSelect;
    QList<QAction *> m_mnuZoomWert;
};
