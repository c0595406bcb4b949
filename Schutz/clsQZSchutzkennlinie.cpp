/*
 * Reads the minimum and maximum time-current characteristics of protective devices from an SQLite
 * catalogue and evaluates them in both directions. Support points become logarithms, the chord
 * length between them becomes the parameter of two cubic splines, and a lookup finds the segment,
 * solves one spline for the parameter and puts it into the other. The device loaded last is shared
 * state: a call with a negative id evaluates it, so another call must have loaded it before. The
 * catalogue must be open before a device is first loaded; opening and closing it empty the caches.
 */
#include "clsQZSchutzkennlinie.h"
#include "Fehler.h"
#include "Meldung.h"
#include "modSchutzDB.h"
#include "modSchutzGlobal.h"
#include "modVTGlobal.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

using kxp::FehlerProzedur;
using kxp::FehlerSchritt;
using kxp::Raise;

namespace {

// Kept inside a function, the text is built at first use and does not depend on the order in which
// static objects of different source files are initialised.
const QString &Modul()
{
    static const QString s = QStringLiteral("clsQZSchutzkennlinie");
    return s;
}

// Procedure names of the reports.
struct Prozeduren {
    QString Open = QStringLiteral("OpenKennlinienDatabase");
    QString Bauformen = QStringLiteral("rsBauformen");
    QString Charakteristiken = QStringLiteral("rsCharakteristiken");
    QString Sicherungen = QStringLiteral("rsSicherungen");
    QString FiFuerLs = QStringLiteral("rsFI_Fuer_LS");
    QString ZusatzLsfi = QStringLiteral("rsZusatzdatenLSFI");
    QString Suche = QStringLiteral("FindBauformByI");
    QString Laden = QStringLiteral("PunkteLaden");
    QString GetT = QStringLiteral("Get_t");
    QString GetIp = QStringLiteral("Get_Ip");
    QString Pegasus = QStringLiteral("PegasusMethode");
    QString Pkt = QStringLiteral("CreatePktArray");
    QString Spline = QStringLiteral("SplineInterpolation");
    QString Tridiagonal = QStringLiteral("TridiagonalMatrix");
};

const Prozeduren &Proc()
{
    static const Prozeduren p;
    return p;
}

// Failures the old runtime raised on its own; here they are checked explicitly.
constexpr qint32 errKeinDatensatz = 3021;
constexpr int kMaxPegasusSchritte = 200;
// The upper index of a curve is held in a short: 32768 points give index 32767, the largest a
// 16-bit short can hold.
constexpr qint32 kMaxStuetzpunkte = 32768;

[[noreturn]] void RaiseDivision()
{
    kxp::RaiseDivisionDurchNull(Modul());
}

[[noreturn]] void RaiseIndex()
{
    kxp::RaiseIndexAusserhalb(Modul());
}

// A floating-point division by zero would quietly give infinity or NaN and carry it through the
// calculation; here it becomes an error that the surrounding procedure reports.
double Teile(double zaehler, double nenner)
{
    if (nenner == 0)
        RaiseDivision();
    return zaehler / nenner;
}

// One shared empty device stands for "nothing loaded". It keeps m_geladen from being a null
// pointer, so Geladen() and the evaluation can dereference it without a test.
std::shared_ptr<const Geraetekennlinien> Leer()
{
    static const auto leer = std::make_shared<const Geraetekennlinien>();
    return leer;
}

// Reads one column of support points of a device into its point array and its log-log arrays.
void LadeKennlinie(const kxp::DbVerbindung &cnn, qint32 id, bool minimum, std::vector<udtStuetzpunkt> &pkt,
                   udtKennlinie &kurve)
{
    // The sort order defines the course of the curve. Where two points share a current, the longer
    // time comes first, so a vertical step is run through from top to bottom and the chord length
    // keeps growing along it.
    static const QString sqlMin = QStringLiteral(
        "Select I, tMin From Stuetzpunkt WHERE SicherungID = ? AND Not tMin Is NULL ORDER By I asc, tMin desc");
    static const QString sqlMax = QStringLiteral(
        "Select I, tMax From Stuetzpunkt WHERE SicherungID = ? AND Not tMax Is NULL ORDER By I asc, tMax desc");
    QString fehler;
    const auto rs = kxp::Recordset::Lies(cnn, minimum ? sqlMin : sqlMax, {id}, &fehler);
    if (!rs)
        Raise(kxp::errDatenbank, clsQZSchutzkennlinie::DateiName(), fehler);
    // This error number is what PunkteLaden recognises to remember the device as one without
    // points; a failed query above carries a different one and is asked again at the next load.
    if (rs->RecordCount() == 0)
        Raise(errKeinDatensatz, clsQZSchutzkennlinie::DateiName(),
              QStringLiteral("Kein aktueller Datensatz: das Gerät %1 hat keine Stützpunkte.").arg(id));
    if (rs->RecordCount() > kMaxStuetzpunkte)
        Raise(kxp::errUeberlauf, Modul(), QStringLiteral("Zu viele Stützpunkte"));
    const int n = rs->RecordCount();
    pkt.assign(n, {});
    kurve = udtKennlinie{};
    kurve.S.assign(n, 0.0);
    kurve.LogI.assign(n, 0.0);
    kurve.LogT.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const QSqlRecord &zeile = rs->Zeile(i);
        const QVariant vI = zeile.value(0), vT = zeile.value(1);
        // The query filters out null times but not null currents. A null would otherwise convert
        // to 0 and fail later as an invalid logarithm, which hides the real cause.
        if (vI.isNull() || vT.isNull())
            kxp::RaiseNullWert(clsQZSchutzkennlinie::DateiName());
        bool okI = false, okT = false;
        pkt[i].I = vI.toDouble(&okI);
        pkt[i].t = vT.toDouble(&okT);
        if (!okI || !okT)
            kxp::RaiseTypenUnvertraeglich(clsQZSchutzkennlinie::DateiName());
        kurve.LogT[i] = clsQZSchutzkennlinie::Log10Gerastet(pkt[i].t);
        kurve.LogI[i] = clsQZSchutzkennlinie::Log10Gerastet(pkt[i].I);
        // S is the running length of the polygon in the log-log plane, with S[0] = 0. Example:
        // from 10 A / 100 s to 100 A / 1 s the logarithms change by 1 and -2, so S grows by
        // sqrt(5), about 2.236. Current and time are both functions of S, even where a vertical
        // step gives one current several times.
        if (i > 0) {
            const double dI = kurve.LogI[i] - kurve.LogI[i - 1];
            const double dT = kurve.LogT[i] - kurve.LogT[i - 1];
            kurve.S[i] = kurve.S[i - 1] + std::sqrt(dI * dI + dT * dT);
        }
    }
}

} // namespace

