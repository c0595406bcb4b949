// Voltage drop from every board up to the supply meter or house connection box, overcurrent
// protection of the cable feeding every board, and the supply of the loads (rated currents against
// the boards' current limits, load-flow currents against the devices' ratings).
#include "IclsInfo.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSchutzgeraet.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsZaehler.h"
#include "modPruefung_intern.h"
#include "modRQCalc_intern.h"
#include "modRunden.h"
#include "modVerbraucherKatalog.h"
#include "modWertTexte.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace modRQCalc {

using namespace pruefintern;

namespace {

// One step of the upstream search after the other, from the last branch of the list.
bool HAK_or_Zaehler_Rekursion(clsNetz &netz, std::vector<qint32> &alngZweige, short &intAnzahl,
                              qint32 &lngGefunden)
{
    for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
        const qint32 id = alngZweige[static_cast<size_t>(intAnzahl - 1)];
        if (id < 0)
            return false;
        clsZweig &zw = Als<clsZweig>(netz, id);
        lngGefunden = zw.FindClassID(&netz, KlassenID::Zaehler);
        if (lngGefunden > 0) {
            short typ = 0;
            Als<clsZaehler>(netz, lngGefunden).Get_Parameter(typ);
            if (typ <= 0)
                return true;
        }
        lngGefunden = zw.FindClassID(&netz, KlassenID::Hausanschlusskasten);
        if (lngGefunden > 0)
            return true;
        lngGefunden = 0;
        const qint32 lngVerteilung = Eingang(zw);
        const qint32 lngNaechster = lngVerteilung > NetzID::Einspeisung ? Eingang(Element(netz, lngVerteilung)) : 0;
        if (lngNaechster <= NetzID::Einspeisung)
            return true;
        ++intAnzahl;
        alngZweige.push_back(lngNaechster);
    }
    return false;
}

// The largest current magnitude of the branch record's conductors from index von (0: the neutral
// too, 1: the line conductors only), A; 0 when it carries none.
double HoechsterLeiterstrom(const udtZweig &rec, size_t von)
{
    double imax = 0;
    for (size_t k = von; k <= 3; ++k)
        if (rec.blnLeiter[k])
            imax = std::max(imax, KomplexBetrag(rec.I[k]));
    return imax;
}

// Whether a circuit breaker protects a cable of Iz against overload (IEC 60364-4-43 433.1): a
// stage of it guards against overload, and it certainly trips I2 = 1.45 x Iz within the
// conventional time (1 h, 2 h where its rated current Ir is above 63 A), any stage counted as its
// trip current at that time gives it (a definite-time stage from 1.2 x its setting). An
// inverse-time curve that reaches 1.45 x Iz only after hours protects the cable against short
// circuits alone.
bool SchuetztVorUeberlast(const clsLeistungsschalter &ls, double Iz)
{
    if (!ls.Ueberlastschutz())
        return false;
    const double ia = ls.Ausloesestrom(ls.KonventionelleZeit());
    return ia > 0 && IzDecktIn(1.45 * Iz, ia);
}

// The overload setting with which a protective device on a cable's path counts: a circuit
// breaker's smallest overload stage setting (I0 of the inverse-time stage, I> of the
// definite-time stage: its Nennstrom with such a stage on) where a stage of it guards against
// overload, none where no stage does (its rated current Ir then guards against nothing). The
// setting counts as set, also above Ir: the breaker does not trip a current between Ir and it, so
// Ir bounds no overload (I> 130 A beside Ir 100 A leaves a cable of Iz 119 A unprotected up to
// 130 A). The nearest other device on the path (erster) counts by In, the current limit the
// grading walk stored from its rating; a fuse, miniature breaker or other device above it by its
// rating. A setting or rating of 0 or less limits nothing: none.
std::optional<double> UeberlastEinstellung(clsNetzElement &o, bool erster, double In)
{
    double s = 0;
    if (const auto *ls = dynamic_cast<const clsLeistungsschalter *>(&o)) {
        if (!ls->Ueberlastschutz())
            return std::nullopt;
        s = ls->Nennstrom();
    } else {
        s = erster ? In : clsZweig::Als<clsSchutzgeraet>(o).Nennstrom();
    }
    if (s > 0)
        return s;
    return std::nullopt;
}

