#pragma once
// The simple layout items: meter place, terminal block, cable duct and general component.
#include "clsVAPObjekt.h"

// Meter place: a frame on which meters and other devices of the plan are mounted; moving it
// moves them (Move_Children).
class KXPGRID4_EXPORT clsVAPZaehlerplatz : public clsVAPObjekt {
public:
    clsVAPZaehlerplatz() : clsVAPObjekt(450, 250) {}
    short ClassID() const override { return VAPKlasse::Zaehlerplatz; }
    QString Classname() const override;
    QString Zusatzinfo() const override { return QStringLiteral(" "); }
    void Zusatzinfo(const QString &) override {}
    void Metafile_Erzeugen() override;

protected:
    void KlassenfelderKopieren(const clsVAPObjekt &) override {}
};

// Terminal block of N or PE terminals.
class KXPGRID4_EXPORT clsVAPKlemme : public clsVAPObjekt {
public:
    clsVAPKlemme() : clsVAPObjekt(10, 100) {}
    short ClassID() const override { return VAPKlasse::Klemme; }
    QString Classname() const override { return QStringLiteral("Klemmblock"); }
    // Number of terminals, "N" or "PE", "H" horizontal (any other text vertical); size unchanged.
    void Set_Param(qint32 lngAnzahl, const QString &strTyp, const QString &strAusrichtung);
    qint32 Anzahl() const { return m_lngAnzahl; }
    QString Typ() const { return m_strTyp; }
    QString Ausrichtung() const { return m_strAusrichtung; }
    QString Zusatzinfo() const override;
    void Zusatzinfo(const QString &strText) override;
    void Metafile_Erzeugen() override;

protected:
    void KlassenfelderKopieren(const clsVAPObjekt &oQuelle) override;

private:
    qint32 m_lngAnzahl = 10;
    QString m_strTyp = QStringLiteral("N");
    QString m_strAusrichtung = QStringLiteral("H");
};

// Cable duct.
class KXPGRID4_EXPORT clsVAPKabelkanal : public clsVAPObjekt {
public:
    clsVAPKabelkanal() : clsVAPObjekt(30, 30) {}
    short ClassID() const override { return VAPKlasse::Kabelkanal; }
    QString Classname() const override { return QStringLiteral("Kabelkanal"); }
    void Set_Param(const QString &strAusrichtung) { m_strAusrichtung = strAusrichtung; }
    QString Ausrichtung() const { return m_strAusrichtung; }
    QString Zusatzinfo() const override { return m_strAusrichtung; }
    void Zusatzinfo(const QString &strText) override;
    void Metafile_Erzeugen() override;

protected:
    void KlassenfelderKopieren(const clsVAPObjekt &oQuelle) override;

private:
    QString m_strAusrichtung = QStringLiteral("H");
};

// General component; when modular it sits on a row of a distribution field like a device.
class KXPGRID4_EXPORT clsVAPAllgemein : public clsVAPObjekt {
public:
    clsVAPAllgemein() : clsVAPObjekt(30, 30) {}
    short ClassID() const override { return VAPKlasse::Allgemein; }
    QString Classname() const override { return QStringLiteral("Allgemeines Element"); }
    // Stores both; modular also makes the item 150 mm high and PLE x 18 mm wide.
    void Set_Param(bool blnReiheneinbau, float sngPLE);
    bool Reiheneinbau() const { return m_blnReiheneinbau; }
    float PLE() const { return m_sngPLE; }
    // The field the component is mounted on; 0 or -1 for none.
    qint32 VAPReferenz() const { return m_lngVAPReferenz; }
    void VAPReferenz(qint32 lngID) { m_lngVAPReferenz = lngID; }
    QString Zusatzinfo() const override;
    // Sets the flag, PLE and field; height and width stay as they are.
    void Zusatzinfo(const QString &strText) override;
    void Metafile_Erzeugen() override;

protected:
    void KlassenfelderKopieren(const clsVAPObjekt &oQuelle) override;

private:
    bool m_blnReiheneinbau = false;
    float m_sngPLE = 1;
    qint32 m_lngVAPReferenz = -1;
};
