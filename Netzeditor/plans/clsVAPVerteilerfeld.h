#pragma once
// Distribution field: a frame of equal rows, each carrying a DIN rail of PLEjeReihe modular units.
// The devices and modular general components mounted on it move, are arranged, checked and let go
// of with it.
#include "clsVAPObjekt.h"

#include <vector>

class clsNetzElement;
class clsVAPAllgemein;

class KXPGRID4_EXPORT clsVAPVerteilerfeld : public clsVAPObjekt {
public:
    clsVAPVerteilerfeld() : clsVAPObjekt(150, 250) {}
    short ClassID() const override { return VAPKlasse::Verteilerfeld; }
    QString Classname() const override { return QStringLiteral("Verteilerfeld"); }

    // Row height: Hoehe / rows as stored, the whole height when fewer than 1 row is stored.
    float HoeheReihe() const;
    // Rows as stored, 1 when fewer than 1 are stored.
    qint32 AnzahlReihen() const { return m_lngAnzahlReihen < 1 ? 1 : m_lngAnzahlReihen; }
    // Stores rows and PLE per row as given, size unchanged.
    void Set_Param(qint32 lngAnzahlReihen, qint32 lngPLEjeReihe);
    void Get_Param(qint32 &lngAnzahlReihen, qint32 &lngPLEjeReihe) const;
    QString Zusatzinfo() const override;
    void Zusatzinfo(const QString &strText) override;

    // The top (mm) of row i's device band: Y + i x h + (h - 150) / 2, where a drop and the
    // arranging put a member's top.
    float BandOben(qint32 i) const;
    // The row (0-based) whose device band's top lies within 0,5 mm of y; -1 when none does.
    qint32 SchienenReihe(float y) const;
    // The one rail test of the plan's rule, every edit and the check: True when a member at
    // (x, y) (top-left corner, mm) and w wide lies on a rail of the field: its top is the top of
    // one of the field's device bands (SchienenReihe), and it starts at or after the rail's start
    // and ends at or before the rail's end (single precision). The rail, PLEjeReihe x 18 mm long,
    // is centred in the field's width.
    bool AufSchiene(float x, float y, float w) const;

    // The row (0-based) of a member whose top lies at y: a tenth of a row above a border counts
    // to the lower row; above the field row 0, below it the last row.
    qint32 Reihe(float y) const;

    // Unplaces the devices mounted on the field and removes its modular general components.
    void Delete_Children(clsVerteilerplan &oPlan);
    // Puts the members of each row side by side from the rail's left end, in their left-to-right
    // order, at the top of the row's device band, each in the first stretch of the rail from
    // there on that no held place of the plan takes (the plan's rule). A member for which the
    // rest of the rail has no room stays where it was and holds its place: the members are
    // arranged again around it until every member either finds room or stays, so no member is
    // put on the place of one that stays. True.
    bool Ausrichtung_Elemente(clsVerteilerplan &oPlan);
    // Reports every member that lies off its row's rail (check kind 6). True.
    bool Check_AnordnungElemente(clsVerteilerplan &oPlan);

    // Plays ten frame strips and one rail grid per row.
    void DrawMetafile(QPainter &dc, float sngX, float sngY, float sngBreite, float sngHoehe) override;
    // The picture of a whole field: frame and rails in one picture of Breite x Hoehe mm.
    void Metafile_Erzeugen() override;
    // One tenth of the frame (Breite x Hoehe/10 mm): sides, top or bottom edge with holes and name.
    void Rahmen_Erzeugen(bool blnOben, bool blnUnten);
    // The rail grid of one row (Breite x HoeheReihe mm).
    void Schiene_Erzeugen();

protected:
    void KlassenfelderKopieren(const clsVAPObjekt &oQuelle) override;

private:
    // A member: a device of the network or a modular general component of the plan.
    struct Mitglied {
        clsNetzElement *Geraet = nullptr;
        clsVAPAllgemein *Komponente = nullptr;
        qint32 Reihe = 0;
        void Position(float &x, float &y) const;
        void SetzePosition(float x, float y) const;
        float Breite() const;
    };
    // What the field carries (the plan's VAP_Getragen): devices first, then general components,
    // each in collection order, with their rows.
    std::vector<Mitglied> Mitglieder(clsVerteilerplan &oPlan);
    // Draws the frame strip / rail grid into an open picture at vertical offset sngY0.
    void RahmenZeichnen(kxp::clsMFPic &mf, float sngK, float sngY0, bool blnOben, bool blnUnten) const;
    void SchieneZeichnen(kxp::clsMFPic &mf, float sngY0) const;

    qint32 m_lngPLEjeReihe = 12;
    qint32 m_lngAnzahlReihen = 1;
};
