#include "frmVerwaltungDruckBereiche.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "IctlNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "fpNumFeld.h"
#include "frmPrinter.h"
#include "modDruckerDienst.h"
#include "modDrucken.h"
#include "modFenster.h"
#include "modRunden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kxpgrid {

namespace {

const FensterKlasse<IfrmVerwaltungDruckBereiche> registriert(
    [](QWidget *p) { return std::make_unique<frmVerwaltungDruckBereiche>(p); });

const QString kModul = QStringLiteral("frmVerwaltungDruckBereiche");
const QColor kKopfGrau(224, 224, 224);
constexpr int kBreite = 730;
constexpr int kHoehe = 355;

QColor BereichsFarbe(qint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QString Prozent(float faktor) { return kxp::FormatZahl(static_cast<double>(faktor) * 100, 0); }

// The text of a code in a drop-down list "#code;text|...".
QString ListenText(const QString &liste, const QString &code)
{
    for (const QString &eintrag : liste.split(QLatin1Char('|'))) {
        const qsizetype p = eintrag.indexOf(QLatin1Char(';'));
        if (p > 0 && eintrag.mid(1, p - 1) == code)
            return eintrag.mid(p + 1);
    }
    return code;
}

QTableWidgetItem *Zelle(QTableWidget *g, int r, int c)
{
    QTableWidgetItem *it = g->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(r, c, it);
    }
    return it;
}

// A column whose cells open a drop-down list: as wide as its contents, and at least as wide as
// that list's box needs to show its longest entry beside its arrow (the box fills the cell, the
// grid line beside it not).
void ListenSpalteEinpassen(QTableWidget *g, int c, const QStringList &texte)
{
    g->resizeColumnToContents(c);
    QComboBox muster;
    muster.setFont(g->font());
    muster.addItems(texte);
    g->setColumnWidth(c, std::max(g->columnWidth(c), muster.sizeHint().width() + (g->showGrid() ? 1 : 0)));
}

} // namespace

namespace {

// Check boxes drawn in the middle of their cells, in the given columns; a click anywhere in the
// cell makes it current and toggles the box.
class MittigeHaken : public QStyledItemDelegate {
public:
    MittigeHaken(QObject *parent, QList<int> spalten) : QStyledItemDelegate(parent), m_spalten(std::move(spalten)) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!Haken(index)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle *st = opt.widget ? opt.widget->style() : QApplication::style();
        st->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        QStyleOptionViewItem haken(option);
        haken.rect = HakenRechteck(option);
        haken.state = (haken.state & ~QStyle::State_HasFocus) |
                      (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &haken, p, opt.widget);
    }

    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!Haken(index) || !(index.flags() & Qt::ItemIsEnabled))
            return QStyledItemDelegate::editorEvent(e, model, option, index);
        // The whole cell is the box's target, not only the small box drawn in its middle: a press
        // in the cell is taken and its release there toggles the box once. As a press anywhere in
        // the row, it first makes the row current, so that the row the planner sees selected is
        // the one he just clicked.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            if (!option.rect.contains(static_cast<QMouseEvent *>(e)->position().toPoint()))
                return false;
            if (auto *sicht = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
                sicht && sicht->currentIndex() != index)
                sicht->setCurrentIndex(index);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *maus = static_cast<QMouseEvent *>(e);
            if (maus->button() != Qt::LeftButton || !option.rect.contains(maus->position().toPoint()))
                return false;
        } else if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Space) {
            return false;
        }
        const bool an = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, an ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    bool Haken(const QModelIndex &index) const
    {
        return m_spalten.contains(index.column()) && (index.flags() & Qt::ItemIsUserCheckable);
    }
    static QRect HakenRechteck(const QStyleOptionViewItem &option)
    {
        QStyle *st = option.widget ? option.widget->style() : QApplication::style();
        const QSize groesse(st->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                            st->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, groesse, option.rect);
    }
    QList<int> m_spalten;
};

} // namespace

