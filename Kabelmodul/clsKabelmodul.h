#pragma once
// The cable component object. Its state (connection, country code, hint object, program folder) is
// shared by all objects of the class (KabelZustand); each object owns one cable parameter record.
#include "IKabelmodul.h"
#include "clsKabelparam.h"
#include "kxpcable_export.h"

class KXPCABLE_EXPORT clsKabelmodul : public IKabelmodul {
public:
    clsKabelmodul();
    ~clsKabelmodul() override;
    clsKabelmodul(const clsKabelmodul &) = delete;
    clsKabelmodul &operator=(const clsKabelmodul &) = delete;

    using IKabelmodul::Init;
    bool Init(const QString &strAppPath, IclsInfo *oInfoInit) override;
    const kxp::DbVerbindung *KabelConn() const override;
    bool ComboBauarten(KabelListe &cbo, QStringList &astrBauartIDs) override;
    bool ComboAnordnung(KabelListe &cmb) override;
    bool ComboRefVA(KabelListe &cmb, const QString &strRefVAID = QString()) override;
    bool ComboStromkreise(KabelListe &cmb, const QString &strAnordnungID) override;
    bool ComboVAEinzel(KabelListe &cmb, const QString &strRefVAID) override;
    double FaktorGleichzeitigkeit(qint32 lngAnzStromkreise) override;
    double FaktorHaeufigkeit(const QString &strRefVAID, qint32 lngAnordnungsID, qint32 lngAnzStromkreise) override;
    double FaktorUmgebungsTemp(qint16 intUmgebTemp, qint32 lngIsoMatID, qint16 intBezugsTemp) override;
    QString BildRefVA(const QString &strRefVAID) override;
    bool FormularKabelVorausWahl(QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                                 const QString &strLeitungsArt, const QString &strLeitermat) override;
    bool GridVariationQuer(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID,
                           qint32 lngLeitungsMatID, qint32 lngLeiterMatID, qint32 lngUmgTemp, qint32 lngAnzStromkreise,
                           qint32 lngAnordungsID) override;
    bool GridVariationTemp(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID,
                           qint32 lngLeitungsMatID, qint32 lngLeiterMatID, double dblQuerschnitt,
                           qint32 lngAnzStromkreise, qint32 lngAnordungsID) override;
    bool InfoAnordnung(const QString &strAnordnungID, QString &txtErl, KabelBild &PicBild) override;
    bool LabelRefVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2, KabelBild &objPicBild1,
                              KabelBild &objPicBild2) override;
    bool LabelVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2, QString &strRefVAID) override;
    bool LinkRefID(const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID, qint32 lngLeitungsMatID,
                   qint32 lngLeiterMatID, double &dblImax, double &dblQuer) override;
    QString BildpfadAnordnung(const QString &strAnordnungsID) override;
    std::optional<kxp::Recordset> dyBauartParameter(const QString &strBauartID) override;
    std::optional<kxp::Recordset> dyStrombelastbarkeit(const QString &strRefVAID, qint32 lngBetriebsartID,
                                                       qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                                                       qint32 lngLeitermaterialID) override;
    bool OpenDatabase(const QString &strDBPfad) override;
    void CloseDatabase() override;
    void Land(const QString &value) override;
    bool FormularKabelwahl(QString &strBauartID, const QString &strRefVA) override;
    bool ComboIsoMaterial(KabelListe &cmb, bool blnOhne = false) override;
    bool ComboLeitungsarten(KabelListe &cmb) override;
    bool ComboLeitermaterial(KabelListe &cmb) override;
    bool ComboVerlegearten(KabelListe &cmb) override;
    bool FormularHaeufung() override;
    double FormularQuerschnitte() override;
    bool ComboQuerschnitte(KabelListe &cmb, const QString &strBauartID = QString()) override;
    bool ComboTempUmg(KabelListe &cmb) override;
    bool ComboBetriebsarten(KabelListe &cmb) override;
    bool HELIOXGetKabelBauart(const QString &strTyp, qint16 intAdern, double dblQ, QString &strBauart) override;
    bool FormularKabelparamauswahl(QString &strBauartID, double &dblQuerschnitt, double &dblL, double &dblRStrich,
                                   double &dblXStrich, double &dblR0Strich, double &dblX0Strich,
                                   QString &strVerlegeArtID, qint32 &lngTempUmgID, qint32 &lngAnzahlStromkreise,
                                   qint32 &lngAnordnungId, double &dblStrom_zul, qint32 &lngAnzahl,
                                   qint16 intBetriebsart, qint16 intAdernBelastet = -1,
                                   bool blnCalcOnly = false) override;
    qint16 Bezugstemperatur(const QString &strRefVAID) override;
    bool Rueckleiter(const QString &strBauartID, double dblQuerschnitt, double &dblQuerschnittRueck,
                     double &dblRStrichRueck) override;

    // The record owned by this object (read by FormularQuerschnitte).
    const clsKabelparam &Kabelparam() const { return m_kabelparam; }

private:
    clsKabelparam m_kabelparam;
};