_clsQZSchutzkennlinie::~_clsQZSchutzkennlinie() = default;

// The program folder is the argument, else the one already set, else that of the running
// application; without an application object the current directory is used. The documents folder
// is the parent of the data folder: "/x/Docs/Daten" gives "/x/Docs". QFileInfo needs the path
// without a trailing slash for this, since "/x/Docs/Daten/" would give "/x/Docs/Daten".
clsQZSchutzkennlinie::clsQZSchutzkennlinie(const QString &programmPfad) : m_geladen(Leer())
{
    const kxp::Pfade &p = kxp::GlobalePfade();
    QString prog = programmPfad;
    if (prog.isEmpty())
        prog = p.strProgrammPfad;
    if (prog.isEmpty())
        prog = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // Keep the documents folder already in use (the data folder lies directly below it).
    const QString doku = p.strDatenOrdner.isEmpty() ? QString() : QFileInfo(p.strDatenOrdner).absolutePath();
    kxp::InitPfade(prog, doku);
}

// A virtual call in a destructor runs this class's own version, so an override of
// CloseKennlinienDatabase in a derived class is not reached from here.
clsQZSchutzkennlinie::~clsQZSchutzkennlinie() { CloseKennlinienDatabase(); }

QString clsQZSchutzkennlinie::KatalogPfad()
{
    return kxp::GlobalePfade().strDatenbankPfad + QLatin1Char('/') + DateiName();
}

