// Editor control: distribution-board plans. The selection mode in which the planner chooses the
// elements of the current plan on the diagram, its plan button and pop-up menu, and the three
// public members the main window's board-plan menu calls.
#include "ctlNetz.h"
#include "FensterRegister.h"
#include "IPlanFenster.h"
#include "Meldung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "modDrucken.h"
#include "modFPButton.h"
#include "modFenster.h"
#include "modVTGlobal.h"

#include <QAction>

namespace {
const QString &AbschnittStatus()
{
    static const QString t = QStringLiteral("Status");
    return t;
}
const QString &SchluesselKeineInfo()
{
    static const QString t = QStringLiteral("KeineInfo");
    return t;
}
// A branch device: none of feed-in, load, board and branch.
bool IstZweigGeraet(short k)
{
    return k != KlassenID::Netzeinspeisung && k != KlassenID::Verbraucher && k != KlassenID::Verteilung &&
           k != KlassenID::Zweig;
}
} // namespace

void ctlNetz::fpVerteilerplan_Click()
{
    if (!oNetz)
        return;
    const bool gedrueckt = fpVerteilerplan->CellValue(0);
    double keineInfo = 1;
    if (gedrueckt) {
        // 1.1
        if (oNetz->VP_Anzahl() <= 0)
            Verteilerplan_Neu();
        if (oNetz->VP_Anzahl() <= 0) {
            fpVerteilerplan->SetCellValue(0, false);
            return;
        }
        // 1.2-1.3
        oNetz->ResetSelection();
        if (clsVerteilerplan *plan = oNetz->VP_Aktuell())
            plan->InitSelection();
        else
            oNetz->VP_Select(-1);
        // 1.4
        if (m_host) {
            m_host->InitVerteilerplanMenu();
            m_host->VerteilerplanMenuSichtbar(true);
            m_host->ProjektMenuSichtbar(false);
        }
        // 1.5
        fpbVPMenu->show();
        fpDruckMode->hide();
        fpDruckVerwaltung->hide();
        fpbZoom->hide();
        fpbMenu->hide();
        // 1.6
        StatusAktuell(false);
        // 1.7 Any text whose numeric value is 0 (or none) means the hint is shown.
        bool zahl = false;
        keineInfo = kxp::LeseIni(kxp::GlobalePfade().strIniDatei, AbschnittStatus(), SchluesselKeineInfo(),
                                 QStringLiteral("0"))
                        .trimmed()
                        .toDouble(&zahl);
        if (!zahl)
            keineInfo = 0;
        // 1.8
        intModus = MODUS_VERTEILERPLAN;
        ModusButtonsAbgleichen();
        modDrucken::DruckBereicheAnzeigen(false);
        mnuVPAufheben->setVisible(false);
        lngSelID = -1;
        intSelClassID = -1;
    } else {
        // 2.1-2.2
        if (m_host) {
            m_host->VerteilerplanMenuSichtbar(false);
            m_host->ProjektMenuSichtbar(true);
        }
        fpbVPMenu->hide();
        fpDruckMode->show();
        fpDruckVerwaltung->show();
        fpBerechnung->show();
        fpbZoom->show();
        fpbMenu->show();
        // 2.3
        oNetz->ResetFillstyle();
        oNetz->ResetSelection();
        // 2.4
        if (intModus != MODUS_DRUCK) {
            intModus = MODUS_NETZ;
            ModusButtonsAbgleichen();
        }
    }
    // 3.
    StatusAnzeigen();
    pbNetz->shpPrintSel.Sichtbar = false;
    pbNetz->update();
    NetzZeichnen();
    // 4.
    if (gedrueckt && keineInfo == 0) {
        if (auto frm = kxpgrid::ErzeugeFenster<IfrmInfotext>(this)) {
            frm->ZeigeModal();
            if (frm->ReturnValue() == 1)
                kxp::SchreibeIni(kxp::GlobalePfade().strIniDatei, AbschnittStatus(), SchluesselKeineInfo(),
                                 QStringLiteral("1"));
        }
    }
}