// The editors of the areas grid: drop-down lists in columns 2 and 3, the edit button in column 4,
// the checked scale entry in column 5, plain text in column 1; the label ticks centred.
class VerwaltungDelegate : public MittigeHaken {
public:
    VerwaltungDelegate(frmVerwaltungDruckBereiche *frm, QStringList listen)
        : MittigeHaken(frm->gridVerwaltung(), {6, 7, 8}), m_frm(frm), m_listen(std::move(listen))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int c = index.column();
        if (c == 2 || c == 3) {
            auto *cbo = new QComboBox(parent);
            for (const QString &eintrag : m_listen.value(c).split(QLatin1Char('|'))) {
                const qsizetype p = eintrag.indexOf(QLatin1Char(';'));
                if (p > 0)
                    cbo->addItem(eintrag.mid(p + 1), eintrag.mid(1, p - 1));
            }
            return cbo;
        }
        if (c == 4) {
            auto *w = new QWidget(parent);
            auto *lay = new QHBoxLayout(w);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->setSpacing(0);
            auto *edit = new QLineEdit(w);
            auto *knopf = new QToolButton(w);
            knopf->setObjectName(QStringLiteral("cmdZellknopf"));
            knopf->setText(QStringLiteral("..."));
            lay->addWidget(edit, 1);
            lay->addWidget(knopf);
            const int row = index.row();
            QObject::connect(knopf, &QToolButton::clicked, w, [this, row, w] {
                m_frm->gridVerwaltung_CellButtonClick(row, 4);
                emit const_cast<VerwaltungDelegate *>(this)->closeEditor(w, QAbstractItemDelegate::NoHint);
            });
            return w;
        }
        QWidget *e = QStyledItemDelegate::createEditor(parent, option, index);
        if (c == 5)
            if (auto *edit = qobject_cast<QLineEdit *>(e)) {
                edit->setProperty("kxpSpalte", 5);
                edit->setProperty("kxpZeile", index.row());
                edit->setMaxLength(3);
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
            }
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *cbo = qobject_cast<QComboBox *>(editor)) {
            cbo->setCurrentIndex(std::max(0, cbo->findData(index.data(Qt::UserRole))));
            return;
        }
        if (index.column() == 4) {
            if (auto *edit = editor->findChild<QLineEdit *>())
                edit->setText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const int c = index.column();
        if (c == 4)
            return; // typed text in the recommended scale is not kept
        QString text;
        QString code;
        if (auto *cbo = qobject_cast<QComboBox *>(editor)) {
            code = cbo->currentData().toString();
            text = cbo->currentText();
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            text = edit->text();
        }
        m_frm->m_blnFuellen = true;
        if (c == 2 || c == 3)
            model->setData(index, code, Qt::UserRole);
        model->setData(index, text, Qt::DisplayRole);
        m_frm->m_blnFuellen = false;
        m_frm->AfterEdit(index.row(), c);
    }

    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The scale entry leaves its cell only when the window accepts it.
        auto *edit = qobject_cast<QLineEdit *>(obj);
        if (edit && edit->property("kxpSpalte").toInt() == 5) {
            bool verlassen = false;
            if (ev->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent *>(ev)->key();
                verlassen = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab;
            } else if (ev->type() == QEvent::FocusOut) {
                verlassen = true;
            }
            if (verlassen &&
                !m_frm->gridVerwaltung_ValidateEdit(edit->property("kxpZeile").toInt(), 5, edit->text()))
                return true;
        }
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    frmVerwaltungDruckBereiche *m_frm;
    QStringList m_listen; // drop-down list per column
};

