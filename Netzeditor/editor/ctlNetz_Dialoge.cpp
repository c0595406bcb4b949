// Editor control: the element dialogs. The control edits no element data itself: it hands an
// element's values to its dialog (of this component, or of the cable or protective-device
// component) and carries the result back into the network.
#include "ctlNetz.h"
#include "Fehler.h"
#include "FensterRegister.h"
#include "IfrmRefSpannung.h"
#include "IfrmSonstige.h"
#include "IfrmVerbraucher.h"
#include "IfrmVerteilung.h"
#include "IfrmZaehler.h"
#include "IfrmZweig.h"
#include "Meldung.h"
#include "ZweigGeraeteDialoge.h"
#include "EinbauGeprueft.h"
#include "clsLeitung.h"
#include "clsVerteilung.h"
#include "clsZaehler.h"
#include "clsZweig.h"

namespace {
void Hinweis(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
}
// Operating mode passed to the cable dialog: the loaded conductors of the branch's wiring at its
// terminal 1; one phase runs with the neutral, so it counts as two.
short Betriebsart(const clsNetzElement &oZweig)
{
    short pen = 0;
    LeiterFlags l{};
    oZweig.Get_Verschaltung(pen, l, 1);
    const short n = static_cast<short>(l[1] + l[2] + l[3]);
    return n == 1 ? 2 : n;
}
} // namespace

bool ctlNetz::EditZweigObject(clsNetzElement *oObject, bool blnCalcKabelOnly, const VAPEinbaupruefung &pruefung)
{
    if (!oObject)
        return false;
    // The control is enabled again before an error is reported and on every way out.
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), QStringLiteral("ctlNetz"), QStringLiteral("EditZweigObject"), false,
                               [&] {
                                   struct Freigabe {
                                       QWidget *w;
                                       ~Freigabe() { w->setEnabled(true); }
                                   } freigabe{this};
                                   return EditZweigObjectSchritte(*oObject, blnCalcKabelOnly, pruefung);
                               });
}

bool ctlNetz::EditZweigObjectSchritte(clsNetzElement &o, bool blnCalcKabelOnly, const VAPEinbaupruefung &pruefung)
{
    switch (o.ClassID()) {
    case KlassenID::Leitung:
    case KlassenID::Zweig: {
        // 3.1 The pair of cable and branch.
        clsNetzElement *zweig = nullptr;
        clsLeitung *kabel = nullptr;
        if (o.ClassID() == KlassenID::Leitung) {
            kabel = dynamic_cast<clsLeitung *>(&o);
            zweig = oNetz ? oNetz->GetObjectByID(o.ZweigID(), true) : nullptr;
        } else {
            zweig = &o;
            const qint32 id = dynamic_cast<clsZweig &>(o).Get_LeitungID();
            if (id == -1)
                return false;
            kabel = oNetz ? dynamic_cast<clsLeitung *>(oNetz->GetObjectByID(id, true)) : nullptr;
        }
        if (!kabel || !zweig)
            return false;
        // 3.2-3.3 The impedances are results of the dialog only.
        kxpgrid::KabelWerte k;
        kabel->Get_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblL, k.lngAnzahl);
        kabel->Get_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungId,
                              k.dblStrom_zul);
        k.intAdernBelastet = 0;
        const short betriebsart = Betriebsart(*zweig);
        // 3.4-3.6 No input reaches the control while the cable dialog is open.
        setEnabled(false);
        const bool ok = kxpgrid::GeraeteDialoge().FormularKabelparamauswahl(k, betriebsart, blnCalcKabelOnly);
        setEnabled(true);
        if (!ok)
            return false;
        // 3.7
        kabel->Set_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblL, k.lngAnzahl);
        kabel->Set_Parameter(k.dblR, k.dblX, k.dblR0, k.dblX0);
        kabel->Set_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungId,
                              k.dblStrom_zul);
        return true;
    }
    case KlassenID::Zaehler: {
        // 7.
        auto *z = dynamic_cast<clsZaehler *>(&o);
        if (!z)
            return false;
        short typ = 0;
        z->Get_Parameter(typ);
        double h = 0, b = 0;
        z->Get_VAPHoeheBreite(h, b);
        QString uebersetzung = z->Uebersetzung(), name = z->Name(), bmk = z->BMK();
        float sh = static_cast<float>(h), sb = static_cast<float>(b);
        const auto schreiben = [&](clsNetzElement &e) {
            auto &ze = dynamic_cast<clsZaehler &>(e);
            ze.Set_Parameter(typ);
            ze.Set_VAPHoeheBreite(sh, sb);
            ze.Uebersetzung(uebersetzung);
            ze.BMK(bmk);
            ze.Name(name);
        };
        // A size the check refuses is stored nowhere: the dialog comes again with what was typed.
        const auto zeigen = [&] {
            auto frm = kxpgrid::ErzeugeFenster<IfrmZaehler>(this);
            if (!frm || !frm->Init(name, typ, uebersetzung, bmk, sh, sb))
                return false;
            frm->ZeigeModal();
            frm->FetchData(name, typ, uebersetzung, bmk, sh, sb);
            return typ != -1;
        };
        if (!kxpgrid::EinbauGeprueft(*z, zeigen, schreiben, pruefung))
            return false;
        schreiben(*z);
        return true;
    }
    case KlassenID::Schalter:
    case KlassenID::Klemme:
    case KlassenID::AllgKomponente: {
        // 8.
        auto frm = kxpgrid::ErzeugeFenster<IfrmSonstige>(this);
        if (!frm)
            return false;
        short modus = -1;
        frm->Init(oNetz.get(), &o, modus);
        frm->Einbaupruefung(pruefung);
        frm->ZeigeModal();
        const bool c = frm->blnChanged();
        if (c && (o.ClassID() == KlassenID::AllgKomponente || (oNetz && oNetz->Labeltyp() == 0)))
            NetzZeichnen();
        return c;
    }
    default:
        // 4.-6. The fuse family, motor protection and circuit breaker; feed-in, load and board have
        // no dialog here and give False.
        return kxpgrid::SchutzgeraetBearbeiten(o, pruefung);
    }
}

