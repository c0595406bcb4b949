// The branch editor's device dialogs: a double click on a slot opens the dialog of the working copy
// in it; values come back into the copy only when the dialog was confirmed.
#include "EinbauGeprueft.h"
#include "Fehler.h"
#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "ctlAnschluss.h"
#include "frmZweig.h"
#include "FensterRegister.h"
#include "IfrmSonstige.h"
#include "frmZaehler.h"

namespace kxpgrid {

ZweigGeraeteDialoge &GeraeteDialoge()
{
    // The dialogs of the components the host passed in; without a component a call answers False.
    static ZweigGeraeteDialoge d{
        [](const QString &kennung, SicherungWerte &w) { return Schutz() && Schutz()->FormularSicherung(kennung, w); },
        [](MotorschutzWerte &w) { return Schutz() && Schutz()->FormularMotorSchutz(w); },
        [](LeistungsschalterWerte &w) { return Schutz() && Schutz()->FormularLeistungsschalter(w); },
        [](KabelWerte &k, short intBetriebsart, bool blnCalcOnly) {
            IKabelmodul *kabel = Kabelmodul();
            return kabel
                   && kabel->FormularKabelparamauswahl(k.strBauartID, k.dblQuerschnitt, k.dblL, k.dblR, k.dblX, k.dblR0,
                                                       k.dblX0, k.strVerlegeArtID, k.lngTempUmgID,
                                                       k.lngAnzahlStromkreise, k.lngAnordnungId, k.dblStrom_zul,
                                                       k.lngAnzahl, intBetriebsart, k.intAdernBelastet, blnCalcOnly);
        },
    };
    return d;
}

void frmZweig::SlotDoppelklick(int intBox)
{
    kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("frmZweig"), QStringLiteral("pb_DblClick"), 0, [&] {
        const int s = intBox + 1;
        if (s < 1 || s > Anzahl())
            return 0;
        clsNetzElement *o = SlotElement(s);
        if (!o || SlotID(s) < 1) {
            // A click on an empty slot counts as one on the branch: the cable's dialog, if there is
            // a cable; no other element is taken for one.
            if (m_intLeitungSlot > 0 && SlotElement(m_intLeitungSlot))
                Kabeldialog(*SlotElement(m_intLeitungSlot));
        } else if (o->ClassID() == KlassenID::Leitung) {
            Kabeldialog(*o);
        } else {
            Geraetedialog(*o);
        }
        SlotZeichnen(s);
        return 0;
    });
}

void frmZweig::Kabeldialog(clsNetzElement &oElement)
{
    auto &l = dynamic_cast<clsLeitung &>(oElement);
    int pen = 0;
    m_ctlAnschluss->GetVerschaltung(pen, m_ablnPhasen[1], m_ablnPhasen[2], m_ablnPhasen[3]);
    m_intPENArt = pen;
    const int phasen = m_ablnPhasen[1] + m_ablnPhasen[2] + m_ablnPhasen[3];
    // One outer conductor runs with the neutral: two conductors.
    const short betriebsart = static_cast<short>(phasen == 1 ? 2 : phasen);
    KabelWerte &k = m_kabel;
    l.Get_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblL, k.lngAnzahl);
    l.Get_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungId, k.dblStrom_zul);
    KabelWerte w = k;
    if (!GeraeteDialoge().FormularKabelparamauswahl(w, betriebsart, false))
        return;
    k = w;
    l.Set_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblL, k.lngAnzahl);
    l.Set_Parameter(k.dblR, k.dblX, k.dblR0, k.dblX0);
    l.Set_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungId, k.dblStrom_zul);
    LeitungAktualisieren();
}

namespace {
// Shows the dialog with the values until the planner cancels or confirms values the check lets
// through (each refusal brings the dialog again with what was typed), then writes them into the
// element. False (nothing written) after a cancel.
template <class Werte, class Zeigen, class Schreiben>
bool Bearbeitet(clsNetzElement &o, Werte &w, Zeigen zeigen, Schreiben schreiben, const VAPEinbaupruefung &pruefung)
{
    if (!EinbauGeprueft(
            o, [&] { return zeigen(w); }, [&](clsNetzElement &kopie) { schreiben(kopie, w); }, pruefung))
        return false;
    schreiben(o, w);
    return true;
}
} // namespace

