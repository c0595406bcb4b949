#pragma once
// The characteristics object of KXPGuard4: the one gateway to the protective-device catalogue
// Schutzmodul.sqlite and the time-current characteristics of its devices.
//
// A device's band is held as two characteristics (minimum from tMin, maximum from tMax), each a
// parametric natural cubic spline of log10(I) and log10(t) over the chord length of the support
// points in the log-log plane. A call with a device id >= 0 loads that device; -1 evaluates the
// device loaded last without touching the database or allocating.
//
// Loaded devices are kept in a cache from OpenKennlinienDatabase until CloseKennlinienDatabase,
// so a calculation run loads each device from the catalogue once.
#include "KXPGuard4_export.h"
#include "modDB.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct udtStuetzpunkt {
    double I = 0; // current in A
    double t = 0; // time in s
};

// Index i of every array belongs to support point i; the coefficients at the last index are 0.
struct udtKennlinie {
    std::vector<double> S, LogI, LogT, bI, cI, dI, bT, cT, dT;
};

// What the catalogue says of a device besides its curves.
struct Katalogeintrag {
    QString Bauform, Charakteristik;
    double Nennstrom = 0;
};

// Both characteristics of one device, as loaded from the catalogue.
struct Geraetekennlinien {
    std::vector<udtStuetzpunkt> PktMin, PktMax;
    udtKennlinie KurveMin, KurveMax;
};

// Published interface of the characteristics object, members in the published order.
class KXPGUARD4_EXPORT _clsQZSchutzkennlinie {
public:
    static constexpr const char *IID = "9A9C5457-8F09-4F5D-AC5F-DB4D2793DD14";
    virtual ~_clsQZSchutzkennlinie();

    virtual qint32 GetAusloesestrom(double dblT, double &dblIMin, double &dblIMax, qint32 lngSicherungID = -1) = 0;
    virtual bool OpenKennlinienDatabase() = 0;
    virtual void CloseKennlinienDatabase() = 0;
    virtual const kxp::DbVerbindung &cnnKennlinien() const = 0;
    virtual std::optional<kxp::Recordset> rsBauformen(const QString &strGeraeteKennung) = 0;
    virtual std::optional<kxp::Recordset> rsCharakteristiken(const QString &strBauform) = 0;
    virtual bool HELIOXFindParamByImin(const QString &strGKennung, double dblI, const QString &strCharakteristik,
                                       QString &strBauform, double &dblNennstrom) = 0;
    virtual std::optional<kxp::Recordset> rsSicherungen(const QString &strBauform, const QString &strCharakteristik) = 0;
    virtual std::optional<kxp::Recordset> rsFI_Fuer_LS(qint32 lngSicherungID) = 0;
    virtual std::optional<kxp::Recordset> rsZusatzdatenLSFI(const QVariant &lngSicherungID) = 0;
    virtual qint32 InitKennlinieMin(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y) = 0;
    virtual qint32 InitKennlinieMax(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y) = 0;
    virtual qint32 GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax, qint32 lngSicherungID = -1) = 0;
    // Ranges of the loaded support points (no log, no spline). dIn is neither read nor written.
    // With no support points they throw kxp::KxpFehler (index error) back to the caller.
    virtual double Ip_min_von(double &dIn) const = 0;
    virtual double Ip_min_bis(double &dIn) const = 0;
    virtual double Ip_max_von(double &dIn) const = 0;
    virtual double Ip_max_bis(double &dIn) const = 0;
    virtual double t_min_von(double &dIn) const = 0;
    virtual double t_min_bis(double &dIn) const = 0;
    virtual double t_max_von(double &dIn) const = 0;
    virtual double t_max_bis(double &dIn) const = 0;
    virtual bool PegasusMethode(double &a, double &b, double &c, double &d, double &y, double &x_max, double &x) = 0;
    // n = 0 on entry: taken from the upper index of T and written back.
    virtual bool SplineInterpolation(const std::vector<double> &T, const std::vector<double> &y, std::vector<double> &bs,
                                     std::vector<double> &cs, std::vector<double> &dS, short &n) = 0;
    bool SplineInterpolation(const std::vector<double> &T, const std::vector<double> &y, std::vector<double> &bs,
                             std::vector<double> &cs, std::vector<double> &dS)
    {
        short n = 0;
        return SplineInterpolation(T, y, bs, cs, dS, n);
    }

    // Not published: whether the open catalogue holds both curves of the device (at least the four
    // support points a curve needs). Asked without a report, so that a plant check can judge a
    // device without a curve (no catalogue key, a key the catalogue lacks) instead of raising
    // the loading failure in the middle of its run.
    virtual bool HatKennlinie(qint32 lngSicherungID) = 0;
    // Not published: the design, characteristic and rated current of a catalogue device; none for
    // an id the open catalogue does not hold. Asked without a report, as HatKennlinie.
    virtual std::optional<Katalogeintrag> Eintrag(qint32 lngSicherungID) = 0;
};

