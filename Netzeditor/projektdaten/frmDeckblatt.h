#pragma once
// "Projektdaten": the cover-sheet data of a project file (client, installer, project name and
// number, place, person responsible, dates) and the user's address lines of [UserDaten]. It is also
// the first step of the main window's "new project" and "save project as": the user enters the
// data, chooses the file, and the window creates the file from the empty project file.
#include "IfrmDeckblatt.h"
#include "KXPGrid4_export.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class KXPGRID4_EXPORT frmDeckblatt : public QDialog, public IfrmDeckblatt {
    Q_OBJECT
public:
    explicit frmDeckblatt(QWidget *parent = nullptr);

    void Hauptfenster(IHauptfenster *host, IctlNetz *ctl) override;
    bool InitDeckblatt(qint32 lngProjektID) override;
    bool InitNeuesProjekt() override;
    bool InitSpeichernUnter() override;
    void Zeigen() override { exec(); }
    bool blnDeckblattOk() const override { return m_blnDeckblattOk; }
    QString AngelegteOeffnung() const override { return m_angelegteOeffnung; }
    QDialog *Fenster() override { return this; }

    // The fields, for the caller's tests: address (Strasse, Ort, Telefon, Fax, eMail) and project
    // data (Kunde1, Kunde2, Hersteller1-3, Projektname, Projektnr, InstallationsOrt, Verantwortlich).
    QLineEdit *Feld(const QString &name) const;
    QLineEdit *txtErstellt() const { return m_txtErstellt; }
    QLineEdit *txtBearbeitet() const { return m_txtBearbeitet; }

    // Writes the address lines to [UserDaten] and the fields to the first row of Deckblatt (added
    // when the table is empty). True when written.
    bool DeckblattSpeichern();
    // Every plan record gets the window's two dates as Erstellt and zuletztGespeichert; a table
    // without records stays without.
    bool ProjektErstelldatumSpeichern();

public slots:
    void pbOk_Click();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void Vorbereiten(bool blnNeu);
    void KopfFuellen();
    // The save dialog of both file commands: "" when cancelled.
    QString NeueDateiWaehlen();
    // Makes the new file from the empty project file and opens it as the project; notes the
    // opening. True when made.
    bool NeueDateiAnlegen(const QString &datei);
    bool ProjektSpeichernNeues();
    bool ProjektSpeichernUnter();
    void DatumHeute();

    IHauptfenster *m_host = nullptr;
    IctlNetz *m_ctl = nullptr;
    bool m_blnVorbereitet = false; // one of the three Init members ran
    bool m_blnBearbeiten = false;
    bool m_blnNeu = false;
    bool m_blnDeckblattOk = false;
    // The project file open when the window was prepared for a new project or a save-as: no
    // attempt of the command may make its new file there, the first or a later one.
    QString m_ausgangsDatei;
    // The opening of the project connection on the file the window made last; "" for none.
    QString m_angelegteOeffnung;
    QLabel *m_lblFirma;
    QLineEdit *m_txtFirma;
    QLabel *m_lblDatei;
    QLineEdit *m_txtErstellt;
    QLineEdit *m_txtBearbeitet;
    QPushButton *m_ok = nullptr;
    QList<QLineEdit *> m_reihenfolge;
};
