// Maximum and minimum short-circuit currents of the boards: the source impedance of a transformer
// ("MS") or of a low-voltage connection ("NS") plus the cables on the path up to the main board.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_intern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace modRQCalc {

using intern::kKTempMax;
using intern::kKTempMin;

namespace {

constexpr double kCMin = 0.95;      // voltage factor of the minimum currents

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
        kxp::RaiseDivisionDurchNull(QStringLiteral("modRQCalc"));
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
    // A value that is not a number is as undefined as a missing one, and so is a negative
    // short-circuit power or current of the supply.
    const auto endlich = [](std::initializer_list<double> werte) {
        for (double w : werte)
            if (!std::isfinite(w))
                return false;
        return true;
    };
    if (!endlich({Un}) || Un <= 0)
        return QuellErgebnis::Parameter;
    if (strTyp == QStringLiteral("NS")) {
        if (!(IkQ > 0) || RX < 0 || !endlich({IkQ, RX}))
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
        if (!(SkQ > 0) || Sr == 0 || !endlich({SkQ, Ur, Sr, uk, Pk}))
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
    const double z1 = KomplexBetrag({R, X});
    const double ik1min = kCMin * s3 * Un / KomplexBetrag({2 * R + R0, 2 * X + X0});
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
    const double z1max = KomplexBetrag({Rmax, X});
    const double ik1max = c * s3 * Un / KomplexBetrag({2 * Rmax + R0max, 2 * X + X0});
    double ik2max = -1, ik3max = -1;
    if (nL >= 2) {
        ik2max = 0.5 * c * Un / z1max;
        if (nL >= 3)
            ik3max = (1 / s3) * c * Un / z1max;
    }
    v.Set_KurzschlussstromMax(ik1max, ik2max, ik3max);
}

} // namespace

namespace intern {

clsZweig *ZweigDesKnotens(const udtZustand &z, qint32 n, qint32 lngIN)
{
    const qint32 b = z.aKnoten[static_cast<size_t>(n)].lngZweigIn;
    if (b < 0 || b >= z.lngAnzahlZweige)
        return nullptr;
    clsZweig *zw = z.aZweige[static_cast<size_t>(b)].oZweig;
    return zw && zw->ID() == lngIN ? zw : nullptr;
}

PfadSummen::PfadSummen(const Pfadbaum &baum, const udtZustand &z)
{
    baum.Abwaerts(
        m_summen, m_erreichbar,
        [&](const Paar &oben, qint32, Paar &p, qint32 i) {
        // The branch record holds its cable's values (read when the records were built).
        const udtZweig &zr = z.aZweige[static_cast<size_t>(baum.Zweigsatz(i, Pfadbaum::Sicht::Saetze))];
        const std::array<double, 4> kabel{zr.Z[1].Re, zr.Z[1].Im, zr.Z0.Re, zr.Z0.Im};
        const std::array<double, 4> mn = clsZweig::KurzschlussImpedanzen(kabel, kKTempMin);
        const std::array<double, 4> mx = clsZweig::KurzschlussImpedanzen(kabel, kKTempMax);
        const udtKomplex peMin = clsZweig::SchutzleiterImpedanz(kabel, kKTempMin);
        const udtKomplex peMax = clsZweig::SchutzleiterImpedanz(kabel, kKTempMax);
        p.min = {oben.min.R + mn[0], oben.min.X + mn[1], oben.min.R0 + mn[2], oben.min.X0 + mn[3],
                 oben.min.RPE + peMin.Re, oben.min.XPE + peMin.Im};
        p.max = {oben.max.R + mx[0], oben.max.X + mx[1], oben.max.R0 + mx[2], oben.max.X0 + mx[3],
                 oben.max.RPE + peMax.Re, oben.max.XPE + peMax.Im};
        return true;
        },
        Pfadbaum::Sicht::Saetze);
}

} // namespace intern

bool LeitungKurzschlussimpedanzen(qint32 lngKnotenID, double &dblR, double &dblX, double &dblR0, double &dblX0,
                                  double dblKTemp)
{
    dblR = dblX = dblR0 = dblX0 = 0;
    return Prozedur(QStringLiteral("LeitungKurzschlussimpedanzen "), false, [&] {
        clsNetz &netz = Netz();
        qint32 id = lngKnotenID;
        // A path never has more steps than the network has elements (guards against a loop).
        qint64 schritte = static_cast<qint64>(netz.colObjects.Count()) + 1;
        while (id > NetzID::Hauptverteilung && schritte-- > 0) {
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

bool KurzschlussstromBerechnen() { return KurzschlussstromBerechnen(nullptr); }

bool KurzschlussstromBerechnen(const intern::Pfadbaum *lauf)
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
        // The sums read only the records' cable values.
        const intern::BaumDesLaufs b(netz, z, lauf);
        const intern::Pfadbaum &baum = *b;
        const intern::PfadSummen pfad(baum, z);
        const double Un = netz.Un();
        MausSanduhr();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!v)
                continue;
            // The feeding branch the tree has found, else the board's input.
            clsNetzElement *zu = i < baum.Anzahl() ? baum.Zweig(i, intern::Pfadbaum::Sicht::Saetze) : nullptr;
            if (!zu) {
                qint32 lngIN = 0, lngKlemme = 0;
                v->Get_ConnectionIN(lngIN, lngKlemme);
                if (lngIN <= 0)
                    continue; // not connected
                zu = intern::ZweigDesKnotens(z, i, lngIN);
                if (!zu)
                    zu = netz.GetObjectByID(lngIN, true);
                if (!zu)
                    continue;
            }
            const short nL = LeiterDerZufuehrung(*zu);
            // The main board and a board fed by the feed-in have no cable on their path: the
            // sums are zero and they get the currents of the source alone. A board whose path the
            // records do not give is walked up the network itself.
            intern::PfadSummen::Paar p;
            if (pfad.Erreichbar(i)) {
                p = pfad.Von(i);
            } else {
                LeitungKurzschlussimpedanzen(v->ID(), p.min.R, p.min.X, p.min.R0, p.min.X0, intern::kKTempMin);
                LeitungKurzschlussimpedanzen(v->ID(), p.max.R, p.max.X, p.max.R0, p.max.X0, intern::kKTempMax);
            }
            StroemeSchreiben(*v, Un, nL, q, p.min.R, p.min.X, p.min.R0, p.min.X0, p.max.R, p.max.R0);
        }
        MausNormal();
        return true;
    });
}

} // namespace modRQCalc
