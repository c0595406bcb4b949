#pragma once
// Published interface of the cable component (KXPCable4, class clsKabelmodul): the one way into the
// cable catalogue RAZevuv.sqlite. The host creates the object (ErzeugeKabelmodul in KXPCable4.h),
// calls Init, OpenDatabase and, for another country, Land; the network editor and the
// current-carrying-capacity component use the members below.
//
// Lists, texts, pictures and grids are handed back as plain data (KabelListe, KabelBild, a list of
// tab-separated grid rows); the caller shows them in its own controls.
//
// Failures: unless a member says otherwise, a missing catalogue connection, a failed query or a
// field that cannot be converted ends the member with kxp::KxpFehler (thrown), which the caller's
// error handler receives. Lists and grids may then be partly filled.
#include "IclsInfo.h"
#include "modDB.h"
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>

// The longest cable (m) the cable dialog takes.
inline constexpr double kKabelLaengeMax = 100000;

// One entry of a selection list: its text and the whole number attached to it (none when the list
// attaches no number).
struct KabelListenEintrag {
    QString Text;
    std::optional<qint32> ItemData;
};

// A selection list as the list members leave it: the entries in order, the selected position
// (-1: none) and whether the list is enabled (it is exactly when it has entries).
struct KabelListe {
    QList<KabelListenEintrag> Eintraege;
    int ListIndex = -1;
    bool Enabled = false;

    int ListCount() const { return static_cast<int>(Eintraege.size()); }
    QStringList Texte() const
    {
        QStringList t;
        for (const KabelListenEintrag &e : Eintraege)
            t << e.Text;
        return t;
    }
};

// A picture box: the file loaded into it, the loaded picture and whether it is visible. The members
// change only what they are said to change; a caller passes its box's current state in.
struct KabelBild {
    QString Datei;
    QImage Picture;
    bool Visible = true;
};

class IKabelmodul {
public:
    static constexpr const char *IID = "7A1F7215-105A-4151-B604-B4AC7E991456";
    virtual ~IKabelmodul() = default;

