#pragma once
// Fuse-family device (class identifiers 6, 7, 8, 10, 12, 13 and 18, letter "F"): house connection
// box fuse, fuse, residual-current device, miniature circuit breaker, fuse switch-disconnector,
// selective main circuit breaker and combined residual-current circuit breaker. One class serves
// every kind; the identifier is set after creation and decides the texts and layout defaults.
//
// The device holds only the keys of its catalogue entry (design, characteristic, entry ID and
// rated current, and for kind 18 the residual-current part in the _X fields). It never reads the
// catalogue: the branch asks the catalogue for the trip times by SicherungID (and SicherungID_X).
// Its row is kept in the table Sicherung of the project database.
#include "SchutzDialoge.h"
#include "clsSchutzgeraet.h"

class KXPGRID4_EXPORT clsSicherung : public clsSchutzgeraet {
public:
    clsSicherung();

    // ---- kind and identity ---------------------------------------------------------------
    short ClassID() const override { return m_intClassID; }
    // A different kind sets the layout defaults of the new kind; the same value changes nothing.
    void ClassID(short intClassID) override;
    // "HAK", "F", "FI", "LS", "FLT", "SHLS", "LSFI"; "?" for a value that is not a kind.
    QString Geraetekennung() const;
    QString BMK_KeyArt() const override { return QStringLiteral("F"); }
    using clsNetzElement::Name;
    // The long name of the kind while the stored name is blank or one of the seven long names.
    QString Name() const override;
    // Long name of a kind; empty for a value that is not a kind.
    static QString Langname(short intClassID);
    static bool IstArt(short intClassID);

    // ---- catalogue keys and ratings -------------------------------------------------------
    QString Bauform() const { return m_strBauform; }
    void Bauform(const QString &strBauform) { m_strBauform = strBauform; }
    QString Charakteristik() const { return m_strCharakteristik; }
    void Charakteristik(const QString &strCharakteristik) { m_strCharakteristik = strCharakteristik; }
    QString Charakteristik_X() const { return m_strCharakteristik_X; }
    void Charakteristik_X(const QString &strCharakteristik_X) { m_strCharakteristik_X = strCharakteristik_X; }
    qint32 SicherungID() const { return m_lngSicherungID; }
    void SicherungID(qint32 lngSicherungID) { m_lngSicherungID = lngSicherungID; }
    qint32 SicherungID_X() const { return m_lngSicherungID_X; }
    void SicherungID_X(qint32 lngSicherungID_X) { m_lngSicherungID_X = lngSicherungID_X; }
    // Rated current of the entry, A; for a residual-current device its rated residual current.
    double Nennstrom() const override { return m_dblNennstrom; }
    void Nennstrom(double dblNennstrom) { m_dblNennstrom = dblNennstrom; }
    // Rated current In of a residual-current device (0 when not given).
    double Nennstrom2() const { return m_dblNennstrom2; }
    void Nennstrom2(double dblNennstrom2) { m_dblNennstrom2 = dblNennstrom2; }
    double Nennstrom_X() const { return m_dblNennstrom_X; }
    void Nennstrom_X(double dblNennstrom_X) { m_dblNennstrom_X = dblNennstrom_X; }
    double Nennstrom2_X() const { return m_dblNennstrom2_X; }
    void Nennstrom2_X(double dblNennstrom2_X) { m_dblNennstrom2_X = dblNennstrom2_X; }

    // Label text, e.g. "B / 16 A", "FI 30 mA, In = 40 A", "B / 16 A, FI = 30 mA".
    QString Bezeichnung() const;
    // Value text of the symbols, e.g. "NH00" CR LF "63A"; kind 8: "30 mA" CR LF "In=40A".
    QString WertText() const;

    // The values the fuse dialog edits, read from the device and written back in the dialog's
    // order (the rail flag last, so a modular device ends with the modular size).
    SicherungWerte Werte() const;
    void Uebernehmen(const SicherungWerte &w);

    short AnzahlPole() const { return m_intAnzahlPole; }
    void AnzahlPole(short intAnzahlPole) { m_intAnzahlPole = intAnzahlPole; }
    short AnzahlGeraete() const { return m_intAnzahlGeraete; }
    void AnzahlGeraete(short intAnzahlGeraete) { m_intAnzahlGeraete = intAnzahlGeraete; }

    // Rail mounting: 150 mm high and PLE x 18 mm x the larger of AnzahlGeraete and 1 wide.
    using clsEinfachesGeraet::PLE;
    void PLE(float sngWert) override;
    using clsEinfachesGeraet::VAPReiheneinbau;
    void VAPReiheneinbau(bool blnWert) override;

    qint32 FillColor() const { return m_lngFillColor; }
    void FillColor(qint32 lngFarbe) { m_lngFillColor = lngFarbe; }

    // ---- status and checks ----------------------------------------------------------------
    // Below 1: -1 without a characteristic (blanks removed), otherwise 0.
    void CheckDefined() override;
    // Whether poles and devices fit the phase wiring of the branch. blnSchutz_N is written only
    // when the combination is accepted; blnEinzelgeraete tells whether single devices stand side by side.
    bool Pruefe_Verschaltung(bool &blnSchutz_N, bool &blnEinzelgeraete) const;

    // ---- copy and persistence -------------------------------------------------------------
    void CopyParam(const clsNetzElement &oSrc) override;
    bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    bool Set_Parameter(qint32 lngSicherungID, double dblNennstrom, const QString &strCharakteristik,
                       const QString &strBauform);
    bool Get_Parameter(qint32 &lngSicherungID, double &dblNennstrom, QString &strBezeichnung,
                       QString &strBauform) const;

protected:
    void BuildSymbol(short intTyp) override;
    void BuildSymbol_SLP() override;
    void BuildSymbol_VAP() override;

private:
    // True for a kind; otherwise shows that the class is not initialised and keeps the previous
    // picture, failing when there has been none.
    bool ArtFuerSymbol(const clsMFPic *vorher) const;
    void Reiheneinbau();
    void PolSLP(clsMFPic &mf, float x) const;

    short m_intClassID = 0;
    QString m_strBauform;
    QString m_strCharakteristik;
    qint32 m_lngSicherungID = 0;
    double m_dblNennstrom = 0;
    double m_dblNennstrom2 = 0;
    QString m_strCharakteristik_X;
    qint32 m_lngSicherungID_X = 0;
    double m_dblNennstrom_X = 0;
    double m_dblNennstrom2_X = 0;
    short m_intAnzahlPole = 0;
    short m_intAnzahlGeraete = 1;
    qint32 m_lngFillColor = 0xFFFFFF;
};
