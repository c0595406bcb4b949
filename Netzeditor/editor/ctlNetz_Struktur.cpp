// Editor control: structural editing. Terminals added, loads and branches connected (also in front
// of what hangs at a terminal), loads deleted, branches deleted with their end board while what
// hung behind that board moves up.
#include "ctlNetz.h"
#include "FensterRegister.h"
#include "IfrmVerbraucher.h"
#include "IfrmZweig.h"
#include "Meldung.h"
#include "clsVerteilung.h"
#include "modRQNetz.h"

#include <QMessageBox>

namespace {
void Hinweis(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
}
const QString &KeineVerteilung()
{
    static const QString t = QStringLiteral("Wählen Sie zunächst eine Verteilung aus!");
    return t;
}
// The element at output lngAbgang of the board, -1 when it is free.
qint32 AmAbgang(clsNetzElement *oVerteilung, qint32 lngAbgang)
{
    qint32 id = -1;
    if (auto *v = dynamic_cast<clsVerteilung *>(oVerteilung))
        v->Get_ConnectionAbgang(lngAbgang, id);
    return id;
}
// First output of an element (a branch's end), -1 when none.
qint32 ErsterAusgang(const clsNetzElement *o)
{
    std::vector<qint32> out, kl;
    if (!o || !o->Get_ConnectionsOUT(out, kl) || out.empty())
        return -1;
    return out[0];
}
// Occupied outputs of the end board of a branch, in terminal order.
std::vector<qint32> BelegteAbgaenge(const clsNetzElement *ende)
{
    std::vector<qint32> outs, kl, belegt;
    if (!ende)
        return belegt;
    ende->Get_ConnectionsOUT(outs, kl);
    const auto *v = dynamic_cast<const clsVerteilung *>(ende);
    const size_t m = v ? static_cast<size_t>(v->AnzahlAbgaenge()) : 0;
    for (size_t i = 0; i < outs.size() && i < m; ++i)
        if (outs[i] > 0)
            belegt.push_back(outs[i]);
    return belegt;
}
} // namespace

bool ctlNetz::ZweigLoeschbar(const clsNetzElement &zweig) const
{
    qint32 oben = -1, klemme = 0;
    zweig.Get_ConnectionIN(oben, klemme);
    if (oben <= 0 || !oNetz)
        return true;
    clsNetzElement *speisung = oNetz->GetObjectByID(oben, false);
    const clsNetzElement *ende = oNetz->GetObjectByID(ErsterAusgang(&zweig), false);
    if (auto *up = dynamic_cast<clsVerteilung *>(speisung)) {
        // A middle terminal takes one element only: the end board's first terminal.
        const auto *endeV = dynamic_cast<const clsVerteilung *>(ende);
        return !(up->AnzahlAbgaenge() > klemme && endeV && endeV->AnzahlAbgaenge() > 1);
    }
    // Fed by the feed-in, which has one output: at most one occupied output of the end board can
    // take the branch's place, and only an element the feed-in may feed.
    const std::vector<qint32> belegt = BelegteAbgaenge(ende);
    if (belegt.empty())
        return true;
    const clsNetzElement *nach = oNetz->GetObjectByID(belegt[0], false);
    return belegt.size() == 1 && speisung && nach && VerbindungErlaubt(speisung->ClassID(), nach->ClassID());
}

void ctlNetz::mnuAbgangAdd_Click()
{
    // 1.
    auto *v = dynamic_cast<clsVerteilung *>(oSelObjekt.get());
    if (intSelClassID != KlassenID::Verteilung || !v) {
        Hinweis(KeineVerteilung());
        return;
    }
    // 2.
    const qint32 n = v->AddAbgang_Pos(lngSelZusatz);
    // 3.
    StatusAktuell(false);
    NetzZeichnen();
    SelectObject(lngSelID, n);
    AuswahlSichtbar();
    blnChanged = true;
    CheckHelioxImportEnabled();
}

