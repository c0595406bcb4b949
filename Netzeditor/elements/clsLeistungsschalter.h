#pragma once
// Circuit breaker (class 17, letter "Q") whose release is given by settings: a definite-time
// release with the stages I> / t> and I>> / t>> (UMZ), an inverse-time release
// t = k / ((I / I0)^alpha - 1) (AMZ), or both. All currents in A; t> in s, t>> in ms.
// Its row is kept in the table Leistungsschalter of the project database.
#include "clsSchutzgeraet.h"

class KXPGRID4_EXPORT clsLeistungsschalter : public clsSchutzgeraet {
public:
    // Release type: 0 undefined, 1 UMZ, 2 AMZ, 3 UMZ/AMZ.
    qint32 enSchutztyp = 0;
    double dblI_Bemessung = 100; // rated current Ir
    double dblI_Bezug = 100;     // reference current I0 of the inverse-time stage
    double dblUMZ_Ix = 100;      // pick-up current I>
    double dblUMZ_tx_s = 10;     // delay t> in s
    double dblUMZ_Ixx = 500;     // pick-up current I>>
    double dblUMZ_txx_ms = 300;  // delay t>> in ms
    double dblAMZ_alpha = 0.02;
    double dblAMZ_k = 0.14;

    // The time that stands for a release that does not trip.
    static constexpr double kKeineAusloesung = 1e10;
    // A definite-time stage may trip from 0.8 x its setting and is certain from 1.2 x it.
    static constexpr double kToleranzUnten = 0.8;
    static constexpr double kToleranzOben = 1.2;

    clsLeistungsschalter();

    short ClassID() const override { return KlassenID::Leistungsschalter; }
    QString BMK_KeyArt() const override { return QStringLiteral("Q"); }
    using clsNetzElement::Name;
    // "Leistungsschalter" while the stored name is blank.
    QString Name() const override;

    // "UMZ", "AMZ", "UMZ/AMZ" for the types 1, 2, 3; empty otherwise.
    QString Bezeichnung() const;
    QString PrintTitel() const { return Bezeichnung(); }
    // As Bezeichnung, "undefiniert" for any other type.
    QString Typ() const;

    short AnzahlPole() const { return m_intAnzahlPole; }
    void AnzahlPole(short intAnzahlPole) { m_intAnzahlPole = intAnzahlPole; }
    short AnzahlGeraete() const { return m_intAnzahlGeraete; }
    void AnzahlGeraete(short intAnzahlGeraete) { m_intAnzahlGeraete = intAnzahlGeraete; }

    // Stores the nine settings (t> in s, t>> in ms). Always True.
    bool Set_Parameter(short intSetSchutztyp, double dblSetI_Bezug, double dblSetI_Bemessung, double dblSetUMZ_Ix,
                       double dblSetUMZ_tx, double dblSetUMZ_Ixx, double dblSetUMZ_txx, double dblSetAMZ_alpha,
                       double dblSetAMZ_k);
    bool Get_Parameter(short &intSetSchutztyp, double &dblSetI_Bezug, double &dblSetI_Bemessung, double &dblSetUMZ_Ix,
                       double &dblSetUMZ_tx, double &dblSetUMZ_Ixx, double &dblSetUMZ_txx, double &dblSetAMZ_alpha,
                       double &dblSetAMZ_k) const;

    // Rated current: I> (type 1), I0 (type 2), the smaller of I0 and I> (type 3), -1 otherwise. A
    // stage I> set to 0 or less is off: then Ir (type 1) and I0 (type 3).
    double Nennstrom() const override;
    // The setting I>>: for the types 1 and 3, -1 otherwise.
    double Ixx() const;
    // Band of trip times in s at the current I. A definite-time stage may trip from
    // 0.8 x its setting and is certain from 1.2 x it (the tolerance of IEC 60947-2): the lower edge
    // dblTMin counts each stage from 0.8 x, the upper edge dblTMax from 1.2 x its setting; where
    // several stages have picked up, the shortest delay; a stage set to 0 A or less is off and
    // never picks up. The inverse-time stage gives the same
    // time t = k / ((I / I0)^alpha - 1) to both edges. A release that does not trip gives 1e10 s
    // (the inverse-time stage also at I <= I0 or with I0 <= 0); -1 for a type other than 1 to 3.
    void GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax) const;
    // The smallest current that certainly trips the breaker within dblZeit seconds: 1.2 x the
    // setting of each definite-time stage whose delay is at most the time, and the current at
    // which the inverse-time stage reaches the time; -1 when no stage trips within it.
    double Ausloesestrom(double dblZeit) const;
    // Whether a definite-time stage without delay (t = 0) has certainly picked up at the current
    // (1.2 x its setting): the breaker trips at once, a time of 0 s that is a time, not "none".
    bool LoestSofortAus(double dblI) const;
    // The smallest current from which a definite-time stage whose delay is at most dblVerzoegerung
    // seconds may trip (0.8 x its setting); infinite when the breaker has no such stage. A stage
    // set to 0 A or less is off.
    double UnverzoegertAb(double dblVerzoegerung) const;
    // Largest operating current: the smallest overload setting, I0 where the inverse-time stage is
    // on (types 2, 3), I> where the stage I> is on (types 1, 3), never more than Ir; Ir where neither
    // stage is on (I> or I0 set to 0 or less); 0 for a type other than 1 to 3.
    double MaxStrom_Betrieb() const;
    // Whether a stage protects against overload: the inverse-time stage, or the stage I> set above
    // 0 A. A breaker with only the stage I>> left guards against short circuits alone.
    bool Ueberlastschutz() const;
    // The conventional time within which the breaker must trip the conventional tripping current
    // (IEC 60947-2): 1 h, 2 h where its rated current Ir is above 63 A; in s.
    double KonventionelleZeit() const { return dblI_Bemessung > 63 ? 7200 : 3600; }

    // Below 1: -1 while the type is undefined, otherwise 0.
    void CheckDefined() override;
    // One device with one of the accepted phase / conductor / pole combinations.
    bool Pruefe_Verschaltung(bool &blnSchutz_N, bool &blnEinzelgeraete) const;

    void CopyParam(const clsNetzElement &oSrc) override;
    bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;

protected:
    void BuildSymbol(short intTyp) override;
    void BuildSymbol_SLP() override;
    void BuildSymbol_VAP() override;

private:
    // The shortest delay of the definite-time stages that have picked up at the current, each
    // counted from dblToleranz x its setting; 1e10 s when none has.
    double UMZ_Zeit(double dblI, double dblToleranz) const;
    // The inverse-time stage's time at the current; 1e10 s where it does not trip.
    double AMZ_Zeit(double dblI) const;

    short m_intAnzahlPole = 0;
    short m_intAnzahlGeraete = 1;
};
