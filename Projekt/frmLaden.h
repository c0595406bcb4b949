#pragma once
// "Verwaltung": the plans of one module, newest first, to open, delete or edit.
#include "frmSpeichern.h"
#include "modDB.h"
#include <QDialog>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kxparchiv {

class KXPARCHIVE4_EXPORT frmLaden : public QDialog {
    Q_OBJECT
public:
    explicit frmLaden(QWidget *eltern = nullptr);
    ~frmLaden() override;

    void Init(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit);
    qint32 ProjektID() const { return m_auswahl; }
    // The current row's designation, comment and edition flag (empty and False without a row).
    void Get_Param(QString &strBezeichnung, QString &strKommentar, bool &blnVDE_neu) const;
    bool isVDE_neu() const { return m_vdeAktuell; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void ListeFuellen();
    void Oeffnen();
    void Loeschen();
    void Bearbeiten();
    void Abbrechen();

    QString m_modul;
    qint32 m_auswahl = -1;
    qint32 m_aktuell = -1;
    bool m_vdeAktuell = false;
    const kxp::DbVerbindung *m_cnn = nullptr;
    std::unique_ptr<frmSpeichern> m_info; // one information dialog, kept hidden between uses

    QTableWidget *grid;
    QPushButton *cmdOpen, *cmdCancel, *cmdDel, *cmdEdit;
};

} // namespace kxparchiv
