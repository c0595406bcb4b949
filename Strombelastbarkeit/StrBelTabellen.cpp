#include "StrBelTabellen.h"
#include "modRunden.h"
#include "modZahlText.h"

namespace kxpstrbel {

namespace {
const QString kStrich = QStringLiteral("-");
const QString kBelastbarkeit = QStringLiteral("Belastbarkeit [A]");

QString Zweizeilig(const char *oben, const char *unten)
{
    return QString::fromUtf8(oben) + QLatin1Char('\n') + QString::fromUtf8(unten);
}

// The part of a list text at position `teil` when split at blanks ("" when there is none).
QString Teil(const QString &text, int teil)
{
    const QStringList t = text.split(QLatin1Char(' '));
    return teil < t.size() ? t[teil] : QString();
}

// The three fixed rows with `spalten` columns, then one row per cross-section with "-" in every
// data cell. Fills the row values and marks the row of the current choice.
void Grundgeruest(StrBelGitter &g, const StrBelListen &l, int spalten, QList<double> &zeilenwerte)
{
    g.FixeZeilen = 3;
    g.Zellen = QList<QStringList>(3, QStringList(spalten, QString()));
    g.Zellen[2][0] = Zweizeilig("Querschnitt", "[mm²]");
    for (int c = 1; c < spalten; ++c)
        g.Zellen[2][c] = kBelastbarkeit;
    for (const QString &eintrag : l.Querschnitte) {
        QStringList zeile(spalten, kStrich);
        zeile[0] = Teil(eintrag, 0);
        const double q = TextZahl(zeile[0]);
        zeilenwerte << q;
        const bool markiert = l.ModusQuerschnitt ? q == l.dblQuerschnitt : eintrag == l.QuerschnittText;
        if (markiert)
            g.MarkZeile = g.Zeilen();
        g.Zellen << zeile;
    }
}

// The Imax30 of each data row for one method and the chosen type and mode (-1 where the catalogue
// has none).
QList<double> Imax30(IKabelmodul &kabel, const StrBelAuswahl &a, const QString &refVA, const QList<double> &zeilenwerte)
{
    QList<double> imax(zeilenwerte.size(), -1.0);
    std::optional<kxp::Recordset> rs = kabel.dyStrombelastbarkeit(refVA, a.lngBetriebsartID, a.lngIsoMaterialID,
                                                                   a.lngLeitungsartID, a.lngLeitermaterialID);
    if (!rs)
        return imax;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int r = zeilenwerte.indexOf(rs->Feld(QStringLiteral("Querschnitt")).toDouble());
        if (r >= 0)
            imax[r] = rs->Feld(QStringLiteral("IMax30")).toDouble();
    }
    return imax;
}

// Fills the data cells of a grid whose columns carry factors: cell = column factor x base current.
void FuelleSpalten(StrBelGitter &g, const QList<double> &spaltenwerte, const QList<double> &grundstrom)
{
    for (int r = 0; r < grundstrom.size(); ++r) {
        if (grundstrom[r] <= 0)
            continue;
        for (int c = 1; c < spaltenwerte.size(); ++c) {
            if (spaltenwerte[c] > 0)
                g.Zellen[g.FixeZeilen + r][c] = kxp::FormatZahl(spaltenwerte[c] * grundstrom[r], 1);
        }
    }
}

void Markierung(StrBelGitter &g)
{
    if (g.MarkZeile < 0 || g.MarkSpalte < 0)
        g.MarkZeile = g.MarkSpalte = -1;
}

// Grid of one varying factor: header rows 0 and 1 come from `kopf`, which returns each column's
// factor; the other factors make up `fest`.
template <class Kopf>
StrBelGitter Faktortabelle(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l, int spalten,
                           const char *kopf0a, const char *kopf0b, const char *kopf1a, const char *kopf1b,
                           Kopf &&kopf, double fest)
{
    StrBelGitter g;
    QList<double> zeilenwerte;
    Grundgeruest(g, l, spalten, zeilenwerte);
    g.Spaltenbreiten = QList<int>(spalten, 850);
    g.Spaltenbreiten[0] = 1600;
    g.Zeilenhoehen = {660, 660, 660};
    g.Zellen[0][0] = Zweizeilig(kopf0a, kopf0b);
    g.Zellen[1][0] = Zweizeilig(kopf1a, kopf1b);
    QList<double> spaltenwerte(spalten, -1.0);
    for (int c = 1; c < spalten; ++c) {
        bool markiert = false;
        const double f = kopf(c, g.Zellen[0][c], g.Zellen[1][c], markiert);
        spaltenwerte[c] = f > 0 ? f : -1.0;
        if (markiert)
            g.MarkSpalte = c;
    }
    if (fest > 0) {
        const QList<double> imax = Imax30(kabel, a, a.strRefVAID, zeilenwerte);
        QList<double> grundstrom(imax.size(), -1.0);
        for (int r = 0; r < imax.size(); ++r) {
            if (imax[r] >= 0)
                grundstrom[r] = fest * imax[r];
        }
        FuelleSpalten(g, spaltenwerte, grundstrom);
    } else {
        g.MarkZeile = g.MarkSpalte = -1;
    }
    Markierung(g);
    return g;
}
} // namespace

