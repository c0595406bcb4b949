// Editor control: the pop-up menus of the diagram, their enable and caption rules, the print-area
// menu and the branch-command button.
#include "ctlNetz.h"
#include "Meldung.h"
#include "clsTeilnetzBuffer.h"
#include "clsVerteilung.h"
#include "modDrucken.h"
#include "modFPButton.h"

#include <QCursor>
#include <QMenu>

namespace {
// Longest plan name shown in the paste item before it is cut.
constexpr int PLANNAME_MAX = 25;
} // namespace

void ctlNetz::MenuesEinrichten()
{
    auto menue = [this]() { return new QMenu(this); };
    auto punkt = [this](QMenu *m, const QString &text, const char *name, auto handler) {
        QAction *a = m->addAction(text);
        QObject::connect(a, &QAction::triggered, this, [this, name, handler] { Grenze(name, handler); });
        return a;
    };
    mnuVerteilung = menue();
    mnuAbgangBearbeiten = punkt(mnuVerteilung, QStringLiteral("&Bearbeiten"), "mnuAbgangBearbeiten_Click",
                                [this] { mnuAbgangBearbeiten_Click(); });
    mnuAbgangLoeschen = punkt(mnuVerteilung, QStringLiteral("&Löschen"), "mnuAbgangLoeschen_Click",
                              [this] { TeilnetzLoeschen(); });
    mnuAbgangMessen = punkt(mnuVerteilung, QStringLiteral("&Messen"), "mnuAbgangMessen_Click", [this] { MessenBefehl(); });
    mnuVerteilung->addSeparator();
    mnuAbgangMarkieren = punkt(mnuVerteilung, QStringLiteral("M&arkieren"), "mnuAbgangMarkieren_Click",
                               [this] { TeilnetzMarkieren(); });
    mnuAbgangVerschieben = punkt(mnuVerteilung, QStringLiteral("&Verschieben"), "mnuAbgangVerschieben_Click", [this] {
        TeilnetzKopieren(true);
        CheckHelioxImportEnabled();
    });
    mnuAbgangKopieren = punkt(mnuVerteilung, QStringLiteral("&Kopieren"), "mnuAbgangKopieren_Click", [this] {
        TeilnetzKopieren(false);
        CheckHelioxImportEnabled();
    });
    mnuAbgangEinfuegen = punkt(mnuVerteilung, QStringLiteral("&Einfügen"), "mnuAbgangEinfuegen_Click",
                               [this] { TeilnetzEinfuegen(); });
    mnuVerteilung->addSeparator();
    mnuAbgangAdd = punkt(mnuVerteilung, QStringLiteral("Abgang hinzufügen"), "mnuAbgangAdd_Click",
                         [this] { mnuAbgangAdd_Click(); });
    mnuAbgangZweigAdd = punkt(mnuVerteilung, QStringLiteral("Zweig anschliessen"), "mnuAbgangZweigAdd_Click",
                              [this] { mnuAbgangZweigAdd_Click(); });
    mnuAbgangVerbraucherAdd = punkt(mnuVerteilung, QStringLiteral("Verbraucher anschliessen"),
                                    "mnuAbgangVerbraucherAdd_Click", [this] { mnuAbgangVerbraucherAdd_Click(); });

    mnuVerbraucher = menue();
    mnuVerbraucherBearbeiten = punkt(mnuVerbraucher, QStringLiteral("&Bearbeiten"), "mnuVerbraucherBearbeiten_Click",
                                     [this] { mnuVerbraucherBearbeiten_Click(); });
    mnuVerbraucherDel = punkt(mnuVerbraucher, QStringLiteral("&Löschen"), "mnuVerbraucherDel_Click",
                              [this] { mnuVerbraucherDel_Click(); });
    mnuVerbraucherMessen = punkt(mnuVerbraucher, QStringLiteral("&Messen"), "mnuVerbraucherMessen_Click",
                                 [this] { MessenBefehl(); });

    mnuZweig = menue();
    mnuZweigElement = punkt(mnuZweig, QStringLiteral("&Eigenschaften"), "mnuZweigElement_Click",
                            [this] { mnuZweigElement_Click(); });
    mnuZweig->addSeparator();
    mnuZweigBearbeiten = punkt(mnuZweig, QStringLiteral("Zweig &bearbeiten"), "mnuZweigBearbeiten_Click",
                               [this] { mnuZweigBearbeiten_Click(); });
    mnuZweigloeschen = punkt(mnuZweig, QStringLiteral("Zweig &löschen"), "mnuZweigloeschen_Click",
                             [this] { mnuZweigloeschen_Click(); });

    mnuNetzeinspeisung = menue();
    mnuNetzeinspeisungBearbeiten = punkt(mnuNetzeinspeisung, QStringLiteral("&Bearbeiten"),
                                         "mnuNetzeinspeisungBearbeiten_Click",
                                         [this] { mnuNetzeinspeisungBearbeiten_Click(); });

    mnuCAD = menue();
    mnuCADListe = punkt(mnuCAD, QStringLiteral("&Liste"), "mnuCADListe_Click", [this] { mnuCADListe_Click(); });
    mnuCAD->addSeparator();
    mnuCADLoeschen = punkt(mnuCAD, QStringLiteral("&Löschen"), "mnuCADLoeschen_Click", [this] { mnuCADLoeschen_Click(); });
    mnuCADAlles = punkt(mnuCAD, QStringLiteral("&gesamtes Netz"), "mnuCADAlles_Click", [this] { mnuCADAlles_Click(); });

    mnuVerteilerplan = menue();
    mnuVPUmgebung = punkt(mnuVerteilerplan, QStringLiteral("Umgebung markieren"), "mnuVPUmgebung_Click",
                          [this] { mnuVPUmgebung_Click(); });
    mnuVPMarkieren = punkt(mnuVerteilerplan, QStringLiteral("Markieren"), "mnuVPMarkieren_Click",
                           [this] { mnuVPMarkieren_Click(); });
    mnuVPAufheben = punkt(mnuVerteilerplan, QStringLiteral("Markierung aufheben"), "mnuVPAufheben_Click",
                          [this] { mnuVPAufheben_Click(); });
}

