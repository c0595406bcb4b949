#include "frmBauart.h"
#include "fpNumFeld.h"
#include "KabelHilfen.h"
#include "modFenster.h"
#include "KabelListenFenster.h"
#include "KabelZustand.h"
#include "modKabelmodul.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace KabelFensterHilfen;

namespace {
constexpr int kBreite = 1000, kHoehe = 710;
constexpr int kKnopfBreite = 113, kKnopfHoehe = 36;
const QStringList kKopf = {QStringLiteral("Typkennzeichen"), QStringLiteral("U [V]"), QStringLiteral("Erläuterung"),
                           QStringLiteral("Isolation"),      QStringLiteral("Leiterart"),
                           QStringLiteral("Leitermaterial")};
const char *const kFelder[] = {"BauartBez", "BauartU", "BauartErl", "IsoMaterialBez", "LeitungsartBez",
                               "LeitermaterialBez"};
} // namespace

frmBauart::frmBauart(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("kalvex pro - Auswahl der Bauart des Kabels/der Leitung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kBreite, kHoehe);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPointSizeF(9.75);
    setFont(schrift);

    // The three lists along the top edge (design places 120, 9120, 12480 twips), headings above.
    const auto liste = [this](const QString &kopf, int x, int breite) {
        auto *lbl = new QLabel(kopf, this);
        lbl->setGeometry(x, 4, breite, 18);
        auto *cmb = new QComboBox(this);
        cmb->setGeometry(x, 22, breite, 24);
        return cmb;
    };
    m_cmbIso = liste(QStringLiteral("Isolation:"), 8, 585);
    m_cmbLeitungsart = liste(QStringLiteral("Leiterart:"), 608, 209);
    m_cmbLeitermat = liste(QStringLiteral("Leitermaterial:"), 832, 160);

    m_grd = new QTableWidget(this);
    m_grd->setGeometry(5, 50, kBreite - 5, kHoehe - 50 - 100);
    m_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grd->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->verticalHeader()->hide();
    LeereGrid(m_grd, kKopf);

    m_cmdAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);

    kxp::AlsAbbrechen(*m_cmdAbbruch);
    m_cmdAbbruch->setGeometry(kBreite - 10 - kKnopfBreite, kHoehe - 10 - kKnopfHoehe, kKnopfBreite, kKnopfHoehe);
    m_cmdUebernahme = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdUebernahme->setGeometry(m_cmdAbbruch->x() - 10 - kKnopfBreite, m_cmdAbbruch->y(), kKnopfBreite, kKnopfHoehe);

    for (QComboBox *cmb : {m_cmbIso, m_cmbLeitungsart, m_cmbLeitermat})
        connect(cmb, &QComboBox::currentIndexChanged, this, [this] { FillGrid(QString()); });
    connect(m_cmdUebernahme, &QPushButton::clicked, this, [this] {
        const int zeile = m_grd->currentRow();
        if (zeile < 0 || zeile >= m_grd->rowCount())
            return;
        m_bauartID = Zeilendaten(m_grd, zeile).toString();
        done(QDialog::Accepted);
    });
    connect(m_cmdAbbruch, &QPushButton::clicked, this, [this] {
        m_bauartID.clear();
        done(QDialog::Rejected);
    });

    kxp::FormZentrieren(this);
}

void frmBauart::Init(const QString &strInitRefVA, const QString &strInitBauartID, const QString &strIsoMat,
                     const QString &strLeitungsArt, const QString &strLeitermat)
{
    m_refVA = strInitRefVA;
    m_bauartID = strInitBauartID;
    IKabelmodul &k = Komponente();
    KabelListe liste;

    k.ComboLeitermaterial(liste);
    FuelleListe(m_cmbLeitermat, liste, true);
    Waehle(m_cmbLeitermat, PositionMitAnfang(m_cmbLeitermat, strLeitermat));

    k.ComboLeitungsarten(liste);
    FuelleListe(m_cmbLeitungsart, liste, true);
    Waehle(m_cmbLeitungsart, PositionMitAnfang(m_cmbLeitungsart, strLeitungsArt));

    k.ComboIsoMaterial(liste, false);
    FuelleListe(m_cmbIso, liste, true);
    Waehle(m_cmbIso, PositionMitAnfang(m_cmbIso, strIsoMat));

    FillGrid(strInitBauartID);
}

void frmBauart::FillGrid(const QString &strAuswahlID)
{
    QString auswahl = strAuswahlID;
    if (auswahl.isEmpty() && m_grd->currentRow() >= 0)
        auswahl = Zeilendaten(m_grd, m_grd->currentRow()).toString();
    const qint32 iso = GewaehlteDaten(m_cmbIso);
    const qint32 leitungsart = GewaehlteDaten(m_cmbLeitungsart);
    const qint32 leitermat = GewaehlteDaten(m_cmbLeitermat);

    LeereGrid(m_grd, kKopf);
    m_grd->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    m_grd->setUpdatesEnabled(false);
    KabelZustand &z = KabelZustand::Get();
    kxp::Recordset rs = KabelHilfen::Pflicht(modKabelmodul::rsBauarten(KabelZustand::Verbindung(), z.strLand));
    int gemerkt = -1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (!PasstFilter(rs, iso, leitungsart, leitermat))
            continue;
        QStringList texte;
        for (const char *feld : kFelder)
            texte << KabelHilfen::Text(rs.Feld(QString::fromLatin1(feld)));
        const QString id = KabelHilfen::Text(rs.Feld(QStringLiteral("BauartID")));
        const int zeile = NeueZeile(m_grd, texte, id);
        m_grd->item(zeile, 1)->setTextAlignment(Qt::AlignCenter);
        if (!m_bauartID.isEmpty() && id == auswahl)
            gemerkt = zeile;
    }
    if (gemerkt < 0 && m_grd->rowCount() > 0)
        gemerkt = 0;
    if (gemerkt >= 0) {
        m_grd->setCurrentCell(gemerkt, 0);
        m_grd->scrollToItem(m_grd->item(gemerkt, 0));
    }
    m_grd->resizeColumnsToContents();
    m_grd->setUpdatesEnabled(true);
}

void frmBauart::reject()
{
    m_bauartID.clear();
    QDialog::reject();
}

void frmBauart::closeEvent(QCloseEvent *ev)
{
    // The close box hides the window; the id keeps its value.
    ev->ignore();
    QDialog::done(QDialog::Rejected);
}
