#pragma once
// The dialogs of the cable component live in its window library (KXPCable4Fenster), above this
// headless one. That library hands its implementation over when it loads; the dialog members of
// clsKabelmodul call it. Without a window library they answer as after a cancel.
#include "kxpcable_export.h"
#include <QString>

// The values the cable parameter dialog takes in and hands back (the caller's cable).
struct KabelparamWerte {
    QString strBauartID;
    double dblQuerschnitt = 0;
    double dblL = 0;
    double dblR = 0;
    double dblX = 0;
    double dblR0 = 0;
    double dblX0 = 0;
    QString strVerlegeArtID;
    qint32 lngTempUmgID = -1;
    qint32 lngAnzahlStromkreise = -1;
    qint32 lngAnordnungId = -1;
    double dblStrom_zul = 0;
    qint32 lngAnzahl = 1;
};

class KXPCABLE_EXPORT IKabelFenster {
public:
    virtual ~IKabelFenster() = default;
    // Cable parameter dialog: True and `werte` replaced when a type with a cross-section results;
    // otherwise False and `werte` untouched. Failures raise.
    virtual bool Kabelparamauswahl(KabelparamWerte &werte, qint16 intBetriebsart, qint16 intAdernBelastet,
                                   bool blnCalcOnly) = 0;
    // Cable type dialog: the chosen id, empty after a cancel.
    virtual QString Bauartwahl(const QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                               const QString &strLeitungsArt, const QString &strLeitermat) = 0;
    virtual void Haeufung() = 0;
    // Cross-section choice for a cable type; -1 when none was chosen.
    virtual double Querschnitte(const QString &strBauartID) = 0;
};

// The window library's implementation (nullptr: none loaded). The object stays owned by its setter.
KXPCABLE_EXPORT void SetzeKabelFenster(IKabelFenster *fenster);
KXPCABLE_EXPORT IKabelFenster *KabelFenster();
