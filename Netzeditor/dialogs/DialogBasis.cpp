#include "DialogBasis.h"
#include "fpNumFeld.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

namespace kxpgrid {

DialogBasis::DialogBasis(QWidget *parent) : QDialog(parent)
{
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void DialogBasis::closeEvent(QCloseEvent *ev)
{
    ev->ignore();
    Abbrechen();
}

void DialogBasis::KnoepfeUmMitte(QWidget &fenster, QPushButton &ok, QPushButton &abbrechen)
{
    const int mitte = fenster.width() / 2;
    const int oben = fenster.height() - 10 - ok.height();
    ok.move(mitte - 10 - ok.width(), oben);
    abbrechen.move(mitte + 10, oben);
}

std::pair<QPushButton *, QPushButton *> DialogBasis::UebernehmenAbbrechen(std::function<void()> ok)
{
    auto *cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    auto *cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*cmdCancel);
    for (auto *k : {cmdOk, cmdCancel})
        k->resize(110, 28);
    KnoepfeUmMitte(*this, *cmdOk, *cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, std::move(ok));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    return {cmdOk, cmdCancel};
}

} // namespace kxpgrid
