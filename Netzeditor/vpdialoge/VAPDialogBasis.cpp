#include "VAPDialogBasis.h"

#include "fpNumFeld.h"
#include "modFenster.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <tuple>

namespace kxpgrid {

namespace {
constexpr int kTextLaenge = 20;
constexpr int kFeldLinks = 190;
} // namespace

VAPDialogBasis::VAPDialogBasis(QWidget *parent, const QString &titel, int breite, int hoehe) : DialogBasis(parent)
{
    setWindowTitle(titel);
    setFixedSize(breite, hoehe);
    std::tie(m_cmdOk, m_cmdCancel) = UebernehmenAbbrechen([this] { Ok(); });
    kxp::FormZentrieren(this);
}

void VAPDialogBasis::Abbrechen()
{
    m_intErgebnis = 0;
    Verbergen();
}

void VAPDialogBasis::Annehmen()
{
    m_intErgebnis = 1;
    Verbergen();
}

QLabel *VAPDialogBasis::Zeile(const QString &text, int y, QWidget *feld, int feldBreite)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(15, y, kFeldLinks - 20, 22);
    feld->setParent(this);
    feld->setGeometry(kFeldLinks, y, feldBreite, 22);
    return l;
}

kxp::fpNumFeld *VAPDialogBasis::Zahlfeld(const QString &text, int y, double min, double max, QLabel **label)
{
    auto *f = new kxp::fpNumFeld;
    f->SetDecimalPlaces(0);
    f->SetMinValue(min);
    f->SetMaxValue(max);
    QLabel *l = Zeile(text, y, f);
    if (label)
        *label = l;
    return f;
}

void VAPDialogBasis::Textfelder(int y)
{
    m_txtBezeichnung = new QLineEdit;
    m_txtArtikeltyp = new QLineEdit;
    Zeile(QStringLiteral("Bezeichnung:"), y, m_txtBezeichnung, 180);
    Zeile(QStringLiteral("Artikeltyp:"), y + 30, m_txtArtikeltyp, 180);
    for (auto *t : {m_txtBezeichnung, m_txtArtikeltyp})
        t->setMaxLength(kTextLaenge);
}

QComboBox *VAPDialogBasis::AusrichtungsListe(int y)
{
    auto *c = new QComboBox;
    c->addItems({QStringLiteral("waagerecht"), QStringLiteral("senkrecht")});
    Zeile(QStringLiteral("Einbau:"), y, c, 120);
    return c;
}

void VAPDialogBasis::Zeige(kxp::fpNumFeld *feld, double wert) { feld->SetValue(wert); }

double VAPDialogBasis::Zahl(const kxp::fpNumFeld *feld)
{
    bool ok = false;
    const double v = QLocale().toDouble(feld->Text().trimmed(), &ok);
    return ok ? v : 0;
}

bool VAPDialogBasis::Innerhalb(const kxp::fpNumFeld *feld) { return feld->IsValid(); }

void VAPDialogBasis::ZeigeLaengeBreite(const QString &strAusrichtung, float sngHoehe, float sngBreite,
                                       kxp::fpNumFeld *laenge, kxp::fpNumFeld *breite, QComboBox *ausrichtung)
{
    const bool waagerecht = strAusrichtung == QLatin1String("H");
    ausrichtung->setCurrentIndex(waagerecht ? 0 : 1);
    Zeige(laenge, waagerecht ? sngBreite : sngHoehe);
    Zeige(breite, waagerecht ? sngHoehe : sngBreite);
}

void VAPDialogBasis::LiesLaengeBreite(const QComboBox *ausrichtung, const kxp::fpNumFeld *laenge,
                                      const kxp::fpNumFeld *breite, QString &strAusrichtung, float &sngHoehe,
                                      float &sngBreite)
{
    const bool waagerecht = ausrichtung->currentIndex() == 0;
    strAusrichtung = waagerecht ? QStringLiteral("H") : QStringLiteral("V");
    sngHoehe = Wert(waagerecht ? breite : laenge);
    sngBreite = Wert(waagerecht ? laenge : breite);
}

} // namespace kxpgrid