void ctlNetz::MenueZeigen(QMenu &mnu) { mnu.exec(QCursor::pos()); }

bool ctlNetz::PufferEinfuegbar() const
{
    if (!oTeilnetzBuffer || oTeilnetzBuffer->Anzahl() < 1)
        return false;
    return oTeilnetzBuffer->ProjektID() != kxpgrid::AktuelleProjektID();
}

void ctlNetz::KontextMenue()
{
    // 1.
    if (lngSelID <= 0 || !oNetz || !oSelObjekt)
        return;
    // 2.
    switch (intSelClassID) {
    case KlassenID::Netzeinspeisung:
        MenueZeigen(*mnuNetzeinspeisung);
        return;
    case KlassenID::Verbraucher:
        MenueZeigen(*mnuVerbraucher);
        return;
    case KlassenID::Verteilung: {
        // 3.
        qint32 c = -1;
        if (auto *v = dynamic_cast<clsVerteilung *>(oSelObjekt.get()))
            v->Get_ConnectionAbgang(lngSelZusatz, c);
        if (c > 0) {
            // 4.
            mnuAbgangMarkieren->setText(c == lngMarkiertID ? QStringLiteral("Markierung aufheben")
                                                            : QStringLiteral("Markieren"));
            mnuAbgangLoeschen->setEnabled(true);
            mnuAbgangMarkieren->setEnabled(true);
            mnuAbgangKopieren->setEnabled(false);
            mnuAbgangEinfuegen->setEnabled(false);
            mnuAbgangVerschieben->setEnabled(false);
        } else {
            // 5.
            mnuAbgangMarkieren->setEnabled(false);
            const bool ziel = lngMarkiertID != -1 && !AuswahlImMarkiertenTeilnetz();
            mnuAbgangKopieren->setEnabled(ziel);
            mnuAbgangVerschieben->setEnabled(ziel);
            mnuAbgangEinfuegen->setEnabled(PufferEinfuegbar());
        }
        // 6. The plan name is shown as typed: an "&" in it is no mnemonic.
        if (mnuAbgangEinfuegen->isEnabled()) {
            QString name = oTeilnetzBuffer->Projektname();
            if (name.size() > PLANNAME_MAX)
                name = name.left(PLANNAME_MAX) + QStringLiteral("...");
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            mnuAbgangEinfuegen->setText(QStringLiteral("&Einfügen aus '") + name + QLatin1Char('\''));
        } else {
            mnuAbgangEinfuegen->setText(QStringLiteral("&Einfügen aus ..."));
        }
        MenueZeigen(*mnuVerteilung);
        return;
    }
    case KlassenID::Zweig: {
        // 7. Disabled where deleting the branch could not re-hang everything behind its end board.
        mnuZweigloeschen->setEnabled(ZweigLoeschbar(*oSelObjekt));
        MenueZeigen(*mnuZweig);
        return;
    }
    default:
        return;
    }
}

