#pragma once
// The layout item dialogs as the layout editor uses them. A dialog holds no item: the caller makes
// it through the window registry, passes the item's (or the plan's) values to Init, shows it
// modally, reads them back with FetchData and writes them into the item only when FetchData
// returns True. Sizes are millimetres; sngHoehe is always the vertical and sngBreite the
// horizontal extent as the item stores them. Orientation "H" horizontal, "V" vertical; terminal
// kind "N" or "PE". FetchData fills its parameters in every case and returns True only after OK.
#include <QString>
#include <QtGlobal>

class clsVerteilerplan;

// Distribution field "Verteilerfeld": size, designation, article type, PLE per row and rows.
class IfrmVAP_Feld {
public:
    virtual ~IfrmVAP_Feld() = default;
    virtual bool Init(float sngHoehe, float sngBreite, const QString &strBezeichnung, const QString &strArtikeltyp,
                      qint32 lngPLEJeReihe, qint32 lngReihen) = 0;
    virtual void ZeigeModal() = 0;
    virtual bool FetchData(float &sngHoehe, float &sngBreite, QString &strBezeichnung, QString &strArtikeltyp,
                           qint32 &lngPLEJeReihe, qint32 &lngReihen) = 0;
};

// General component "Allgemeine Komponente": size or, when modular, its width in PLE.
class IfrmVAP_Allgemein {
public:
    virtual ~IfrmVAP_Allgemein() = default;
    virtual bool Init(float sngHoehe, float sngBreite, bool blnReiheneinbau, float sngPLE,
                      const QString &strBezeichnung, const QString &strArtikeltyp) = 0;
    virtual void ZeigeModal() = 0;
    // sngPLE is at least 0.1; height and width are returned also while hidden.
    virtual bool FetchData(float &sngHoehe, float &sngBreite, bool &blnReiheneinbau, float &sngPLE,
                           QString &strBezeichnung, QString &strArtikeltyp) = 0;
};

// Cable duct "Kabelkanal".
class IfrmVAP_Kabelkanal {
public:
    virtual ~IfrmVAP_Kabelkanal() = default;
    virtual bool Init(float sngHoehe, float sngBreite, const QString &strAusrichtung, const QString &strBezeichnung,
                      const QString &strArtikeltyp) = 0;
    virtual void ZeigeModal() = 0;
    virtual bool FetchData(float &sngHoehe, float &sngBreite, QString &strAusrichtung, QString &strBezeichnung,
                           QString &strArtikeltyp) = 0;
};

// Terminal block "PE/N Klemmen".
class IfrmVAP_Klemme {
public:
    virtual ~IfrmVAP_Klemme() = default;
    virtual bool Init(float sngHoehe, float sngBreite, qint32 lngAnzahl, const QString &strTyp,
                      const QString &strAusrichtung, const QString &strBezeichnung, const QString &strArtikeltyp) = 0;
    virtual void ZeigeModal() = 0;
    virtual bool FetchData(float &sngHoehe, float &sngBreite, qint32 &lngAnzahl, QString &strTyp,
                           QString &strAusrichtung, QString &strBezeichnung, QString &strArtikeltyp) = 0;
};

// One size dialog in three modes chosen by strModus: "RASTER" (the plan's raster, x in the upper
// and y in the lower field), "PLAN" (the plan's layout area) and any other text (a meter place
// with its designation). strFormulartitel becomes the caption.
class IfrmVAP_Parameter {
public:
    virtual ~IfrmVAP_Parameter() = default;
    virtual bool Init(const QString &strFormulartitel, const QString &strBezeichnung, float sngHoehe,
                      float sngBreite, const QString &strModus) = 0;
    virtual void ZeigeModal() = 0;
    // Designation, upper field, lower field.
    virtual bool FetchData(QString &strBezeichnung, float &sngHoehe, float &sngBreite) = 0;
};

// Mounting height in modular rows with its millimetre value; returns nothing.
class IfrmVP_Obj {
public:
    virtual ~IfrmVP_Obj() = default;
    virtual void Init(clsVerteilerplan *oInitVP) = 0;
    virtual void ZeigeModal() = 0;
};
