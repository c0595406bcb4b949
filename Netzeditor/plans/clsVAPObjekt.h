#pragma once
// A layout item of a distribution-board layout plan: a piece of the board that exists only in the
// layout (field, meter place, terminal block, cable duct, general component). Every class answers
// this protocol; sizes and positions are single-precision millimetres with the origin at the top
// left of the layout area, y downwards, the position being the item's top-left corner.
#include "KXPGrid4_export.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

class QPainter;
class clsNetzElement;
class clsVerteilerplan;
namespace kxp {
class clsMFPic;
}

// Class identifiers of the layout items (network elements have 1 to 18).
namespace VAPKlasse {
constexpr short Verteilerfeld = 1001;
constexpr short Zaehlerplatz = 1002;
constexpr short Klemme = 1003;
constexpr short Kabelkanal = 1004;
constexpr short Allgemein = 1005;
} // namespace VAPKlasse

class KXPGRID4_EXPORT clsVAPObjekt {
public:
    virtual ~clsVAPObjekt();
    clsVAPObjekt(const clsVAPObjekt &) = delete;
    clsVAPObjekt &operator=(const clsVAPObjekt &) = delete;

    // A new item of the class, with the class defaults; nullptr for any other class number.
    static std::unique_ptr<clsVAPObjekt> Erzeuge(short intClassID);

    virtual short ClassID() const = 0;
    virtual QString Classname() const = 0;

    qint32 ID() const { return m_lngID; }
    void ID(qint32 lngID) { m_lngID = lngID; }
    qint32 NO() const { return m_lngNO; }
    void NO(qint32 lngNO) { m_lngNO = lngNO; }
    QString Name() const { return m_strName; }
    void Name(const QString &strName) { m_strName = strName; }
    qint32 VerteilerplanID() const { return m_lngVerteilerplanID; }
    void VerteilerplanID(qint32 lngID) { m_lngVerteilerplanID = lngID; }

    void Set_HoeheBreite(float sngHoehe, float sngBreite);
    void Get_HoeheBreite(float &sngHoehe, float &sngBreite) const;
    void Set_Position(float sngX, float sngY);
    void Get_Position(float &sngX, float &sngY) const;
    void Set_Artikel(const QString &strHersteller, const QString &strArtikeltyp);
    QString Hersteller() const { return m_strHersteller; }
    QString Artikeltyp() const { return m_strArtikeltyp; }

    // The class fields as stored text, parts joined by "#". Writing a text with fewer parts than
    // the class needs changes nothing; a number part that is no number raises error 13.
    virtual QString Zusatzinfo() const = 0;
    virtual void Zusatzinfo(const QString &strText) = 0;

    // Moves what the item carries (the plan's VAP_Traegt: on a field or meter place what is
    // mounted on it, on any other item nothing) by (dx, dy); the item itself has already been
    // moved.
    void Move_Children(float sngDX, float sngDY, clsVerteilerplan &oPlan);
    // Copies name, position, size, maker, article type and the class fields of an item of the same
    // class (another class raises error 13); ID, NO, plan and status stay.
    void CopyParam(const clsVAPObjekt &oQuelle);
    // Rebuilds the item's picture and plays it into (x, y, width, height) of the device, in pixels.
    virtual void DrawMetafile(QPainter &dc, float sngX, float sngY, float sngBreite, float sngHoehe);
    // Check status: 1 and above draws the outline red, -1 grey, anything else black.
    void VAP_Status(short intStatus) { m_intVAP_Status = intStatus; }
    short VAP_Status() const { return m_intVAP_Status; }

    // The picture of the last draw (nullptr before the first one).
    const kxp::clsMFPic *Metafile() const { return m_bild.get(); }
    // Builds the item's picture in millimetres from its top-left corner.
    virtual void Metafile_Erzeugen() = 0;

protected:
    clsVAPObjekt(float sngHoehe, float sngBreite);
    virtual void KlassenfelderKopieren(const clsVAPObjekt &oQuelle) = 0;
    // A fresh picture of lngBreite x lngHoehe mm in place of the previous one.
    kxp::clsMFPic &NeuesBild(float sngBreite, float sngHoehe);
    // Line colour of the outline from the check status.
    qint32 StatusFarbe() const;

    // Helpers of the stored text: the parts, a whole number and a number of a part.
    static QStringList Teile(const QString &strText) { return strText.split(QLatin1Char('#')); }
    static qint32 GanzeZahl(const QString &strTeil);
    static float Zahl(const QString &strTeil);
    // A number written with the running system's number format.
    static QString ZahlText(float sngWert);

    float m_sngHoehe;
    float m_sngBreite;
    float m_sngX = 0;
    float m_sngY = 0;
    std::unique_ptr<kxp::clsMFPic> m_bild;

private:
    QString m_strName;
    qint32 m_lngID = -1;
    qint32 m_lngNO = -1;
    qint32 m_lngVerteilerplanID = -1;
    QString m_strHersteller;
    QString m_strArtikeltyp;
    short m_intVAP_Status = 0;
};
