#pragma once
// What the layout item dialogs share: the result flag (0 not accepted, 1 accepted), "&Übernehmen"
// and "&Abbrechen", whole-number size entries with limits that OK checks (an entry keeps what is
// typed), the designation and article-type boxes of 20 characters, and the orientation choice
// "waagerecht"/"senkrecht" with its mapping of length and width onto height and width.
#include "DialogBasis.h"
#include "KXPGrid4_export.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kxp {
class fpNumFeld;
}

namespace kxpgrid {

class KXPGRID4_EXPORT VAPDialogBasis : public DialogBasis {
public:
    VAPDialogBasis(QWidget *parent, const QString &titel, int breite, int hoehe);

    void Abbrechen() override;
    QPushButton *cmdOk() const { return m_cmdOk; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QLineEdit *txtBezeichnung() const { return m_txtBezeichnung; }
    QLineEdit *txtArtikeltyp() const { return m_txtArtikeltyp; }

protected:
    // OK's own checks; Annehmen when they pass.
    virtual void Ok() { Annehmen(); }
    void Annehmen();
    bool Angenommen() const { return m_intErgebnis > 0; }

    // A label at (15, y) with a control to its right.
    QLabel *Zeile(const QString &text, int y, QWidget *feld, int feldBreite = 90);
    // A whole-number entry with its label and limits.
    kxp::fpNumFeld *Zahlfeld(const QString &text, int y, double min, double max, QLabel **label = nullptr);
    // The designation and article-type boxes at y and y + 30.
    void Textfelder(int y);
    // "Einbau:" with "waagerecht" (0) and "senkrecht" (1).
    QComboBox *AusrichtungsListe(int y);

    // Shows a size rounded to whole millimetres.
    static void Zeige(kxp::fpNumFeld *feld, double wert);
    // The entry's text as a number; 0 when it is none (empty or a lone sign).
    static double Zahl(const kxp::fpNumFeld *feld);
    static float Wert(const kxp::fpNumFeld *feld) { return static_cast<float>(Zahl(feld)); }
    // Whether the entry holds a number within its limits (limits included).
    static bool Innerhalb(const kxp::fpNumFeld *feld);
    // Length and width fields by orientation: horizontal shows the width as length and the height
    // as width, vertical the height as length and the width as width.
    static void ZeigeLaengeBreite(const QString &strAusrichtung, float sngHoehe, float sngBreite,
                                  kxp::fpNumFeld *laenge, kxp::fpNumFeld *breite, QComboBox *ausrichtung);
    static void LiesLaengeBreite(const QComboBox *ausrichtung, const kxp::fpNumFeld *laenge,
                                 const kxp::fpNumFeld *breite, QString &strAusrichtung, float &sngHoehe,
                                 float &sngBreite);

private:
    short m_intErgebnis = 0;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QLineEdit *m_txtBezeichnung = nullptr;
    QLineEdit *m_txtArtikeltyp = nullptr;
};

} // namespace kxpgrid
