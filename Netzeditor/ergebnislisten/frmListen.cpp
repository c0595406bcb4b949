#include "frmListen.h"
#include "modKnotenLabel.h"
#include "KabelBezeichnung.h"

#include "Fehler.h"
#include "IHauptfenster.h"
#include "clsTabPrint.h"
#include "frmPrinter.h"
#include "modDruckenPDF.h"
#include "modVTGlobal.h"
#include "Meldung.h"
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsStueckliste.h"
#include "clsZaehler.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modFenster.h"
#include "modKomplex.h"
#include "modListenFenster.h"
#include "modRQCalc_Pruefung.h"
#include "modRunden.h"
#include "modWertTexte.h"
#include "modZahlText.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <complex>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmListen> registriert([](QWidget *eltern) { return std::make_unique<frmListen>(eltern); });

const QColor kGrau(230, 230, 230);
constexpr int kSpalten = 18;
const QString kCrLf = QStringLiteral("\r\n");

// The shortest plain text of a number, with the locale's decimal separator.
QString Zahl(double v) { return kxp::ZahlTextInvariant(v, true).trimmed(); }

// Pattern "0.0#": one or two decimals.
QString EinsBisZweiStellen(double v)
{
    QString t = kxp::FormatZahl(v, 2);
    if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

QString Einrueckung(qint32 lngLevel) { return QString(3 * std::max<qint32>(lngLevel - 1, 0), QLatin1Char(' ')); }

QString Polzusatz(short pole)
{
    return pole <= 0 ? QStringLiteral(" [undef.]") : QStringLiteral(" (%1-polig)").arg(pole);
}

double Betrag(double re, double im) { return std::abs(std::complex<double>(re, im)); }

// The board at the end of a branch (output 1), or nullptr.
clsNetzElement *Endknoten(clsNetz &netz, const clsNetzElement &oZweig)
{
    std::vector<qint32> out, kl;
    oZweig.Get_ConnectionsOUT(out, kl);
    if (out.empty() || out[0] <= 0)
        return nullptr;
    return netz.GetObjectByID(out[0], false);
}

} // namespace

