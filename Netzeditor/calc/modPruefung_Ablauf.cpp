// The plant-check pipeline (the checks in their fixed order, the check list, the redraw and the
// results dialog) and the selectivity walk over the whole tree.
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "clsSchutzgeraet.h"
#include "modDB.h"
#include "modPruefGruende.h"
#include "modPruefung_intern.h"
#include "modSelektivitaet.h"
#include "modVTGlobal.h"

#include <QDir>
#include <cmath>
#include <optional>

namespace modRQCalc {

using namespace pruefintern;

namespace {

std::function<void()> &Anzeige()
{
    static std::function<void()> fn;
    return fn;
}

// The library installs its plant check when it is loaded.
const bool kInstalliert = [] {
    SetzeAnlagenplanPruefung(&AnlagenplanPruefungAblaufen);
    return true;
}();

// Whether every connected board holds maximum short-circuit currents that a fault current can be
// taken from: positive and finite (written by the short-circuit step of this run).
bool FehlerstroemeBekannt()
{
    const udtZustand &z = Zustand();
    for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
        clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
        if (!v || Eingang(*v) <= 0)
            continue;
        double ik1 = 0, ik2 = 0, ik3 = 0;
        v->Get_KurzschlussstromMax(ik1, ik2, ik3);
        if (!(ik1 > 0) || !std::isfinite(ik1))
            return false;
        for (double ik : {ik2, ik3})
            if (!std::isfinite(ik) || ik == 0)
                return false;
    }
    return true;
}

// Every check that was not carried out names why: not selected, or a reason set by the run.
void GruendeErgaenzen()
{
    for (short k = 0; k <= Zustand().intPruefungMax; ++k) {
        udtPruefungEintrag &e = Eintrag(k);
        if (!e.blnPruefen)
            e.strGrund = kGrundGewaehlt;
        else if (e.blnGeprueft)
            e.strGrund.clear();
        else if (e.strGrund.isEmpty())
            e.strGrund = kGrundAllgemein;
    }
}

// No protective device keeps the selectivity rating of an earlier run.
void SelektivitaetZuruecksetzen()
{
    FuerGeraete(Netz(), [](clsZweig &, clsNetzElement &o) {
        if (auto *g = dynamic_cast<clsSchutzgeraet *>(&o))
            g->SelektivitaetStatus(clsSchutzgeraet::SelektivitaetOffen);
    });
}

} // namespace

void SetzePruefungAnzeigen(std::function<void()> fnAnzeigen) { Anzeige() = std::move(fnAnzeigen); }