bool clsQZSchutzkennlinie::OpenKennlinienDatabase()
{
    return FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Open, false, [&] {
        // An open catalogue is left as it is, together with its caches, so repeated calls do not
        // cause devices to be loaded again.
        if (m_cnn.IstOffen())
            return true;
        const QString pfad = KatalogPfad();
        if (!kxpguard::OeffneKatalog(pfad, m_cnn, QString(), QString(), QString())) {
            kxp::MsgBox(QStringLiteral("Die Datenbank '") + pfad + QStringLiteral("'\nkann nicht geöffnet werden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
            return false;
        }
        // Answers belong to one opening of the catalogue; keeping them could mix devices of an
        // earlier catalogue with those of the new one.
        m_cache.clear();
        m_ohnePunkte.clear();
        m_hatKennlinie.clear();
        m_eintraege.clear();
        return true;
    });
}

void clsQZSchutzkennlinie::CloseKennlinienDatabase()
{
    m_cnn.Schliessen();
    // m_geladen is left alone. It shares ownership of its device, so the curves loaded last stay
    // valid after the cache is emptied and can still be evaluated with id -1.
    m_cache.clear();
    m_ohnePunkte.clear();
    m_hatKennlinie.clear();
    m_eintraege.clear();
}

// When several rows share the ID, the first by ID2 supplies the data. Null columns come back as an
// empty text or 0, not as a missing entry.
std::optional<Katalogeintrag> clsQZSchutzkennlinie::Eintrag(qint32 lngSicherungID)
{
    if (!m_cnn.IstOffen())
        return std::nullopt;
    if (const auto it = m_eintraege.find(lngSicherungID); it != m_eintraege.end())
        return it->second;
    static const QString sql = QStringLiteral(
        "Select BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG From SICHERUNG WHERE ID = ? Order by ID2");
    const auto rs = kxp::Recordset::Lies(m_cnn, sql, {lngSicherungID});
    std::optional<Katalogeintrag> e;
    if (rs && rs->RecordCount() > 0) {
        const QSqlRecord &zeile = rs->Zeile(0);
        e = Katalogeintrag{zeile.value(0).toString(), zeile.value(1).toString(), zeile.value(2).toDouble()};
    }
    // An empty answer is stored too, so an id without an entry costs one query until the catalogue
    // is closed or reopened.
    m_eintraege.emplace(lngSicherungID, e);
    return e;
}

bool clsQZSchutzkennlinie::HatKennlinie(qint32 lngSicherungID)
{
    // A device gets into m_cache after both splines have been built, which already proves that it
    // has its curves.
    if (m_cache.count(lngSicherungID))
        return true;
    if (m_ohnePunkte.count(lngSicherungID) || !m_cnn.IstOffen())
        return false;
    if (const auto it = m_hatKennlinie.find(lngSicherungID); it != m_hatKennlinie.end())
        return it->second;
    static const QString sql = QStringLiteral(
        "Select Count(tMin), Count(tMax) From Stuetzpunkt WHERE SicherungID = ?");
    const auto rs = kxp::Recordset::Lies(m_cnn, sql, {lngSicherungID});
    // A catalogue that cannot be asked is no missing curve: loading it reports what fails.
    if (!rs || rs->RecordCount() == 0)
        return true;
    const QSqlRecord &zeile = rs->Zeile(0);
    // Count(column) skips nulls, so each curve is counted by itself: a device with five tMin and
    // three tMax values has no complete pair and gives false. Four is the minimum that
    // SplineInterpolation accepts.
    const bool ja = zeile.value(0).toLongLong() >= 4 && zeile.value(1).toLongLong() >= 4;
    m_hatKennlinie.emplace(lngSicherungID, ja);
    return ja;
}

namespace {
// Shared by the rs... queries. No value means the query failed and was reported; a query that
// merely finds nothing gives a record set with zero rows, so callers have to tell the two apart.
std::optional<kxp::Recordset> LeseRecordset(const kxp::DbVerbindung &cnn, const QString &proc, const QString &sql,
                                            const QVariantList &werte)
{
    std::optional<kxp::Recordset> rs;
    FehlerSchritt(kxpguard::ErrPtnr(), Modul(), proc, [&] {
        // Each run of the step begins without a result, so nothing from an earlier attempt can be
        // returned.
        rs.reset();
        QString fehler;
        rs = kxp::Recordset::Lies(cnn, sql, werte, &fehler);
        if (!rs)
            Raise(kxp::errDatenbank, clsQZSchutzkennlinie::DateiName(), fehler);
    });
    return rs;
}
} // namespace

std::optional<kxp::Recordset> clsQZSchutzkennlinie::rsBauformen(const QString &strGeraeteKennung)
{
    return LeseRecordset(m_cnn, Proc().Bauformen,
                         QStringLiteral("Select BAUFORM From SCHALTGERAETE_BAUFORM Where GERAETEKENNUNG=?"),
                         {strGeraeteKennung});
}

std::optional<kxp::Recordset> clsQZSchutzkennlinie::rsCharakteristiken(const QString &strBauform)
{
    return LeseRecordset(m_cnn, Proc().Charakteristiken,
                         QStringLiteral("Select distinct CHARAKTERISTIK From SICHERUNG Where BAUFORMKENNUNG=?"),
                         {strBauform});
}

std::optional<kxp::Recordset> clsQZSchutzkennlinie::rsSicherungen(const QString &strBauform,
                                                                  const QString &strCharakteristik)
{
    return LeseRecordset(m_cnn, Proc().Sicherungen,
                         QStringLiteral("Select Distinct ID, IBEMESSUNG From SICHERUNG Where BAUFORMKENNUNG=? "
                                        "and CHARAKTERISTIK=? Order by IBEMESSUNG"),
                         {strBauform, strCharakteristik});
}

std::optional<kxp::Recordset> clsQZSchutzkennlinie::rsFI_Fuer_LS(qint32 lngSicherungID)
{
    return LeseRecordset(m_cnn, Proc().FiFuerLs,
                         QStringLiteral("Select ID2, IBEMESSUNG2 From SICHERUNG Where ID = ? "
                                        "and BAUFORMKENNUNG='LSFI' Order by IBEMESSUNG2 "),
                         {lngSicherungID});
}

std::optional<kxp::Recordset> clsQZSchutzkennlinie::rsZusatzdatenLSFI(const QVariant &lngSicherungID)
{
    return LeseRecordset(m_cnn, Proc().ZusatzLsfi,
                         QStringLiteral("Select CHARAKTERISTIK2, ID2, IBEMESSUNG2 From SICHERUNG  Where ID = ? "
                                        "And CHARAKTERISTIK2 = 'FI' Order by IBEMESSUNG2"),
                         {lngSicherungID});
}

bool clsQZSchutzkennlinie::HELIOXFindParamByImin(const QString &strGKennung, double dblI,
                                                 const QString &strCharakteristik, QString &strBauform,
                                                 double &dblNennstrom)
{
    // The results are preset before the search, so the caller finds an empty design and -1
    // whenever the function returns false.
    strBauform.clear();
    dblNennstrom = -1;
    return FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Suche, false, [&] {
        // The current is bound as a number: the statement never depends on the decimal separator.
        const auto rs = kxp::OeffneRecordset(
            m_cnn, QStringLiteral("KATALOG a, SCHALTGERAETEBAUFORM b "),
            QStringLiteral("a.IBEMESSUNG as IBEMESSUNG, a.BAUFORMKENNUNG as  BAUFORMKENNUNG"),
            kxp::Bedingung(QStringLiteral("a.IBEMESSUNG >= ? AND b.GERATEKENNUNG= ? "
                                          "AND a.BAUFORMKENNUNG= b.BAUFORMKENNUNG  AND CHARAKTERISTIK = ?"),
                           {dblI, strGKennung, strCharakteristik}),
            QStringLiteral("a.BAUFORMKENNUNG, a.IBEMESSUNG"), false);
        // The first row decides, and rows are sorted by design before rated current. For 45 A with
        // design A at 63 A and design B at 50 A the answer is A with 63 A: the smallest sufficient
        // rating within the first design, not across designs.
        if (!rs || rs->IsEOF())
            return false;
        strBauform = kxp::FeldText(rs->Feld(QStringLiteral("BAUFORMKENNUNG")));
        dblNennstrom = kxp::FeldZahl(rs->Feld(QStringLiteral("IBEMESSUNG")), -1);
        return true;
    });
}