// The overload rule on the path of branch zw (current limit In, IEC 60364-4-43 433.1 and
// 433.3.1 a)): the cable (current-carrying capacity Iz) is protected where any protective device
// on the path, in the branch from the fed board up, then in the branches above, has its overload
// setting at or below Iz and, a circuit breaker, trips 1.45 x Iz within its conventional time. Is
// is the setting of the nearest device that protects; where none does, the setting of the nearest
// device that has one, with the reason where that setting is at or below Iz (the breaker trips too
// late) or where no device on the path has an overload setting at all.
Ueberlastbefund Befund(clsNetz &netz, clsZweig &zw, double In, double Iz)
{
    Ueberlastbefund b;
    bool erster = true;
    clsZweig *z = &zw;
    for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
        const std::vector<qint32> &ids = z->ZweigObjekte();
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            if (*it <= 0)
                continue;
            clsNetzElement &o = Element(netz, *it);
            if (!clsZweig::IstSchutzorgan(o.ClassID()))
                continue;
            const std::optional<double> s = UeberlastEinstellung(o, erster, In);
            erster = false;
            if (!s)
                continue;
            const auto *ls = dynamic_cast<const clsLeistungsschalter *>(&o);
            const bool rechtzeitig = !ls || SchuetztVorUeberlast(*ls, Iz);
            if (IzDecktIn(Iz, *s) && rechtzeitig) {
                b.blnGeschuetzt = true;
                b.dblIs = *s;
                b.enMangel = Ueberlastbefund::Mangel::Keiner;
                return b;
            }
            if (b.dblIs < 0) {
                b.dblIs = *s;
                b.enMangel = IzDecktIn(Iz, *s) ? Ueberlastbefund::Mangel::ZuSpaet : Ueberlastbefund::Mangel::Keiner;
            }
        }
        const qint32 lngVerteilung = Eingang(*z);
        const qint32 lngNaechster = lngVerteilung > NetzID::Einspeisung ? Eingang(Element(netz, lngVerteilung)) : 0;
        if (lngNaechster <= NetzID::Einspeisung)
            break;
        z = &Als<clsZweig>(netz, lngNaechster);
    }
    if (b.dblIs < 0)
        b.enMangel = Ueberlastbefund::Mangel::KeinUeberlastschutz;
    return b;
}

// What the voltage-drop check needs of a board's path: the search for the supply meter or house
// connection box that heads it (as HAK_or_Zaehler finds it: the meter or box, 0 when the search
// reaches the top without one, -1 at a top) and the voltage drop along the branches it passes, the
// sum over those with a current limit and whether any has one.
struct SpannungsWeg {
    qint32 lngGefunden = -1;
    double dblDU = 0;
    bool blnBegrenzt = false;
};

} // namespace

bool HAK_or_Zaehler(qint32 lngKnotenID, std::vector<qint32> &alngZweige, short &intAnzahl, qint32 &lngGefunden)
{
    return Prozedur(QStringLiteral("HAK_or_Zaehler"), false, [&] {
        clsNetz &netz = Netz();
        alngZweige.clear();
        intAnzahl = 0;
        const qint32 lngIN = Eingang(Element(netz, lngKnotenID));
        if (lngIN <= NetzID::Einspeisung) {
            intAnzahl = -1;
            lngGefunden = -1;
            return true;
        }
        intAnzahl = 1;
        alngZweige.push_back(lngIN);
        return HAK_or_Zaehler_Rekursion(netz, alngZweige, intAnzahl, lngGefunden);
    });
}

double ZulaessigerSpannungsfallHAK(double dblNennstrom, double dblUn)
{
    const double S = std::sqrt(3.0) * dblNennstrom * dblUn / 1000.0;
    if (S <= 100)
        return 0.5;
    if (S <= 250)
        return 1.0;
    if (S <= 400)
        return 1.25;
    return 1.5;
}