bool ElementlistenText(clsNetz &netz, clsNetzElement &oElement, QString &strArt, QString &strDaten)
{
    (void)netz;
    strArt.clear();
    strDaten.clear();
    switch (oElement.ClassID()) {
    case KlassenID::Leitung: {
        auto &l = dynamic_cast<clsLeitung &>(oElement);
        QString bez, quer;
        double laenge = 0;
        qint32 anzahl = 0;
        l.Get_LeitungBez(bez, quer, laenge, anzahl);
        if (laenge == 0)
            return false;
        double r = 0, x = 0, r0 = 0, x0 = 0;
        l.Get_Parameter(r, x, r0, x0);
        QString praefix;
        double faktor = 1;
        kxp::ConvertUnit(laenge, praefix, faktor);
        strArt = QStringLiteral("Leitung");
        strDaten = EinsBisZweiStellen(laenge / faktor) + QLatin1Char(' ') + praefix + QStringLiteral("m, ") +
                   kxpgrid::TypMitQuerschnitt(bez.isEmpty() ? QStringLiteral("???") : bez, quer) + QStringLiteral(" mm²  R = ") +
                   EinsBisZweiStellen(r) + QStringLiteral(" Ohm; X = ") + EinsBisZweiStellen(x) +
                   QStringLiteral(" Ohm");
        return true;
    }
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS: {
        auto &s = dynamic_cast<clsSicherung &>(oElement);
        qint32 id = 0;
        double nenn = 0;
        QString bez, bauform;
        s.Get_Parameter(id, nenn, bez, bauform);
        static const QHash<short, QString> arten{
            {KlassenID::Hausanschlusskasten, QStringLiteral("Hausanschlusskasten")},
            {KlassenID::Sicherung, QStringLiteral("Sicherung")},
            {KlassenID::Fehlerstromschutzschalter, QStringLiteral("Fehlerstromschutzschalter")},
            {KlassenID::Leitungsschutzschalter, QStringLiteral("Leitungsschutzschalter")},
            {KlassenID::Sicherungslasttrenner, QStringLiteral("Sicherungslasttrenner")},
            {KlassenID::SelektiverHauptleitungsschutzschalter, QStringLiteral("Selektiver Hauptleitungsschutzschalter")},
            {KlassenID::KombinierterFILS, QStringLiteral("Kombinierter FI-LS-Schalter")}};
        const short k = s.ClassID();
        strArt = arten.value(k);
        const bool mitBauform = k == KlassenID::Hausanschlusskasten || k == KlassenID::Sicherung ||
                                k == KlassenID::Sicherungslasttrenner;
        strDaten = (mitBauform ? bauform + QLatin1Char(' ') : QString()) + bez + Polzusatz(s.AnzahlPole());
        return true;
    }
    case KlassenID::Leistungsschalter: {
        auto &ls = dynamic_cast<clsLeistungsschalter &>(oElement);
        short typ = 0;
        double bezug = 0, bemessung = 0, ix = 0, tx = 0, ixx = 0, txx = 0, alpha = 0, k = 0;
        ls.Get_Parameter(typ, bezug, bemessung, ix, tx, ixx, txx, alpha, k);
        static const QHash<short, QString> typen{
            {1, QStringLiteral("UMZ")}, {2, QStringLiteral("AMZ")}, {3, QStringLiteral("UMZ/AMZ")}};
        strArt = QStringLiteral("Leistungsschalter");
        if (typen.contains(typ))
            strDaten = typen.value(typ) + QStringLiteral(", IBem = ") + Zahl(bemessung) + QStringLiteral(" A , IBezug = ") +
                       Zahl(bezug) + QStringLiteral(" A");
        else
            strDaten = QStringLiteral("undefiniert");
        strDaten += Polzusatz(ls.AnzahlPole());
        return true;
    }
    case KlassenID::Motorschutzschalter: {
        strArt = QStringLiteral("Motorschutz");
        strDaten = kxpgrid::MotorschutzText(dynamic_cast<clsMotorschutz &>(oElement));
        if (strDaten.isEmpty()) {
            strDaten = QStringLiteral("undefiniert");
            return false;
        }
        return true;
    }
    case KlassenID::Zaehler: {
        short typ = -1;
        dynamic_cast<clsZaehler &>(oElement).Get_Parameter(typ);
        strArt = QStringLiteral("Zähler");
        strDaten = kxpgrid::ZaehlerText(typ);
        return true;
    }
    default:
        return false;
    }
}

frmListen::frmListen(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Liste"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menue = new QMenuBar(this);
    layout->setMenuBar(m_menue);
    QMenu *mnuExtras = m_menue->addMenu(QStringLiteral("E&xtras"));
    mnuPrint = mnuExtras->addAction(QStringLiteral("&Drucken"));
    mnuPrint->setEnabled(false);
    // The list offers no word-processor export: the entry exists hidden and inactive.
    mnuExportWord = mnuExtras->addAction(QStringLiteral("Export zu &Word"));
    mnuExportWord->setVisible(false);
    mnuExportWord->setEnabled(false);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QDialog::close);
    connect(mnuPrint, &QAction::triggered, this, [this] { Drucken(); });

    m_grd = new QTableWidget(this);
    m_grd->setObjectName(QStringLiteral("grdListe"));
    m_grd->verticalHeader()->hide();
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->setSelectionMode(QAbstractItemView::NoSelection);
    m_grd->setWordWrap(false);
    m_grd->horizontalHeader()->setMinimumSectionSize(1);
    layout->addWidget(m_grd);
}

frmListen::~frmListen() { Freigeben(); }

void frmListen::Freigeben()
{
    if (m_oNetz)
        m_oNetz->ListObjectFound.Trenne(m_verbindung);
    m_oNetz = nullptr;
}