// Support points and lookup keys both pass through here, so a key equal to a support point gets
// the identical logarithm and the exact comparisons in Auswerten hold at the ends of the curve.
double clsQZSchutzkennlinie::Log10Gerastet(double v)
{
    // Zero, negative, infinite and NaN values have no place on the log-log plane.
    if (!(v > 0) || !std::isfinite(v))
        Raise(kxp::errUngueltigerAufruf, Modul(),
              QStringLiteral("Ungültiger Prozeduraufruf: Logarithmus von %1").arg(v));
    // The quotient is not exact even for powers of ten: 1000 can give 2.9999999999999996, which
    // the snapping below turns into 3.
    double r = std::log(v) / std::log(10.0);
    const double ganz = std::round(r);
    if (std::fabs(r - ganz) < 1e-8)
        r = ganz;
    return r;
}

// Makes a device the current one, from the cache or from the catalogue. The new object is filled
// privately and published after both curves and their splines have succeeded. A failed spline is
// not remembered, so the next call reads the device and reports again.
bool clsQZSchutzkennlinie::PunkteLaden(qint32 lngSicherungID)
{
    if (const auto it = m_cache.find(lngSicherungID); it != m_cache.end()) {
        m_geladen = it->second;
        return true;
    }
    // A device without support points has been reported at its first load in this session; the
    // catalogue does not change while it is open, so asking again would only repeat the report.
    if (m_ohnePunkte.count(lngSicherungID)) {
        m_geladen = Leer();
        return false;
    }
    auto neu = std::make_shared<Geraetekennlinien>();
    bool ok = FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Laden, false, [&] {
        *neu = Geraetekennlinien{};
        try {
            LadeKennlinie(m_cnn, lngSicherungID, true, neu->PktMin, neu->KurveMin);
            LadeKennlinie(m_cnn, lngSicherungID, false, neu->PktMax, neu->KurveMax);
        } catch (const kxp::KxpFehler &f) {
            // Just the finding "no support points" is remembered, and then only with an open
            // catalogue; other failures may be temporary and remain open to another attempt.
            if (f.number() == errKeinDatensatz && m_cnn.IstOffen())
                m_ohnePunkte.insert(lngSicherungID);
            throw;
        }
        return true;
    });
    // The spline procedures report their own failures.
    ok = ok && SplineKoeffizienten(neu->KurveMin) && SplineKoeffizienten(neu->KurveMax);
    if (!ok) {
        m_geladen = Leer();
        return false;
    }
    // The pointer is copied here before the next line moves it into the cache; in the reverse
    // order m_geladen would become null.
    m_geladen = neu;
    m_cache.emplace(lngSicherungID, std::move(neu));
    return true;
}