bool SummeVerbraucherstroeme(qint32 lngKnoten, double &dblSumme, bool &blnSteckdose, qint32 &lngAnzahl,
                             bool &blnUeberlastbar, kxpgrid::FestlastTypen &typen)
{
    return Prozedur(QStringLiteral("SummeVerbraucherstroeme_Rekursion"), false, [&] {
        udtZustand &z = Zustand();
        // Depth first over the board and everything below it, with an own stack.
        std::vector<qint32> stapel{lngKnoten};
        std::vector<bool> besucht(static_cast<size_t>(std::max<qint32>(z.lngAnzahlKnoten, 0)), false);
        while (!stapel.empty()) {
            const qint32 k = stapel.back();
            stapel.pop_back();
            if (k < 0 || k >= z.lngAnzahlKnoten || besucht[static_cast<size_t>(k)])
                continue;
            besucht[static_cast<size_t>(k)] = true;
            const udtKnoten &kn = z.aKnoten[static_cast<size_t>(k)];
            const qint32 nv = std::min<qint32>(kn.lngAnzVerbraucher, static_cast<qint32>(kn.alngVerbraucher.size()));
            for (qint32 j = 0; j < nv; ++j) {
                const qint32 v = kn.alngVerbraucher[static_cast<size_t>(j)];
                if (v < 0 || v >= z.lngAnzahlVerbraucher)
                    continue;
                clsVerbraucher *last = z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher;
                if (!last)
                    continue;
                if (last->Get_Steckdose()) {
                    blnSteckdose = true;
                    return true;
                }
                // A load that draws no current (a surge protective device) bounds nothing.
                if (!last->IstVerbraucher())
                    continue;
                // Only a load that nothing it drives can overload bounds its cable's current by its
                // rating (IEC 60364-4-43 433.3.1): a type the catalogue marks so. A motor, a load of
                // a general type, a capacitor, a type the catalogue does not hold or cannot be
                // read for, and any load starting up, do not.
                if (last->Get_Anlauf() || !typen.Festlast(last->Get_VerbraucherID())) {
                    blnUeberlastbar = true;
                    return true;
                }
                ++lngAnzahl;
                double ib = 0;
                if (!last->Bemessungsstrom(ib))
                    return false;
                dblSumme += last->Get_Anzahl() * ib;
            }
            std::vector<qint32> unten;
            intern::FuerAbgehendeZweige(z, k, [&](qint32 b) {
                unten.push_back(intern::KnotenNach(z, z.aZweige[static_cast<size_t>(b)]));
            });
            for (auto it = unten.rbegin(); it != unten.rend(); ++it)
                stapel.push_back(*it);
        }
        return true;
    });
}

bool PruefeUeberstromschutzLeitung(qint32 lngKnoten, clsZweig &oZweig, bool &blnHinweisGezeigt)
{
    return PruefeUeberstromschutzLeitung(lngKnoten, oZweig, blnHinweisGezeigt, nullptr);
}