bool SchutzgeraetBearbeiten(clsNetzElement &o, const VAPEinbaupruefung &pruefung)
{
    double hoehe = 0, breite = 0;
    if (auto *s = dynamic_cast<clsSicherung *>(&o)) {
        SicherungWerte w = s->Werte();
        const QString kennung = s->Geraetekennung();
        return Bearbeitet(
            o, w, [&](SicherungWerte &v) { return GeraeteDialoge().FormularSicherung(kennung, v); },
            [](clsNetzElement &e, const SicherungWerte &v) { dynamic_cast<clsSicherung &>(e).Uebernehmen(v); },
            pruefung);
    }
    if (auto *m = dynamic_cast<clsMotorschutz *>(&o)) {
        MotorschutzWerte w;
        m->Get_Parameter(w.strKlasse, w.sngMax, w.sngWert, w.blnKurzschlussSchutz, w.dblKurzschluss, w.dblEinstellverh, w.dblISchaltverm);
        w.strBezeichnung = m->Name();
        w.strBMK = m->BMK();
        w.blnReiheneinbau = m->VAPReiheneinbau();
        w.sngPLE = m->PLE();
        m->Get_VAPHoeheBreite(hoehe, breite);
        w.sngHoehe = static_cast<float>(hoehe);
        w.sngBreite = static_cast<float>(breite);
        const auto schreiben = [](clsNetzElement &e, const MotorschutzWerte &v) {
            auto &ms = dynamic_cast<clsMotorschutz &>(e);
            ms.Name(v.strBezeichnung);
            ms.BMK(v.strBMK);
            ms.Set_Parameter(v.strKlasse, v.sngMax, v.sngWert, v.blnKurzschlussSchutz, v.dblKurzschluss, v.dblEinstellverh,
                             v.dblISchaltverm);
            ms.PLE(v.sngPLE);
            ms.Set_VAPHoeheBreite(v.sngHoehe, v.sngBreite);
            ms.VAPReiheneinbau(v.blnReiheneinbau);
        };
        return Bearbeitet(
            o, w, [](MotorschutzWerte &v) { return GeraeteDialoge().FormularMotorSchutz(v); }, schreiben, pruefung);
    }
    if (auto *b = dynamic_cast<clsLeistungsschalter *>(&o)) {
        LeistungsschalterWerte w;
        b->Get_Parameter(w.intSchutztyp, w.dblI_Bezug, w.dblI_Bemessung, w.dblUMZ_Ix, w.dblUMZ_tx, w.dblUMZ_Ixx, w.dblUMZ_txx, w.dblAMZ_alpha,
                         w.dblAMZ_k);
        w.intAnzahlPole = b->AnzahlPole();
        w.intAnzahlGerate = b->AnzahlGeraete();
        w.blnReiheneinbau = b->VAPReiheneinbau();
        w.sngPLE = b->PLE();
        b->Get_VAPHoeheBreite(hoehe, breite);
        w.sngHoehe = static_cast<float>(hoehe);
        w.sngBreite = static_cast<float>(breite);
        w.strBezeichnung = b->Name();
        w.strBMK = b->BMK();
        const auto schreiben = [](clsNetzElement &e, const LeistungsschalterWerte &v) {
            auto &ls = dynamic_cast<clsLeistungsschalter &>(e);
            ls.Set_Parameter(v.intSchutztyp, v.dblI_Bezug, v.dblI_Bemessung, v.dblUMZ_Ix, v.dblUMZ_tx, v.dblUMZ_Ixx,
                             v.dblUMZ_txx, v.dblAMZ_alpha, v.dblAMZ_k);
            ls.Name(v.strBezeichnung);
            ls.BMK(v.strBMK);
            ls.AnzahlPole(v.intAnzahlPole);
            ls.AnzahlGeraete(v.intAnzahlGerate);
            ls.PLE(v.sngPLE);
            ls.Set_VAPHoeheBreite(v.sngHoehe, v.sngBreite);
            ls.VAPReiheneinbau(v.blnReiheneinbau);
        };
        return Bearbeitet(
            o, w, [](LeistungsschalterWerte &v) { return GeraeteDialoge().FormularLeistungsschalter(v); }, schreiben,
            pruefung);
    }
    // Any other element has no protective-device dialog.
    return false;
}

void frmZweig::Geraetedialog(clsNetzElement &o)
{
    if (SchutzgeraetBearbeiten(o))
        return;
    if (o.ClassID() == KlassenID::Zaehler) {
        ZaehlerBearbeiten(o, this);
    } else if (o.ClassID() == KlassenID::Schalter || o.ClassID() == KlassenID::Klemme ||
               o.ClassID() == KlassenID::AllgKomponente) {
        // Only the conductor kind of the wiring chosen here matters to the dialog.
        int pen = 0;
        bool l1 = false, l2 = false, l3 = false;
        m_ctlAnschluss->GetVerschaltung(pen, l1, l2, l3);
        short intPE = static_cast<short>(pen);
        if (auto frm = ErzeugeFenster<IfrmSonstige>(this)) {
            frm->Init(m_oNetz, &o, intPE);
            frm->ZeigeModal();
        }
    }
}

} // namespace kxpgrid