void ctlNetz::mnuAbgangVerbraucherAdd_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Verteilung || !oSelObjekt) {
        Hinweis(KeineVerteilung());
        return;
    }
    // 2.
    if (AmAbgang(oSelObjekt.get(), lngSelZusatz) > 0) {
        Hinweis(QStringLiteral("Die Abgangsklemme ist bereits belegt!"));
        return;
    }
    // 3.
    auto frm = kxpgrid::ErzeugeFenster<IfrmVerbraucher>(this);
    if (!frm)
        return;
    frm->Init(oNetz.get(), oSelObjekt.get(), lngSelZusatz);
    frm->ZeigeModal();
    // 4.
    const bool c = frm->blnChanged();
    StatusAktuell(blnStatusAktuell && !c);
    NetzZeichnen();
    // 5.
    if (c)
        SelectObject(frm->VerbraucherID(), 1);
    // 6.
    blnChanged = blnChanged || c;
    frm.reset();
    AuswahlSichtbar();
}

void ctlNetz::mnuAbgangZweigAdd_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Verteilung || !oSelObjekt || !oNetz) {
        Hinweis(KeineVerteilung());
        return;
    }
    const qint32 verteilung = lngSelID;
    const qint32 klemme = lngSelZusatz;
    clsNetzElementPtr oVerteilung = oSelObjekt;
    // 2. The element at the terminal is taken off it (both sides, so that it can be linked anew).
    const qint32 alt = AmAbgang(oVerteilung.get(), klemme);
    if (alt > 0)
        oNetz->Disconnect(alt);
    // 3.
    auto frm = kxpgrid::ErzeugeFenster<IfrmZweig>(this);
    bool c = false;
    if (frm) {
        frm->Init(oNetz.get(), oVerteilung.get(), klemme);
        frm->ZeigeModal();
        c = frm->blnChanged();
    }
    if (c) {
        // 5.1
        const qint32 z = AmAbgang(oVerteilung.get(), klemme);
        const qint32 e = ErsterAusgang(oNetz->GetObjectByID(z, false));
        // 5.2 The old element hangs at terminal 1 of the new end board. When the end board is
        // missing or refuses it, the new branch is taken out again and the old element goes back.
        if (alt > 0 && (e <= 0 || !oNetz->Connect(e, alt, 1))) {
            if (z > 0)
                oNetz->DelObject(z);
            oNetz->Connect(verteilung, alt, klemme);
            c = false;
            NetzZeichnen();
            SelectObject(verteilung, klemme);
            kxp::MsgBox(QStringLiteral("Der neue Zweig konnte nicht vor dem angeschlossenen Element eingefügt werden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        } else {
            // 5.3
            NetzZeichnen();
            SelectObject(e > 0 ? e : verteilung, e > 0 ? 1 : klemme);
            AuswahlSichtbar();
        }
    } else {
        // 6.
        if (alt > 0)
            oNetz->Connect(verteilung, alt, klemme);
        NetzZeichnen();
    }
    // 4. and 7.
    blnChanged = blnChanged || c;
    StatusAktuell(blnStatusAktuell && !c);
    frm.reset();
    CheckHelioxImportEnabled();
}

void ctlNetz::mnuVerbraucherDel_Click()
{
    // 1.
    if (intSelClassID != KlassenID::Verbraucher || !oSelObjekt || !oNetz) {
        Hinweis(QStringLiteral("Wählen Sie zunächst einen Verbraucher aus!"));
        return;
    }
    // 2.
    const qint32 id = lngSelID;
    qint32 verteilung = -1, klemme = 0;
    oSelObjekt->Get_ConnectionIN(verteilung, klemme);
    // 3. A mark on the load goes with it.
    lngSelID = -1;
    oSelObjekt.reset();
    if (lngMarkiertID == id)
        lngMarkiertID = -1;
    oNetz->DelObject(id);
    // 4.
    NetzZeichnen();
    SelectObject(verteilung, 1);
    // 5.
    StatusAktuell(false);
    NetzZeichnen();
    blnChanged = true;
}

void ctlNetz::mnuZweigloeschen_Click() { ZweigLoeschen(); }

bool ctlNetz::ZweigLoeschen()
{
    if (!oNetz)
        return false;
    // 1.
    oNetz->ResetSelection();
    clsNetzElement *zweig = oNetz->GetObjectByID(lngSelID, true);
    if (!zweig || zweig->ClassID() != KlassenID::Zweig || !ZweigLoeschbar(*zweig))
        return false;
    const qint32 zweigID = zweig->ID();
    pbNetz->update();
    // 2. What goes is shown highlighted until the next redraw.
    zweig->blnSelected = true;
    std::vector<qint32> geraete;
    zweig->Get_ZweigObjects(geraete);
    for (qint32 g : geraete)
        if (g > 0)
            if (clsNetzElement *o = oNetz->GetObjectByID(g, false))
                o->blnSelected = true;
    NetzZeichnen();
    oNetz->ResetSelection();
    // 3.
    if (kxp::MsgBox(QStringLiteral("Löschen des markierten Zweiges?"), kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage,
                    QStringLiteral("Löschen")) != kxp::MsgAntwort::Ja) {
        // 4.
        if (lngMarkiertID > 0) {
            pbNetz->update();
            Suche(SUCHE_MARKIEREN, oNetz->GetObjectByID(lngMarkiertID, true), false);
        }
        NetzZeichnen();
        return false;
    }
    // 5.1
    lngMarkiertID = -1;
    // 5.2
    qint32 upID = -1, k = 0;
    zweig->Get_ConnectionIN(upID, k);
    auto *up = dynamic_cast<clsVerteilung *>(oNetz->GetObjectByID(upID, false));
    const qint32 endeID = ErsterAusgang(zweig);
    clsNetzElement *ende = endeID > 0 ? oNetz->GetObjectByID(endeID, false) : nullptr;
    // 5.3
    std::vector<qint32> outs, kl;
    if (ende)
        ende->Get_ConnectionsOUT(outs, kl);
    auto *endeV = dynamic_cast<clsVerteilung *>(ende);
    const qint32 m = endeV ? endeV->AnzahlAbgaenge() : 0;
    if (static_cast<qint32>(outs.size()) > m)
        outs.resize(static_cast<size_t>(m));
    // 5.4
    if (ende)
        oNetz->Disconnect(endeID);
    oNetz->Disconnect(zweigID);
    if (up) {
        if (k < up->AnzahlAbgaenge()) {
            // 5.5 A middle terminal takes the element of the end board's first terminal only.
            if (!outs.empty() && outs[0] > 0) {
                oNetz->Disconnect(outs[0]);
                oNetz->Connect(upID, outs[0], k);
            }
        } else {
            // 5.6 The occupied terminals of the end board arrive from terminal k on, in order.
            if (m > 1)
                up->DelAbgang(k);
            qint32 j = 1;
            for (qint32 o : outs) {
                if (o <= 0)
                    continue;
                if (up->AnzahlAbgaenge() < k + j - 1)
                    up->AddAbgang_Ende();
                oNetz->Disconnect(o);
                oNetz->Connect(upID, o, k + j - 1);
                ++j;
            }
        }
    } else if (upID > 0) {
        // Fed by the feed-in: the end board's one occupied output takes the branch's place.
        for (qint32 o : BelegteAbgaenge(ende)) {
            oNetz->Disconnect(o);
            oNetz->Connect(upID, o, k);
        }
    }
    // 5.7
    lngSelID = -1;
    oSelObjekt.reset();
    oNetz->DelObject(zweigID);
    if (ende)
        oNetz->DelObject(endeID);
    // 5.8
    NetzZeichnen();
    SelectObject(upID, k);
    StatusAktuell(false);
    blnChanged = true;
    NetzZeichnen();
    return true;
}