void ctlNetz::DruckbereichMenue()
{
    mnuCADLoeschen->setEnabled(modDrucken::Get_AktiverBereich() >= 0);
    MenueZeigen(*mnuCAD);
}

void ctlNetz::VerteilerplanMenue() { MenueZeigen(*mnuVerteilerplan); }

void ctlNetz::mnuCADAlles_Click()
{
    if (!oNetz)
        return;
    qint32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    oNetz->RectangleCompleteNet(x0, y0, x1, y1);
    pbNetz->shpPrintSel.Sichtbar = false;
    pbNetz->update();
    modDrucken::BereichAbbrechen();
    int bereich = -1;
    modDrucken::BereichEckpunktSetzen(y0, x0, bereich);
    bereich = -1;
    modDrucken::BereichEckpunktSetzen(y1, x1, bereich);
    NetzZeichnen();
}

void ctlNetz::mnuCADLoeschen_Click()
{
    const qint16 i = modDrucken::Get_AktiverBereich();
    if (i >= 0) {
        modDrucken::BereichLoeschen(i);
        NetzZeichnen();
    }
}

void ctlNetz::mnuCADListe_Click() { fpDruckVerwaltung_Click(); }

void ctlNetz::fpbMenu_Click(qint32 intZelle)
{
    // 1.
    if (intZelle < 0)
        return;
    // 2.
    if (lngSelID <= 0) {
        if (blnInitLaeuft)
            return;
        kxp::MsgBox(QStringLiteral("Es ist kein Netzelement ausgewählt.\r\nWählen Sie zunächst ein Netzelement aus."),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
        return;
    }
    // 3.
    if (!oNetz || !oNetz->GetObjectByID(lngSelID, false))
        return;
    // 4.
    switch (intZelle) {
    case 0:
        mnuZweigBearbeiten_Click();
        break;
    case 1:
        if (intSelClassID == KlassenID::Zweig) {
            clsNetzElement *zweig = oNetz->GetObjectByID(lngSelID, false);
            std::vector<qint32> geraete;
            zweig->Get_ZweigObjects(geraete);
            qint32 id = -1;
            if (lngSelZusatz >= 1 && static_cast<size_t>(lngSelZusatz) <= geraete.size())
                id = geraete[static_cast<size_t>(lngSelZusatz) - 1];
            if (id == -1)
                id = lngSelID;
            clsNetzElement *o = oNetz->GetObjectByID(id, true);
            if (!o)
                return;
            const bool c = EditZweigObject(o, false);
            StatusAktuell(blnStatusAktuell && !c);
            blnChanged = blnChanged || c;
            if (c)
                NetzZeichnen();
        } else if (intSelClassID == KlassenID::Verteilung) {
            mnuAbgangBearbeiten_Click();
        }
        break;
    case 2:
        mnuAbgangAdd_Click();
        break;
    case 3:
        TeilnetzLoeschen();
        break;
    case 4:
        mnuAbgangVerbraucherAdd_Click();
        break;
    case 5:
        mnuAbgangZweigAdd_Click();
        break;
    default:
        break;
    }
}