bool PruefeUeberstromschutzLeitung(qint32 lngKnoten, clsZweig &oZweig, bool &blnHinweisGezeigt,
                                   kxpgrid::FestlastTypen *typen)
{
    return Prozedur(QStringLiteral("PruefeUeberstromschutzLeitung"), false, [&] {
        clsNetz &netz = Netz();
        const qint32 lngLeitung = oZweig.FindClassID(&netz, KlassenID::Leitung);
        if (lngLeitung <= 0)
            return true;
        auto &leitung = Als<clsLeitung>(netz, lngLeitung);
        if (leitung.Get_Laenge() <= 0) {
            leitung.Status(StatusCode::KeinePruefung);
            return true;
        }
        double In = 0;
        oZweig.GetStrombegrenzung(In);
        QString art;
        qint32 t = 0, a = 0, o = 0;
        double Iz = 0;
        leitung.Get_Parameter2(art, t, a, o, Iz);
        // No overcurrent protective device on the way to the feed-in: the cable is unprotected.
        if (In <= 0) {
            leitung.Status(StatusCode::KeineSicherung);
            return false;
        }
        if (Befund(netz, oZweig, In, Iz).blnGeschuetzt)
            return true;
        if (Iz <= 0) {
            leitung.Status(StatusCode::StrombelastungUndef);
            return false;
        }
        // A protective device stands on the path, but none protects the cable against overload.
        leitung.Status(StatusCode::Ueberstromschutz);
        if (!kxpgrid::Gewerbebau())
            return false;
        double summe = 0;
        bool steckdose = false, ueberlastbar = false;
        qint32 anzahl = 0;
        std::optional<kxpgrid::FestlastTypen> eigene;
        if (!typen)
            typen = &eigene.emplace();
        if (!SummeVerbraucherstroeme(lngKnoten, summe, steckdose, anzahl, ueberlastbar, *typen) || steckdose ||
            ueberlastbar || anzahl == 0)
            return false;
        // The fixed loads bound what the cable carries only as far as the operating load flow of
        // this check agrees: the current it puts through the cable (the voltage at a constant-power
        // load below its rating raises its current) counts where it is the larger. A start-up set
        // elsewhere in the plan does not enter it. Without it no verdict.
        const udtZustand &z = Zustand();
        if (!z.blnBetriebsStroeme)
            return false;
        const auto it = z.aBetriebsStroeme.find(oZweig.ID());
        if (it == z.aBetriebsStroeme.end())
            return false;
        if (!IzDecktIn(Iz, std::max(summe, it->second)))
            return false;
        leitung.Status(StatusCode::OkVerbraucherPruefung);
        if (!blnHinweisGezeigt) {
            blnHinweisGezeigt = true;
            MausNormal();
            if (IclsInfo *info = kxpgrid::Info())
                info->ShowInfo(QStringLiteral("In mindestens einem Zweig wird der Überstrom durch einen fest "
                                              "angeschlossenen Verbraucher begrenzt."),
                               2);
            MausSanduhr();
        }
        return true;
    });
}

bool LastBemessung(clsNetzElement &o, double &dblIn)
{
    switch (o.ClassID()) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
        dblIn = clsZweig::Als<clsSicherung>(o).Nennstrom();
        return true;
    case KlassenID::Motorschutzschalter: {
        QString klasse;
        float sMax = 0, sWert = 0;
        bool kurz = false;
        double d1 = 0, d2 = 0, d3 = 0;
        clsZweig::Als<clsMotorschutz>(o).Get_Parameter(klasse, sMax, sWert, kurz, d1, d2, d3);
        dblIn = static_cast<double>(sWert);
        return true;
    }
    case KlassenID::Leistungsschalter:
        dblIn = clsZweig::Als<clsLeistungsschalter>(o).MaxStrom_Betrieb();
        return true;
    default:
        return false;
    }
}

double StromImVergleich(double dblStrom) { return kxp::RundeFormat(dblStrom, 2); }

IzIs IzNebenIs(double dblIz, double dblIs) { return {StromImVergleich(dblIz), StromImVergleich(dblIs)}; }

std::optional<Ueberlastbefund> UeberlastDerLeitung(clsNetz &netz, const clsLeitung &oLeitung)
{
    double is = 0;
    std::vector<qint32> out, kl;
    auto *zw = dynamic_cast<clsZweig *>(netz.GetObjectByID(oLeitung.ZweigID(), false));
    if (zw)
        zw->Get_ConnectionsOUT(out, kl);
    if (auto *vt = dynamic_cast<clsVerteilung *>(out.empty() ? nullptr : netz.GetObjectByID(out[0], false)))
        vt->Get_Strombegrenzung(is);
    if (!zw || is <= 0 || oLeitung.Get_Laenge() <= 0)
        return std::nullopt;
    QString art;
    qint32 t = 0, a = 0, o = 0;
    double iz = 0;
    oLeitung.Get_Parameter2(art, t, a, o, iz);
    return Befund(netz, *zw, is, iz);
}

double IsDerLeitung(clsNetz &netz, const clsLeitung &oLeitung)
{
    // Without a current limit, or for a cable the check does not judge, the board's limit stands.
    if (const std::optional<Ueberlastbefund> b = UeberlastDerLeitung(netz, oLeitung))
        return b->dblIs;
    double is = 0;
    std::vector<qint32> out, kl;
    if (auto *zw = dynamic_cast<clsZweig *>(netz.GetObjectByID(oLeitung.ZweigID(), false)))
        zw->Get_ConnectionsOUT(out, kl);
    if (auto *vt = dynamic_cast<clsVerteilung *>(out.empty() ? nullptr : netz.GetObjectByID(out[0], false)))
        vt->Get_Strombegrenzung(is);
    return is;
}