frmVerwaltungDruckBereiche::frmVerwaltungDruckBereiche(QWidget *parent) : QDialog(parent)
{
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);

    m_fraVerwaltung = new QFrame(this);
    m_gridVerwaltung = new QTableWidget(m_fraVerwaltung);
    m_gridVerwaltung->setObjectName(QStringLiteral("gridVerwaltung"));
    m_cmdLoeschen = new QPushButton(QStringLiteral("Löschen"), m_fraVerwaltung);
    m_fraVerwAusgabe = new QGroupBox(QStringLiteral("Netzplanausgabe:"), m_fraVerwaltung);
    m_optDrucken = new QRadioButton(QStringLiteral("Drucker"), m_fraVerwAusgabe);
    m_optPDF = new QRadioButton(QStringLiteral("PDF"), m_fraVerwAusgabe);
    m_optPDF->setChecked(true);
    auto *ausgabe = new QHBoxLayout(m_fraVerwAusgabe);
    ausgabe->setContentsMargins(6, 2, 6, 2);
    ausgabe->addWidget(m_optDrucken);
    ausgabe->addWidget(m_optPDF);
    m_fraVerwAusgabe->resize(150, 42);
    m_cmdErweitert = new QPushButton(QStringLiteral("Optionen"), m_fraVerwaltung);
    m_cmdErweitert->resize(85, 25);
    m_cmdWeiter = new QPushButton(QStringLiteral("Drucken"), m_fraVerwaltung);
    m_cmdExit = new QPushButton(QStringLiteral("Zurück"), m_fraVerwaltung);
    m_fraVerwDrucker = new QGroupBox(QStringLiteral("Druckeroptionen"), m_fraVerwaltung);
    m_gridPrinter = new QTableWidget(m_fraVerwDrucker);
    m_gridPrinter->setObjectName(QStringLiteral("gridPrinter"));
    m_cmdDruckerauswahl = new QPushButton(QStringLiteral("Drucker auswählen..."), m_fraVerwDrucker);
    m_cmdDruckerauswahl->resize(120, 25);
    m_fraVerwDrucker->resize(700, 96);
    m_fraVerwDrucker->hide();

    m_fraDruckoptionen = new QFrame(this);
    m_gridDruckOptionen = new QTableWidget(m_fraDruckoptionen);
    m_gridDruckOptionen->setObjectName(QStringLiteral("gridDruckOptionen"));
    m_fraDruckoptMit = new QGroupBox(QStringLiteral("Weitere Dokumente"), m_fraDruckoptionen);
    m_chkDeckblatt = new QCheckBox(QStringLiteral("Deckblatt"), m_fraDruckoptMit);
    m_chkStuecklistenNA = new QCheckBox(QStringLiteral("Stücklisten nach Anlagen"), m_fraDruckoptMit);
    m_chkStuecklistenGes = new QCheckBox(QStringLiteral("Stücklisten gesamt"), m_fraDruckoptMit);
    auto *mit = new QVBoxLayout(m_fraDruckoptMit);
    mit->setContentsMargins(8, 4, 8, 4);
    mit->setSpacing(2);
    mit->addWidget(m_chkDeckblatt);
    mit->addWidget(m_chkStuecklistenNA);
    mit->addWidget(m_chkStuecklistenGes);
    m_fraDruckoptMit->resize(400, 80);
    m_cmdAusgabe = new QPushButton(QStringLiteral("Weiter"), m_fraDruckoptionen);
    m_cmdAusgabe->resize(85, 36);
    m_cmdZurueck = new QPushButton(QStringLiteral("Zurück"), m_fraDruckoptionen);
    m_cmdZurueck->resize(85, 25);
    m_fraDruckoptionen->hide();

    const auto abgesichert = [this](auto f) {
        return [this, f] {
            try {
                f();
            } catch (...) {
                // Handlers of the window end silently on a failure.
            }
        };
    };
    connect(m_cmdWeiter, &QPushButton::clicked, this, abgesichert([this] { AnsichtWechsel(1); }));
    connect(m_cmdZurueck, &QPushButton::clicked, this, abgesichert([this] { AnsichtWechsel(0); }));
    kxp::AlsAbbrechen(*m_cmdExit, this, &QDialog::close);
    connect(m_cmdErweitert, &QPushButton::clicked, this, abgesichert([this] { Erweitert(); }));
    connect(m_cmdDruckerauswahl, &QPushButton::clicked, this, abgesichert([this] { Druckerauswahl(); }));
    connect(m_cmdLoeschen, &QPushButton::clicked, this, abgesichert([this] { Loeschen(); }));
    connect(m_cmdAusgabe, &QPushButton::clicked, this, abgesichert([this] { cmdAusgabe_Click(); }));
    connect(m_optDrucken, &QRadioButton::clicked, this, abgesichert([this] { AusgabegeraetWechsel(1); }));
    connect(m_optPDF, &QRadioButton::clicked, this, abgesichert([this] { AusgabegeraetWechsel(2); }));
    connect(m_gridVerwaltung, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) {
                try {
                    RowColChange(row);
                } catch (...) {
                }
            });
    connect(m_gridVerwaltung, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (m_blnFuellen || it->column() < 6)
            return;
        try {
            AfterEdit(it->row(), it->column());
        } catch (...) {
        }
    });

    // The window's Load: caption, size, centred, then the layout.
    setWindowTitle(QStringLiteral("Drucken"));
    resize(kBreite, kHoehe);
    kxp::FormZentrieren(this);
    m_blnLaden = false;
    Layout();
}

frmVerwaltungDruckBereiche::~frmVerwaltungDruckBereiche() = default;

template <class F>
void frmVerwaltungDruckBereiche::Melde(const char *proc, F &&f)
{
    kxp::FehlerSchritt(ErrPtnr(), kModul, QString::fromLatin1(proc), std::forward<F>(f));
}