void ctlNetz::fpbVPMenu_Click(qint32 intZelle)
{
    if (intZelle < 0 || !fpbVPMenu->CellValue(intZelle) || !oNetz)
        return;
    if (intZelle == 0 || intZelle == 1) {
        // 1.-2.
        fpbVPMenu->SetCellValue(intZelle, false);
        clsVerteilerplan *plan = oNetz->VP_Aktuell();
        if (!plan)
            return;
        // 3.
        plan->InitSelection();
        oNetz->ResetFillstyle();
        mnuVPAufheben_Click();
        // 4.-5.
        auto zeigen = [&](auto frm) {
            if (!frm)
                return;
            kxp::MausSanduhr();
            const bool bereit = frm->Init(plan, this, m_host);
            kxp::MausNormal();
            if (!bereit)
                return;
            frm->ZeigeModal();
            frm.reset();
            if (clsVerteilerplan *p = oNetz->VP_Aktuell())
                p->InitSelection();
            NetzZeichnen();
        };
        if (intZelle == 0)
            zeigen(kxpgrid::ErzeugeFenster<IfrmVP_Aufbauplan>(this));
        else
            zeigen(kxpgrid::ErzeugeFenster<IfrmVP_Stromlaufplan>(this));
        return;
    }
    if (intZelle == 2 || intZelle == 3) {
        MarkierteInPlan(intZelle == 2);
        if (clsVerteilerplan *plan = oNetz->VP_Aktuell())
            plan->InitSelection();
        oNetz->ResetSelection();
        mnuVPAufheben->setVisible(false);
        NetzZeichnen();
    }
    fpbVPMenu->SetCellValue(intZelle, false);
}

