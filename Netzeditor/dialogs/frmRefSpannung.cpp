#include "frmRefSpannung.h"

#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "fpNumFeld.h"
#include "frmNSTraffos.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modWertTexte.h"
#include "modZahlText.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmRefSpannung> registriert([](QWidget *eltern) { return std::make_unique<frmRefSpannung>(eltern); });

const double kWurzel3 = std::sqrt(3.0);

// Voltages show one decimal; every other value its general text form.
QString Spannung(double v) { return kxp::FormatZahl(v, 1); }
QString Zahl(double v) { return kxp::ZahlTextInvariant(v, true).trimmed(); }

QLabel *Label(const QString &text, QWidget *eltern, int x, int y, int w = 200)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(x, y, w, 22);
    return l;
}
QLineEdit *Feld(QWidget *eltern, int x, int y, int w = 80)
{
    auto *t = new QLineEdit(eltern);
    t->setGeometry(x, y, w, 24);
    t->setAlignment(Qt::AlignRight);
    return t;
}
} // namespace

frmRefSpannung::frmRefSpannung(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFixedSize(560, 470);
    m_tab = new QTabWidget(this);
    m_tab->setGeometry(10, 10, 540, 400);

    // ---- "Spannungen" ----
    auto *seite1 = new QWidget;
    Label(QStringLiteral("Nennspannung:"), seite1, 15, 20);
    for (int i = 0; i < 2; ++i) {
        m_txtUn[i] = Feld(seite1, 15 + i * 130, 45);
        Label(QStringLiteral("V"), seite1, 100 + i * 130, 45, 20);
        m_txtUb[i] = Feld(seite1, 15 + i * 130, 125);
        Label(QStringLiteral("V"), seite1, 100 + i * 130, 125, 20);
    }
    Label(QStringLiteral("Betriebsspannung:"), seite1, 15, 100);
    m_txtUn[0]->setReadOnly(true);
    m_txtUb[0]->setReadOnly(true);
    m_txtUb[1]->setReadOnly(true);
    const QColor grau = palette().color(QPalette::Window);
    for (auto *t : {m_txtUn[0], m_txtUb[0], m_txtUb[1]}) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, grau);
        t->setPalette(p);
    }
    Label(QStringLiteral("+ 20%"), seite1, 380, 15, 60);
    m_sldPu = new QSlider(Qt::Vertical, seite1);
    m_sldPu->setGeometry(390, 40, 30, 260);
    m_sldPu->setRange(80, 120);
    m_sldPu->setSingleStep(1);
    m_sldPu->setPageStep(5);
    // The minimum (+20 %) at the top.
    m_sldPu->setInvertedAppearance(true);
    Label(QStringLiteral("-20 %"), seite1, 380, 305, 60);
    auto *cmdNenn = new QPushButton(QStringLiteral("Gleichsetzen"), seite1);
    cmdNenn->setGeometry(15, 170, 120, 28);
    m_tab->addTab(seite1, QStringLiteral("Spannungen"));

    // ---- "Kurzschluss" ----
    auto *seite2 = new QWidget;
    m_optSystem[0] = new QRadioButton(QStringLiteral("TN - System"), seite2);
    m_optSystem[0]->setGeometry(15, 10, 150, 22);
    m_optSystem[1] = new QRadioButton(QStringLiteral("TT - System"), seite2);
    m_optSystem[1]->setGeometry(15, 35, 150, 22);
    m_fraEinspeisung = new QFrame(seite2);
    m_fraEinspeisung->setFrameShape(QFrame::NoFrame);
    m_fraEinspeisung->setGeometry(220, 5, 300, 55);
    m_optEinspeisung[1] = new QRadioButton(QStringLiteral("Transformator-Einspeisung"), m_fraEinspeisung);
    m_optEinspeisung[1]->setGeometry(0, 5, 290, 22);
    m_optEinspeisung[0] = new QRadioButton(QStringLiteral("Niederspannungsnetz"), m_fraEinspeisung);
    m_optEinspeisung[0]->setGeometry(0, 30, 290, 22);
    m_lblKurzschluss = Label(QStringLiteral("Netzkurzschlussleistung (MS):"), seite2, 15, 72, 230);
    m_txtSKQ = Feld(seite2, 250, 70);
    m_txtIKQ = Feld(seite2, 250, 70);
    m_lblEinheit = Label(QStringLiteral("MVA"), seite2, 335, 72, 50);
    m_lblRA = Label(QStringLiteral("Ohmscher Widerstand des Erders:"), seite2, 15, 105, 230);
    m_txtRA = Feld(seite2, 250, 103);
    m_lblOhm = Label(QStringLiteral("Ω"), seite2, 335, 105, 30);
    m_fraTrafo = new QGroupBox(QStringLiteral("Ortsnetztrafo"), seite2);
    m_fraTrafo->setGeometry(10, 140, 510, 215);
    Label(QStringLiteral("Nennspannung (niederspannungsseitig):"), m_fraTrafo, 10, 28, 280);
    m_txtUr = Feld(m_fraTrafo, 300, 26);
    Label(QStringLiteral("V"), m_fraTrafo, 385, 28, 40);
    Label(QStringLiteral("Nennleistung:"), m_fraTrafo, 10, 60, 280);
    m_txtSr = Feld(m_fraTrafo, 300, 58);
    Label(QStringLiteral("kVA"), m_fraTrafo, 385, 60, 40);
    Label(QStringLiteral("relative Kurzschlussspannung:"), m_fraTrafo, 10, 92, 280);
    m_txtUk = Feld(m_fraTrafo, 300, 90);
    Label(QStringLiteral("%"), m_fraTrafo, 385, 92, 40);
    Label(QStringLiteral("Kurzschlussverluste:"), m_fraTrafo, 10, 124, 280);
    m_txtPk = Feld(m_fraTrafo, 300, 122);
    Label(QStringLiteral("kW"), m_fraTrafo, 385, 124, 40);
    Label(QStringLiteral("Anzahl:"), m_fraTrafo, 10, 156, 280);
    m_fpAnzahl = new kxp::fpNumFeld(m_fraTrafo);
    m_fpAnzahl->setGeometry(300, 154, 80, 24);
    m_fpAnzahl->SetDecimalPlaces(0);
    m_fpAnzahl->SetMinValue(1);
    m_fpAnzahl->SetMaxValue(32767);
    m_cmdAuswahl = new QPushButton(QStringLiteral("Auswahl"), m_fraTrafo);
    m_cmdAuswahl->setGeometry(400, 180, 100, 28);
    m_fraNSNetz = new QGroupBox(seite2);
    m_fraNSNetz->setGeometry(m_fraTrafo->geometry());
    Label(QStringLiteral("Verhältnis R/X:"), m_fraNSNetz, 10, 28, 280);
    m_fpRX = new kxp::fpNumFeld(m_fraNSNetz);
    m_fpRX->setGeometry(300, 26, 80, 24);
    m_fpRX->SetDecimalPlaces(3);
    m_fpRX->SetMinValue(0);
    m_fpRX->SetMaxValue(1000);
    m_tab->addTab(seite2, QStringLiteral("Kurzschluss"));

    // ---- "Sonstiges" ----
    auto *seite3 = new QWidget;
    Label(QStringLiteral("zulässiger Spannungsfall"), seite3, 15, 20, 200);
    m_txtUzul = Feld(seite3, 220, 18);
    Label(QStringLiteral("%"), seite3, 305, 20, 30);
    m_tab->addTab(seite3, QStringLiteral("Sonstiges"));

    // Each text field carries the name its check messages use.
    const std::pair<QLineEdit *, const char *> namen[] = {
        {m_txtUn[0], "Nennspannung"},
        {m_txtUn[1], "Nennspannung"},
        {m_txtSKQ, "Netzkurzschlussleistung (MS)"},
        {m_txtIKQ, "Netzkurzschlussstrom (NS)"},
        {m_txtRA, "Ohmscher Widerstand des Erders"},
        {m_txtUr, "Nennspannung (niederspannungsseitig)"},
        {m_txtSr, "Nennleistung"},
        {m_txtUk, "relative Kurzschlussspannung"},
        {m_txtPk, "Kurzschlussverluste"},
        {m_txtUzul, "zulässiger Spannungsfall"},
    };
    for (const auto &[feld, name] : namen)
        feld->setAccessibleName(QString::fromUtf8(name));

    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    for (auto *k : {m_cmdOk, m_cmdCancel})
        k->resize(120, 28);
    m_cmdOk->move(15, height() - 15 - m_cmdOk->height());
    m_cmdCancel->move(width() - 15 - m_cmdCancel->width(), height() - 15 - m_cmdCancel->height());

    m_fraNSNetz->setTitle(QStringLiteral("vorgelagertes Netz"));
    m_tab->setCurrentIndex(0);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(m_cmdAuswahl, &QPushButton::clicked, this, [this] { Auswahl(); });
    connect(cmdNenn, &QPushButton::clicked, this, [this] { Gleichsetzen(); });
    connect(m_sldPu, &QSlider::valueChanged, this, [this] { SliderBewegt(); });
    for (auto *o : m_optSystem)
        connect(o, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                SystemGewaehlt();
        });
    for (auto *o : m_optEinspeisung)
        connect(o, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                EinspeisungGewaehlt();
        });
    for (QLineEdit *t : {m_txtSKQ, m_txtIKQ, m_txtUzul, m_txtPk, m_txtSr, m_txtUk, m_txtUr, m_txtRA, m_txtUn[1]})
        t->installEventFilter(this);
    kxp::FormZentrieren(this);
}

