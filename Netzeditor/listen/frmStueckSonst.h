#pragma once
// "Stückliste bearbeiten, Sonstiges": one free line of the bill of materials, entered as the five
// texts of the visible grid columns. The caller shows it modally and reads CloseState and, after
// Ok, Texte().
#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kxpgrid {

class frmStueckSonst : public QDialog {
public:
    // kopf: the header texts of grid columns 0-4; werte: the texts the boxes start with.
    frmStueckSonst(const QStringList &kopf, const QStringList &werte, QWidget *eltern = nullptr);

    // 1 after Ok, 2 otherwise.
    qint32 CloseState() const { return m_closeState; }
    // The five boxes' texts.
    QStringList Texte() const;

    std::array<QLabel *, 5> lblInput{};
    std::array<QLineEdit *, 5> txtInput{};
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    qint32 m_closeState = 2;
};

} // namespace kxpgrid