class KXPGUARD4_EXPORT clsQZSchutzkennlinie : public _clsQZSchutzkennlinie {
public:
    // Runs the folder set-up with the component's program folder (empty: the folder already set,
    // else the folder of the running program). The user's documents folder in use is kept.
    explicit clsQZSchutzkennlinie(const QString &programmPfad = QString());
    ~clsQZSchutzkennlinie() override;
    clsQZSchutzkennlinie(const clsQZSchutzkennlinie &) = delete;
    clsQZSchutzkennlinie &operator=(const clsQZSchutzkennlinie &) = delete;

    static QString DateiName() { return QStringLiteral("Schutzmodul.sqlite"); }
    // The catalogue path: the database folder of the data folder + "/Schutzmodul.sqlite".
    static QString KatalogPfad();

    qint32 GetAusloesestrom(double dblT, double &dblIMin, double &dblIMax, qint32 lngSicherungID = -1) override;
    bool OpenKennlinienDatabase() override;
    void CloseKennlinienDatabase() override;
    const kxp::DbVerbindung &cnnKennlinien() const override { return m_cnn; }
    std::optional<kxp::Recordset> rsBauformen(const QString &strGeraeteKennung) override;
    std::optional<kxp::Recordset> rsCharakteristiken(const QString &strBauform) override;
    bool HELIOXFindParamByImin(const QString &strGKennung, double dblI, const QString &strCharakteristik,
                               QString &strBauform, double &dblNennstrom) override;
    std::optional<kxp::Recordset> rsSicherungen(const QString &strBauform, const QString &strCharakteristik) override;
    std::optional<kxp::Recordset> rsFI_Fuer_LS(qint32 lngSicherungID) override;
    std::optional<kxp::Recordset> rsZusatzdatenLSFI(const QVariant &lngSicherungID) override;
    qint32 InitKennlinieMin(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y) override;
    qint32 InitKennlinieMax(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y) override;
    qint32 GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax, qint32 lngSicherungID = -1) override;
    double Ip_min_von(double &dIn) const override;
    double Ip_min_bis(double &dIn) const override;
    double Ip_max_von(double &dIn) const override;
    double Ip_max_bis(double &dIn) const override;
    double t_min_von(double &dIn) const override;
    double t_min_bis(double &dIn) const override;
    double t_max_von(double &dIn) const override;
    double t_max_bis(double &dIn) const override;
    bool PegasusMethode(double &a, double &b, double &c, double &d, double &y, double &x_max, double &x) override;
    using _clsQZSchutzkennlinie::SplineInterpolation;
    bool SplineInterpolation(const std::vector<double> &T, const std::vector<double> &y, std::vector<double> &bs,
                             std::vector<double> &cs, std::vector<double> &dS, short &n) override;

    bool HatKennlinie(qint32 lngSicherungID) override;
    std::optional<Katalogeintrag> Eintrag(qint32 lngSicherungID) override;

    // Snapped log10: a value within 1e-8 of a whole number becomes that number. Throws
    // kxp::KxpFehler for a value <= 0 (the caller's error handling reports it).
    static double Log10Gerastet(double v);

    // The characteristics loaded last (empty before the first load or after a failed one).
    const Geraetekennlinien &Geladen() const { return *m_geladen; }

    // Loads both characteristics of a device; False (reported) when they cannot be loaded, and
    // then nothing is loaded: a failed load never leaves one device's curve beside another's.
    bool PunkteLaden(qint32 lngSicherungID);
    // Builds the spline coefficients of a characteristic whose S, LogI and LogT are filled.
    bool SplineKoeffizienten(udtKennlinie &kurve);

    // Evaluation of one characteristic: time at a current, current at a time (0 after a reported failure).
    double Get_t(const udtKennlinie &kurve, double dblI);
    double Get_Ip(const udtKennlinie &kurve, double dblT);

private:
    bool TridiagonalMatrix(const std::vector<double> &r, const std::vector<double> &sub,
                           const std::vector<double> &super, const std::vector<double> &diag, std::vector<double> &x,
                           short &m);
    double Auswerten(const udtKennlinie &kurve, double schluessel, bool nachStrom);
    void CreatePktArray(std::vector<double> &x, std::vector<double> &y, const udtKennlinie &kurve,
                        const std::vector<udtStuetzpunkt> &punkte);
    void Abtasten(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y, bool minimum);
    void BeideAuswerten(double schluessel, double &wertMin, double &wertMax, qint32 lngSicherungID, bool nachStrom);

    kxp::DbVerbindung m_cnn;
    std::shared_ptr<const Geraetekennlinien> m_geladen;
    std::unordered_map<qint32, std::shared_ptr<const Geraetekennlinien>> m_cache;
    // Devices of this session whose catalogue entry has no support points.
    std::unordered_set<qint32> m_ohnePunkte;
    // Answers of HatKennlinie while the catalogue is open.
    std::unordered_map<qint32, bool> m_hatKennlinie;
    // Answers of Eintrag while the catalogue is open.
    std::unordered_map<qint32, std::optional<Katalogeintrag>> m_eintraege;
};