QString UeberlastHinweis(clsNetz &netz, const clsLeitung &oLeitung)
{
    if (oLeitung.Status() != StatusCode::Ueberstromschutz)
        return {};
    const std::optional<Ueberlastbefund> b = UeberlastDerLeitung(netz, oLeitung);
    if (!b || b->blnGeschuetzt)
        return {};
    switch (b->enMangel) {
    case Ueberlastbefund::Mangel::ZuSpaet:
        return QStringLiteral("Auslösung bei 1,45 × Iz zu spät");
    case Ueberlastbefund::Mangel::KeinUeberlastschutz:
        return QStringLiteral("Kein Schutzorgan mit Überlastschutz");
    default:
        return {};
    }
}

QString FehlerstatusDesZweigs(clsNetz &netz, const clsZweig &oZweig)
{
    QString text = oZweig.Fehlerstatus();
    const qint32 l = oZweig.FindClassID(&netz, KlassenID::Leitung);
    auto *leitung = dynamic_cast<clsLeitung *>(l > 0 ? netz.GetObjectByID(l, false) : nullptr);
    const QString hinweis = leitung && kxpgrid::StatusAktuell() == 2 ? UeberlastHinweis(netz, *leitung) : QString();
    if (hinweis.isEmpty())
        return text;
    // The reason follows the cable's "Überstromschutz" on a line of its own.
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    const int i = static_cast<int>(zeilen.indexOf(kxp::StatusText(StatusCode::Ueberstromschutz)));
    zeilen.insert(i < 0 ? zeilen.size() : i + 1, hinweis);
    return zeilen.join(QStringLiteral("\r\n"));
}

double IsDesKnotens(clsNetz &netz, const clsVerteilung &oKnoten)
{
    double is = 0;
    oKnoten.Get_Strombegrenzung(is);
    qint32 in = -1, kl = 0;
    oKnoten.Get_ConnectionIN(in, kl);
    auto *zw = dynamic_cast<clsZweig *>(in > NetzID::Einspeisung ? netz.GetObjectByID(in, false) : nullptr);
    const qint32 l = zw ? zw->FindClassID(&netz, KlassenID::Leitung) : 0;
    if (auto *leitung = dynamic_cast<clsLeitung *>(l > 0 ? netz.GetObjectByID(l, false) : nullptr))
        return IsDerLeitung(netz, *leitung);
    return is;
}

bool IzDecktIn(double dblIz, double dblIn)
{
    const IzIs p = IzNebenIs(dblIz, dblIn);
    return p.dblIz >= p.dblIs;
}

bool PruefLastfluesse(bool blnBetrieb, bool blnMitAnlauf)
{
    clsNetz &netz = Netz();
    if (!blnBetrieb)
        return blnMitAnlauf && netz.Berechnung();
    // The loads starting up are switched to their operating power for the operating run and back
    // afterwards, whatever happens in it.
    std::vector<clsVerbraucher *> anlauf;
    for (const auto &o : netz.colObjects)
        if (auto *v = dynamic_cast<clsVerbraucher *>(o.get()); v && v->Get_Anlauf())
            anlauf.push_back(v);
    std::unordered_map<qint32, double> stroeme;
    bool betrieb = false;
    {
        struct Zurueck {
            const std::vector<clsVerbraucher *> &l;
            ~Zurueck()
            {
                for (clsVerbraucher *v : l)
                    v->Set_Anlauf(true);
            }
        } zurueck{anlauf};
        for (clsVerbraucher *v : anlauf)
            v->Set_Anlauf(false);
        betrieb = netz.Berechnung();
        const udtZustand &z = Zustand();
        betrieb = betrieb && z.blnLastflussStroeme;
        if (betrieb)
            for (qint32 i = 0; i < z.lngAnzahlZweige; ++i)
                if (const clsZweig *zw = z.aZweige[static_cast<size_t>(i)].oZweig)
                    stroeme[zw->ID()] = HoechsterLeiterstrom(z.aZweige[static_cast<size_t>(i)], 0);
    }
    bool ergebnis = betrieb;
    // The run the records end with sees the start-ups. Its records loaded, the operating currents
    // are kept afresh.
    if (blnMitAnlauf && !anlauf.empty())
        ergebnis = netz.Berechnung();
    udtZustand &z = Zustand();
    z.aBetriebsStroeme = std::move(stroeme);
    z.blnBetriebsStroeme = betrieb;
    return ergebnis;
}

