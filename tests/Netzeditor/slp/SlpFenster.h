#pragma once
// What the circuit-diagram window tests put around the window: a recording editor control, the
// main window of the print tests and recording fakes of the dialogs the window opens.
#include "../calcwin/DruckUmgebung.h"
#include "IctlNetz.h"
#include "IfrmVerbraucher.h"
#include "IfrmVerteilerplan.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace slptest {

class Editor : public IctlNetz {
public:
    bool blnChanged = false;
    int bmkSetzen = 0;
    std::vector<clsNetzElement *> bearbeitet;
    bool bearbeitenErgebnis = true;

    void AktualisiereTooltip() override {}
    void InhaltPicBox(const QVariant &) override {}
    void Init(bool) override {}
    void StatusAktuell(bool) override {}
    bool StatusAktuell() const override { return false; }
    QWidget *InhaltPicBox() const override { return nullptr; }
    void Changed(bool b) override { blnChanged = b; }
    bool Changed() const override { return blnChanged; }
    void StatusText2(const QString &) override {}
    void NetzZeichnen() override {}
    void SelectObject(qint32, qint32) override {}
    void GetSelectObject(qint32 &, qint32 &) const override {}
    float ZoomVollbild() override { return 1; }
    void Zoom(qint32) override {}
    // A device's dialog as the control runs it, with the check it was given; none: the edit
    // reports bearbeitenErgebnis.
    std::function<bool(clsNetzElement &, const VAPEinbaupruefung &)> dialog;
    bool EditZweigObject(clsNetzElement *o, bool, const VAPEinbaupruefung &pruefung = {}) override
    {
        bearbeitet.push_back(o);
        return dialog && o ? dialog(*o, pruefung) : bearbeitenErgebnis;
    }
    void PositionierungControls() override {}
    bool Speichern(qint32) override { return true; }
    bool Laden(qint32) override { return true; }
    void ResetControl() override {}
    void PBVisible(bool) override {}
    bool PBVisible() const override { return true; }
    void VScroll_Up() override {}
    void VScroll_Down() override {}
    void HScroll_Up() override {}
    void HScroll_Down() override {}
    void Verteilerplan_Neu() override {}
    void Verteilerplan_Verwaltung() override {}
    void Verteilerplan_Auswahl(qint32) override {}
    bool BMK_Setzen() override
    {
        ++bmkSetzen;
        return true;
    }
};

// The load dialog: records how it was prepared and reports a change.
struct LastDialog : IfrmVerbraucher {
    clsNetzElement **verteilung;
    qint32 *abgang;
    bool geaendert;
    LastDialog(clsNetzElement **v, qint32 *a, bool g) : verteilung(v), abgang(a), geaendert(g) {}
    void Init(clsNetz *, clsNetzElement *oV, qint32 a) override
    {
        *verteilung = oV;
        *abgang = a;
    }
    void ZeigeModal() override {}
    bool blnChanged() const override { return geaendert; }
    qint32 VerbraucherID() const override { return -1; }
};

// The plan-properties dialog: confirmed with four values.
struct PlanDialog : IfrmVerteilerplan {
    QStringList werte;
    short ret = 1;
    bool Init(clsVerteilerplan *) override { return true; }
    void ZeigeModal() override {}
    short intRetVal() const override { return ret; }
    void FetchData(QString &a, QString &b, QString &c, QString &d) override
    {
        a = werte.value(0);
        b = werte.value(1);
        c = werte.value(2);
        d = werte.value(3);
    }
};

} // namespace slptest