QString frmVerwaltungDruckBereiche::ComboListe(const QStringList &codes, const QStringList &texte)
{
    if (codes.size() != texte.size())
        return QString();
    QStringList eintraege;
    for (qsizetype i = 0; i < codes.size(); ++i)
        eintraege << QStringLiteral("#") + codes.at(i) + QStringLiteral(";") + texte.at(i);
    return eintraege.join(QLatin1Char('|'));
}

void frmVerwaltungDruckBereiche::Init(IctlNetz *refCtrl)
{
    Melde("Init", [&] {
        m_refCtrl = refCtrl;
        oNetzHandle = AktuellesNetz();
        m_tabellen = std::make_unique<clsNetzTabellen>(oNetzHandle);
        m_blnDruckeroptionen = false;
        m_fraVerwDrucker->hide();
        m_intGeraet = 0;
        m_formatCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        m_formatTexte = {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")};
        m_ausrichtungCodes = {QStringLiteral("Q"), QStringLiteral("H")};
        m_ausrichtungTexte = {QStringLiteral("quer"), QStringLiteral("hoch")};
        m_optPDF->setChecked(true);
        m_optDrucken->setEnabled(modDrucken::Drucker() != nullptr);
    });
    InitGridVerwaltung();
    FillGridVerwaltung();
    InitPrinterGrid();
    InitGridDruckoptionen();
    FillGridDruckoptionen();
    AnsichtWechsel(0);
    AusgabegeraetWechsel(2);
}

int frmVerwaltungDruckBereiche::Bereich(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *it = grid->item(row, 0);
    return it && it->data(Qt::UserRole + 1).isValid() ? it->data(Qt::UserRole + 1).toInt() : -1;
}

void frmVerwaltungDruckBereiche::InitGridVerwaltung()
{
    Melde("InitGridVerwaltung", [&] {
        QTableWidget *g = m_gridVerwaltung;
        g->clear();
        g->setColumnCount(9);
        g->setRowCount(kKopfzeilen);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        const char *kopf0[] = {" ", " ", "Blattformat", "Blattformat", "Maßstab", "Maßstab", "Bezeichnungen drucken",
                               "Bezeichnungen drucken", "Bezeichnungen drucken"};
        const char *kopf1[] = {"Bereich",   "Titel",     "Größe",  "Ausrichtung", "empfohlen",
                               "verwendet", "Knoten",    "Zweig",  "BMK"};
        m_blnFuellen = true;
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < kKopfzeilen; ++r) {
                QTableWidgetItem *it = Zelle(g, r, c);
                it->setText(QString::fromUtf8(r == 0 ? kopf0[c] : kopf1[c]));
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(kKopfGrau);
                it->setTextAlignment(Qt::AlignCenter);
            }
        }
        // Equal neighbouring header texts are merged, across columns only.
        for (int r = 0; r < kKopfzeilen; ++r)
            for (int c = 0; c < 9;) {
                int bis = c + 1;
                while (bis < 9 && g->item(r, bis)->text() == g->item(r, c)->text())
                    ++bis;
                if (bis - c > 1)
                    g->setSpan(r, c, 1, bis - c);
                c = bis;
            }
        m_blnFuellen = false;
        g->setItemDelegate(new VerwaltungDelegate(
            this, {QString(), QString(), ComboListe(m_formatCodes, m_formatTexte),
                   ComboListe(m_ausrichtungCodes, m_ausrichtungTexte), QStringLiteral("...")}));
    });
}

