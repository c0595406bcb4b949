// Writes the rows of the selectivity table (selektiv_daten.sql) from the curves of the
// protective-device catalogue, evaluated by the protective-device component exactly as the
// branches evaluate them when they compare two devices. Run by hand (target erzeuge_selektiv):
//
//     erzeuge_selektiv <folder holding Schutzmodul.sqlite> > selektiv_daten.sql
//
// See README.md for the rule.
#include "clsQZSchutzkennlinie.h"
#include "modDB.h"
#include "modVTGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr double kTMin = 0.005, kTMax = 1000; // times outside are not compared
constexpr double kSchritt = 1.005;             // samples 0.5 % apart
constexpr double kStart = 1.3;                 // from 1.3 x the downstream rated current

// gG fuse-links of 16 A and above are selective to one another up to their breaking capacity when
// the upstream rating lies at least one R5 step (two R10 steps) above the downstream one
// (IEC 60269-1). 35 A has no place in the series: downstream it counts as 40 A, upstream as 32 A.
constexpr double kGGAusschaltvermoegen = 50000; // A, the smallest of the catalogue's designs (D, 50 kA)
const double kR10[] = {16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630};

int R10Stelle(double in, bool unten)
{
    const double wert = in == 35 ? (unten ? 40 : 32) : in;
    for (int i = 0; i < static_cast<int>(std::size(kR10)); ++i)
        if (kR10[i] == wert)
            return i;
    return -1;
}

bool GGRegel(const QString &chD, double inD, const QString &chU, double inU)
{
    if (chD != QStringLiteral("gL") || chU != QStringLiteral("gL"))
        return false;
    const int d = R10Stelle(inD, true), u = R10Stelle(inU, false);
    return d >= 0 && u >= 0 && u >= d + 2;
}

struct Geraet {
    qint32 id;
    double iEnde; // largest current of its support points
};
using Schluessel = std::pair<QString, double>; // characteristic, rated current

// The limit current of one device pair: the last compared sample before the first sample whose
// downstream maximum time reaches the upstream minimum time (or before the end of both curves'
// support points); none when no sample shows selectivity.
std::optional<double> Grenzstrom(clsQZSchutzkennlinie &k, const Geraet &d, double inD, const Geraet &u)
{
    const double ende = std::max(d.iEnde, u.iEnde);
    std::optional<double> letzter;
    for (double i = kStart * inD; i <= ende; i *= kSchritt) {
        double a = 0, tD = 0, tU = 0, b = 0;
        k.GetAusschaltzeit(i, a, tD, d.id);
        k.GetAusschaltzeit(i, tU, b, u.id);
        if (tD < kTMin || tD > kTMax || tU < kTMin || tU > kTMax)
            continue;
        if (tD >= tU)
            return letzter;
        letzter = i;
    }
    return letzter;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: erzeuge_selektiv <Ordner mit Schutzmodul.sqlite>\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir doku;
    kxp::InitPfade(QCoreApplication::applicationDirPath(), doku.path());
    clsQZSchutzkennlinie k;
    kxp::GlobalePfade().strDatenbankPfad = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!k.OpenKennlinienDatabase())
        return 1;
    auto rs = kxp::Recordset::Lies(k.cnnKennlinien(),
                                   QStringLiteral("SELECT s.ID, s.CHARAKTERISTIK, s.IBEMESSUNG, MAX(p.I) FROM SICHERUNG s "
                                                  "JOIN Stuetzpunkt p ON p.SicherungID = s.ID "
                                                  "WHERE s.BAUFORMKENNUNG <> 'FI' GROUP BY s.ID ORDER BY s.ID"),
                                   {});
    if (!rs)
        return 1;
    std::map<Schluessel, std::vector<Geraet>> gruppen;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        gruppen[{rs->Feld(1).toString(), rs->Feld(2).toDouble()}].push_back(
            {rs->Feld(0).toInt(), rs->Feld(3).toDouble()});
    std::vector<Schluessel> schluessel;
    for (const auto &[s, g] : gruppen)
        schluessel.push_back(s);
    std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel &a, const Schluessel &b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });

    std::printf("-- Rows of the selectivity table, written by erzeuge_selektiv (see README.md). Do not edit by hand.\n"
                "-- Rows from the comparison of the curves of Schutzmodul.sqlite:\n");
    std::vector<std::pair<Schluessel, Schluessel>> regel;
    for (const Schluessel &nd : schluessel)
        for (const Schluessel &vo : schluessel) {
            if (vo.second <= nd.second)
                continue;
            if (GGRegel(nd.first, nd.second, vo.first, vo.second)) {
                regel.emplace_back(nd, vo);
                continue;
            }
            // Every catalogue device pair with these keys must be selective up to the limit.
            std::optional<double> grenze;
            bool alle = true;
            for (const Geraet &d : gruppen[nd]) {
                for (const Geraet &u : gruppen[vo]) {
                    const std::optional<double> g = Grenzstrom(k, d, nd.second, u);
                    if (!g) {
                        alle = false;
                        break;
                    }
                    grenze = grenze ? std::min(*grenze, *g) : *g;
                }
                if (!alle)
                    break;
            }
            if (!alle || !grenze)
                continue;
            std::printf("INSERT INTO Selektiv (NSOCh, NSOIn, VSOCh, VSOIn, Ikgrenz) VALUES ('%s', %g, '%s', %g, %.4f);\n",
                        qPrintable(nd.first), nd.second, qPrintable(vo.first), vo.second,
                        std::ceil(*grenze * 1e4) / 1e4);
        }
    std::printf("-- Rows from the selectivity rule of gG fuse-links, up to their breaking capacity:\n");
    for (const auto &[nd, vo] : regel)
        std::printf("INSERT INTO Selektiv (NSOCh, NSOIn, VSOCh, VSOIn, Ikgrenz) VALUES ('%s', %g, '%s', %g, %.4f);\n",
                    qPrintable(nd.first), nd.second, qPrintable(vo.first), vo.second, kGGAusschaltvermoegen);
    k.CloseKennlinienDatabase();
    return 0;
}
