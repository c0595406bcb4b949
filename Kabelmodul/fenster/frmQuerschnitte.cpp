#include "frmQuerschnitte.h"
#include "fpNumFeld.h"
#include "KabelHilfen.h"
#include "modFenster.h"
#include "KabelZustand.h"
#include "modKabelmodul.h"
#include <QButtonGroup>
#include <QFont>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {
// Layout of the window in pixels (15 twips per pixel).
constexpr int kAnzahl = 20;
constexpr int kSpalteLinks = 21, kSpalteRechts = 176, kZeileOben = 23, kZeilenabstand = 24;
constexpr int kOptBreite = 134, kOptHoehe = 22;
constexpr int kKnopfY = 284, kKnopfBreite = 113, kKnopfHoehe = 36;
constexpr int kBreite = 327, kHoehe = 337;
const char *kWertEigenschaft = "kxpWert";
} // namespace

frmQuerschnitte::frmQuerschnitte(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ändern des Nennquerschnitts"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kBreite, kHoehe);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPointSizeF(9.75);
    setFont(schrift);

    m_gruppe = new QButtonGroup(this);
    m_gruppe->setExclusive(true);
    for (int i = 0; i < kAnzahl; ++i) {
        auto *opt = new QRadioButton(this);
        const int x = i < 10 ? kSpalteLinks : kSpalteRechts;
        opt->setGeometry(x, kZeileOben + (i % 10) * kZeilenabstand, kOptBreite, kOptHoehe);
        opt->setObjectName(QStringLiteral("optQ_%1").arg(i));
        opt->setProperty(kWertEigenschaft, QStringLiteral("-1"));
        m_gruppe->addButton(opt, i);
        m_optQ.push_back(opt);
    }
    // The buttons are captioned for what they do; the design had left its placeholder name on both.
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setGeometry(27, kKnopfY, kKnopfBreite, kKnopfHoehe);
    m_cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdAbbrechen);
    m_cmdAbbrechen->setGeometry(181, kKnopfY, kKnopfBreite, kKnopfHoehe);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] {
        m_querschnitt = -1;
        if (QAbstractButton *gewaehlt = m_gruppe->checkedButton())
            m_querschnitt = GespeicherterWert(m_gruppe->id(gewaehlt));
        hide();
        done(QDialog::Accepted);
    });
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, [this] {
        m_querschnitt = -1;
        hide();
        done(QDialog::Rejected);
    });

    kxp::FormZentrieren(this);
    m_bauartID.clear();
    m_querschnitt = -1;
}

double frmQuerschnitte::GespeicherterWert(int index) const
{
    bool ok = false;
    const double w = QLocale().toDouble(m_optQ.at(index)->property(kWertEigenschaft).toString(), &ok);
    return ok ? w : -1;
}

void frmQuerschnitte::Init(const QString &strInitBauartID)
{
    m_bauartID = strInitBauartID;
    FillQuerschnitte();
}

void frmQuerschnitte::FillQuerschnitte()
{
    namespace mk = modKabelmodul;
    const kxp::DbVerbindung &cnn = KabelZustand::Verbindung();
    kxp::Recordset alle = KabelHilfen::Pflicht(mk::rsQuerschnitte(cnn, QString()));
    int i = 0;
    for (; !alle.IsEOF() && i < kAnzahl; alle.MoveNext(), ++i) {
        const double q = KabelHilfen::Querschnitt(alle.Feld(0));
        QRadioButton *opt = m_optQ.at(i);
        opt->setText(QStringLiteral(" ") + KabelHilfen::ZahlAllgemein(q) + QStringLiteral(" mm²"));
        opt->setProperty(kWertEigenschaft, KabelHilfen::ZahlAllgemein(q));
        opt->setEnabled(false);
        opt->setVisible(true);
    }
    for (; i < kAnzahl; ++i) {
        m_optQ.at(i)->setVisible(false);
        m_optQ.at(i)->setProperty(kWertEigenschaft, QStringLiteral("-1"));
    }

    if (m_bauartID.isEmpty()) {
        for (int k = 0; k < kAnzahl; ++k)
            if (GespeicherterWert(k) > 0)
                m_optQ.at(k)->setEnabled(true);
        return;
    }
    kxp::Recordset typ = KabelHilfen::Pflicht(mk::rsQuerschnitte(cnn, m_bauartID));
    for (; !typ.IsEOF(); typ.MoveNext()) {
        const double q = KabelHilfen::Querschnitt(typ.Feld(0));
        for (int k = 0; k < kAnzahl; ++k)
            if (std::abs(GespeicherterWert(k) - q) < 0.001) {
                m_optQ.at(k)->setEnabled(true);
                break;
            }
    }
}

void frmQuerschnitte::reject()
{
    // The close box: nothing chosen, the window hides.
    m_querschnitt = -1;
    hide();
    QDialog::reject();
}