void frmVerwaltungDruckBereiche::FillGridVerwaltung()
{
    Melde("FillGridVerwaltung", [&] {
        FillPrinterGrid();
        modDrucken::MassstaebeAngleichen();
        QTableWidget *g = m_gridVerwaltung;
        m_blnFuellen = true;
        g->setRowCount(kKopfzeilen);
        const qint16 aktiv = modDrucken::Get_AktiverBereich();
        bool aktivGefunden = false;
        for (int i = 0; i < modDrucken::ANZAHL_DRUCKBEREICHE; ++i) {
            const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(i);
            if (!b->blnBelegt)
                continue;
            if (b->sngMassstabVerwendet <= 0)
                modDrucken::BereichSetzen(i, [](modDrucken::udtDruckbereich &x) {
                    x.sngMassstabVerwendet = x.sngMassstabEmpfohlen;
                });
            const int r = g->rowCount();
            g->insertRow(r);
            for (int c = 0; c < 9; ++c)
                Zelle(g, r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                         (c >= 1 && c <= 5 ? Qt::ItemIsEditable : Qt::NoItemFlags));
            Zelle(g, r, 0)->setData(Qt::UserRole + 1, i);
            Zelle(g, r, 0)->setFlags(Qt::ItemIsEnabled);
            Zelle(g, r, 0)->setBackground(BereichsFarbe(b->lngFarbe));
            Zelle(g, r, 1)->setText(b->strTitel);
            Zelle(g, r, 2)->setData(Qt::UserRole, QString::number(b->intBlattformat));
            Zelle(g, r, 2)->setText(ListenText(ComboListe(m_formatCodes, m_formatTexte), QString::number(b->intBlattformat)));
            Zelle(g, r, 3)->setData(Qt::UserRole, b->strAusrichtung);
            Zelle(g, r, 3)->setText(ListenText(ComboListe(m_ausrichtungCodes, m_ausrichtungTexte), b->strAusrichtung));
            Zelle(g, r, 4)->setText(Prozent(b->sngMassstabEmpfohlen));
            Zelle(g, r, 5)->setText(Prozent(modDrucken::Druckbereich(i)->sngMassstabVerwendet));
            const bool haken[] = {b->blnBezKnoten, b->blnBezZweig, b->blnBezBMK};
            for (int c = 6; c <= 8; ++c) {
                QTableWidgetItem *it = Zelle(g, r, c);
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                it->setCheckState(haken[c - 6] ? Qt::Checked : Qt::Unchecked);
                it->setTextAlignment(Qt::AlignCenter);
            }
            for (int c = 2; c <= 4; ++c)
                Zelle(g, r, c)->setTextAlignment(Qt::AlignCenter);
            if (i == aktiv) {
                m_intZeile = r;
                aktivGefunden = true;
            }
        }
        m_blnFuellen = false;
        if (aktivGefunden)
            BereichAuswaehlen();
        if (g->rowCount() <= kKopfzeilen) {
            m_intZeile = -1;
            modDrucken::Set_AktiverBereich(-1);
            m_cmdLoeschen->setEnabled(false);
        } else {
            if (m_intZeile < kKopfzeilen || m_intZeile >= g->rowCount())
                m_intZeile = g->rowCount() - 1;
            g->setCurrentCell(m_intZeile, 1);
            RowColChange(m_intZeile);
            m_cmdLoeschen->setEnabled(true);
        }
        m_cmdWeiter->setEnabled(true);
        g->resizeColumnsToContents();
        if (g->columnWidth(1) < 120)
            g->setColumnWidth(1, 120);
        ListenSpalteEinpassen(g, 2, m_formatTexte);
        ListenSpalteEinpassen(g, 3, m_ausrichtungTexte);
        for (int c = 6; c <= 8; ++c)
            g->setColumnWidth(c, 70);
    });
}

void frmVerwaltungDruckBereiche::RowColChange(int row)
{
    if (row < kKopfzeilen)
        return;
    m_intZeile = row;
    BereichAuswaehlen();
}

void frmVerwaltungDruckBereiche::BereichAuswaehlen()
{
    if (m_intZeile >= kKopfzeilen) {
        modDrucken::Set_AktiverBereich(static_cast<qint16>(Bereich(m_gridVerwaltung, m_intZeile)));
        if (m_refCtrl)
            m_refCtrl->NetzZeichnen();
        m_cmdLoeschen->setEnabled(true);
    } else {
        m_cmdLoeschen->setEnabled(false);
    }
}

void frmVerwaltungDruckBereiche::AfterEdit(int row, int col)
{
    const int i = Bereich(m_gridVerwaltung, row);
    if (i < 0)
        return;
    QTableWidget *g = m_gridVerwaltung;
    const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(i);
    switch (col) {
    case 1: {
        g->resizeColumnToContents(1);
        const QString titel = g->item(row, 1)->text();
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &x) { x.strTitel = titel; });
        if (g->columnWidth(1) < 120)
            g->setColumnWidth(1, 120);
        m_gridDruckOptionen->resizeColumnToContents(2);
        break;
    }
    case 2: {
        const qint16 neu = static_cast<qint16>(g->item(row, 2)->data(Qt::UserRole).toInt());
        const bool geaendert = neu != b->intBlattformat;
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &x) { x.intBlattformat = neu; });
        ListenSpalteEinpassen(g, 2, m_formatTexte);
        MassstabAktualisieren(geaendert);
        break;
    }
    case 3: {
        const QString neu = g->item(row, 3)->data(Qt::UserRole).toString();
        const bool geaendert = neu != b->strAusrichtung;
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &x) { x.strAusrichtung = neu; });
        ListenSpalteEinpassen(g, 3, m_ausrichtungTexte);
        MassstabAktualisieren(geaendert);
        break;
    }
    case 6:
    case 7:
    case 8: {
        const bool an = g->item(row, col)->checkState() == Qt::Checked;
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &x) {
            (col == 6 ? x.blnBezKnoten : col == 7 ? x.blnBezZweig : x.blnBezBMK) = an;
        });
        break;
    }
    default:
        break;
    }
}