bool SpannungsFallPruefen() { return SpannungsFallPruefen(PruefungGewaehlt(PruefSpannungsfall)); }

bool SpannungsFallPruefen(bool blnSpannungsfall) { return SpannungsFallPruefen(blnSpannungsfall, nullptr); }

bool SpannungsFallPruefen(bool blnSpannungsfall, const intern::Pfadbaum *lauf)
{
    return MitSanduhr(QStringLiteral("SpannungsFallPruefen"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const bool gewerbe = kxpgrid::Gewerbebau();
        const bool pruef3 = PruefungGewaehlt(PruefUeberstromschutz);
        bool meldung50 = false, hinweis = false;
        // The load types the fixed-load alternative asks about, read once for the run.
        kxpgrid::FestlastTypen typen;
        // Each board's search goes on from its feeding board's unless its own branch holds the
        // meter or box, or the board above is a top.
        const intern::BaumDesLaufs b(netz, z, lauf);
        const intern::Pfadbaum &baum = *b;
        std::vector<SpannungsWeg> wege;
        std::vector<char> erreichbar;
        baum.Abwaerts(wege, erreichbar, [&](const SpannungsWeg &oben, qint32 p, SpannungsWeg &w, qint32 i) {
            clsZweig &zw = *baum.Zweig(i);
            qint32 gefunden = zw.FindClassID(&netz, KlassenID::Zaehler);
            if (gefunden > 0) {
                auto *zaehler = dynamic_cast<clsZaehler *>(netz.GetObjectByID(gefunden, false));
                if (!zaehler)
                    return false;
                short typ = 0;
                zaehler->Get_Parameter(typ);
                if (typ > 0)
                    gefunden = 0;
            }
            if (gefunden <= 0)
                gefunden = std::max<qint32>(zw.FindClassID(&netz, KlassenID::Hausanschlusskasten), 0);
            double lim = 0;
            const bool begrenzt = zw.GetStrombegrenzung(lim);
            // Each branch's drop as computed: a sum of rounded drops could pass a path whose
            // drop lies above its limit.
            const double du = begrenzt ? zw.Spannungsfall(&netz) : 0;
            if (gefunden > 0 || baum.Oben(p)) {
                w = {gefunden, du, begrenzt};
            } else {
                w = {oben.lngGefunden, oben.dblDU + du, oben.blnBegrenzt || begrenzt};
            }
            return true;
        });
        for (qint32 i = 0; i < baum.Anzahl(); ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b || b->ID() <= 0)
                continue;
            if (!erreichbar[static_cast<size_t>(i)]) {
                // The path cannot be followed: the voltage drop and the cable's protection cannot
                // be judged for this board. Not passed; the other boards are still checked.
                NichtErreichbarerKnoten(*b, StatusCode::KeineSpannungsfallPruefung,
                                        {PruefSpannungsfall, PruefUeberstromschutz});
                continue;
            }
            const SpannungsWeg &w = wege[static_cast<size_t>(i)];
            const qint32 gefunden = w.lngGefunden;
            const double dU = w.dblDU;
            if (gefunden == 0 && !gewerbe) {
                b->Status(StatusCode::KeineSpannungsfallPruefung);
                NichtOK(PruefSpannungsfall);
            }
            if (!(gefunden > 0 || gewerbe))
                continue;
            if (!w.blnBegrenzt) {
                if (b->ID() > NetzID::Hauptverteilung) {
                    b->Status(StatusCode::KeineSicherung);
                    NichtOK(PruefSpannungsfall);
                    NichtOK(PruefUeberstromschutz);
                }
                continue;
            }
            // A board with a limit on its path is below a top: it has its feeding branch.
            clsZweig &zuleitung = *baum.Zweig(i);
            // Without an overcurrent device on the path the voltage drop at 0 A says nothing.
            if (OhneUeberstromschutz(*b)) {
                if (pruef3)
                    PruefeUeberstromschutzLeitung(i, zuleitung, hinweis, &typen);
                continue;
            }
            if (blnSpannungsfall) {
                double zul = -1;
                if (gefunden > 0) {
                    clsNetzElement &g = Element(netz, gefunden);
                    if (g.ClassID() == KlassenID::Zaehler) {
                        zul = netz.U_zul();
                    } else {
                        const double in = clsZweig::Als<clsSicherung>(g).Nennstrom();
                        if (in > 0)
                            zul = ZulaessigerSpannungsfallHAK(in, netz.Un());
                    }
                } else {
                    zul = netz.U_zul();
                }
                if (zul < 0) {
                    if (b->ID() > NetzID::Hauptverteilung)
                        b->Status(StatusCode::KeinHAKZaehler);
                } else if (clsVerteilung::SpannungsfallUeber(dU, 50)) {
                    if (!meldung50) {
                        meldung50 = true;
                        MausNormal();
                        kxp::MsgBox(QStringLiteral("Spannungsfall > 50%\r\nPrüfen Sie die Parameter des Netzes!"),
                                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("kalvex pro"));
                        MausSanduhr();
                    }
                    NichtOK(PruefSpannungsfall);
                    b->Status(StatusCode::Spannungsfall);
                    // The lists and printed tables show the value the check failed on.
                    b->Set_Spannungsfall(zul, dU, true);
                } else {
                    if (clsVerteilung::SpannungsfallUeber(dU, zul)) {
                        b->Status(StatusCode::Spannungsfall);
                        NichtOK(PruefSpannungsfall);
                    } else {
                        b->Status(StatusCode::Geprueft);
                    }
                    b->Set_Spannungsfall(zul, dU, true);
                }
            }
            if (pruef3 && !PruefeUeberstromschutzLeitung(i, zuleitung, hinweis, &typen))
                NichtOK(PruefUeberstromschutz);
        }
        return true;
    });
}