void frmRefSpannung::Init(clsNetz *oInitNetz)
{
    m_oNetz = oInitNetz;
    if (!oInitNetz)
        return;
    clsNetz &n = *oInitNetz;
    m_txtUn[0]->setText(Spannung(n.Un0()));
    m_txtUn[1]->setText(Spannung(n.Un()));
    // Slider position v = (2 - Ub/Un) x 100; a voltage outside 80-120 % opens at the nearest end.
    int v = 100;
    if (n.Un() > 0)
        v = static_cast<int>(kxp::Round((2 - n.Ub() / n.Un()) * 100, 0));
    v = std::clamp(v, m_sldPu->minimum(), m_sldPu->maximum());
    {
        const QSignalBlocker sperre(m_sldPu);
        m_sldPu->setValue(v);
    }
    m_txtUb[0]->setText(Spannung(n.Ub0()));
    m_txtUb[1]->setText(Spannung(n.Ub()));

    QString system, einspeisung;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short anzahl = 0;
    n.Get_Kurzschluss(system, einspeisung, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);

    for (auto *o : m_optEinspeisung) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    m_optSystem[system == QLatin1String("TT") ? 1 : 0]->setChecked(true);
    SystemGewaehlt();
    m_optEinspeisung[einspeisung == QLatin1String("MS") ? 1 : 0]->setChecked(true);

    m_txtRA->setText(Zahl(ra));
    m_txtSKQ->setText(Zahl(skq));
    m_txtIKQ->setText(Zahl(ikq));
    m_txtUr->setText(Zahl(ur));
    m_txtSr->setText(Zahl(sr));
    m_txtUk->setText(Zahl(uk));
    m_txtPk->setText(Zahl(pk));
    m_fpRX->SetValue(rx);
    m_fpAnzahl->SetValue(anzahl);
    m_txtUzul->setText(Zahl(n.U_zul()));

    // Residential plans take the nominal voltage and the permitted drop as they are.
    const bool gewerbe = Gewerbebau();
    const QColor hinten = gewerbe ? QColor(Qt::white) : m_txtUb[0]->palette().color(QPalette::Base);
    for (auto *t : {m_txtUn[1], m_txtUzul}) {
        t->setReadOnly(!gewerbe);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, hinten);
        t->setPalette(p);
    }
}