bool frmListen::Init(clsNetz *oNetzInit, const IHauptfenster *host)
{
    m_host = host;
    if (!oNetzInit)
        kxp::RaiseObjektFehlt(QStringLiteral("frmListen"), QStringLiteral("Netz"));
    Freigeben();
    m_oNetz = oNetzInit;
    m_art = std::clamp<short>(StatusAktuell(), 0, 2);
    setWindowTitle(QStringLiteral("Liste"));
    SpaltenEinrichten();
    m_zeilen.clear();
    m_knotenZeile.clear();
    m_verbindung = m_oNetz->ListObjectFound.Verbinde(
        [this](qint32 id, short k, qint32 level) { oNetz_ListObjectFound(id, k, level); });
    m_oNetz->GetListen();
    // One stable sort by the three keys; walk order breaks ties.
    std::vector<std::array<double, 3>> schl(m_zeilen.size());
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        for (int k = 0; k < 3; ++k)
            schl[i][static_cast<size_t>(k)] = m_zeilen[i].Spalten[static_cast<size_t>(15 + k)].toDouble();
    std::vector<size_t> ord(m_zeilen.size());
    for (size_t i = 0; i < ord.size(); ++i)
        ord[i] = i;
    std::stable_sort(ord.begin(), ord.end(), [&](size_t a, size_t b) { return schl[a] < schl[b]; });
    std::vector<ErgebnisZeile> sortiert;
    sortiert.reserve(m_zeilen.size());
    for (size_t i : ord)
        sortiert.push_back(std::move(m_zeilen[i]));
    m_zeilen = std::move(sortiert);
    m_knotenZeile.clear();
    GridFuellen();
    KopfBilden();
    const QSize g = ListenFensterGroesse(*m_grd);
    resize(g.width(), g.height() + m_menue->sizeHint().height());
    kxp::FormZentrieren(this);
    return true;
}

void frmListen::SpaltenEinrichten()
{
    m_titel.fill(QString());
    m_sichtbar.fill(false);
    m_statusSpalte = -1;
    switch (m_art) {
    case 0:
        m_titel[0] = m_titel[1] = QStringLiteral("Ort/Anlage");
        m_titel[2] = QStringLiteral("Bezeichnung");
        m_titel[3] = QStringLiteral("BMK");
        m_titel[4] = QStringLiteral("Daten");
        for (int c : {0, 2, 3, 4})
            m_sichtbar[static_cast<size_t>(c)] = true;
        break;
    case 1: {
        m_titel[2] = QStringLiteral("Bezeichnung");
        m_titel[3] = QStringLiteral("Name");
        m_titel[4] = QStringLiteral("BMK");
        const char *groessen[] = {"U L1", "U L2", "U L3", "U L0", "I L1", "I L2", "I L3", "I L0", "P", "Q"};
        const char *einheiten[] = {"[V]", "[V]", "[V]", "[V]", "[A]", "[A]", "[A]", "[A]", "[W]", "[var]"};
        for (int i = 0; i < 10; ++i)
            m_titel[static_cast<size_t>(5 + i)] = QString::fromUtf8(groessen[i]) + kCrLf + QString::fromUtf8(einheiten[i]);
        for (int c = 2; c <= 14; ++c)
            m_sichtbar[static_cast<size_t>(c)] = true;
        break;
    }
    default: {
        m_titel[4] = QStringLiteral("Knoten");
        m_titel[5] = QStringLiteral("u%");
        m_titel[6] = QStringLiteral("Is");
        QStringList schutz;
        if (Gewerbebau()) {
            const bool tn = m_oNetz->NetzSystem() == QLatin1String("TN");
            if (tn)
                schutz = {QStringLiteral("Ik min"), QStringLiteral("min (T max)")};
            else if (VDE_neu())
                schutz = {QStringLiteral("min (Ia max)"), QStringLiteral("Ik min"), QStringLiteral("min (T max)")};
            else
                schutz = {QStringLiteral("min (Ia max)")};
        }
        for (int i = 0; i < schutz.size(); ++i)
            m_titel[static_cast<size_t>(7 + i)] = schutz[i];
        m_statusSpalte = 7 + static_cast<int>(schutz.size());
        m_titel[static_cast<size_t>(m_statusSpalte)] = QStringLiteral("Fehlerstatus");
        for (int c = 4; c <= m_statusSpalte; ++c)
            m_sichtbar[static_cast<size_t>(c)] = true;
        break;
    }
    }
}

