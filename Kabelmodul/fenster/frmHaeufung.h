#pragma once
// The grouping window: an empty modal window.
#include "kxpcable_export.h"
#include <QDialog>

class frmHaeufung : public QDialog {
    Q_OBJECT
public:
    explicit frmHaeufung(QWidget *parent = nullptr);
};
