// The dialogs of the cable component, handed to it when this library loads.
#include "KabelFenster.h"
#include "KXPCable4Fenster.h"
#include "frmBauart.h"
#include "frmHaeufung.h"
#include "frmKabelparamauswahl.h"
#include "frmQuerschnitte.h"

namespace {

class KabelDialoge : public IKabelFenster {
public:
    bool Kabelparamauswahl(KabelparamWerte &werte, qint16 intBetriebsart, qint16 intAdernBelastet,
                           bool blnCalcOnly) override
    {
        frmKabelparamauswahl dlg;
        if (!dlg.Init(werte.strBauartID, werte.dblQuerschnitt, werte.dblL, werte.strVerlegeArtID, werte.lngTempUmgID,
                      werte.lngAnzahlStromkreise, werte.lngAnordnungId, werte.lngAnzahl, intBetriebsart,
                      intAdernBelastet))
            return false;
        if (blnCalcOnly) {
            dlg.DatenUebernahme();
            // Without a window nobody chose: only the caller's own type counts, never a type the
            // dialog preselected in its place.
            if (werte.strBauartID.isEmpty() || dlg.BauartID() != werte.strBauartID)
                return false;
        } else {
            dlg.exec();
        }
        if (dlg.BauartID().isEmpty())
            return false;
        KabelparamWerte neu;
        neu.strBauartID = dlg.BauartID();
        if (!dlg.GetParameter(neu.dblL, neu.dblQuerschnitt, neu.dblR, neu.dblX, neu.dblR0, neu.dblX0,
                              neu.strVerlegeArtID, neu.lngTempUmgID, neu.lngAnzahlStromkreise, neu.lngAnordnungId,
                              neu.dblStrom_zul, neu.lngAnzahl))
            return false;
        werte = neu;
        return true;
    }

    QString Bauartwahl(const QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                       const QString &strLeitungsArt, const QString &strLeitermat) override
    {
        frmBauart dlg;
        dlg.Init(strRefVA, strBauartID, strIsoMat, strLeitungsArt, strLeitermat);
        dlg.exec();
        return dlg.BauartID();
    }

    void Haeufung() override
    {
        frmHaeufung dlg;
        dlg.exec();
    }

    double Querschnitte(const QString &strBauartID) override
    {
        frmQuerschnitte dlg;
        dlg.Init(strBauartID);
        dlg.exec();
        return dlg.Querschnitt();
    }
};

KabelDialoge &Dialoge()
{
    static KabelDialoge d;
    return d;
}

const bool angemeldet = [] {
    SetzeKabelFenster(&Dialoge());
    return true;
}();

} // namespace

void KabelFensterAnmelden()
{
    (void)angemeldet;
    SetzeKabelFenster(&Dialoge());
}