bool OpenDB_Selektivitaet(kxp::DbVerbindung &cnn)
{
    return Prozedur(QStringLiteral("OpenDB_Selektivitaet"), false, [&] {
        const QString datei =
            QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(kxpgrid::SelektivitaetDateiName());
        // The catalogue is only read; no workgroup credentials are involved.
        const bool offen = kxp::OeffneJetDatenbank(datei, cnn, QString(), QString(), QString(), true);
        if (!offen)
            kxp::MsgBox(QStringLiteral("Die Datenbank '") + QDir::toNativeSeparators(datei) +
                            QStringLiteral("'\r\nkann nicht geöffnet werden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return offen;
    });
}

bool SelektivitaetPruefen()
{
    kxp::DbVerbindung cnn;
    // Without the selectivity catalogue the pairs cannot be rated: the check is not carried out.
    if (!OpenDB_Selektivitaet(cnn))
        return false;
    // Without the characteristics no pair can be rated either.
    KennlinienOffen kennlinien;
    if (!kennlinien)
        return false;
    // Pairs are rated only on fault currents of this run.
    if (!FehlerstroemeBekannt())
        return false;
    // Pairs of the same catalogue devices at the same fault current are compared once per check.
    clsZweig::KennlinienVergleichMerken merken;
    Prozedur(QStringLiteral("SelektivitaetPruefen"), false, [&] {
        MausSanduhr();
        clsNetz &netz = Netz();
        bool selektiv = true;
        // Depth first in output order with an own stack: (branch ID, ID of the last protective
        // device above it); the start (branch 0) stands for the feed-in.
        std::vector<std::pair<qint32, qint32>> stapel{{0, -1}};
        std::vector<qint32> aus, klemmen, unten;
        while (!stapel.empty()) {
            auto [lngZweig, lngOben] = stapel.back();
            stapel.pop_back();
            qint32 lngVerteilung = 0;
            if (lngZweig > 0) {
                auto &zw = Als<clsZweig>(netz, lngZweig);
                if (!zw.SelektivitaetPruefung(&netz, lngOben, cnn))
                    selektiv = false;
                zw.Get_ConnectionsOUT(aus, klemmen);
            } else {
                Element(netz, NetzID::Einspeisung).Get_ConnectionsOUT(aus, klemmen);
            }
            lngVerteilung = aus.empty() ? -1 : aus.front();
            if (lngVerteilung <= 0)
                continue;
            clsNetzElement *v = netz.GetObjectByID(lngVerteilung, false);
            if (!v)
                continue;
            v->Get_ConnectionsOUT(aus, klemmen);
            unten.clear();
            for (qint32 id : aus) {
                if (id == -1)
                    continue;
                clsNetzElement *o = netz.GetObjectByID(id, false);
                if (o && o->ClassID() == KlassenID::Zweig)
                    unten.push_back(id);
            }
            for (auto it = unten.rbegin(); it != unten.rend(); ++it)
                stapel.emplace_back(*it, lngOben);
        }
        if (!selektiv)
            NichtOK(PruefSelektivitaet);
        MausNormal();
        return true;
    });
    cnn.Schliessen();
    MausNormal();
    return true;
}

bool AnlagenplanPruefungAblaufen(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                                 qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten,
                                 std::vector<udtZweig> &aZweige, std::vector<udtVerbraucher> &aVerbraucher)
{
    bool ergebnis = false;
    // The characteristics opened by the checks of this run are closed when it ends.
    struct Lauf {
        bool vorher;
        Lauf()
        {
            _clsQZSchutz *s = kxpgrid::Schutz();
            vorher = s && s->oSchutzkennlinien()->cnnKennlinien().IstOffen();
            KennlinienImLaufOffen() = true;
        }
        ~Lauf()
        {
            KennlinienImLaufOffen() = false;
            _clsQZSchutz *s = kxpgrid::Schutz();
            if (s && !vorher)
                s->oSchutzkennlinien()->CloseKennlinienDatabase();
        }
    } lauf;
    const LeiterMeldungsRunde runde;
    return Prozedur(QStringLiteral("AnlagenplanPruefung"), false, [&] {
        udtZustand &z = Zustand();
        ergebnis = false;
        z.blnPruefungDurchgelaufen = false;
        for (short k = 0; k <= z.intPruefungMax; ++k) {
            Eintrag(k).blnOK = true;
            Eintrag(k).blnGeprueft = false;
            Eintrag(k).strGrund.clear();
        }
        RechendatenLaden(lngAnzKnoten, lngAnzZweige, lngAnzVerbraucher, aKnoten, aZweige, aVerbraucher);
        SelektivitaetZuruecksetzen();
        clsNetz &netz = Netz();
        // The disconnection and selectivity checks need the protective-device characteristics;
        // they are opened once, when the first of them asks, and stay open for the run.
        std::optional<bool> kennlinien;
        const auto KennlinienDa = [&] {
            if (!kennlinien) {
                KennlinienOffen k;
                kennlinien = static_cast<bool>(k);
            }
            return *kennlinien;
        };
        // The short-circuit currents this run computed (selectivity is judged on nothing else).
        bool kurzschluss = false;
        bool lastfluss = false;
        // The load flow of the run: check 7 judges its currents, start-ups included, and in a
        // commercial plant the overcurrent check compares a cable that passes on its fixed loads
        // with the current an operating run (start-ups off) puts through the cable.
        const bool verzicht = PruefungGewaehlt(PruefUeberstromschutz) && kxpgrid::Gewerbebau();
        if (PruefungGewaehlt(PruefVersorgungLasten) || verzicht) {
            MausSanduhr();
            lastfluss = PruefLastfluesse(verzicht, true);
            MausNormal();
        }
        MausSanduhr();
        const bool leiter = LeiterPruefen();
        MausNormal();
        if (!leiter)
            return false;
        if (z.blnParameterUndefiniert) {
            kxp::MsgBox(QStringLiteral("Die Parameter der grau hinterlegten Objekte sind noch nicht definiert!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, strTitel);
            return false;
        }
        ergebnis = true;
        Eintrag(PruefLeiterzuordnung).blnGeprueft = true;
        if (z.blnFehlerKnoten || z.blnFehlerVerbraucher || z.blnFehlerPEN) {
            Eintrag(PruefLeiterzuordnung).blnOK = false;
            LeiterFehlerMelden();
        } else {
            Eintrag(PruefLeiterzuordnung).blnOK = true;
        }
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            if (clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung)
                v->ResetErgebnisse();

        if (!Eintrag(PruefLeiterzuordnung).blnOK)
            for (short k : {PruefSpannungsfall, PruefStaffelung, PruefUeberstromschutz, PruefVersorgungVerbraucher,
                            PruefAbschaltbedingung, PruefVersorgungLasten, PruefSelektivitaet})
                Eintrag(k).strGrund = kGrundLeiter;
        if (Eintrag(PruefLeiterzuordnung).blnOK) {
            // The path tree of the final records (the load flow above rebuilt them), built once
            // and walked by every step that follows a board's path.
            const intern::Pfadbaum baum(netz, z);
            Eintrag(PruefStaffelung).blnGeprueft = true;
            ergebnis = StaffelungSchutzorganePruefen(&baum) && ergebnis;
            // After a failed grading the voltage drop is not judged in this run: the current limits
            // it works with are not trustworthy. The list shows it as not carried out and says why.
            const bool ohneSpannungsfall = PruefungGewaehlt(PruefStaffelung) && !Eintrag(PruefStaffelung).blnOK;
            const bool spannungsfall = PruefungGewaehlt(PruefSpannungsfall) && !ohneSpannungsfall;
            if (ohneSpannungsfall && PruefungGewaehlt(PruefSpannungsfall))
                Eintrag(PruefSpannungsfall).strGrund = kGrundStaffelung;
            if (spannungsfall || PruefungGewaehlt(PruefUeberstromschutz)) {
                Eintrag(PruefSpannungsfall).blnGeprueft = !ohneSpannungsfall;
                Eintrag(PruefUeberstromschutz).blnGeprueft = true;
                ergebnis = SpannungsFallPruefen(spannungsfall, &baum) && ergebnis;
            }
            if (PruefungGewaehlt(PruefVersorgungVerbraucher)) {
                Eintrag(PruefVersorgungVerbraucher).blnGeprueft = true;
                ergebnis = VerbraucherPruefen() && ergebnis;
            }
            if (PruefungGewaehlt(PruefVersorgungLasten) && lastfluss) {
                Eintrag(PruefVersorgungLasten).blnGeprueft = true;
                ergebnis = VerbraucherLastbedingungPruefen() && ergebnis;
            } else if (PruefungGewaehlt(PruefVersorgungLasten)) {
                Eintrag(PruefVersorgungLasten).strGrund = kGrundLastfluss;
            }
            if (!KurzschlussstromBerechnen(&baum))
                return false;
            kurzschluss = true;
            // Without the characteristics no disconnection time can be found: not carried out.
            if (PruefungGewaehlt(PruefAbschaltbedingung) && !KennlinienDa())
                Eintrag(PruefAbschaltbedingung).strGrund = kGrundKennlinien;
            if (PruefungGewaehlt(PruefAbschaltbedingung) && KennlinienDa()) {
                Eintrag(PruefAbschaltbedingung).blnGeprueft = true;
                SetzeEndstromkreise(&baum);
                if (SetzeSteckdosen(&baum)) {
                    const bool tt = netz.NetzSystem() == QStringLiteral("TT");
                    if (tt && !kxpgrid::VDE_neu()) {
                        ergebnis = TT_Kurzschlussschutz(true, &baum) && ergebnis;
                    } else if (tt) {
                        // The TT check judges every board; the TN check adds the times shown.
                        const bool b = TT_Kurzschlussschutz(true, &baum);
                        ergebnis = ergebnis && b;
                        if (b)
                            ergebnis = TN_Kurzschlussschutz(true, &baum) && ergebnis;
                    } else {
                        ergebnis = TN_Kurzschlussschutz(false, &baum) && ergebnis;
                    }
                }
            }
        }
        if (PruefungGewaehlt(PruefSchutzorganePole)) {
            Eintrag(PruefSchutzorganePole).blnGeprueft = true;
            ergebnis = VerschaltungSchutzorgane() && ergebnis;
        }
        if (PruefungGewaehlt(PruefAdernanzahl)) {
            Eintrag(PruefAdernanzahl).blnGeprueft = true;
            ergebnis = AdernAnzahlPruefen() && ergebnis;
        }
        // Selectivity is rated only on the short-circuit currents of this run; without them, or
        // without the catalogues, the check is not carried out.
        if (PruefungGewaehlt(PruefSelektivitaet) && kurzschluss && KennlinienDa()) {
            Eintrag(PruefSelektivitaet).blnGeprueft = true;
            if (!SelektivitaetPruefen()) {
                Eintrag(PruefSelektivitaet).blnGeprueft = false;
                Eintrag(PruefSelektivitaet).strGrund = kGrundSelektivitaet;
            }
        } else if (PruefungGewaehlt(PruefSelektivitaet) && kurzschluss) {
            Eintrag(PruefSelektivitaet).strGrund = kGrundKennlinien;
        }
        GruendeErgaenzen();
        z.blnPruefungDurchgelaufen = true;
        NetzZeichnen();
        if (Anzeige())
            Anzeige()();
        return ergebnis;
    });
}

} // namespace modRQCalc