void frmListen::oNetz_ListObjectFound(qint32 lngID, short intClassID, qint32 lngLevel)
{
    clsNetzElement *o = m_oNetz->GetObjectByID(lngID, false);
    if (!o)
        return;
    switch (intClassID) {
    case KlassenID::Netzeinspeisung:
        return;
    case KlassenID::Verteilung:
        // The check list shows the board fed by the feed-in too: its short-circuit currents are
        // what the breaking capacities at the main board are chosen by. Every other board gets
        // its row when its feeding branch is reported.
        if (m_art == 2) {
            qint32 in = -1, kl = 0;
            o->Get_ConnectionIN(in, kl);
            clsNetzElement *zu = in > 0 ? m_oNetz->GetObjectByID(in, false) : nullptr;
            if (zu && zu->ClassID() == KlassenID::Netzeinspeisung)
                KnotenZeile(*o, lngLevel);
        }
        return;
    case KlassenID::Zweig:
        if (clsNetzElement *k = Endknoten(*m_oNetz, *o))
            KnotenZeile(*k, lngLevel);
        return;
    default:
        GeraetZeile(*o, intClassID);
        return;
    }
}

void frmListen::KnotenZeile(clsNetzElement &oKnoten, qint32 lngLevel)
{
    ErgebnisZeile z;
    z.Knoten = true;
    z.KnotenID = oKnoten.ID();
    auto &s = z.Spalten;
    s[15] = QString::number(m_zeilen.size());
    s[16] = QString::number(lngLevel);
    s[17] = m_art == 0 ? QStringLiteral("0") : QString::number(m_zeilen.size());
    auto *v = dynamic_cast<clsVerteilung *>(&oKnoten);
    const QString bezeichnung = kxpdiagramm::KnotenBezeichnung(*m_oNetz, oKnoten);
    if (m_art == 0) {
        s[0] = Einrueckung(lngLevel) + bezeichnung;
    } else if (m_art == 1) {
        s[2] = Einrueckung(lngLevel) + QStringLiteral("Knoten");
        s[3] = bezeichnung;
        if (v) {
            double re0 = 0, im0 = 0;
            v->Get_U(0, re0, im0);
            for (short i = 1; i <= 3; ++i) {
                double re = 0, im = 0;
                v->Get_U(i, re, im);
                s[static_cast<size_t>(4 + i)] = kxp::FormatZahl(Betrag(re - re0, im - im0), 1);
            }
            s[8] = kxp::FormatZahl(Betrag(re0, im0), 1);
            for (short i = 0; i <= 3; ++i) {
                double re = 0, im = 0;
                v->Get_I(i, re, im);
                s[static_cast<size_t>(i == 0 ? 12 : 8 + i)] = kxp::FormatZahl(Betrag(re, im), 3);
            }
            double p = 0, q = 0;
            for (short i = 1; i <= 3; ++i) {
                double pi = 0, qi = 0;
                v->Get_PQ(i, pi, qi);
                p += pi;
                q += qi;
            }
            s[13] = kxp::FormatZahl(p, 1);
            s[14] = kxp::FormatZahl(q, 1);
        }
    } else {
        s[4] = Einrueckung(lngLevel) + bezeichnung;
        if (v) {
            s[5] = v->SpannungsfallText(2);
            // "Is" as the overcurrent check compared it with the feeding cable's Iz.
            const double is = modRQCalc::IsDesKnotens(*m_oNetz, *v);
            // No value where nothing on the path limits the current or nothing has an overload
            // setting (the status line says so), never "0 A".
            if (is > 0)
                s[6] = Zahl(is) + QStringLiteral(" A");
            auto ikText = [](double ik) { return ik == -1 ? QString() : kxp::FormatZahl(ik, 0) + QStringLiteral(" A"); };
            if (Gewerbebau()) {
                if (m_oNetz->NetzSystem() == QLatin1String("TN")) {
                    s[7] = ikText(v->Kurzschlussstrom_min());
                    s[8] = v->AbschaltzeitText();
                } else {
                    s[7] = kxp::StromWertText(v->Ausloesestrom_min());
                    if (VDE_neu()) {
                        s[8] = ikText(v->Kurzschlussstrom_min());
                        s[9] = v->AbschaltzeitText();
                    }
                }
            }
            qint32 in = -1, kl = 0;
            v->Get_ConnectionIN(in, kl);
            if (in != NetzID::Einspeisung) {
                if (auto *zweig = dynamic_cast<clsZweig *>(m_oNetz->GetObjectByID(in, false))) {
                    const QString status = modRQCalc::FehlerstatusDesZweigs(*m_oNetz, *zweig);
                    s[static_cast<size_t>(m_statusSpalte)] = status;
                    z.Zeilen = std::max<int>(1, static_cast<int>(status.count(kCrLf)) + 1);
                }
            }
        }
    }
    m_knotenZeile.insert(z.KnotenID, static_cast<int>(m_zeilen.size()));
    m_zeilen.push_back(std::move(z));
}