    // Folder set-up with the program folder (its Skizzen folder holds the sketches) and the hint
    // object. An object that is no hint object (or none) gives the message
    // "Falscher Objekttyp 'KXPNotice4'!" and is not stored. Result False in every case.
    virtual bool Init(const QString &strAppPath, IclsInfo *oInfoInit) = 0;
    // Any other object: checked against the hint interface at run time.
    template <class T>
    bool Init(const QString &strAppPath, T *oInfoInit)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return Init(strAppPath, dynamic_cast<IclsInfo *>(oInfoInit));
        else
            return Init(strAppPath, static_cast<IclsInfo *>(nullptr));
    }

    // The open catalogue connection (nullptr when closed).
    virtual const kxp::DbVerbindung *KabelConn() const = 0;

    // Cable types of the country; astrBauartIDs gets the type id of entry i at position i (one
    // empty element when there is none). Selects the first entry.
    virtual bool ComboBauarten(KabelListe &cbo, QStringList &astrBauartIDs) = 0;
    // Arrangements: text Erlaeuterung, item data AnordnungId.
    virtual bool ComboAnordnung(KabelListe &cmb) = 0;
    // Reference installation methods ordered by id, or only the one given.
    virtual bool ComboRefVA(KabelListe &cmb, const QString &strRefVAID = QString()) = 0;
    // Distinct numbers of grouped circuits, ascending, of one arrangement (all arrangements when
    // strAnordnungID is empty). The arrangement is a bound value.
    virtual bool ComboStromkreise(KabelListe &cmb, const QString &strAnordnungID) = 0;
    // Installation methods of one reference method: "id: explanation".
    virtual bool ComboVAEinzel(KabelListe &cmb, const QString &strRefVAID) = 0;

    // Correction factors; -1 when the catalogue holds none.
    virtual double FaktorGleichzeitigkeit(qint32 lngAnzStromkreise) = 0;
    virtual double FaktorHaeufigkeit(const QString &strRefVAID, qint32 lngAnordnungsID, qint32 lngAnzStromkreise) = 0;
    virtual double FaktorUmgebungsTemp(qint16 intUmgebTemp, qint32 lngIsoMatID, qint16 intBezugsTemp) = 0;

    // Full path of the sketch of a reference method; the placeholder keinBild.bmp when it has none.
    virtual QString BildRefVA(const QString &strRefVAID) = 0;

    // The cable type dialog with preselected filters: the names of an insulation material, a cable
    // kind and a conductor material (a list selects the last entry its text begins with). Writes
    // the chosen type id back, empty after a cancel; True when it is not empty.
    virtual bool FormularKabelVorausWahl(QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                                         const QString &strLeitungsArt, const QString &strLeitermat) = 0;

    // Appends one row per cross-section: cross-section, Iz with the temperature factor, with the
    // grouping factor, divided by the simultaneity factor (cells separated by tabs, "0.00").
    virtual bool GridVariationQuer(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID,
                                   qint32 lngLeitungsMatID, qint32 lngLeiterMatID, qint32 lngUmgTemp,
                                   qint32 lngAnzStromkreise, qint32 lngAnordungsID) = 0;
    // Appends one row per ambient temperature: temperature, factor and the three currents.
    virtual bool GridVariationTemp(QStringList &grd, const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID,
                                   qint32 lngLeitungsMatID, qint32 lngLeiterMatID, double dblQuerschnitt,
                                   qint32 lngAnzStromkreise, qint32 lngAnordungsID) = 0;

    // Explanation and sketch of an arrangement. False without message when a sketch file is
    // missing in an existing folder; a missing folder hides the picture.
    virtual bool InfoAnordnung(const QString &strAnordnungID, QString &txtErl, KabelBild &PicBild) = 0;
    // The two explanations and sketches of a reference method.
    virtual bool LabelRefVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2,
                                      KabelBild &objPicBild1, KabelBild &objPicBild2) = 0;
    // The explanations of an installation method and of its reference method, whose id is written
    // back into strRefVAID.
    virtual bool LabelVerlegearten(const QString &strVAID, QString &lblErl1, QString &lblErl2, QString &strRefVAID) = 0;

    // Capacity lookup: with dblQuer -1 the smallest cross-section whose Imax30 is at least dblImax,
    // with dblImax -1 the first cross-section at or above dblQuer (the next larger one when dblQuer
    // is not tabulated). Both are set from the row found and stay as they were without a row.
    virtual bool LinkRefID(const QString &strRefVAID, qint32 lngBetrID, qint32 lngIsoMatID, qint32 lngLeitungsMatID,
                           qint32 lngLeiterMatID, double &dblImax, double &dblQuer) = 0;

    // File part of the sketch of an arrangement, beginning with "/" ("/keinBild.bmp" without one).
    virtual QString BildpfadAnordnung(const QString &strAnordnungsID) = 0;

    // The VIEW_Bauarten row of one cable type (bound id); nullopt when the query fails.
    virtual std::optional<kxp::Recordset> dyBauartParameter(const QString &strBauartID) = 0;
    // Querschnitt and IMax30 of one combination, ascending by cross-section (all values bound);
    // nullopt when the query fails.
    virtual std::optional<kxp::Recordset> dyStrombelastbarkeit(const QString &strRefVAID, qint32 lngBetriebsartID,
                                                               qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                                                               qint32 lngLeitermaterialID) = 0;

    // Opens <strDBPfad>/RAZevuv.sqlite read-only (closing an open one first). On failure a message
    // has been shown and no connection is left.
    virtual bool OpenDatabase(const QString &strDBPfad) = 0;
    virtual void CloseDatabase() = 0;
    // Country code of every later query ("D" after creation); not validated.
    virtual void Land(const QString &value) = 0;
    // The cable type dialog without filters, strBauartID preselected; as FormularKabelVorausWahl.
    virtual bool FormularKabelwahl(QString &strBauartID, const QString &strRefVA) = 0;

    // Insulation materials: "name: explanation" (names only with blnOhne), item data the id.
    virtual bool ComboIsoMaterial(KabelListe &cmb, bool blnOhne = false) = 0;
    virtual bool ComboLeitungsarten(KabelListe &cmb) = 0;
    virtual bool ComboLeitermaterial(KabelListe &cmb) = 0;
    virtual bool ComboVerlegearten(KabelListe &cmb) = 0;

    // The grouping window (modal); returns False.
    virtual bool FormularHaeufung() = 0;
    // The cross-section choice (modal); the chosen cross-section in mm², -1 when none or cancelled.
    virtual double FormularQuerschnitte() = 0;

    // Active cross-sections (of one type when given), ascending: texts like "2,5 mm²".
    virtual bool ComboQuerschnitte(KabelListe &cmb, const QString &strBauartID = QString()) = 0;
    // Ambient temperatures: " 25 °C", item data 25.
    virtual bool ComboTempUmg(KabelListe &cmb) = 0;
    virtual bool ComboBetriebsarten(KabelListe &cmb) = 0;

    // Catalogue cable type of the other planning product's type text, core count and cross-section
    // (all bound). True also when nothing matches (strBauart empty); False when the mapping could
    // not be read.
    virtual bool HELIOXGetKabelBauart(const QString &strTyp, qint16 intAdern, double dblQ, QString &strBauart) = 0;

    // The cable parameter dialog of a branch cable (modal), or with blnCalcOnly its initial choice
    // taken over without a window. Only when a type with a cross-section results are the type and
    // the twelve values written back (R0 = R, X0 = X, dblStrom_zul = n x Iz) and the result True.
    // R0 is not the return conductor's: the cable takes that from Rueckleiter itself.
    // intBetriebsart: loaded conductors (2 or less single-phase, 3 three-phase). A failure shows
    // "<number>\n<description>" titled "KXPCable4" and gives False.
    virtual bool FormularKabelparamauswahl(QString &strBauartID, double &dblQuerschnitt, double &dblL,
                                           double &dblRStrich, double &dblXStrich, double &dblR0Strich,
                                           double &dblX0Strich, QString &strVerlegeArtID, qint32 &lngTempUmgID,
                                           qint32 &lngAnzahlStromkreise, qint32 &lngAnordnungId,
                                           double &dblStrom_zul, qint32 &lngAnzahl, qint16 intBetriebsart,
                                           qint16 intAdernBelastet = -1, bool blnCalcOnly = false) = 0;

    // Reference ambient temperature in °C of a reference method; -1 when unknown (exact comparison).
    virtual qint16 Bezugstemperatur(const QString &strRefVAID) = 0;

    // The conductor of a cable type and cross-section that an earth fault and a PEN's neutral
    // current return through, where it is smaller than the line conductors (NYCWY 3x95: the
    // concentric 50 mm², 0.387 Ohm/km): True with its cross-section in mm² and its resistance in
    // Ohm/km at 20 °C. False (outputs unchanged) where it equals the line conductors, where the
    // catalogue has no such row and where the catalogue cannot be read; never raises.
    virtual bool Rueckleiter(const QString &strBauartID, double dblQuerschnitt, double &dblQuerschnittRueck,
                             double &dblRStrichRueck) = 0;
};
