#pragma once
// What a print test diverts: the installed printers, the
// printer dialog's answer and the main window (plan name and PDF engine).
#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "clsPdfDruck.h"
#include "frmPrinter.h"
#include "modDruckerDienst.h"

#include <QObject>
#include <functional>
#include <QUrl>

namespace drucktest {

class DruckerListe : public kxp::IDruckerListe {
public:
    QStringList Namen;
    QStringList Drucker() override { return Namen; }
    QString Standarddrucker() override { return Namen.value(0); }
};

class Host : public IHauptfenster {
public:
    QString Anlage = QStringLiteral("Halle 1");
    kxpgrid::clsPdfDruck *Pdf = nullptr;
    qint32 Hoehe() const override { return 0; }
    QString AnlagenBezeichnung() const override { return Anlage; }
    kxpgrid::clsPdfDruck *PdfCtl() const override { return Pdf; }
    std::function<void()> BeimSpeichern; // what a test looks at when the plan is saved
    void AnlagenplanSpeichern() override
    {
        if (BeimSpeichern)
            BeimSpeichern();
    }
    void Anlage_GewerbeVersion(bool, bool) override {}
    void InitVerteilerplanMenu() override {}
    void VerteilerplanMenuSichtbar(bool) override {}
    void ProjektMenuSichtbar(bool) override {}
    void ZoomChange(qint32) override {}
    void HelioxImportEnabled(bool) override {}
    void Beenden() override {}
};

// The printer dialog answering as scripted.
class PrinterAntwort : public kxpgrid::IfrmPrinter {
public:
    short Rueckgabe = 1;
    QString Option = QStringLiteral("PDF");
    bool *formatPDF = nullptr;
    void FormatPDF() override
    {
        if (formatPDF)
            *formatPDF = true;
    }
    void Zeigen() override {}
    short intReturn() const override { return Rueckgabe; }
    QString strOption() const override { return Option; }
};

} // namespace drucktest