void frmListen::GeraetZeile(clsNetzElement &oElement, short intClassID)
{
    if (m_art == 2 || (m_art == 1 && intClassID != KlassenID::Verbraucher))
        return;
    qint32 knoten = -1;
    if (intClassID == KlassenID::Verbraucher) {
        qint32 kl = 0;
        oElement.Get_ConnectionIN(knoten, kl);
    } else {
        clsNetzElement *zweig = m_oNetz->GetObjectByID(oElement.ZweigID(), false);
        clsNetzElement *k = zweig ? Endknoten(*m_oNetz, *zweig) : nullptr;
        knoten = k ? k->ID() : -1;
    }
    const auto it = m_knotenZeile.constFind(knoten);
    if (it == m_knotenZeile.cend())
        return;
    const ErgebnisZeile &kz = m_zeilen[static_cast<size_t>(*it)];
    ErgebnisZeile z;
    auto &s = z.Spalten;
    s[15] = kz.Spalten[15];
    s[16] = kz.Spalten[16];
    if (m_art == 0) {
        QString art, daten;
        if (!ElementlistenText(*m_oNetz, oElement, art, daten) || art.isEmpty())
            return;
        s[2] = art;
        s[3] = intClassID == KlassenID::Leitung ? QString() : oElement.BMK();
        s[4] = daten;
        s[17] = QString::number(intClassID);
    } else {
        auto &last = dynamic_cast<clsVerbraucher &>(oElement);
        const qint32 level = kz.Spalten[16].toInt();
        s[2] = Einrueckung(level) + QStringLiteral("Verbraucher");
        s[3] = QString::number(last.Get_Anzahl()) + QStringLiteral("x ") + last.Name();
        s[4] = last.BMK();
        short pe = 0;
        LeiterFlags l{};
        last.Get_Verschaltung(pe, l, 1);
        double re0 = 0, im0 = 0;
        last.Get_U(0, re0, im0);
        for (short i = 1; i <= 3; ++i) {
            if (!l[static_cast<size_t>(i)])
                continue;
            double re = 0, im = 0;
            last.Get_U(i, re, im);
            s[static_cast<size_t>(4 + i)] = kxp::FormatZahl(Betrag(re - re0, im - im0), 1);
        }
        s[8] = kxp::FormatZahl(Betrag(re0, im0), 1);
        for (short i = 0; i <= 3; ++i) {
            double re = 0, im = 0;
            last.Get_I(i, re, im);
            s[static_cast<size_t>(i == 0 ? 12 : 8 + i)] = kxp::FormatZahl(Betrag(re, im), 3);
        }
        double p = 0, q = 0;
        for (short i = 1; i <= 3; ++i) {
            double pi = 0, qi = 0;
            last.Get_PQ(i, pi, qi);
            p += pi;
            q += qi;
        }
        s[13] = kxp::FormatZahl(p, 1);
        s[14] = kxp::FormatZahl(q, 1);
        s[17] = QString::number(m_zeilen.size());
    }
    m_zeilen.push_back(std::move(z));
}

