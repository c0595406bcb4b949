#pragma once
// The phase selector: shows and edits the phase wiring of one connection, the outer conductors
// L1, L2, L3 (check boxes) and the protective-conductor arrangement 0 "N - PE", 1 "PE", 2 "PEN"
// (option buttons). It keeps no data of its own: the host reads the boxes back when it needs them.
// PhasenChange is raised whenever a check box changes state (also by code), PENChange whenever an
// option is selected (also by code).
#include "KXPGrid4_export.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;

class KXPGRID4_EXPORT ctlAnschluss : public QWidget {
    Q_OBJECT
public:
    explicit ctlAnschluss(QWidget *parent = nullptr);
    ~ctlAnschluss() override;

    // Selects option intPEN (0..2) and sets the three boxes; a box that changes raises PhasenChange,
    // the selection raises PENChange. An intPEN outside 0..2 throws (the host's handler reports it).
    void InitVerschaltung(int intPEN, bool blnL1, bool blnL2, bool blnL3);
    void GetVerschaltung(int &intPEN, bool &blnL1, bool &blnL2, bool &blnL3) const;
    // Index of the first selected option, -1 when none is selected.
    int PEN() const;
    // L1..L3 ticked (Index 1..3); another index throws.
    bool l(int Index) const;

    // Left edges of the boxes (0..2) and options (3..5) in twips, as the resize rule placed them.
    double LinksTwips(int i) const { return m_links[static_cast<size_t>(i)]; }
    QCheckBox *chkL(int i) const { return m_chkL[static_cast<size_t>(i)]; }
    QRadioButton *optPEN(int i) const { return m_optPEN[static_cast<size_t>(i)]; }
    QLabel *lblTitel() const { return m_lblTitel; }

    // The resize rule for an inner width in twips at tpp twips per pixel.
    void Anordnen(double dblBreiteTwips, int tpp);

signals:
    void PENChange();
    void PhasenChange();

protected:
    void resizeEvent(QResizeEvent *ev) override;

private:
    std::array<QCheckBox *, 3> m_chkL{};
    std::array<QRadioButton *, 3> m_optPEN{};
    QLabel *m_lblTitel = nullptr;
    std::array<double, 6> m_links{};
};
