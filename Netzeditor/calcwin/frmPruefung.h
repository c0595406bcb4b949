#pragma once
// "Prüfungsparameter" / "Prüfungsergebnisse": the check list of the calculation module with a
// check box per check (parameter mode) or the outcome mark of the last plant check (results
// mode). The library installs it as the calculation's results display.
#include "IfrmPruefung.h"
#include "KXPGrid4_export.h"

#include <QColor>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kxpgrid {

// The outcome mark of one check.
enum class PruefMarke { Keine, Quadrat, Haken, Kreuz };

// A label that draws the outcome mark in its colour.
class KXPGRID4_EXPORT lblPruefMarke : public QWidget {
public:
    using QWidget::QWidget;
    void Setze(PruefMarke m, QColor farbe);
    PruefMarke Marke() const { return m_marke; }
    QColor Farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PruefMarke m_marke = PruefMarke::Keine;
    QColor m_farbe = Qt::black;
};

// The end of a plant check: the check-list dialog in results mode, shown modally (nothing without
// a widget application).
KXPGRID4_EXPORT void PruefungsergebnisseZeigen();
// Installs PruefungsergebnisseZeigen as the calculation's results display (done when the library
// loads).
KXPGRID4_EXPORT void PruefungsanzeigeInstallieren();

// Mark and colour for one check record's flags.
KXPGRID4_EXPORT void PruefErgebnis(bool blnPruefen, bool blnGeprueft, bool blnOK, bool blnFehler, PruefMarke &marke,
                                   QColor &farbe);

class KXPGRID4_EXPORT frmPruefung : public QDialog, public IfrmPruefung {
    Q_OBJECT
public:
    static constexpr int kZeilen = 10;
    explicit frmPruefung(QWidget *parent = nullptr);
    bool Init(bool blnErgebnisse) override;
    void Zeigen() override { exec(); }

    QLabel *lblBez(int i) const { return m_lblBez[static_cast<size_t>(i)]; }
    QCheckBox *cbPruefen(int i) const { return m_cb[static_cast<size_t>(i)]; }
    lblPruefMarke *lblErgebnis(int i) const { return m_erg[static_cast<size_t>(i)]; }
    // Results mode: the reason a check was not carried out, under its name (hidden otherwise).
    QLabel *lblGrund(int i) const { return m_lblGrund[static_cast<size_t>(i)]; }
    QLabel *lblVDE() const { return m_lblVDE; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Ok();

    bool m_blnErgebnisse = false;
    std::array<QLabel *, kZeilen> m_lblBez{};
    std::array<QCheckBox *, kZeilen> m_cb{};
    std::array<lblPruefMarke *, kZeilen> m_erg{};
    std::array<QLabel *, kZeilen> m_lblGrund{};
    QLabel *m_lblVDE;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kxpgrid