// Two splines share the parameter S, one for LogI and one for LogT, so a value of S yields a
// matching pair of current and time.
bool clsQZSchutzkennlinie::SplineKoeffizienten(udtKennlinie &kurve)
{
    const std::size_t anzahl = kurve.LogI.size();
    // SplineInterpolation does not size its output arrays and leaves the last index unwritten; the
    // assignment provides the length and the zeros there.
    for (auto *v : {&kurve.bI, &kurve.cI, &kurve.dI, &kurve.bT, &kurve.cT, &kurve.dT})
        v->assign(anzahl, 0.0);
    // Upper index; an empty characteristic gives -1, which the spline reports as too few points.
    short n = static_cast<short>(static_cast<int>(std::min<std::size_t>(anzahl, kMaxStuetzpunkte)) - 1);
    if (!SplineInterpolation(kurve.S, kurve.LogI, kurve.bI, kurve.cI, kurve.dI, n))
        return false;
    return SplineInterpolation(kurve.S, kurve.LogT, kurve.bT, kurve.cT, kurve.dT, n);
}

// Computes a natural cubic spline: in interval i the value is y[i] + u*(bs[i] + u*(cs[i] +
// u*dS[i])) with u = t - T[i]. For T = 0,1,2,3 and y = 0,1,0,1 the system gives cs[1] = -2 and
// cs[2] = 2; in the first interval bs = 5/3 and dS = -2/3, which leads to 1 at u = 1 as required.
bool clsQZSchutzkennlinie::SplineInterpolation(const std::vector<double> &T, const std::vector<double> &y,
                                               std::vector<double> &bs, std::vector<double> &cs,
                                               std::vector<double> &dS, short &n)
{
    bool nullpivot = false;
    const bool ok = FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Spline, false, [&] {
        if (n == 0) {
            if (T.size() > static_cast<std::size_t>(kMaxStuetzpunkte))
                kxp::RaiseUeberlauf(Modul());
            n = static_cast<short>(static_cast<int>(T.size()) - 1);
        }
        // A natural spline needs at least four points here (a system with at least two unknowns).
        if (n < 3)
            Raise(kxp::errIndexAusserhalb, Modul(), QStringLiteral("Zu wenige Stützpunkte für den Spline: %1").arg(n + 1));
        const std::size_t npkt = static_cast<std::size_t>(n) + 1;
        if (T.size() < npkt || y.size() < npkt || bs.size() < npkt || cs.size() < npkt || dS.size() < npkt)
            RaiseIndex();
        std::vector<double> h(n), r(n - 1), sub(n - 1), super(n - 1), diag(n - 1), c(n - 1);
        for (int i = 0; i < n; ++i) {
            h[i] = T[i + 1] - T[i];
            // Two neighbouring points with the same parameter make the interval empty. For a
            // device curve this means two support points that coincide in the log-log plane, and
            // the whole load then fails.
            if (h[i] == 0)
                RaiseDivision();
        }
        // Row i belongs to the inner point i + 1 and demands equal slope and curvature on both
        // sides of it. The end points have no row because their second derivative is set to zero,
        // so n + 1 points give n - 1 unknowns.
        for (int i = 0; i <= n - 2; ++i) {
            diag[i] = 2 * (h[i] + h[i + 1]);
            super[i] = h[i + 1];
            sub[i] = h[i];
            r[i] = 3 / h[i + 1] * (y[i + 2] - y[i + 1]) - 3 / h[i] * (y[i + 1] - y[i]);
        }
        short m = static_cast<short>(n - 2);
        if (!TridiagonalMatrix(r, sub, super, diag, c, m)) {
            // The solver returns false for a zero pivot without raising an error, so the failure
            // is noted here and reported after the guarded step has ended.
            nullpivot = true;
            return false;
        }
        cs[0] = 0;
        // Unknown i - 1 of the system is the coefficient of point i, hence the shift by one.
        for (int i = 1; i <= n - 1; ++i)
            cs[i] = c[i - 1];
        for (int i = 0; i <= n - 2; ++i) {
            bs[i] = (y[i + 1] - y[i]) / h[i] - h[i] / 3 * (2 * cs[i] + cs[i + 1]);
            dS[i] = (cs[i + 1] - cs[i]) / 3 / h[i];
        }
        // The last interval is the general formula with cs[n] = 0 inserted. It is written out so
        // that cs[n], which this procedure does not set, is not read.
        bs[n - 1] = (y[n] - y[n - 1]) / h[n - 1] - 2 * h[n - 1] / 3 * cs[n - 1];
        dS[n - 1] = -cs[n - 1] / 3 / h[n - 1];
        return true;
    });
    if (nullpivot) {
        kxpguard::MeldeEigenenFehler(Modul(), Proc().Spline);
        return false;
    }
    return ok;
}