void frmListen::GridFuellen()
{
    m_grd->clear();
    m_grd->setColumnCount(kSpalten);
    m_grd->setRowCount(static_cast<int>(m_zeilen.size()));
    QStringList kopf;
    for (const QString &t : m_titel)
        kopf << QString(t).replace(kCrLf, QStringLiteral("\n"));
    m_grd->setHorizontalHeaderLabels(kopf);
    for (int c = 0; c < 4; ++c)
        m_grd->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    QFont fett = m_grd->font();
    fett.setBold(true);
    const bool grau = m_art != 2;
    for (int r = 0; r < static_cast<int>(m_zeilen.size()); ++r) {
        const ErgebnisZeile &z = m_zeilen[static_cast<size_t>(r)];
        for (int c = 0; c < kSpalten; ++c) {
            auto *item = new QTableWidgetItem(QString(z.Spalten[static_cast<size_t>(c)]).replace(kCrLf, QStringLiteral("\n")));
            // Text columns left, numbers right; the fault text of the check list is text too.
            const bool links = c <= 4 || (m_art == 2 && c == m_statusSpalte);
            item->setTextAlignment((links ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (z.Knoten && grau) {
                item->setBackground(kGrau);
                if (c == 0)
                    item->setFont(fett);
            }
            if (c == 0 && z.Knoten)
                item->setData(Qt::UserRole, z.KnotenID);
            m_grd->setItem(r, c, item);
        }
    }
    for (int c = 0; c < kSpalten; ++c)
        m_grd->setColumnHidden(c, !m_sichtbar[static_cast<size_t>(c)]);
    if (m_art == 1)
        m_grd->horizontalHeader()->setFixedHeight(45);
    const int zeile = m_grd->fontMetrics().height() + 6;
    for (int r = 0; r < m_grd->rowCount(); ++r)
        m_grd->setRowHeight(r, zeile * m_zeilen[static_cast<size_t>(r)].Zeilen);
    // Widths fitted to the contents; an empty list keeps its columns narrow, so that the window
    // takes its minimum size.
    for (int c = 0; c <= 14; ++c)
        if (m_sichtbar[static_cast<size_t>(c)]) {
            if (m_zeilen.empty())
                m_grd->setColumnWidth(c, 12);
            else
                m_grd->resizeColumnToContents(c);
        }
    mnuPrint->setEnabled(!m_zeilen.empty());
}

void frmListen::KopfBilden()
{
    QString system, typ;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short trafos = 1;
    m_oNetz->Get_Kurzschluss(system, typ, skq, ikq, ur, sr, uk, pk, ra, rx, trafos);
    m_kopf = ListenKopf();
    const bool tt = system != QLatin1String("TN");
    m_kopf.System = (tt ? QStringLiteral("TT-System") : QStringLiteral("TN-System")) + kCrLf +
                    (VDE_neu() ? QStringLiteral("VDE 0100-410: 2007-06") : QStringLiteral("VDE 0100-410: 1997-01"));
    if (tt) {
        m_kopf.Label1 = QStringLiteral("Erderwiderstand:");
        m_kopf.Wert1 = kxp::FormatZahl(ra, 1) + QStringLiteral(" Ohm");
    } else if (typ != QLatin1String("NS")) {
        m_kopf.Label1 = QStringLiteral("Netzkurzschlussleistung (MS):") + kCrLf + QStringLiteral("Ortsnetztrafo:");
        m_kopf.Wert1 = kxp::FormatZahl(skq, 0) + QStringLiteral(" MVA") + kCrLf + kxp::FormatZahl(ur, 0) +
                       QStringLiteral(" V / ") + kxp::FormatZahl(sr, 0) + QStringLiteral(" kVA / ") +
                       kxp::FormatZahl(uk, 0) + QStringLiteral(" % / ") + kxp::FormatZahl(pk, 1) + QStringLiteral(" kW");
        if (trafos != 1)
            m_kopf.Wert1 += QStringLiteral(" (x%1)").arg(trafos);
    } else {
        m_kopf.Label1 = QStringLiteral("Netzkurzschlussstrom (NS):") + kCrLf + QStringLiteral("Verhältnis R/X:");
        m_kopf.Wert1 = kxp::FormatZahl(ikq, 1) + QStringLiteral(" kA") + kCrLf + kxp::FormatZahl(rx, 3);
    }
    m_kopf.Label2 = QStringLiteral("Betriebsspannung:") + kCrLf + QStringLiteral("zul. Spannungsfall:");
    m_kopf.Wert2 = kxp::FormatZahl(m_oNetz->Ub(), 1) + QStringLiteral(" V") + kCrLf +
                   kxp::FormatZahl(m_oNetz->U_zul(), 0) + QStringLiteral("%");
}

QString frmListen::PDFBasisname() const
{
    return modDrucken::AusgabeBasisname(m_host ? m_host->AnlagenBezeichnung() : QString());
}

void frmListen::Drucken()
{
    kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("frmListen"), QStringLiteral("mnuPrint_Click"), false, [this] {
        try {
            DruckLauf();
        } catch (...) {
            kxp::MausNormal();
            throw;
        }
        return true;
    });
}

void frmListen::DruckLauf()
{
    const std::optional<bool> wahl = PdfOderDrucker(this);
    if (!wahl)
        return;
    const bool pdf = *wahl;
    if (pdf)
        modDrucken::PDFTabellenStarten(m_host ? m_host->PdfCtl() : nullptr, kxp::MsgSymbol::Warnung,
                                       QStringLiteral("kalvex pro"));
    // Layout of the shown list: grid column, printed header, width (mm), cell alignment.
    struct Spalte {
        int grid;
        QString titel;
        float breite;
        QString align;
    };
    std::vector<Spalte> spalten;
    QString fuss, vorsatz, endung;
    bool mitKopf = true;
    const auto L = QStringLiteral("L"), R = QStringLiteral("R");
    if (m_art == 0) {
        spalten = {{0, QStringLiteral("Ort/Anlage"), 90, L}, {2, QStringLiteral("Bezeichnung"), 65, L},
                   {3, QStringLiteral("BMK"), 20, L}, {4, QStringLiteral("Daten"), 100, L}};
        mitKopf = false;
        endung = QStringLiteral("_Lst.pdf");
    } else if (m_art == 1) {
        spalten = {{2, QStringLiteral("Bezeichnung"), 40, L}, {3, QStringLiteral("Name"), 57, L},
                   {4, QStringLiteral("BMK"), 20, L}};
        for (int c = 5; c <= 14; ++c)
            spalten.push_back({c, m_titel[static_cast<size_t>(c)], 16, R});
        fuss = QStringLiteral("Ergebnisse der Netzberechung");
        vorsatz = QStringLiteral("NRe_");
        endung = QStringLiteral(".pdf");
    } else {
        const bool tn = m_oNetz->NetzSystem() == QLatin1String("TN");
        // The two "min (...)" headers are wider than their 22 mm columns: they print on two lines.
        const auto knoten = QStringLiteral("Knoten"), u = QStringLiteral("u %"), is = QStringLiteral("IS"),
                   ik = QStringLiteral("IK min"), t = QStringLiteral("min\r\n(T max)"),
                   ia = QStringLiteral("min\r\n(Ia max)");
        if (!Gewerbebau())
            spalten = {{4, knoten, 140, L}, {5, u, 24, R}, {6, is, 24, R}};
        else if (tn)
            spalten = {{4, knoten, 100, L}, {5, u, 22, R}, {6, is, 22, R}, {7, ik, 22, R}, {8, t, 22, R}};
        else if (!VDE_neu())
            spalten = {{4, knoten, 120, L}, {5, u, 22, R}, {6, is, 22, R}, {7, ia, 22, R}};
        else
            spalten = {{4, knoten, 120, L}, {5, u, 15, R}, {6, is, 15, R}, {7, ia, 22, R}, {8, ik, 20, R}, {9, t, 22, R}};
        spalten.push_back({m_statusSpalte, QStringLiteral("Fehlerstatus"), 75, L});
        fuss = QStringLiteral("Ergebnisse der Netzprüfung");
        endung = QStringLiteral("_Prf.pdf");
    }
    const QString pfad = pdf ? QDir(kxp::GlobalePfade().strDokumentePfad)
                                   .filePath(modDrucken::AusgabeDateiname(vorsatz, PDFBasisname(), endung))
                             : QString();
    std::vector<float> breiten;
    QStringList titel, titelAlign, align;
    for (const Spalte &s : spalten) {
        breiten.push_back(s.breite);
        titel << s.titel;
        titelAlign << (s.align == L ? L : QStringLiteral("C"));
        align << s.align;
    }
    std::vector<QStringList> daten;
    QStringList codes;
    for (const ErgebnisZeile &z : m_zeilen) {
        QStringList zeile;
        for (const Spalte &s : spalten)
            zeile << z.Spalten[static_cast<size_t>(s.grid)];
        daten.push_back(zeile);
        codes << QString();
    }
    clsTabPrint druck(m_host ? m_host->AnlagenBezeichnung() : QString());
    if (mitKopf)
        druck.StartNewPage = [this, &druck](int, float top, float left) {
            druck.PrintMultilineAt(m_kopf.System, left, top, 60, 35, 10, false, QStringLiteral("L"));
            const auto zeilen = [](const QString &t) { return 10.0f * static_cast<float>(t.count(kCrLf) + 1); };
            druck.PrintMultilineAt(m_kopf.Label1, left + 40, top, 50, zeilen(m_kopf.Label1), 10, false, QStringLiteral("L"));
            druck.PrintMultilineAt(m_kopf.Wert1, left + 90, top, 60, zeilen(m_kopf.Wert1), 10, false, QStringLiteral("L"));
            druck.PrintMultilineAt(m_kopf.Label2, left + 160, top, 35, zeilen(m_kopf.Label2), 10, false, QStringLiteral("L"));
            druck.PrintMultilineAt(m_kopf.Wert2, left + 195, top, 50, zeilen(m_kopf.Wert2), 10, false, QStringLiteral("L"));
        };
    bool geschrieben = false;
    if (druck.InitPrint(QStringLiteral("Q"), !pdf, pfad) &&
        druck.InitTable(static_cast<int>(spalten.size()), breiten, titel, titelAlign, true)) {
        druck.InitFusszeile(fuss);
        geschrieben = druck.PrintTable(mitKopf ? 45 : 25, 185, 10, daten, align, codes, true);
    }
    if (pdf && !pfad.isEmpty()) {
        if (geschrieben)
            modDrucken::PDFDokumenteOeffnen({pfad});
        modDrucken::PDFBeenden();
    }
}

void frmListen::closeEvent(QCloseEvent *e)
{
    Freigeben();
    QDialog::closeEvent(e);
}

void frmListen::done(int r)
{
    Freigeben();
    QDialog::done(r);
}

} // namespace kxpgrid