void frmRefSpannung::SystemGewaehlt()
{
    const bool tt = m_optSystem[1]->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_fraTrafo, m_fraEinspeisung, m_lblKurzschluss, m_lblEinheit,
                                                       m_txtSKQ})
        w->setVisible(!tt);
    if (tt) {
        m_fraNSNetz->hide();
        m_txtIKQ->hide();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblRA, m_txtRA, m_lblOhm})
        w->setVisible(tt);
    EinspeisungGewaehlt();
}

void frmRefSpannung::EinspeisungGewaehlt()
{
    if (!m_optSystem[0]->isChecked())
        return;
    if (m_optEinspeisung[0]->isChecked()) {
        m_txtIKQ->show();
        m_fraNSNetz->show();
        m_txtSKQ->hide();
        m_fraTrafo->hide();
        m_lblKurzschluss->setText(QStringLiteral("Netzkurzschlussstrom (NS):"));
        m_lblEinheit->setText(QStringLiteral("kA"));
    } else if (m_optEinspeisung[1]->isChecked()) {
        m_txtSKQ->show();
        m_fraTrafo->show();
        m_txtIKQ->hide();
        m_fraNSNetz->hide();
        m_lblKurzschluss->setText(QStringLiteral("Netzkurzschlussleistung (MS):"));
        m_lblEinheit->setText(QStringLiteral("MVA"));
    }
}

int frmRefSpannung::BetriebsspannungProzent() const { return 200 - m_sldPu->value(); }

void frmRefSpannung::SliderBewegt()
{
    const int v = m_sldPu->value();
    m_sldPu->setToolTip(kxp::FormatZahl(100 - v, 1) + QStringLiteral(" %"));
    const double p = BetriebsspannungProzent();
    m_txtUb[0]->setText(Spannung(kxp::StrToDbl(m_txtUn[0]->text()) * p / 100));
    m_txtUb[1]->setText(Spannung(kxp::StrToDbl(m_txtUn[1]->text()) * p / 100));
}

void frmRefSpannung::Gleichsetzen()
{
    if (m_sldPu->value() == 100)
        SliderBewegt();
    else
        m_sldPu->setValue(100);
}

