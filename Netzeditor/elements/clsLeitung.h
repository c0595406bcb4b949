#pragma once
// Cable of a branch (class 2, letter "W"): type, cross-section, length, parallel cables, the
// resistance and reactance of the whole run as the cable selection computed them, the laying data
// and the permissible current. It is never drawn in the board layout plan. One row of table
// Leitung per network case.
#include "clsZweigGeraet.h"

class KXPGRID4_EXPORT clsLeitung : public clsZweigGeraet {
public:
    clsLeitung();

    short ClassID() const override { return KlassenID::Leitung; }
    QString BMK_KeyArt() const override { return QStringLiteral("W"); }

    using clsNetzElement::Name;
    // "Leitung" while the stored name is empty or blank.
    QString Name() const override;

    // Set True by the page walk of the printouts while it draws the cable.
    void PrintMode(bool blnWert) { m_blnPrintMode = blnWert; }

    // ---- layout plan: the cable is never placed there ----
    using clsNetzElement::VAPReiheneinbau;
    bool VAPReiheneinbau() const override { return false; }
    void VAPReiheneinbau(bool) override {}
    float PLE() const override { return 1; }
    void PLE(float) override {}
    void Set_VAPHoeheBreite(double, double) override {}
    void Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const override;
    void Set_VAPPosition(double, double) override {}
    void Get_VAPPosition(double &dblX, double &dblY) const override;

    // ---- cable data ----
    void Set_Leitungtyp(const QString &strSetBauartID, double dblSetQuerschnitt, double dblSetLaenge,
                        qint32 lngSetAnzahl);
    void Get_Leitungtyp(QString &strGetBauartID, double &dblGetQuerschnitt, double &dblGetLaenge,
                        qint32 &lngGetAnzahl) const;
    double Get_Laenge() const override { return m_dblLaenge; }
    // Stores r and x (the last two arguments are unused). r0 is the resistance of the conductor
    // an earth fault and a PEN's neutral current return through, x0 = x: the catalogue's own
    // conductor where the type has a smaller one (NYCWY from 25 mm²), else r0 = r.
    bool Set_Parameter(double dblSetR, double dblSetX, double dblSetR0, double dblSetX0);
    bool Get_Parameter(double &dblGetR, double &dblGetX, double &dblGetR0, double &dblGetX0) const;
    // The ambient temperature of a new cable: the reference temperature (Bezugstemperatur) of the
    // installation method chosen for it, 30 °C in air and 20 °C in the ground, resolved by the
    // cable component when the cable's data are chosen (in its window or taken over without one).
    // A stored cable keeps its stored temperature.
    static constexpr qint32 kTempUmgBezug = -1;
    bool Set_Parameter2(const QString &strVerlegeArtID, qint32 lngTempUmgID, qint32 lngAnzahlStromkreise,
                        qint32 lngAnordnungID, double dblStrom_zul);
    bool Get_Parameter2(QString &strVerlegeArtID, qint32 &lngTempUmgID, qint32 &lngAnzahlStromkreise,
                        qint32 &lngAnordnungID, double &dblStrom_zul) const;
    // Designation (the type up to "..") and cross-section text ("240/120" for a reduced neutral).
    void Get_LeitungBez(QString &strLeitungsBez, QString &strQuerschnitt, double &dblGetLaenge,
                        qint32 &lngGetAnzahl) const;
    // "designation cross-section mm²", then " (n x)" for n parallel cables above 1; empty for a
    // cable of length 0 or less.
    QString Get_LeitungText() const;
    // The length with unit prefix: "12 m", "12,5 m", "1,5 km", "500 mm".
    QString Get_LenAsText() const;
    short Phasen() const { return m_intPhasen; }

    void CopyParam(const clsNetzElement &oSrc) override;
    bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    // False without a row (every field keeps its value).
    bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;

protected:
    void BuildSymbol(short intTyp) override;
    void BuildSymbol_SLP() override;

private:
    QString QuerschnittMitEinheit() const;
    // r0 and x0 from type, cross-section, length and count: the return conductor's resistance
    // per km of the cable catalogue (IKabelmodul::Rueckleiter) x length / 1000 / count where the
    // type has a smaller one, else r (bit for bit); x0 = x. Without the catalogue r0 = r.
    void RueckleiterSetzen();

    bool m_blnPrintMode = false;
    short m_intSymbolTyp = 0;
    QString m_strBauartID;
    double m_dblQuerschnitt = 2.5;
    double m_dblLaenge = 0;
    qint32 m_lngAnzahl = 1;
    short m_intPhasen = 1;
    double m_dblR = 0, m_dblX = 0, m_dblR0 = 0, m_dblX0 = 0;
    QString m_strVerlegeArtID;
    qint32 m_lngTempUmgID = kTempUmgBezug;
    qint32 m_lngAnzahlStromkreise = 1;
    qint32 m_lngAnordnungID = 1;
    double m_dblStrom_zul = -1;
};
