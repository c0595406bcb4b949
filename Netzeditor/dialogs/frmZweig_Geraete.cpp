// The branch editor's device dialogs: a double click on a slot opens the dialog of the working copy
// in it; values come back into the copy only when the dialog was confirmed.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "ctlAnschluss.h"
#include "frmZweig.h"

namespace kxpgrid {

ZweigGeraeteDialoge &GeraeteDialoge()
{
    // Until the components publish these dialogs every call answers False: nothing is changed.
    static ZweigGeraeteDialoge d{
        [](const QString &, SicherungWerte &) { return false; },
        [](MotorSchutzWerte &) { return false; },
        [](LeistungsschalterWerte &) { return false; },
        [](KabelWerte &, short, bool) { return false; },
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

void frmZweig::Geraetedialog(clsNetzElement &o)
{
    double hoehe = 0, breite = 0;
    if (auto *s = dynamic_cast<clsSicherung *>(&o)) {
        SicherungWerte w;
        w.Name = s->Name();
        w.BMK = s->BMK();
        w.Bauform = s->Bauform();
        w.SicherungID = s->SicherungID();
        w.Charakteristik = s->Charakteristik();
        w.Nennstrom = s->Nennstrom();
        w.Nennstrom2 = s->Nennstrom2();
        w.SicherungID_X = s->SicherungID_X();
        w.Charakteristik_X = s->Charakteristik_X();
        w.Nennstrom_X = s->Nennstrom_X();
        w.Nennstrom2_X = s->Nennstrom2_X();
        w.AnzahlPole = s->AnzahlPole();
        w.AnzahlGeraete = s->AnzahlGeraete();
        w.Reiheneinbau = s->VAPReiheneinbau();
        w.PLE = s->PLE();
        s->Get_VAPHoeheBreite(hoehe, breite);
        w.Hoehe = static_cast<float>(hoehe);
        w.Breite = static_cast<float>(breite);
        if (!GeraeteDialoge().FormularSicherung(s->Geraetekennung(), w))
            return;
        s->Name(w.Name);
        s->BMK(w.BMK);
        s->Bauform(w.Bauform);
        s->SicherungID(w.SicherungID);
        s->Nennstrom(w.Nennstrom);
        s->Nennstrom2(w.Nennstrom2);
        s->Charakteristik(w.Charakteristik);
        s->SicherungID_X(w.SicherungID_X);
        s->Nennstrom_X(w.Nennstrom_X);
        s->Nennstrom2_X(w.Nennstrom2_X);
        s->Charakteristik_X(w.Charakteristik_X);
        s->AnzahlPole(w.AnzahlPole);
        s->AnzahlGeraete(w.AnzahlGeraete);
        s->PLE(w.PLE);
        s->Set_VAPHoeheBreite(w.Hoehe, w.Breite);
        s->VAPReiheneinbau(w.Reiheneinbau);
    } else if (auto *m = dynamic_cast<clsMotorschutz *>(&o)) {
        MotorSchutzWerte w;
        m->Get_Parameter(w.Klasse, w.Max, w.Wert, w.KurzschlussSchutz, w.Kurzschluss, w.Einstellverh, w.ISchaltverm);
        w.Name = m->Name();
        w.BMK = m->BMK();
        w.Reiheneinbau = m->VAPReiheneinbau();
        w.PLE = m->PLE();
        m->Get_VAPHoeheBreite(hoehe, breite);
        w.Hoehe = static_cast<float>(hoehe);
        w.Breite = static_cast<float>(breite);
        if (!GeraeteDialoge().FormularMotorSchutz(w))
            return;
        m->Name(w.Name);
        m->BMK(w.BMK);
        m->Set_Parameter(w.Klasse, w.Max, w.Wert, w.KurzschlussSchutz, w.Kurzschluss, w.Einstellverh, w.ISchaltverm);
        m->PLE(w.PLE);
        m->Set_VAPHoeheBreite(w.Hoehe, w.Breite);
        m->VAPReiheneinbau(w.Reiheneinbau);
    } else if (auto *b = dynamic_cast<clsLeistungsschalter *>(&o)) {
        LeistungsschalterWerte w;
        b->Get_Parameter(w.Schutztyp, w.I_Bezug, w.I_Bemessung, w.UMZ_Ix, w.UMZ_tx, w.UMZ_Ixx, w.UMZ_txx, w.AMZ_alpha,
                         w.AMZ_k);
        w.AnzahlPole = b->AnzahlPole();
        w.AnzahlGeraete = b->AnzahlGeraete();
        w.Reiheneinbau = b->VAPReiheneinbau();
        w.PLE = b->PLE();
        b->Get_VAPHoeheBreite(hoehe, breite);
        w.Hoehe = static_cast<float>(hoehe);
        w.Breite = static_cast<float>(breite);
        w.Name = b->Name();
        w.BMK = b->BMK();
        if (!GeraeteDialoge().FormularLeistungsschalter(w))
            return;
        b->Set_Parameter(w.Schutztyp, w.I_Bezug, w.I_Bemessung, w.UMZ_Ix, w.UMZ_tx, w.UMZ_Ixx, w.UMZ_txx, w.AMZ_alpha,
                         w.AMZ_k);
        b->Name(w.Name);
        b->BMK(w.BMK);
        b->AnzahlPole(w.AnzahlPole);
        b->AnzahlGeraete(w.AnzahlGeraete);
        b->PLE(w.PLE);
        b->Set_VAPHoeheBreite(w.Hoehe, w.Breite);
        b->VAPReiheneinbau(w.Reiheneinbau);
    }
    // Meter, switch, terminal, general component: their dialogs are not part of this component yet.
}

} // namespace kxpgrid
