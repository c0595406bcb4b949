#pragma once
// The layout item dialogs: distribution field, general component, cable duct, terminal block, the
// size dialog of the plan's area, raster and meter places, and the mounting-height dialog. Made
// through the window registry by their interfaces (IVAPDialoge.h).
#include "IVAPDialoge.h"
#include "VAPDialogBasis.h"

class QCheckBox;

namespace kxpgrid {

class KXPGRID4_EXPORT frmVAP_Feld : public VAPDialogBasis, public IfrmVAP_Feld {
public:
    explicit frmVAP_Feld(QWidget *parent = nullptr);
    bool Init(float sngHoehe, float sngBreite, const QString &strBezeichnung, const QString &strArtikeltyp,
              qint32 lngPLEJeReihe, qint32 lngReihen) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    bool FetchData(float &sngHoehe, float &sngBreite, QString &strBezeichnung, QString &strArtikeltyp,
                   qint32 &lngPLEJeReihe, qint32 &lngReihen) override;

    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    kxp::fpNumFeld *fpPLEJeReihe() const { return m_fpPLEJeReihe; }
    kxp::fpNumFeld *fpReihen() const { return m_fpReihen; }

protected:
    void Ok() override;

private:
    kxp::fpNumFeld *m_fpHoehe, *m_fpBreite, *m_fpPLEJeReihe, *m_fpReihen;
};

class KXPGRID4_EXPORT frmVAP_Allgemein : public VAPDialogBasis, public IfrmVAP_Allgemein {
public:
    explicit frmVAP_Allgemein(QWidget *parent = nullptr);
    bool Init(float sngHoehe, float sngBreite, bool blnReiheneinbau, float sngPLE, const QString &strBezeichnung,
              const QString &strArtikeltyp) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    bool FetchData(float &sngHoehe, float &sngBreite, bool &blnReiheneinbau, float &sngPLE,
                   QString &strBezeichnung, QString &strArtikeltyp) override;

    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    kxp::fpNumFeld *fpPLE() const { return m_fpPLE; }
    QCheckBox *chkReiheneinbaumodul() const { return m_chk; }

private:
    // Modular: the PLE entry shows, the sizes hide; otherwise the reverse.
    void Sichtbarkeit();

    kxp::fpNumFeld *m_fpHoehe, *m_fpBreite, *m_fpPLE;
    QLabel *m_lblHoehe, *m_lblBreite, *m_lblPLE;
    QCheckBox *m_chk;
};

class KXPGRID4_EXPORT frmVAP_Kabelkanal : public VAPDialogBasis, public IfrmVAP_Kabelkanal {
public:
    explicit frmVAP_Kabelkanal(QWidget *parent = nullptr);
    bool Init(float sngHoehe, float sngBreite, const QString &strAusrichtung, const QString &strBezeichnung,
              const QString &strArtikeltyp) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    bool FetchData(float &sngHoehe, float &sngBreite, QString &strAusrichtung, QString &strBezeichnung,
                   QString &strArtikeltyp) override;

    // "Länge [mm]:" and "Breite [mm]:".
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    QComboBox *cmbAusrichtung() const { return m_cmbAusrichtung; }

private:
    kxp::fpNumFeld *m_fpBreite, *m_fpHoehe;
    QComboBox *m_cmbAusrichtung;
};

class KXPGRID4_EXPORT frmVAP_Klemme : public VAPDialogBasis, public IfrmVAP_Klemme {
public:
    explicit frmVAP_Klemme(QWidget *parent = nullptr);
    bool Init(float sngHoehe, float sngBreite, qint32 lngAnzahl, const QString &strTyp,
              const QString &strAusrichtung, const QString &strBezeichnung, const QString &strArtikeltyp) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    bool FetchData(float &sngHoehe, float &sngBreite, qint32 &lngAnzahl, QString &strTyp, QString &strAusrichtung,
                   QString &strBezeichnung, QString &strArtikeltyp) override;

    kxp::fpNumFeld *fpAnzahl() const { return m_fpAnzahl; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    QComboBox *cmbTyp() const { return m_cmbTyp; }
    QComboBox *cmbAusrichtung() const { return m_cmbAusrichtung; }

protected:
    void Ok() override;

private:
    kxp::fpNumFeld *m_fpAnzahl, *m_fpBreite, *m_fpHoehe;
    QComboBox *m_cmbTyp, *m_cmbAusrichtung;
};

class KXPGRID4_EXPORT frmVAP_Parameter : public VAPDialogBasis, public IfrmVAP_Parameter {
public:
    explicit frmVAP_Parameter(QWidget *parent = nullptr);
    bool Init(const QString &strFormulartitel, const QString &strBezeichnung, float sngHoehe, float sngBreite,
              const QString &strModus) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    bool FetchData(QString &strBezeichnung, float &sngHoehe, float &sngBreite) override;

    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    QLineEdit *txtBez() const { return m_txtBez; }
    QLabel *lblUeberschrift() const { return m_lblUeberschrift; }
    QLabel *lblHoehe() const { return m_lblHoehe; }
    QLabel *lblBreite() const { return m_lblBreite; }

protected:
    void Ok() override;

private:
    kxp::fpNumFeld *m_fpHoehe, *m_fpBreite;
    QLineEdit *m_txtBez;
    QLabel *m_lblUeberschrift, *m_lblHoehe, *m_lblBreite, *m_lblBez;
};

class KXPGRID4_EXPORT frmVP_Obj : public DialogBasis, public IfrmVP_Obj {
public:
    explicit frmVP_Obj(QWidget *parent = nullptr);
    void Init(clsVerteilerplan *oInitVP) override { m_oVP = oInitVP; }
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    void Abbrechen() override { Verbergen(); }

    kxp::fpNumFeld *fpRE_X() const { return m_fpRE_X; }
    QLabel *lblBauhoeheMM() const { return m_lblBauhoeheMM; }
    QPushButton *cmdOk() const { return m_cmdOk; }

private:
    clsVerteilerplan *m_oVP = nullptr;
    kxp::fpNumFeld *m_fpRE_X;
    QLabel *m_lblBauhoeheMM;
    QPushButton *m_cmdOk, *m_cmdCancel;
};

} // namespace kxpgrid