void frmVerwaltungDruckBereiche::gridVerwaltung_CellButtonClick(int row, int col)
{
    try {
        const int i = Bereich(m_gridVerwaltung, row);
        if (col != 4 || i < 0)
            return;
        modDrucken::BereichSetzen(i, [](modDrucken::udtDruckbereich &x) { x.sngMassstabVerwendet = x.sngMassstabEmpfohlen; });
        m_blnFuellen = true;
        Zelle(m_gridVerwaltung, row, 5)->setText(Prozent(modDrucken::Druckbereich(i)->sngMassstabEmpfohlen));
        m_blnFuellen = false;
        m_gridVerwaltung->resizeColumnToContents(5);
    } catch (...) {
        m_blnFuellen = false;
    }
}

bool frmVerwaltungDruckBereiche::gridVerwaltung_ValidateEdit(int row, int col, const QString &text)
{
    try {
        const int i = Bereich(m_gridVerwaltung, row);
        if (col != 5 || i < 0)
            return true;
        bool zahl = false;
        const double wert = QLocale().toDouble(text.trimmed(), &zahl);
        if (!zahl || wert != std::floor(wert) || wert > 200 || wert < 10)
            return false;
        const double maximum = ::Runden(modDrucken::Druckbereich(i)->sngMassstabMax * 100.0f);
        if (wert > maximum) {
            kxp::MsgBox(QStringLiteral("Der maximal zulässige Faktor beträgt ") + kxp::FormatZahl(maximum, 0) +
                            QStringLiteral("."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information);
            return false;
        }
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &x) {
            x.sngMassstabVerwendet = static_cast<float>(wert) / 100.0f;
        });
        m_gridVerwaltung->resizeColumnToContents(5);
        return true;
    } catch (...) {
        return false;
    }
}

void frmVerwaltungDruckBereiche::MassstabAktualisieren(bool blnVerwendetSetzen)
{
    try {
        modDrucken::MassstaebeAngleichen();
        QTableWidget *g = m_gridVerwaltung;
        m_blnFuellen = true;
        for (int r = kKopfzeilen; r < g->rowCount(); ++r) {
            const int i = Bereich(g, r);
            if (i < 0)
                continue;
            Zelle(g, r, 4)->setText(Prozent(modDrucken::Druckbereich(i)->sngMassstabEmpfohlen));
        }
        if (blnVerwendetSetzen) {
            for (int i = 0; i < modDrucken::ANZAHL_DRUCKBEREICHE; ++i)
                if (modDrucken::Druckbereich(i)->blnBelegt)
                    modDrucken::BereichSetzen(
                        i, [](modDrucken::udtDruckbereich &x) { x.sngMassstabVerwendet = x.sngMassstabEmpfohlen; });
            for (int r = kKopfzeilen; r < g->rowCount(); ++r) {
                const int i = Bereich(g, r);
                if (i >= 0)
                    Zelle(g, r, 5)->setText(Prozent(modDrucken::Druckbereich(i)->sngMassstabVerwendet));
            }
        }
        m_blnFuellen = false;
        g->resizeColumnToContents(4);
        g->setColumnWidth(4, g->columnWidth(4) + 10);
    } catch (...) {
        m_blnFuellen = false;
    }
}

void frmVerwaltungDruckBereiche::Loeschen()
{
    if (m_intZeile < kKopfzeilen)
        return;
    const int i = Bereich(m_gridVerwaltung, m_intZeile);
    if (i < 0)
        return;
    modDrucken::BereichLoeschen(i);
    if (m_refCtrl)
        m_refCtrl->NetzZeichnen();
    FillGridVerwaltung();
}