// Solves the system by elimination without row exchange: a forward pass through beta, gamma and z,
// then back substitution. With diagonal 4, side entries 1 and right side -6, 6: beta = 4, 3.75,
// gamma[0] = 0.25, z = -1.5, 2, and the solution is -2, 2. sub[0] and super[m] are not used.
bool clsQZSchutzkennlinie::TridiagonalMatrix(const std::vector<double> &r, const std::vector<double> &sub,
                                             const std::vector<double> &super, const std::vector<double> &diag,
                                             std::vector<double> &x, short &m)
{
    return FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Tridiagonal, false, [&] {
        // 0 stands for "take the upper index from diag", and the value found goes back to the
        // caller through the reference.
        if (m == 0)
            m = static_cast<short>(static_cast<int>(diag.size()) - 1);
        if (m < 1)
            RaiseIndex();
        const std::size_t anzahl = static_cast<std::size_t>(m) + 1;
        if (r.size() < anzahl || sub.size() < anzahl || super.size() < anzahl || diag.size() < anzahl)
            RaiseIndex();
        if (x.size() < anzahl)
            x.resize(anzahl);
        std::vector<double> beta(anzahl), gamma(m), z(anzahl);
        beta[0] = diag[0];
        if (beta[0] == 0)
            return false;
        gamma[0] = super[0] / beta[0];
        for (int i = 1; i <= m - 1; ++i) {
            beta[i] = diag[i] - sub[i] * gamma[i - 1];
            if (beta[i] == 0)
                return false;
            gamma[i] = super[i] / beta[i];
        }
        // The last pivot is not tested here; if it is zero, Teile raises the division error in the
        // forward pass below.
        beta[m] = diag[m] - sub[m] * gamma[m - 1];
        z[0] = r[0] / beta[0];
        for (int i = 1; i <= m; ++i)
            z[i] = Teile(r[i] - sub[i] * z[i - 1], beta[i]);
        x[m] = z[m];
        for (int i = m - 1; i >= 0; --i)
            x[i] = z[i] - gamma[i] * x[i + 1];
        return true;
    });
}

// Finds x between 0 and x_max where a + b*x + c*x^2 + d*x^3 equals y. The two ends must enclose
// the value; x_max = 0 or a missing change of sign is reported, with x = 0 and the result false.
bool clsQZSchutzkennlinie::PegasusMethode(double &a, double &b, double &c, double &d, double &y, double &x_max,
                                          double &x)
{
    bool eigenerFehler = false;
    const bool ok = FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().Pegasus, false, [&] {
        if (x_max == 0) {
            eigenerFehler = true;
            return false;
        }
        const auto f = [&](double s) { return ((d * s + c) * s + b) * s + a - y; };
        double x0 = 0, x1 = x_max, f0 = a - y, f1 = f(x1);
        // When one end meets y up to rounding, it is taken directly. Otherwise a tiny remainder
        // with the wrong sign at a support point would look like a missing change of sign in the
        // test below.
        if (std::fabs(f0) * 1e-15 > std::fabs(f1)) {
            x = x_max;
            return true;
        }
        if (std::fabs(f1) * 1e-15 > std::fabs(f0)) {
            x = 0;
            return true;
        }
        if (f0 * f1 > 0) {
            eigenerFehler = true;
            return false;
        }
        // The bracket shrinks every step; the step cap and the relative width end the loop also
        // where neighbouring doubles lie further apart than the absolute width.
        constexpr double eps = std::numeric_limits<double>::epsilon();
        for (int schritt = 0; schritt < kMaxPegasusSchritte; ++schritt) {
            const double breite = std::fabs(x1 - x0);
            if (breite < 1e-15 || breite <= 4 * eps * std::max(std::fabs(x0), std::fabs(x1)))
                break;
            const double s = (f1 - f0) / (x1 - x0);
            // The secant through both ends proposes the next point. If it is horizontal, Teile
            // raises an error instead of yielding an infinite x2.
            const double x2 = x1 - Teile(f1, s);
            const double f2 = f(x2);
            if (!std::isfinite(x2) || !std::isfinite(f2))
                kxp::RaiseUeberlauf(Modul());
            // The root lies between x1 and x2, so x1 becomes the other end. An exact hit with f2 =
            // 0 also comes this way: the next step computes the same point again, both ends
            // coincide and the width test ends the loop.
            if (f2 * f1 <= 0) {
                x0 = x1;
                x1 = x2;
                f0 = f1;
                f1 = f2;
            } else {
                x1 = x2;
                // The old end x0 stays, but its function value is reduced so that the next secant
                // moves towards it; a plain secant rule could keep that end for a long time.
                // Example: f0 = -4, f1 = 1, f2 = 1 gives f0 = -2. f0 has to be computed before f1
                // is overwritten.
                f0 = f0 * f1 / (f1 + f2);
                f1 = f2;
            }
        }
        x = std::fabs(f0) < std::fabs(f1) ? x0 : x1;
        return true;
    });
    if (eigenerFehler) {
        x = 0;
        kxpguard::MeldeEigenenFehler(Modul(), Proc().Pegasus);
        return false;
    }
    return ok;
}

