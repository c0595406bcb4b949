#pragma once
// The hint window: a text, the box "diesen Hinweis nicht mehr anzeigen" and "Schließen". It decides
// nothing itself: whoever shows it reads ReturnValue afterwards and remembers the choice its own way.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmInfotext : public QDialog {
    Q_OBJECT
public:
    // Centred, empty caption, no close box, the built-in instruction text, the box unticked.
    explicit frmInfotext(QWidget *parent = nullptr);

    // The text shown in place of the built-in one.
    void Init(const QString &strText);
    // 1 when the box is ticked, else 0.
    short ReturnValue() const;
    // The instruction on selecting elements for a distribution-board plan, shown without Init.
    static QString EingebauterText();

    QLabel *lblInfo() const { return m_lblInfo; }
    QCheckBox *chkDeaktivate() const { return m_chkDeaktivate; }
    QPushButton *cmdClose() const { return m_cmdClose; }

protected:
    // "Schließen", Esc (on release) and the window system's close request only hide the window, so
    // the modal display ends and ReturnValue can still be read.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QLabel *m_lblInfo;
    QCheckBox *m_chkDeaktivate;
    QPushButton *m_cmdClose;
};