void frmVerwaltungDruckBereiche::InitPrinterGrid()
{
    Melde("InitPrinterGrid", [&] {
        QTableWidget *g = m_gridPrinter;
        g->setRowCount(3);
        g->setColumnCount(2);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(22);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        const char *labels[] = {"Drucker", "Auflösung DPI", "Anzahl Farben"};
        for (int r = 0; r < 3; ++r) {
            Zelle(g, r, 0)->setText(QString::fromUtf8(labels[r]));
            Zelle(g, r, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        g->resizeColumnsToContents();
    });
}

bool frmVerwaltungDruckBereiche::FillPrinterGrid()
{
    QTableWidget *g = m_gridPrinter;
    try {
        if (g->rowCount() < 3 || g->columnCount() < 2) {
            g->setRowCount(3);
            g->setColumnCount(2);
        }
        QPagedPaintDevice *d = modDrucken::Drucker();
        if (!d) {
            Zelle(g, 0, 1)->setText(QStringLiteral("<kein Drucker installiert>"));
            Zelle(g, 1, 1)->setText(QString());
            Zelle(g, 2, 1)->setText(QString());
        } else {
            Zelle(g, 0, 1)->setText(kxp::DruckerName());
            Zelle(g, 1, 1)->setText(QString::number(modDrucken::GetDruckerDpiX(d)) + QStringLiteral("/") +
                                    QString::number(modDrucken::GetDruckerDpiY(d)));
            Zelle(g, 2, 1)->setText(QLocale().toString(modDrucken::GetDruckerFarben(d)));
        }
        g->resizeColumnsToContents();
        return true;
    } catch (...) {
        Zelle(g, 0, 1)->setText(QStringLiteral("<Fehler: Abfrage der Drucker-Parameter>"));
        Zelle(g, 1, 1)->setText(QString());
        Zelle(g, 2, 1)->setText(QString());
        return false;
    }
}

void frmVerwaltungDruckBereiche::InitGridDruckoptionen()
{
    Melde("InitGridDruckoptionen", [&] {
        QTableWidget *g = m_gridDruckOptionen;
        g->setColumnCount(3);
        g->setRowCount(0);
        g->setHorizontalHeaderLabels({QStringLiteral("Plan"), QStringLiteral("Tabelle"), QStringLiteral("Titel")});
        g->verticalHeader()->hide();
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setItemDelegate(new MittigeHaken(g, {0, 1}));
    });
}

void frmVerwaltungDruckBereiche::FillGridDruckoptionen()
{
    Melde("FillGridDruckoptionen", [&] {
        QTableWidget *g = m_gridDruckOptionen;
        g->setRowCount(0);
        for (int i = 0; i < modDrucken::ANZAHL_DRUCKBEREICHE; ++i) {
            const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(i);
            if (!b->blnBelegt)
                continue;
            const int r = g->rowCount();
            g->insertRow(r);
            for (int c = 0; c < 2; ++c) {
                QTableWidgetItem *it = Zelle(g, r, c);
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                it->setCheckState((c == 0 ? b->blnDruckPlan : b->blnDruckTabelle) ? Qt::Checked : Qt::Unchecked);
                it->setBackground(BereichsFarbe(b->lngFarbe));
                it->setTextAlignment(Qt::AlignCenter);
            }
            Zelle(g, r, 0)->setData(Qt::UserRole + 1, i);
            QTableWidgetItem *titel = Zelle(g, r, 2);
            titel->setText(b->strTitel);
            titel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            titel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        g->resizeColumnsToContents();
        for (int c = 0; c < 3; ++c)
            g->setColumnWidth(c, g->columnWidth(c) + 5);
    });
}

void frmVerwaltungDruckBereiche::AnsichtWechsel(short intAnsicht)
{
    Melde("AnsichtWechsel", [&] {
        m_intAnsicht = intAnsicht;
        if (intAnsicht == 1) {
            if (m_intGeraet == 1)
                setWindowTitle(QStringLiteral("Optionen (Drucken)"));
            else if (m_intGeraet == 2)
                setWindowTitle(QStringLiteral("Optionen (PDF-Datei erstellen)"));
            m_cmdAusgabe->setText(QStringLiteral("Dokumente\nerstellen"));
            FillGridDruckoptionen();
        } else {
            if (m_intGeraet == 1)
                setWindowTitle(QStringLiteral("Drucken"));
            else if (m_intGeraet == 2)
                setWindowTitle(QStringLiteral("PDF-Datei erstellen"));
        }
        Layout();
        m_fraDruckoptionen->setVisible(intAnsicht == 1);
        m_fraVerwaltung->setVisible(intAnsicht == 0);
    });
}

void frmVerwaltungDruckBereiche::AusgabegeraetWechsel(short intGeraet)
{
    Melde("AusgabegeraetWechsel", [&] {
        m_intGeraet = intGeraet;
        if (intGeraet == 1)
            m_cmdWeiter->setText(QStringLiteral("Drucken"));
        else if (intGeraet == 2)
            m_cmdWeiter->setText(QStringLiteral("PDF-Datei erstellen"));
    });
}

void frmVerwaltungDruckBereiche::Erweitert()
{
    m_blnDruckeroptionen = !m_blnDruckeroptionen;
    const int delta = m_fraVerwDrucker->height() + 5;
    m_fraVerwDrucker->setVisible(m_blnDruckeroptionen);
    resize(width(), height() + (m_blnDruckeroptionen ? delta : -delta));
    Layout();
}

void frmVerwaltungDruckBereiche::Druckerauswahl()
{
    if (auto frm = ErzeugeFenster<IfrmPrinter>(this))
        frm->Zeigen();
    FillPrinterGrid();
}

void frmVerwaltungDruckBereiche::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void frmVerwaltungDruckBereiche::Layout()
{
    if (m_blnLaden || isMinimized())
        return;
    try {
        if (width() < kBreite) {
            resize(kBreite, height());
            return;
        }
        const int druckerHoehe = m_blnDruckeroptionen ? m_fraVerwDrucker->height() : 0;
        if (m_intAnsicht == 0) {
            const int minimum = 200 + druckerHoehe;
            if (height() < minimum) {
                resize(width(), minimum);
                return;
            }
            m_fraVerwaltung->setGeometry(rect());
            const int W = m_fraVerwaltung->width();
            const int knopfH = m_cmdLoeschen->sizeHint().height();
            const int gridH = m_fraVerwaltung->height() - knopfH - 30 - (m_blnDruckeroptionen ? 5 + druckerHoehe : 0);
            m_gridVerwaltung->setGeometry(5, 5, width() - 15, std::max(20, gridH));
            const int frei = W - m_cmdErweitert->width() - m_fraVerwAusgabe->width() - 17;
            const int B = std::max(2 * (frei / 9), 85);
            const int G = (frei - 3 * B) / 3;
            const int y = 5 + m_gridVerwaltung->height() + 15;
            m_cmdLoeschen->setGeometry(5, y, B, knopfH);
            m_fraVerwAusgabe->move(5 + B + G, y - 5 - (m_fraVerwAusgabe->height() - knopfH) / 2);
            const int xExit = 5 + 2 * B + 3 * G + m_fraVerwAusgabe->width() + m_cmdErweitert->width() + 2;
            m_cmdExit->setGeometry(xExit, y, B, knopfH);
            m_cmdWeiter->setGeometry(xExit - 5 - B, y, B, knopfH);
            m_cmdErweitert->setGeometry(m_cmdWeiter->x() - 30 - m_cmdErweitert->width(), y, m_cmdErweitert->width(),
                                        knopfH);
            m_fraVerwDrucker->setGeometry(5, y + knopfH + 10, width() - 15, m_fraVerwDrucker->height());
            const int gridB = m_fraVerwDrucker->width() - m_cmdDruckerauswahl->width() - 20;
            m_gridPrinter->setGeometry(5, 18, gridB, m_fraVerwDrucker->height() - 23);
            m_cmdDruckerauswahl->move(5 + gridB + 5, 18);
            if (QScreen *s = screen()) {
                const int unten = s->availableGeometry().bottom();
                if (frameGeometry().bottom() > unten)
                    move(x(), std::max(0, y - (frameGeometry().bottom() - unten)));
            }
        } else {
            if (height() < 200) {
                resize(width(), 200);
                return;
            }
            m_fraDruckoptionen->setGeometry(rect());
            const int W = m_fraDruckoptionen->width(), H = m_fraDruckoptionen->height();
            m_gridDruckOptionen->setGeometry(5, 5, W - 15, H - 25 - m_fraDruckoptMit->height());
            const int mitY = H - 5 - m_fraDruckoptMit->height();
            m_fraDruckoptMit->setGeometry(5, mitY, W - 30 - m_cmdAusgabe->width(), m_fraDruckoptMit->height());
            m_cmdAusgabe->move(W - 5 - m_cmdAusgabe->width(), mitY + 6);
            m_cmdZurueck->move(m_cmdAusgabe->x(), mitY + m_fraDruckoptMit->height() - m_cmdZurueck->height());
        }
    } catch (...) {
        // Errors of the layout are ignored.
    }
}

void frmVerwaltungDruckBereiche::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyReleaseEvent(e);
}

} // namespace kxpgrid