StrBelGitter TabelleRefVA(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l)
{
    StrBelGitter g;
    const int spalten = static_cast<int>(l.RefVA.size());
    QList<double> zeilenwerte;
    Grundgeruest(g, l, spalten, zeilenwerte);
    g.Spaltenbreiten = QList<int>(spalten, 0);
    for (int c = 0; c < spalten && c <= 5; ++c)
        g.Spaltenbreiten[c] = c == 0 ? 1400 : 1100;
    g.Zeilenhoehen = {330, 1000, 660};
    g.KopfspalteVerbunden = true;
    g.Bilder = QStringList(spalten, QString());
    g.Zellen[0][0] = g.Zellen[1][0] = Zweizeilig("Referenz-", "Verlegeart");
    for (int c = 1; c < spalten; ++c) {
        g.Zellen[0][c] = l.RefVA[c];
        if (l.RefVA[c] == l.RefVAText)
            g.MarkSpalte = c;
        g.Bilder[c] = kabel.BildRefVA(l.RefVA[c]);
    }
    // Without a chosen method the combined factor belongs to an earlier choice: show nothing.
    if (l.dblFaktor <= 0 || a.strRefVAID.isEmpty() || a.strRefVAID == QLatin1String("[keine]")) {
        g.MarkZeile = g.MarkSpalte = -1;
        return g;
    }
    for (int c = 1; c < spalten; ++c) {
        const QList<double> imax = Imax30(kabel, a, l.RefVA[c], zeilenwerte);
        for (int r = 0; r < imax.size(); ++r) {
            if (imax[r] >= 0)
                g.Zellen[g.FixeZeilen + r][c] = kxp::FormatZahl(imax[r] * l.dblFaktor, 1);
        }
    }
    Markierung(g);
    return g;
}

StrBelGitter TabelleTemp(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l)
{
    const qint16 bz = kabel.Bezugstemperatur(a.strRefVAID);
    const KabelListe &temp = l.TempUmg;
    const bool gewaehlt = temp.ListIndex >= 0 && temp.ListIndex < temp.ListCount();
    const qint32 wahl = gewaehlt ? temp.Eintraege[temp.ListIndex].ItemData.value_or(-1) : -1;
    const double fH = kabel.FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungsID, a.lngAnzStromkreise);
    return Faktortabelle(
        kabel, a, l, temp.ListCount() + 1, "Umgebungs-", "temperatur [°C]", "Umrechnungs-", "faktor",
        [&](int c, QString &kopf0, QString &kopf1, bool &markiert) {
            const QString t = Teil(temp.Eintraege[c - 1].Text, 1);
            kopf0 = t;
            const double tz = TextZahl(t);
            markiert = gewaehlt && static_cast<qint32>(tz) == wahl;
            const double fT = kabel.FaktorUmgebungsTemp(static_cast<qint16>(tz), a.lngIsoMaterialID, bz);
            kopf1 = fT > 0 ? kxp::FormatZahl(fT, 2) : kStrich;
            return fT;
        },
        fH);
}

StrBelGitter TabelleKreise(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l)
{
    const qint16 bz = kabel.Bezugstemperatur(a.strRefVAID);
    const KabelListe &kreise = l.AnzKreise;
    const double fT = kabel.FaktorUmgebungsTemp(a.intUmgebTemp, a.lngIsoMaterialID, bz);
    return Faktortabelle(
        kabel, a, l, kreise.ListCount() + 1, "Stromkreis-", "anzahl", "Häufigkeits-", "faktor",
        [&](int c, QString &kopf0, QString &kopf1, bool &markiert) {
            const KabelListenEintrag &e = kreise.Eintraege[c - 1];
            kopf0 = e.Text;
            markiert = e.ItemData && *e.ItemData == a.lngAnzStromkreise;
            const double fH = kabel.FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungsID, TextGanzzahl(e.Text));
            kopf1 = fH > 0 ? kxp::ZahlTextInvariant(fH, true).trimmed() : kStrich;
            return fH;
        },
        fT);
}

bool BenoetigterQuerschnitt(IKabelmodul &kabel, const StrBelAuswahl &a, double dblStrom, double dblFaktor,
                            double &dblImax, double &dblQuer)
{
    if (!(dblFaktor > 0))
        return false;
    std::optional<kxp::Recordset> rs = kabel.dyStrombelastbarkeit(a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID,
                                                                   a.lngLeitungsartID, a.lngLeitermaterialID);
    if (!rs)
        return false;
    const double strom = kxp::RundeFormat(dblStrom, 2);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const double imax = rs->Feld(QStringLiteral("IMax30")).toDouble();
        if (kxp::RundeFormat(imax * dblFaktor, 2) >= strom) {
            dblImax = imax;
            dblQuer = rs->Feld(QStringLiteral("Querschnitt")).toDouble();
            return true;
        }
    }
    return false;
}

} // namespace kxpstrbel