// K is the coordinate searched in and V the one returned; nachStrom swaps their roles, so one
// routine serves time at a current and current at a time. Keys beyond the ends are not
// extrapolated but get the value of the nearer end point.
double clsQZSchutzkennlinie::Auswerten(const udtKennlinie &kurve, double schluessel, bool nachStrom)
{
    const std::vector<double> &K = nachStrom ? kurve.LogI : kurve.LogT;
    const std::vector<double> &V = nachStrom ? kurve.LogT : kurve.LogI;
    const std::vector<double> &bK = nachStrom ? kurve.bI : kurve.bT;
    const std::vector<double> &cK = nachStrom ? kurve.cI : kurve.cT;
    const std::vector<double> &dK = nachStrom ? kurve.dI : kurve.dT;
    const std::vector<double> &bV = nachStrom ? kurve.bT : kurve.bI;
    const std::vector<double> &cV = nachStrom ? kurve.cT : kurve.cI;
    const std::vector<double> &dV = nachStrom ? kurve.dT : kurve.dI;
    const double L = Log10Gerastet(schluessel);
    const int n = static_cast<int>(kurve.S.size()) - 1;
    // The empty device has n = -1 and ends here, so a lookup with nothing loaded becomes an index
    // error instead of an access outside the arrays.
    if (n < 1 || K.size() != kurve.S.size() || V.size() != kurve.S.size() || bK.size() != kurve.S.size() ||
        bV.size() != kurve.S.size())
        RaiseIndex();

    int k;
    double xmax = 0;
    bool loesen = true;
    double wert = 0;
    // The direction is judged by the two end points. Currents are sorted ascending and take this
    // branch; times that fall along the curve take the other one.
    if (K[n] >= K[0]) {
        k = n - 1;
        // Finds the first segment whose upper end lies above L; without a match the last segment
        // stays chosen. At a vertical step such as K = 1, 2, 2, 3 the key 2 gives k = 2, the point
        // after the step, and so the shorter time.
        for (int i = 0; i <= n - 2; ++i)
            if (L < K[i + 1]) {
                k = i;
                break;
            }
        if (k == 0) {
            if (L >= K[0])
                xmax = kurve.S[1];
            else {
                loesen = false;
                wert = V[0];
            }
        } else if (k == n - 1) {
            if (L <= K[n])
                xmax = kurve.S[n] - kurve.S[n - 1];
            else {
                loesen = false;
                wert = V[n];
            }
        } else {
            xmax = kurve.S[k + 1] - kurve.S[k];
        }
    } else {
        k = 0;
        // Falling values are searched from the end: for K = 3, 2, 1, 0 and L = 1.5, K[2] = 1 fails
        // and K[1] = 2 matches, so k = 1 covers the range from 2 down to 1.
        for (int i = n - 1; i >= 1; --i)
            if (L < K[i]) {
                k = i;
                break;
            }
        if (k == 0) {
            if (L <= K[0])
                xmax = kurve.S[1] - kurve.S[0];
            else {
                loesen = false;
                wert = V[0];
            }
        } else if (k == n - 1) {
            if (L >= K[n])
                xmax = kurve.S[n] - kurve.S[n - 1];
            else {
                loesen = false;
                wert = V[n];
            }
        } else {
            xmax = kurve.S[k + 1] - kurve.S[k];
        }
    }
    if (loesen) {
        // u is the chord length from support point k, between 0 and xmax; its start value 0 stands
        // for the point itself. The coefficients are copied because PegasusMethode takes non-const
        // references.
        double a = K[k], b = bK[k], c = cK[k], d = dK[k], y = L, u = 0;
        PegasusMethode(a, b, c, d, y, xmax, u);
        wert = V[k] + u * (bV[k] + u * (cV[k] + u * dV[k]));
    }
    const double ergebnis = std::pow(10.0, wert);
    // A value that is not a number is no time or current: reported, and the caller gets 0.
    if (!std::isfinite(ergebnis))
        Raise(kxp::errUeberlauf, Modul(), QStringLiteral("Überlauf"));
    return ergebnis;
}

double clsQZSchutzkennlinie::Get_t(const udtKennlinie &kurve, double dblI)
{
    return FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().GetT, 0.0,
                          [&] { return Auswerten(kurve, dblI, true); });
}

double clsQZSchutzkennlinie::Get_Ip(const udtKennlinie &kurve, double dblT)
{
    return FehlerProzedur(kxpguard::ErrPtnr(), Modul(), Proc().GetIp, 0.0,
                          [&] { return Auswerten(kurve, dblT, false); });
}

