#pragma once
// The error dialog: shows one report of the error component, lets the user go on or end the
// program, and hands the protocol to the printer, a file or the e-mail program.
#include "clsVTRQErrPtnr.h"
#include "kxpfault4_export.h"
#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class KXPFAULT4_EXPORT frmErrPtnr : public QDialog {
    Q_OBJECT
public:
    // Size of the buffer a screen copy is scaled into before it is saved.
    static constexpr int kPufferBreite = 1024;
    static constexpr int kPufferHoehe = 768;

    explicit frmErrPtnr(QWidget *parent = nullptr);

    // Fills caption and fields from the report, enables "&Fortsetzen" and "&Beenden" as it permits
    // and centres the dialog. exec() then returns the code of the pressed button (1 or 3), or 2 when
    // the window system closes a dialog that offers neither.
    void Anzeigen(const FehlerAnzeige &anzeige);
    // "&Fortsetzen" enabled exactly when ContBits holds 2, "&Beenden" exactly when it holds 8;
    // then the dialog is centred on the screen.
    void KnoepfeFreigeben(short ContBits);

    // The protocol buttons: 0 print on the default printer, 1 save, 2 e-mail.
    void cmdProtocol_Click(int index);
    // Prints the protocol on the printer, with a copy of the screen below it when the box is ticked.
    // False when the printer cannot be drawn on.
    bool ProtokollDrucken(QPrinter &drucker);
    // A copy of the whole screen without this dialog; a null image where the display refuses it.
    QImage Bildschirmkopie();

    QLabel *lblError(int index) const;
    QPlainTextEdit *dfError2() const { return m_dfError2; }
    QPushButton *cmdContinue(int index) const; // 1 "&Fortsetzen", 3 "&Beenden"
    QPushButton *cmdProtocol(int index) const; // 0..2
    QCheckBox *chkScreenShot() const { return m_chkScreenShot; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void schliessenOhneKnopf();
    void speichern();
    void email();

    FehlerAnzeige m_anzeige;
    QLabel *m_lblError[5]{};
    QPlainTextEdit *m_dfError2 = nullptr;
    QPushButton *m_cmdFortsetzen = nullptr;
    QPushButton *m_cmdBeenden = nullptr;
    QPushButton *m_cmdProtocol[3]{};
    QCheckBox *m_chkScreenShot = nullptr;
};

// The screen image scaled by one factor to fit the 1024 x 768 buffer, at its top left; the rest of
// the buffer keeps the colour `grund`.
KXPFAULT4_EXPORT QImage PufferBild(const QImage &schirm, const QColor &grund = Qt::white);

// Makes the error dialog the error component's display for the rest of the run. The program calls
// this once at start, after its QApplication exists.
KXPFAULT4_EXPORT void InstalliereFehlerdialog();
