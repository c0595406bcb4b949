#include "frmHaeufung.h"

frmHaeufung::frmHaeufung(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("frmHaeufung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(496, 523); // 7440 x 7845 twips
}