// Samples each segment at 20 evenly spaced currents and adds the last point, so 5 support points
// give 81 pairs. Between 10 A and 30 A the step is 1 A: 10, 11, up to 29, with 30 starting the
// next segment. The spacing is linear in amperes although the spline works in logarithms.
void clsQZSchutzkennlinie::CreatePktArray(std::vector<double> &x, std::vector<double> &y, const udtKennlinie &kurve,
                                          const std::vector<udtStuetzpunkt> &punkte)
{
    x.clear();
    y.clear();
    FehlerSchritt(kxpguard::ErrPtnr(), Modul(), Proc().Pkt, [&] {
        if (punkte.empty())
            RaiseIndex();
        const std::size_t m = punkte.size() - 1;
        x.assign(20 * m + 1, 0.0);
        y.assign(20 * m + 1, 0.0);
        for (std::size_t i = 0; i < m; ++i) {
            const double dI = (punkte[i + 1].I - punkte[i].I) / 20;
            for (std::size_t j = 0; j < 20; ++j) {
                x[20 * i + j] = dI * static_cast<double>(j) + punkte[i].I;
                y[20 * i + j] = Get_t(kurve, x[20 * i + j]);
            }
        }
        // The last current is taken directly from the support point, so the sampled range ends
        // exactly there without rounding from the step width.
        x[20 * m] = punkte[m].I;
        y[20 * m] = Get_t(kurve, x[20 * m]);
    });
}

void clsQZSchutzkennlinie::Abtasten(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y,
                                    bool minimum)
{
    x.clear();
    y.clear();
    // A failed load has been reported already; there is nothing to sample.
    if (PunkteLaden(lngSicherungID))
        CreatePktArray(x, y, minimum ? m_geladen->KurveMin : m_geladen->KurveMax,
                       minimum ? m_geladen->PktMin : m_geladen->PktMax);
}

// The return value is 0 even after a failed load; callers recognise the failure by the empty
// arrays x and y.
qint32 clsQZSchutzkennlinie::InitKennlinieMin(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y)
{
    Abtasten(lngSicherungID, x, y, true);
    return 0;
}

qint32 clsQZSchutzkennlinie::InitKennlinieMax(qint32 lngSicherungID, std::vector<double> &x, std::vector<double> &y)
{
    Abtasten(lngSicherungID, x, y, false);
    return 0;
}

// A negative id skips loading and uses the current device. The two curves are evaluated
// separately, so an error reported for one leaves the result of the other intact.
void clsQZSchutzkennlinie::BeideAuswerten(double schluessel, double &wertMin, double &wertMax, qint32 lngSicherungID,
                                          bool nachStrom)
{
    // A failed load has been reported; its result is "no value" (0) on both curves.
    if (lngSicherungID >= 0 && !PunkteLaden(lngSicherungID)) {
        wertMin = 0;
        wertMax = 0;
        return;
    }
    const Geraetekennlinien &g = *m_geladen;
    wertMin = nachStrom ? Get_t(g.KurveMin, schluessel) : Get_Ip(g.KurveMin, schluessel);
    wertMax = nachStrom ? Get_t(g.KurveMax, schluessel) : Get_Ip(g.KurveMax, schluessel);
}

qint32 clsQZSchutzkennlinie::GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax, qint32 lngSicherungID)
{
    BeideAuswerten(dblI, dblTMin, dblTMax, lngSicherungID, true);
    return 0;
}

qint32 clsQZSchutzkennlinie::GetAusloesestrom(double dblT, double &dblIMin, double &dblIMax, qint32 lngSicherungID)
{
    BeideAuswerten(dblT, dblIMin, dblIMax, lngSicherungID, false);
    return 0;
}

namespace {
// First and last refer to the order of loading, that is, ascending current. An empty list raises
// an error that no procedure here intercepts, so it reaches the caller.
const udtStuetzpunkt &Punkt(const std::vector<udtStuetzpunkt> &p, bool erster)
{
    if (p.empty())
        RaiseIndex();
    return erster ? p.front() : p.back();
}
} // namespace

double clsQZSchutzkennlinie::Ip_min_von(double &) const { return Punkt(m_geladen->PktMin, true).I; }
double clsQZSchutzkennlinie::Ip_min_bis(double &) const { return Punkt(m_geladen->PktMin, false).I; }
double clsQZSchutzkennlinie::Ip_max_von(double &) const { return Punkt(m_geladen->PktMax, true).I; }
double clsQZSchutzkennlinie::Ip_max_bis(double &) const { return Punkt(m_geladen->PktMax, false).I; }
// The time getters return the times at the smallest and the largest current, not the smallest and
// largest time; on a falling curve "von" is therefore the longer one.
double clsQZSchutzkennlinie::t_min_von(double &) const { return Punkt(m_geladen->PktMin, true).t; }
double clsQZSchutzkennlinie::t_min_bis(double &) const { return Punkt(m_geladen->PktMin, false).t; }
double clsQZSchutzkennlinie::t_max_von(double &) const { return Punkt(m_geladen->PktMax, true).t; }
double clsQZSchutzkennlinie::t_max_bis(double &) const { return Punkt(m_geladen->PktMax, false).t; }
