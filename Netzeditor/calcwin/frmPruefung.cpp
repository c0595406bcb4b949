#include "frmPruefung.h"

#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "modFenster.h"
#include "modPruefGruende.h"
#include "modRQCalc.h"
#include "modRQCalc_Pruefung.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmPruefung> registriert([](QWidget *p) { return std::make_unique<frmPruefung>(p); });

// The plant check ends with the results of its check list.
const bool kAnzeigeInstalliert = [] {
    PruefungsanzeigeInstallieren();
    return true;
}();

// Top of each row in twips, by row index: the rows are not placed in index order.
constexpr std::array<int, frmPruefung::kZeilen> kZeilenOben{330, 1410, 870, 1950, 2490, 3580, 4120, 3040, 4660, 5200};


int Px(int twips) { return kxp::TwipsZuPixel(twips); }

// Height of a result mark's box in twips (the last row's box is taller).
constexpr int kMarkeHoehe = 285;

QFont Arial(double pt, bool fett = false, bool kursiv = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

} // namespace

void PruefungsergebnisseZeigen()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto frm = ErzeugeFenster<IfrmPruefung>(QApplication::activeWindow());
    if (frm && frm->Init(true))
        frm->Zeigen();
}

void PruefungsanzeigeInstallieren() { modRQCalc::SetzePruefungAnzeigen(&PruefungsergebnisseZeigen); }

void PruefErgebnis(bool blnPruefen, bool blnGeprueft, bool blnOK, bool blnFehler, PruefMarke &marke, QColor &farbe)
{
    farbe = Qt::black;
    // A check that did not run, deselected or skipped, shows the mark "not carried out"; the row
    // names the reason below the check's name.
    if (!blnPruefen || !blnGeprueft)
        marke = PruefMarke::Quadrat;
    else if (blnOK)
        marke = PruefMarke::Haken;
    else {
        marke = PruefMarke::Kreuz;
        farbe = blnFehler ? QColor(255, 0, 0) : QColor(255, 122, 0);
    }
}

void lblPruefMarke::Setze(PruefMarke m, QColor farbe)
{
    m_marke = m;
    m_farbe = farbe;
    update();
}

