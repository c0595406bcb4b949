#pragma once
// "Anlagenplan - Info": enters the information of a new plan record (Init) or edits an existing
// one (Init2) and writes it on "Übernehmen". Cancel, Escape, Ctrl+C and the close box only hide it.
#include "modACC.h"
#include "modDB.h"
#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kxparchiv {

class KXPARCHIVE4_EXPORT frmSpeichern : public QDialog {
    Q_OBJECT
public:
    explicit frmSpeichern(QWidget *eltern = nullptr);

    // A new record; with an id of 0 or more the entries start as a copy of that plan's information.
    void Init(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit);
    // Edits the record lngInitProjektID in place.
    void Init2(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit);

    qint32 ProjektID() const { return m_projektID; } // -1 after a cancel
    QString Projektbezeichnung() const { return m_bezeichnung; }
    bool NeueVDE() const { return m_neueVDE; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Vorbereiten(const QString &modul, qint32 id, const kxp::DbVerbindung &cnn);
    void EintraegeLaden(qint32 id);
    void Uebernehmen();
    void Abbrechen();

    QString m_modul;
    qint32 m_projektID = -1;
    QString m_bezeichnung;
    bool m_neueVDE = true;
    const kxp::DbVerbindung *m_cnn = nullptr;

    QLineEdit *txtBezeichnung, *txtAnwender, *txtGeprueft, *txtNorm, *txtUrsprung, *txtErsatz;
    QPlainTextEdit *txtKommentar;
    std::array<QLineEdit *, 3> txtZustand{}, txtAenderung{}, txtDatum{}, txtName{};
    std::array<QRadioButton *, 2> optAnlagenTyp{}, optVDETyp{};
    QPushButton *cmdOk, *cmdCancel;
};

} // namespace kxparchiv
