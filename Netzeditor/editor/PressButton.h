#pragma once
// Auto-repeat push button: a multi-cell button that, while a cell is held with the mouse or the
// keyboard, repeats an action for that cell at a fixed pace with a growing step factor, the way a
// spin button accelerates. It reports through three events and holds no reference to the rest of
// the system.
#include "KXPGrid4_export.h"

#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <vector>

namespace kxp {
class fpBtn;
}

class KXPGRID4_EXPORT PressButton : public QWidget {
public:
    explicit PressButton(QWidget *parent = nullptr);
    ~PressButton() override;

    // ---- public members, in their published order ----------------------------------------
    void CellConfig(qint16 intAnzahlX, qint16 intAnzahlY);
    void Backcolor(qint32 lngFarbe);
    qint16 CellIndex() const { return m_intZelle; }
    void CellIndex(qint16 intZelle) { m_intZelle = intZelle; }
    QString Caption() const;
    void Caption(const QString &strText);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool blnWert);
    QString CellTag() const;
    void CellTag(const QString &strText);
    // Loads only the component's own pictures (":/kxpgrid/..."); any other file is ignored.
    void LoadButtonPicture(const QString &strFilename);
    // The component's picture with that id; every failure is ignored.
    void LoadButtonResPicture(qint32 lngID);
    double TimerInterval() const { return dblTimerInterval; }
    void TimerInterval(double dblWert) { dblTimerInterval = dblWert; }
    void Process_Activate(qint16 intCellIndex);
    void Process_Deactivate();

    // ---- events ------------------------------------------------------------------------------
    std::function<void(qint16 intCellIndex, double dblStepfactor)> Proceed;
    std::function<void(qint16 intCellIndex)> ProcessStart;
    std::function<void(qint16 intCellIndex)> ProcessStopp;

    // Property bag: the whole button's text under "Caption" (default "PushBut").
    void ReadProperties(const QVariantMap &eigenschaften);
    void WriteProperties(QVariantMap &eigenschaften);

    // The pause between two steps in whole milliseconds: TimerInterval rounded (halves to even)
    // and held within 1 to 214748.
    qint32 Wartezeit() const;
    // How a step waits (the event loop keeps running meanwhile); tests put a recorder in its place.
    std::function<void(qint32 lngMillisekunden)> Warten;

    kxp::fpBtn *Knopf() const { return cmd; }
    bool Laeuft() const { return blnLaeuft; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;
    void focusOutEvent(QFocusEvent *ev) override;

private:
    void Klick();
    void TimerAbgelaufen();
    void Wiederholen();
    void Stopp() { blnStopp = true; }

    kxp::fpBtn *cmd = nullptr;
    QTimer timer;
    bool blnLaeuft = false;
    bool blnStopp = true;
    qint16 intWiederholZelle = -1;
    qint32 lngSchritte = 0;
    double dblTimerInterval = 100;
    double dblSchrittfaktor = 0;
    qint16 m_intZelle = -1;
    QString m_strCaption;
    std::vector<QString> m_tags;
    std::vector<QString> m_texte;
    bool m_blnCaptionGeaendert = false;
};