bool frmRefSpannung::ZahlPruefen(const QLineEdit &txt, double dblGrenze)
{
    // The message names the field it is about (its accessible name), when it has one.
    const auto melden = [&txt](const QString &text) {
        const QString name = txt.accessibleName();
        kxp::MsgBox(name.isEmpty() ? text : text + QStringLiteral("\r\nFeld: ") + name, kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Keins, kxp::AppTitel());
        return false;
    };
    bool istZahl = false;
    const double wert = QLocale().toDouble(txt.text().trimmed(), &istZahl);
    if (!istZahl)
        return melden(QStringLiteral("Zahlenangaben ungültig!"));
    if (dblGrenze == -1 || wert > dblGrenze)
        return true;
    return melden(dblGrenze == 0 ? QStringLiteral("Negative Zahlen oder Null sind nicht zulässig!")
                                 : QStringLiteral("Die Zahl muss größer als ") + Zahl(dblGrenze) + QStringLiteral(" sein!"));
}

bool frmRefSpannung::NennspannungVerlassen()
{
    if (!ZahlPruefen(*m_txtUn[1], 0))
        return false;
    const double un = kxp::StrToDbl(m_txtUn[1]->text());
    const double p = BetriebsspannungProzent();
    m_txtUn[0]->setText(Spannung(un / kWurzel3));
    m_txtUb[1]->setText(Spannung(un * p / 100));
    m_txtUb[0]->setText(Spannung(kxp::StrToDbl(m_txtUb[1]->text()) / kWurzel3));
    return true;
}

bool frmRefSpannung::FeldPruefen(QLineEdit *txt)
{
    return txt == m_txtUn[1] ? NennspannungVerlassen() : ZahlPruefen(*txt, 0);
}

bool frmRefSpannung::eventFilter(QObject *obj, QEvent *ev)
{
    auto *txt = qobject_cast<QLineEdit *>(obj);
    if (txt && ev->type() == QEvent::FocusIn) {
        m_feldImFokus = txt;
    } else if (txt && ev->type() == QEvent::FocusOut && m_feldImFokus == txt) {
        // Cancel runs no check; OK checks the field itself before it writes.
        QWidget *neu = QApplication::focusWidget();
        if (neu == m_cmdCancel || neu == m_cmdOk)
            return false;
        if (FeldPruefen(txt))
            m_feldImFokus = nullptr;
        else
            QTimer::singleShot(0, txt, [txt] { txt->setFocus(); });
    }
    return DialogBasis::eventFilter(obj, ev);
}

void frmRefSpannung::Auswahl()
{
    frmNSTraffos katalog(this);
    katalog.ZeigeModal();
    if (!katalog.OK())
        return;
    double us = 0, sr = 0, uk = 0, pk = 0;
    katalog.GetData(us, sr, uk, pk);
    m_txtUr->setText(Zahl(us));
    m_txtSr->setText(Zahl(sr));
    m_txtUk->setText(Zahl(uk));
    m_txtPk->setText(Zahl(pk));
}

void frmRefSpannung::Ok()
{
    if (m_feldImFokus && !FeldPruefen(m_feldImFokus)) {
        m_feldImFokus->setFocus();
        return;
    }
    m_feldImFokus = nullptr;
    // The numeric fields of the short-circuit page are checked against their ranges.
    if ((!m_fraTrafo->isHidden() && !kxp::ZahlfeldPruefen(*m_fpAnzahl, QStringLiteral("Anzahl"))) ||
        (!m_fraNSNetz->isHidden() && !kxp::ZahlfeldPruefen(*m_fpRX, QStringLiteral("Verhältnis R/X"))))
        return;
    if (m_oNetz) {
        clsNetz &n = *m_oNetz;
        const QString system = m_optSystem[0]->isChecked() ? QStringLiteral("TN") : QStringLiteral("TT");
        const QString einspeisung = m_optEinspeisung[0]->isChecked() ? QStringLiteral("NS") : QStringLiteral("MS");
        n.Un(kxp::StrToDbl(m_txtUn[1]->text()));
        n.Ub(BetriebsspannungProzent() / 100.0 * n.Un());
        // The count of transformers working in parallel is at least one.
        const double anzahl = std::clamp(kxp::Round(m_fpAnzahl->Value(), 0), 1.0, 32767.0);
        n.Set_Kurzschluss(system, einspeisung, kxp::StrToDbl(m_txtSKQ->text()), kxp::StrToDbl(m_txtIKQ->text()),
                          kxp::StrToDbl(m_txtUr->text()), kxp::StrToDbl(m_txtSr->text()),
                          kxp::StrToDbl(m_txtUk->text()), kxp::StrToDbl(m_txtPk->text()),
                          kxp::StrToDbl(m_txtRA->text()), m_fpRX->Value(), static_cast<short>(anzahl));
        n.U_zul(kxp::StrToDbl(m_txtUzul->text()));
    }
    m_blnExitOk = true;
    Verbergen();
}

void frmRefSpannung::Abbrechen()
{
    m_blnExitOk = false;
    Verbergen();
}

} // namespace kxpgrid
