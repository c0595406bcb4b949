// Voltage drop from every board up to the supply meter or house connection box, overcurrent
// protection of the cable feeding every board, and the supply of the loads (rated currents against
// the boards' current limits, load-flow currents against the devices' ratings).
#include "IclsInfo.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsZaehler.h"
#include "modPruefung_intern.h"
#include "modRQCalc_intern.h"
#include "modRunden.h"
#include "modVerbraucherKatalog.h"
#include "modWertTexte.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
                             bool &blnMotor, kxpgrid::MotorTypen &typen)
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
                // A motor can be overloaded by what it drives: no rated current limits its cable. A
                // type the catalogue cannot tell counts as a motor.
                if (last->Get_Anlauf() || typen.IstMotor(last->Get_VerbraucherID()).value_or(true)) {
                    blnMotor = true;
                    return true;
                }
                if (last->IstVerbraucher()) {
                    ++lngAnzahl;
                    double ib = 0;
                    if (!last->Bemessungsstrom(ib))
                        return false;
                    dblSumme += last->Get_Anzahl() * ib;
                }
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
                                   kxpgrid::MotorTypen *typen)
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
        if (IzDecktIn(Iz, In))
            return true;
        if (Iz <= 0) {
            leitung.Status(StatusCode::StrombelastungUndef);
            return false;
        }
        leitung.Status(StatusCode::Ueberstromschutz);
        if (!kxpgrid::Gewerbebau())
            return false;
        double summe = 0;
        bool steckdose = false, motor = false;
        qint32 anzahl = 0;
        std::optional<kxpgrid::MotorTypen> eigene;
        if (!typen)
            typen = &eigene.emplace();
        if (!SummeVerbraucherstroeme(lngKnoten, summe, steckdose, anzahl, motor, *typen) || steckdose || motor ||
            anzahl == 0)
            return false;
        // The fixed loads bound what the cable carries only as far as the load flow of this check
        // agrees: the current it puts through the cable (the voltage at a constant-power load below
        // its rating raises its current) counts where it is the larger. Without it no verdict.
        const udtZustand &z = Zustand();
        if (!z.blnLastflussStroeme || lngKnoten < 0 || lngKnoten >= z.lngAnzahlKnoten)
            return false;
        const qint32 rec = z.aKnoten[static_cast<size_t>(lngKnoten)].lngZweigIn;
        if (rec < 0 || rec >= z.lngAnzahlZweige)
            return false;
        const double strom = HoechsterLeiterstrom(z.aZweige[static_cast<size_t>(rec)], 0);
        if (!IzDecktIn(Iz, std::max(summe, strom)))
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

double IsDerLeitung(clsNetz &netz, const clsLeitung &oLeitung)
{
    double is = 0;
    std::vector<qint32> out, kl;
    if (clsNetzElement *zw = netz.GetObjectByID(oLeitung.ZweigID(), false))
        zw->Get_ConnectionsOUT(out, kl);
    if (auto *vt = dynamic_cast<clsVerteilung *>(out.empty() ? nullptr : netz.GetObjectByID(out[0], false)))
        vt->Get_Strombegrenzung(is);
    return is;
}

bool IzDecktIn(double dblIz, double dblIn)
{
    const IzIs p = IzNebenIs(dblIz, dblIn);
    return p.dblIz >= p.dblIs;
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
        kxpgrid::MotorTypen typen;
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
