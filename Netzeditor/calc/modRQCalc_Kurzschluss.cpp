// Maximum and minimum short-circuit currents of the boards: the source impedance of a transformer
// ("MS") or of a low-voltage connection ("NS") plus the cables on the path up to the main board.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_intern.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace modRQCalc {

namespace {

constexpr double kCMin = 0.95;      // voltage factor of the minimum currents
constexpr double kKTempMin = 1.24;  // cable resistance factor, minimum case
constexpr double kKTempMax = 1.0;   // cable resistance factor, maximum case
constexpr qint32 kHauptverteilungID = 2;

void ParameterMelden()
{
    kxp::MsgBox(QStringLiteral("Die Kurzschlussparameter des Netzes sind noch nicht vollständig definiert!"),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
}

void TrafoMelden()
{
    kxp::MsgBox(QStringLiteral("Die Kurzschlussparameter des Trafos sind unsinnig! Überprüfen Sie die Angaben zu "
                               "Kupferverlusten und zu relativen Kurzschlussspannung."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
}

double Dividiere(double a, double b)
{
    if (b == 0)
        kxp::Raise(kxp::errDivisionDurchNull, QStringLiteral("modRQCalc"), QStringLiteral("Division durch Null"));
    return a / b;
}

// Voltage factor of the maximum currents and of the "NS" source.
double CMax(double dblUn)
{
    return dblUn > 400 ? 1.10 : 1.05;
}

// The source components, ohm, referred to the low-voltage side.
struct Quelle {
    double RQ = 0, XQ = 0, R0Q = 0, X0Q = 0;
    double RT = 0, XT = 0, R0T = 0, X0T = 0;
};

enum class QuellErgebnis { OK, Parameter, Trafo };

QuellErgebnis QuelleBerechnen(clsNetz &netz, Quelle &q)
{
    QString strSystem, strTyp;
    double SkQ = 0, IkQ = 0, Ur = 0, Sr = 0, uk = 0, Pk = 0, RA = 0, RX = 0;
    short n = 0;
    if (!netz.Get_Kurzschluss(strSystem, strTyp, SkQ, IkQ, Ur, Sr, uk, Pk, RA, RX, n))
        return QuellErgebnis::Parameter;
    const double Un = netz.Un();
    // A value that is not a number is as undefined as a missing one.
    const auto endlich = [](std::initializer_list<double> werte) {
        for (double w : werte)
            if (!std::isfinite(w))
                return false;
        return true;
    };
    if (!endlich({Un}) || Un <= 0)
        return QuellErgebnis::Parameter;
    if (strTyp == QStringLiteral("NS")) {
        if (IkQ == 0 || RX < 0 || !endlich({IkQ, RX}))
            return QuellErgebnis::Parameter;
        const double c = CMax(Un);
        // XQ such that the single-pole maximum current of the source alone gives back IkQ
        // (loop 2 ZQ + Z0Q = 6 RQ + j 2.95 XQ; 8.7025 = 2.95^2).
        q.XQ = c * Un / (1000 * IkQ) * std::sqrt(3 / (36 * RX * RX + 8.7025));
        q.RQ = RX * q.XQ;
        q.X0Q = 0.95 * q.XQ;
        q.R0Q = 4 * q.RQ;
        return QuellErgebnis::OK;
    }
    if (strTyp == QStringLiteral("MS")) {
        if (SkQ == 0 || Sr == 0 || !endlich({SkQ, Ur, Sr, uk, Pk}))
            return QuellErgebnis::Parameter;
        const double ZQ = 1.1 * Un * Un / (1e6 * SkQ);
        q.XQ = 0.995 * ZQ;
        q.RQ = 0.1 * q.XQ;
        q.X0Q = 0;
        q.R0Q = 0;
        const double ZT = Dividiere(uk * Ur * Ur, 100.0 * n * 1000 * Sr);
        const double RT = Dividiere(1000 * Pk * Ur * Ur / ((1000 * Sr) * (1000 * Sr)), n);
        if (ZT < RT)
            return QuellErgebnis::Trafo;
        q.RT = RT;
        q.XT = std::sqrt(ZT * ZT - RT * RT);
        q.X0T = 0.95 * q.XT;
        q.R0T = RT;
        if (!(q.RQ + q.RT > 0))
            return QuellErgebnis::Parameter;
        return QuellErgebnis::OK;
    }
    return QuellErgebnis::Parameter;
}

// Number of line conductors (L1..L3) of the element feeding a board: a branch's count, or the
// wired conductors of the feed-in.
short LeiterDerZufuehrung(clsNetzElement &o)
{
    if (auto *zw = dynamic_cast<clsZweig *>(&o))
        return zw->Get_AnzahlLeiter();
    short intPEN = 0;
    LeiterFlags ablnL{};
    if (!o.Get_Verschaltung(intPEN, ablnL, 1))
        return 3;
    return static_cast<short>(ablnL[1] + ablnL[2] + ablnL[3]);
}

// Sums of the cable impedances from a board up to the main board at one resistance factor, as
// LeitungKurzschlussimpedanzen gives them. Each board's sum is its feeding board's sum plus its
// own branch, computed once: the boards of a plan take time linear in their number, however deep
// the plan is.
class PfadSummen {
public:
    struct Summe {
        double R = 0, X = 0, R0 = 0, X0 = 0;
    };
    PfadSummen(clsNetz &netz, double dblKTemp, size_t anzahl) : m_netz(netz), m_kTemp(dblKTemp)
    {
        m_summen.reserve(anzahl);
    }
    Summe Von(qint32 lngKnotenID)
    {
        // Up from the board to the first board whose sum is known (or the main board), noting
        // each board's own branch impedances.
        m_kette.clear();
        qint32 id = lngKnotenID;
        Summe basis;
        qint64 schritte = static_cast<qint64>(m_netz.colObjects.Count()) + 1;
        while (id > kHauptverteilungID && schritte-- > 0) {
            if (const auto it = m_summen.find(id); it != m_summen.end()) {
                basis = it->second;
                break;
            }
            clsNetzElement *v = m_netz.GetObjectByID(id, true);
            if (!v)
                break;
            qint32 lngIN = 0, lngKlemme = 0;
            v->Get_ConnectionIN(lngIN, lngKlemme);
            if (lngIN <= 0)
                break;
            auto *zw = dynamic_cast<clsZweig *>(m_netz.GetObjectByID(lngIN, true));
            if (!zw)
                break; // fed directly by the feed-in: no cable above
            Summe eigen;
            if (!zw->GetKurzschlussImpedanzen(&m_netz, eigen.R, eigen.X, eigen.R0, eigen.X0, m_kTemp))
                eigen = Summe{};
            m_kette.emplace_back(id, eigen);
            zw->Get_ConnectionIN(id, lngKlemme);
        }
        // Down again: every board on the way gets its sum.
        for (auto it = m_kette.rbegin(); it != m_kette.rend(); ++it) {
            basis.R += it->second.R;
            basis.X += it->second.X;
            basis.R0 += it->second.R0;
            basis.X0 += it->second.X0;
            m_summen[it->first] = basis;
        }
        return basis;
    }

private:
    clsNetz &m_netz;
    double m_kTemp;
    std::unordered_map<qint32, Summe> m_summen;
    std::vector<std::pair<qint32, Summe>> m_kette;
};

// Writes the six currents of one board from the path sums of both cases and the source.
void StroemeSchreiben(clsVerteilung &v, double Un, short nL, const Quelle &q, double R, double X, double R0, double X0,
                      double Rmax, double R0max)
{
    R += q.RQ + q.RT;
    X += q.XQ + q.XT;
    R0 += q.R0Q + q.R0T;
    X0 += q.X0Q + q.X0T;
    // A cable value that is not a number gives no currents: the run fails as on a division by
    // zero rather than writing currents that are not numbers.
    for (double w : {R, X, R0, X0, Rmax, R0max})
        if (!std::isfinite(w))
            kxp::Raise(kxp::errUeberlauf, QStringLiteral("modRQCalc"), QStringLiteral("Überlauf"));
    const double s3 = std::sqrt(3.0);
    const double z1 = std::hypot(R, X);
    const double ik1min = kCMin * s3 * Un / std::hypot(2 * R + R0, 2 * X + X0);
    double ik2min = -1, ik3min = -1;
    if (nL >= 2) {
        ik2min = 0.5 * kCMin * Un / z1;
        if (nL >= 3)
            ik3min = ik2min / (s3 / 2);
    }
    v.Set_KurzschlussstromMin(ik1min, ik2min, ik3min);

    Rmax += q.RQ + q.RT;
    R0max += q.R0Q + q.R0T;
    const double c = CMax(Un);
    const double z1max = std::hypot(Rmax, X);
    const double ik1max = c * s3 * Un / std::hypot(2 * Rmax + R0max, 2 * X + X0);
    double ik2max = -1, ik3max = -1;
    if (nL >= 2) {
        ik2max = 0.5 * c * Un / z1max;
        if (nL >= 3)
            ik3max = (1 / s3) * c * Un / z1max;
    }
    v.Set_KurzschlussstromMax(ik1max, ik2max, ik3max);
}

} // namespace

bool LeitungKurzschlussimpedanzen(qint32 lngKnotenID, double &dblR, double &dblX, double &dblR0, double &dblX0,
                                  double dblKTemp)
{
    dblR = dblX = dblR0 = dblX0 = 0;
    return Prozedur(QStringLiteral("LeitungKurzschlussimpedanzen "), false, [&] {
        clsNetz &netz = Netz();
        qint32 id = lngKnotenID;
        // A path never has more steps than the network has elements (guards against a loop).
        qint64 schritte = static_cast<qint64>(netz.colObjects.Count()) + 1;
        while (id > kHauptverteilungID && schritte-- > 0) {
            clsNetzElement *v = netz.GetObjectByID(id, true);
            if (!v)
                return true;
            qint32 lngIN = 0, lngKlemme = 0;
            v->Get_ConnectionIN(lngIN, lngKlemme);
            if (lngIN <= 0)
                return true;
            auto *zw = dynamic_cast<clsZweig *>(netz.GetObjectByID(lngIN, true));
            if (!zw)
                return true; // fed directly by the feed-in: no cable above
            double r = 0, x = 0, r0 = 0, x0 = 0;
            if (zw->GetKurzschlussImpedanzen(&netz, r, x, r0, x0, dblKTemp)) {
                dblR += r;
                dblX += x;
                dblR0 += r0;
                dblX0 += x0;
            }
            zw->Get_ConnectionIN(id, lngKlemme);
        }
        return true;
    });
}

bool KurzschlussstromBerechnen()
{
    return Prozedur(QStringLiteral("KurzschlussstromBerechnen"), false, [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        Quelle q;
        switch (QuelleBerechnen(netz, q)) {
        case QuellErgebnis::Parameter:
            ParameterMelden();
            return false;
        case QuellErgebnis::Trafo:
            TrafoMelden();
            return false;
        case QuellErgebnis::OK:
            break;
        }
        z.udtZQuelle = KomplexNeu(q.RQ + q.RT, q.XQ + q.XT);
        const size_t anzahl = static_cast<size_t>(std::max<qint32>(z.lngAnzahlKnoten, 0));
        PfadSummen pfadMin(netz, kKTempMin, anzahl), pfadMax(netz, kKTempMax, anzahl);
        MausSanduhr();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!v)
                continue;
            qint32 lngIN = 0, lngKlemme = 0;
            v->Get_ConnectionIN(lngIN, lngKlemme);
            if (lngIN <= 0)
                continue; // not connected
            clsNetzElement *zu = netz.GetObjectByID(lngIN, true);
            if (!zu)
                continue;
            const short nL = LeiterDerZufuehrung(*zu);
            const double Un = netz.Un();
            // The main board and a board fed by the feed-in have no cable on their path: the
            // walk gives zero and they get the currents of the source alone.
            const PfadSummen::Summe mn = pfadMin.Von(v->ID());
            const PfadSummen::Summe mx = pfadMax.Von(v->ID());
            StroemeSchreiben(*v, Un, nL, q, mn.R, mn.X, mn.R0, mn.X0, mx.R, mx.R0);
        }
        MausNormal();
        return true;
    });
}

} // namespace modRQCalc
