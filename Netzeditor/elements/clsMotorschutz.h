#pragma once
// Motor-protection switch (class 11, letter "Q"): a thermal overload release with a trip class and
// a set current Ie, and an optional instantaneous short-circuit release at I>> = Imax x factor.
// Its row is kept in the table Motorschutz of the project database.
#include "clsSchutzgeraet.h"

class KXPGRID4_EXPORT clsMotorschutz : public clsSchutzgeraet {
public:
    QString strKlasse;                  // trip class ("10A", "10", "20", "30", "40"); empty = not defined
    float sngMax = -1;                  // upper end of the setting range Imax, A
    float sngWert = -1;                 // set current Ie, A
    bool blnKurzschlussSchutz = false;  // a short-circuit release is present
    double dblKurzschluss = 12;         // short-circuit release current as a multiple of Imax
    double dblISchaltverm = 5;          // switching capacity, A (stored only)
    double dblEinstellverh = 1.6;       // ratio of the setting range Imax / Imin (stored only)

    // Outside the thermal band (region of the short-circuit release).
    static constexpr double kAusserhalbBand = 1e7;
    // At or below the set current: the thermal release does not trip.
    static constexpr double kKeineAusloesung = 1e10;

    clsMotorschutz();

    short ClassID() const override { return KlassenID::Motorschutzschalter; }
    QString BMK_KeyArt() const override { return QStringLiteral("Q"); }
    using clsNetzElement::Name;
    // "Motorschutzschalter" while the stored name is blank.
    QString Name() const override;

    // "MSS(10A) 12,5 A"; empty without a class.
    QString Bezeichnung() const;
    // Label of the symbols: "Kl. " class, CR LF, set current with prefix ("12,5 A").
    QString Beschriftung() const;

    // I>> = Imax x factor, whether or not the release is present.
    double Strom_Kurzschlussausloesung() const;
    // The time within which the switch certainly disconnects at the current: 0.01 s from 1.2 x I>>
    // with the release present; below, the upper edge of the thermal band (as Get_Ausloesezeiten)
    // when the trip class is one of the known ones; -1 where neither trips (at or below Ie).
    double Abschaltzeit_max(double dblKurzschlussstrom) const;
    // Band of trip times at the current (s). 1e7 s beyond 0.8 / 1.2 x I>>; 1e10 s at or below Ie.
    void Get_Ausloesezeiten(double dblI, double &dblT_min, double &dblT_max) const;
    // 1.2 x I>> and 0.8 x I>> with the release present and I>> > 0; -1 otherwise.
    double Ausloesestrom_max() const;
    double Ausloesestrom_min() const;

    bool Set_Parameter(const QString &strSetKlasse, float sngSetMax, float sngSetWert, bool blnSetKurzschlussSchutz,
                       double dblSetKurzschluss, double dblSetEinstellverh, double dblSetISchaltverm);
    bool Get_Parameter(QString &strSetKlasse, float &sngSetMax, float &sngSetWert, bool &blnSetKurzschlussSchutz,
                       double &dblSetKurzschluss, double &dblSetEinstellverh, double &dblSetISchaltverm) const;
    bool KurzschlussSchutz() const { return blnKurzschlussSchutz; }

    // Ie rounded to 3 decimals.
    double Nennstrom() const override;
    void Nennstrom(double dblNennstrom);

    // Below 1: -1 without a class (blanks removed), otherwise 0.
    void CheckDefined() override;

    void CopyParam(const clsNetzElement &oSrc) override;
    bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;

protected:
    void BuildSymbol(short intTyp) override;
    void BuildSymbol_SLP() override;
    void BuildSymbol_VAP() override;

private:
    // Upper edge of the thermal band at the current with the class factor fMax: at least 5.01 s;
    // 1e10 s at or below Ie.
    double ThermischOben(double dblI, double fMax) const;
};