bool VerbraucherPruefen()
{
    return MitSanduhr(QStringLiteral("VerbraucherPruefen"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        for (qint32 i = 0; i < z.lngAnzahlVerbraucher; ++i) {
            clsVerbraucher *last = z.aVerbraucher[static_cast<size_t>(i)].oVerbraucher;
            if (!last)
                continue;
            qint32 lngIN = 0, lngKlemme = 0;
            if (!last->Get_ConnectionIN(lngIN, lngKlemme))
                continue;
            const double imax = Strombegrenzung(Als<clsVerteilung>(netz, lngIN));
            // A board without a current limit cannot judge its loads; the check goes on.
            if (imax <= 0) {
                last->Status(StatusCode::KeinePruefung);
                continue;
            }
            double ib = 0;
            if (!last->Bemessungsstrom(ib)) {
                last->Status(StatusCode::KeinePruefung);
                continue;
            }
            if (kxp::Round(imax, 1) < kxp::Round(last->Get_Anzahl() * ib, 1)) {
                last->Status(StatusCode::Verbraucherstromversorgung);
                NichtOK(PruefVersorgungVerbraucher);
            } else {
                last->Status(StatusCode::Geprueft);
            }
        }
        return true;
    });
}

bool VerbraucherLastbedingungPruefen()
{
    return MitSanduhr(QStringLiteral("VerbraucherLastbedingungPruefen"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        std::vector<qint32> ids;
        for (qint32 i = 0; i < z.lngAnzahlZweige; ++i) {
            const udtZweig &rec = z.aZweige[static_cast<size_t>(i)];
            if (!rec.oZweig)
                continue;
            const double imax = HoechsterLeiterstrom(rec, 1);
            rec.oZweig->Get_ZweigObjects(ids);
            for (qint32 id : ids) {
                if (id <= 0) // an empty place
                    continue;
                clsNetzElement &o = Element(netz, id);
                double in = 0;
                if (LastBemessung(o, in) && in < imax) {
                    o.Status(StatusCode::Laststrom);
                    NichtOK(PruefVersorgungLasten);
                }
            }
        }
        return true;
    });
}

} // namespace modRQCalc