void lblPruefMarke::paintEvent(QPaintEvent *)
{
    if (m_marke == PruefMarke::Keine)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Every row's mark has the size of a row of the common height, also where the box is taller.
    const qreal s = std::min({width(), height(), Px(kMarkeHoehe)}) * 0.8;
    const QPointF m(width() / 2.0, height() / 2.0);
    const QRectF r(m.x() - s / 2, m.y() - s / 2, s, s);
    QPen pen(m_farbe, std::max(2.0, s / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (m_marke) {
    case PruefMarke::Haken: {
        const QPointF pts[3] = {{r.left(), r.top() + s * 0.55}, {r.left() + s * 0.38, r.bottom()}, {r.right(), r.top()}};
        p.drawPolyline(pts, 3);
        break;
    }
    case PruefMarke::Kreuz:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case PruefMarke::Quadrat: {
        const qreal q = s * 0.45;
        p.fillRect(QRectF(m.x() - q / 2, m.y() - q / 2, q, q), m_farbe);
        break;
    }
    case PruefMarke::Keine:
        break;
    }
}

frmPruefung::frmPruefung(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(Arial(9.75));
    setFixedSize(Px(8730), Px(7440));
    for (int i = 0; i < kZeilen; ++i) {
        const int oben = Px(kZeilenOben[static_cast<size_t>(i)]);
        auto *l = new QLabel(this);
        l->setFont(Arial(12));
        l->move(Px(420), oben);
        l->setFixedWidth(Px(7470));
        m_lblBez[static_cast<size_t>(i)] = l;
        auto *cb = new QCheckBox(this);
        cb->setFont(Arial(12));
        cb->setGeometry(Px(7980), oben, Px(225) + 4, Px(270));
        m_cb[static_cast<size_t>(i)] = cb;
        auto *e = new lblPruefMarke(this);
        e->setGeometry(Px(7980), oben, Px(405), Px(i == 9 ? 375 : kMarkeHoehe));
        e->hide();
        m_erg[static_cast<size_t>(i)] = e;
        auto *g = new QLabel(this);
        g->setFont(Arial(8, false, true));
        g->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90)"));
        g->move(Px(600), oben + Px(300));
        g->setFixedWidth(Px(7290));
        g->hide();
        m_lblGrund[static_cast<size_t>(i)] = g;
    }
    m_lblVDE = new QLabel(this);
    m_lblVDE->setFont(Arial(12, false, true));
    m_lblVDE->move(Px(420), Px(6000));
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFont(Arial(12));
        b->setFixedSize(Px(1935), Px(615));
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    kxp::FormZentrieren(this);
}

bool frmPruefung::Init(bool blnErgebnisse)
{
    m_blnErgebnisse = blnErgebnisse;
    m_lblVDE->setText(kxpgrid::VDE_neu() ? QStringLiteral("Prüfung nach VDE 0100-410: 2007-06")
                                         : QStringLiteral("Prüfung nach VDE 0100-410: 1997-01"));
    m_lblVDE->adjustSize();
    const int X = width() / 2;
    const int oben = height() - m_ok->height() - 10;
    m_ok->move(m_ok->x(), oben);
    const auto &liste = modRQCalc::Zustand().udtPruefung;
    const int letzte = std::min<int>(modRQCalc::Zustand().intPruefungMax, kZeilen - 1);
    for (int i = 0; i < kZeilen; ++i) {
        const bool da = i <= letzte;
        const auto &e = liste[static_cast<size_t>(i)];
        m_lblBez[static_cast<size_t>(i)]->setText(da ? e.strBezeichnung : QString());
        m_lblBez[static_cast<size_t>(i)]->adjustSize();
        m_cb[static_cast<size_t>(i)]->setVisible(da && !blnErgebnisse);
        m_cb[static_cast<size_t>(i)]->setChecked(da && e.blnPruefen);
        m_erg[static_cast<size_t>(i)]->setVisible(da && blnErgebnisse);
        PruefMarke marke = PruefMarke::Keine;
        QColor farbe = Qt::black;
        if (da)
            PruefErgebnis(e.blnPruefen, e.blnGeprueft, e.blnOK, e.blnFehler, marke, farbe);
        m_erg[static_cast<size_t>(i)]->Setze(marke, farbe);
        // Results mode: why a check was not carried out (deselected checks say so as well).
        QString grund;
        if (da && blnErgebnisse && marke == PruefMarke::Quadrat)
            grund = modRQCalc::PruefGrund(e);
        m_lblGrund[static_cast<size_t>(i)]->setText(grund);
        m_lblGrund[static_cast<size_t>(i)]->setVisible(!grund.isEmpty());
        m_erg[static_cast<size_t>(i)]->setToolTip(grund);
    }
    if (blnErgebnisse) {
        m_cancel->hide();
        setWindowTitle(QStringLiteral("Prüfungsergebnisse"));
        m_ok->setText(QStringLiteral("&Ok"));
        m_ok->move(X - m_ok->width() / 2 + 10, oben);
    } else {
        setWindowTitle(QStringLiteral("Prüfungsparameter"));
        m_ok->setText(QStringLiteral("&Übernehmen"));
        m_cancel->setText(QStringLiteral("&Abbrechen"));
        m_cancel->show();
        m_ok->move(X - m_ok->width() - 10, oben);
        m_cancel->move(X + 10, oben);
    }
    return true;
}

void frmPruefung::Ok()
{
    if (!m_blnErgebnisse) {
        auto &z = modRQCalc::Zustand();
        for (int i = 0; i <= std::min<int>(z.intPruefungMax, kZeilen - 1); ++i)
            z.udtPruefung[static_cast<size_t>(i)].blnPruefen = m_cb[static_cast<size_t>(i)]->isChecked();
    }
    accept();
}

void frmPruefung::keyPressEvent(QKeyEvent *e)
{
    // Escape acts as the cancel button in both modes: nothing is written.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kxpgrid