void ctlNetz::MarkierteInPlan(bool blnAufnehmen)
{
    clsVerteilerplan *plan = oNetz->VP_Aktuell();
    if (!plan)
        return;
    const qint32 planID = plan->ID();
    qint32 anzahl = 0;
    const PlanStand vorher = PlanZuordnungen();
    std::vector<qint32> neu, weg;
    for (const auto &o : oNetz->colObjects) {
        if (!o || !o->blnSelected)
            continue;
        if (blnAufnehmen) {
            if (auto *last = dynamic_cast<clsVerbraucher *>(o.get()); last && !last->Get_Verteilerplan()) {
                o->VerteilerplanID(-1);
                continue;
            }
            o->VerteilerplanID(planID);
        } else {
            if (o->VerteilerplanID() != planID)
                continue;
            o->VerteilerplanID(-1);
        }
        ++anzahl;
        (blnAufnehmen ? neu : weg).push_back(o->ID());
        // A device takes its branch along.
        if (IstZweigGeraet(o->ClassID()))
            if (clsNetzElement *zweig = oNetz->GetObjectByID(o->ZweigID(), false))
                zweig->VerteilerplanID(blnAufnehmen ? planID : -1);
    }
    if (anzahl > 0 && blnAufnehmen && !AufnahmeZulassen(neu, vorher))
        return;
    if (anzahl > 0 && !blnAufnehmen && !EntnahmeZulassen(weg, vorher))
        return;
    if (anzahl == 0)
        kxp::MsgBox(QStringLiteral("Es sind keine Elemente markiert.\r\nMarkieren Sie zunächst die Elemente,\r\n") +
                        (blnAufnehmen ? QStringLiteral("die Sie in den Verteilerplan aufnehmen wollen.")
                                      : QStringLiteral("die Sie aus dem Verteilerplan entfernen wollen.")),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
    else
        blnChanged = true;
}

ctlNetz::PlanStand ctlNetz::PlanZuordnungen() const
{
    PlanStand z;
    if (!oNetz)
        return z;
    for (const auto &o : oNetz->colObjects)
        if (o) {
            z.zuordnungen.emplace_back(o->ID(), o->VerteilerplanID());
            if (clsVerteilerplan::isVAPClassObject(o->ClassID()) || o->ClassID() == KlassenID::Leitung)
                z.referenzen.emplace_back(o->ID(), o->VAPReferenz());
        }
    if (clsVerteilerplan *plan = oNetz->VP_Aktuell()) {
        z.lngVerteilung = plan->Planverteilung();
        for (const clsVerteilerplan::Abgehaengt &a : plan->Unerreichbar())
            z.unerreicht.push_back(a.lngID);
    }
    return z;
}

void ctlNetz::PlanStandZurueck(const PlanStand &vorher)
{
    for (const auto &[id, planVorher] : vorher.zuordnungen)
        if (clsNetzElement *o = oNetz->GetObjectByID(id, false); o && o->VerteilerplanID() != planVorher)
            o->VerteilerplanID(planVorher);
    for (const auto &[id, referenz] : vorher.referenzen)
        if (clsNetzElement *o = oNetz->GetObjectByID(id, false); o && o->VAPReferenz() != referenz)
            o->VAPReferenz(referenz);
}

bool ctlNetz::AufnahmeZulassen(const std::vector<qint32> &neu, const PlanStand &vorher)
{
    clsVerteilerplan *plan = oNetz ? oNetz->VP_Aktuell() : nullptr;
    if (!plan)
        return true;
    const std::vector<clsVerteilerplan::Sperre> sperren = plan->AufnahmeSperren(neu, vorher.lngVerteilung);
    QStringList zeilen;
    for (size_t i = 0; i < neu.size(); ++i) {
        const clsVerteilerplan::Sperre &s = sperren[i];
        if (s.lngVerteilung < 0)
            continue;
        const QString v = plan->Nennen(s.lngVerteilung);
        const QString zeile =
            s.blnNebenan ? plan->Nennen(neu[i]) + QStringLiteral(" liegt nicht unter der Verteilung ") + v +
                               QStringLiteral(" des Verteilerplans.")
                         : plan->Nennen(neu[i]) + QStringLiteral(" liegt hinter der Verteilung ") + v +
                               QStringLiteral(", die nicht zum Verteilerplan gehört.\r\nNehmen Sie zuerst die "
                                              "Verteilung ") +
                               v + QStringLiteral(" in den Verteilerplan auf.");
        if (!zeilen.contains(zeile))
            zeilen << zeile;
    }
    if (zeilen.isEmpty())
        return true;
    PlanStandZurueck(vorher);
    kxp::MsgBox(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nNichts wurde in den Verteilerplan aufgenommen."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
    return false;
}

bool ctlNetz::EntnahmeZulassen(const std::vector<qint32> &weg, const PlanStand &vorher)
{
    clsVerteilerplan *plan = oNetz ? oNetz->VP_Aktuell() : nullptr;
    if (!plan)
        return true;
    const std::vector<std::vector<qint32>> hinter = plan->EntnahmeSperren(weg, vorher.unerreicht);
    QStringList zeilen;
    for (size_t i = 0; i < weg.size(); ++i) {
        if (hinter[i].empty())
            continue;
        // A device in a branch is named by its circuit, the branch, when that has a name.
        QStringList namen;
        for (qint32 id : hinter[i]) {
            qint32 nennen = id;
            if (clsNetzElement *o = oNetz->GetObjectByID(id, false); o && IstZweigGeraet(o->ClassID()))
                if (clsNetzElement *z = oNetz->GetObjectByID(o->ZweigID(), false); z && !z->Name().trimmed().isEmpty())
                    nennen = z->ID();
            const QString n = plan->Nennen(nennen);
            if (!namen.contains(n))
                namen << n;
        }
        constexpr qsizetype kHoechstens = 10;
        QString liste = namen.mid(0, kHoechstens).join(QStringLiteral(", "));
        if (namen.size() > kHoechstens)
            liste += QStringLiteral(" und %1 weitere").arg(namen.size() - kHoechstens);
        zeilen << plan->Nennen(weg[i]) +
                      QStringLiteral(" kann nicht allein aus dem Verteilerplan entfernt werden: Ohne dieses Element "
                                     "erreichten weder der Aufbauplan noch der Stromlaufplan die Elemente dahinter, "
                                     "die im Verteilerplan blieben: ") +
                      liste + QLatin1Char('.');
    }
    if (zeilen.isEmpty())
        return true;
    PlanStandZurueck(vorher);
    kxp::MsgBox(zeilen.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\nEntfernen Sie diese Elemente zuerst aus dem Verteilerplan, oder markieren Sie "
                                   "sie zusammen mit dem genannten Element (etwa mit \"Markieren\" am Abzweig, der "
                                   "es speist) und entfernen Sie alle zusammen mit \"markierte Elemente aus dem "
                                   "Verteilerplan entfernen\".\r\nNichts wurde aus dem Verteilerplan entfernt."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
    return false;
}

void ctlNetz::mnuVPUmgebung_Click()
{
    if (lngSelID <= 0 || !oNetz)
        return;
    clsNetzElement *auswahl = oNetz->GetObjectByID(lngSelID, true);
    // 1.
    oNetz->ResetSelection();
    pbNetz->update();
    // 2.
    Suche(SUCHE_UMGEBUNG_MARKIEREN, auswahl, false);
    // 3.
    Suche(SUCHE_UMGEBUNG_OBEN, auswahl, true);
    // 4.
    if (lngGefundenID > 0)
        Suche(SUCHE_UMGEBUNG_MARKIEREN, oNetz->GetObjectByID(lngGefundenID, true), false);
    // 5.
    NetzZeichnen();
    mnuVPAufheben->setVisible(true);
}

void ctlNetz::mnuVPMarkieren_Click()
{
    if (!oNetz || !oSelObjekt)
        return;
    oNetz->ResetSelection();
    // A free terminal of a board has nothing to mark.
    qint32 start = lngSelID;
    if (intSelClassID == KlassenID::Verteilung) {
        start = -1;
        if (auto *v = dynamic_cast<clsVerteilung *>(oSelObjekt.get()))
            v->Get_ConnectionAbgang(lngSelZusatz, start);
    }
    if (start > 0) {
        pbNetz->update();
        Suche(SUCHE_MARKIEREN, oNetz->GetObjectByID(start, true), false);
    }
    NetzZeichnen();
    mnuVPAufheben->setVisible(true);
}

void ctlNetz::mnuVPAufheben_Click()
{
    if (oNetz)
        oNetz->ResetSelection();
    NetzZeichnen();
    mnuVPAufheben->setVisible(false);
}

void ctlNetz::Verteilerplan_Neu()
{
    // 1.
    if (!oNetz)
        return;
    // 2.
    auto frm = kxpgrid::ErzeugeFenster<IfrmVerteilerplan>(this);
    if (!frm)
        return;
    frm->ZeigeModal();
    if (frm->intRetVal() <= 0)
        return;
    // 3.
    QString bezeichnung, bmk, hersteller, typ;
    frm->FetchData(bezeichnung, bmk, hersteller, typ);
    frm.reset();
    // 4. A plan the network refuses ends the command: no other plan takes the maker and type.
    qint32 id = -1;
    try {
        id = oNetz->VP_Add(bezeichnung, bmk, -1);
    } catch (const std::exception &) {
        id = -1;
    }
    if (id <= 0) {
        kxp::MsgBox(QStringLiteral("Fehler bei der Erstellung des neuen Verteilerplans!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxp::AppTitel());
        return;
    }
    // 5.
    Verteilerplan_Auswahl(id);
    if (clsVerteilerplan *plan = oNetz->VP_Aktuell())
        plan->SetData(hersteller, typ);
    blnChanged = true;
}

namespace {
// What the plan manager can change of the plans: which exist, their designations, prefixes, makers
// and type designations, in order.
QStringList PlanAngaben(const clsNetz &netz)
{
    QStringList angaben;
    for (short i = 1; i <= netz.VP_Anzahl(); ++i) {
        if (const clsVerteilerplan *vp = netz.VP_ByIndex(i)) {
            QString hersteller, typ;
            vp->GetData(hersteller, typ);
            angaben << QString::number(vp->ID()) << vp->Name() << vp->BMK_Anlage() << hersteller << typ;
        }
    }
    return angaben;
}
} // namespace

void ctlNetz::Verteilerplan_Verwaltung()
{
    if (!oNetz)
        return;
    // 1.
    const QStringList vorher = PlanAngaben(*oNetz);
    auto frm = kxpgrid::ErzeugeFenster<IfrmVPVerwaltung>(this);
    if (!frm)
        return;
    frm->Init(oNetz.get());
    frm->ZeigeModal();
    // 2. Plans removed and plans edited are saved with the network: either marks it changed.
    if (PlanAngaben(*oNetz) != vorher)
        blnChanged = true;
    // 3.
    if (frm->PlanID() > 0) {
        Verteilerplan_Auswahl(frm->PlanID());
    } else if (oNetz->VP_Anzahl() > 0) {
        Verteilerplan_Auswahl(oNetz->VP_AktuellID());
    } else if (fpVerteilerplan->CellValue(0)) {
        // The last plan is gone: the selection mode ends.
        fpVerteilerplan->SetCellValue(0, false);
        fpVerteilerplan_Click();
    }
}

void ctlNetz::Verteilerplan_Auswahl(qint32 lngID)
{
    if (!oNetz)
        return;
    if (!oNetz->VP_Select(lngID))
        kxp::MsgBox(QStringLiteral("Fehler bei der Auswahl des neuen Verteilerplans!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxp::AppTitel());
    StatusAnzeigen();
    NetzZeichnen();
}