void ctlNetz::mnuAbgangBearbeiten_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Verteilung || !oSelObjekt) {
        Hinweis(QStringLiteral("Wählen Sie zunächst eine Verteilung aus!"));
        return;
    }
    // 2.
    auto frm = kxpgrid::ErzeugeFenster<IfrmVerteilung>(this);
    if (!frm)
        return;
    bool blnVerteilung = true;
    frm->Init(oNetz.get(), oSelObjekt.get(), blnVerteilung);
    frm->ZeigeModal();
    // 3.-5.
    const bool f = frm->blnChanged();
    if (f && oNetz && oNetz->Labeltyp() == 0)
        NetzZeichnen();
    StatusAktuell(blnStatusAktuell && !f);
    blnChanged = blnChanged || f;
}

void ctlNetz::mnuNetzeinspeisungBearbeiten_Click()
{
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmRefSpannung>(this)) {
        frm->Init(oNetz.get());
        frm->ZeigeModal();
        const bool f = frm->blnExitOk();
        StatusAktuell(blnStatusAktuell && !f);
        blnChanged = blnChanged || f;
    }
    NetzZeichnen();
}

void ctlNetz::mnuVerbraucherBearbeiten_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Verbraucher || !oSelObjekt) {
        Hinweis(QStringLiteral("Wählen Sie zunächst einen Verbraucher aus!"));
        return;
    }
    // 2.
    qint32 verteilung = -1, klemme = 0;
    oSelObjekt->Get_ConnectionIN(verteilung, klemme);
    if (verteilung <= 0 || !oNetz)
        return;
    // 3.-4.
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmVerbraucher>(this)) {
        frm->Init(oNetz.get(), oNetz->GetObjectByID(verteilung, true), klemme);
        frm->ZeigeModal();
        const bool f = frm->blnChanged();
        StatusAktuell(blnStatusAktuell && !f);
        blnChanged = blnChanged || f;
    }
    NetzZeichnen();
}

void ctlNetz::mnuZweigBearbeiten_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Zweig || !oSelObjekt) {
        Hinweis(QStringLiteral("Wählen Sie zunächst einen Netzzweig aus!"));
        return;
    }
    // 2.
    qint32 oben = -1, klemme = 0;
    oSelObjekt->Get_ConnectionIN(oben, klemme);
    if (oben <= 0 || !oNetz)
        return;
    clsNetzElement *oOben = oNetz->GetObjectByID(oben, true);
    // 3.
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmZweig>(this)) {
        frm->Init(oNetz.get(), oOben, klemme);
        frm->ZeigeModal();
        // 4.
        const bool f = frm->blnChanged();
        StatusAktuell(blnStatusAktuell && !f);
        blnChanged = blnChanged || f;
        // 5. The cable follows the branch's wiring without a dialog; the branch's end is selected.
        if (f) {
            clsNetzElementPtr zweig = oSelObjekt;
            EditZweigObject(zweig.get(), true);
            qint32 z = -1;
            if (auto *v = dynamic_cast<clsVerteilung *>(oOben))
                v->Get_ConnectionAbgang(klemme, z);
            std::vector<qint32> out, kl;
            clsNetzElement *oz = oNetz->GetObjectByID(z, false);
            if (oz)
                oz->Get_ConnectionsOUT(out, kl);
            NetzZeichnen();
            if (!out.empty() && out[0] > 0)
                SelectObject(out[0], 1);
            AuswahlSichtbar();
        }
    }
    // 6.
    NetzZeichnen();
}

void ctlNetz::mnuZweigElement_Click() { fpbMenu_Click(1); }
