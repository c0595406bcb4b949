/*
 * Dresses the archive dialogs and fills their plan tables. The key filter and the length validator
 * have the dialog or the field as parent and are destroyed with it. A plan table goes through a
 * fixed order: PlanListeVorbereiten, one PlanZeileAnfuegen per plan, then PlanListeAbschliessen.
 * The ProjektID travels hidden in the first cell of a row, where PlanZeilenID finds it again.
 */
#include "modArchivFenster.h"
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QValidator>

namespace kxparchiv {
namespace {

class TastenFilter : public QObject {
public:
    TastenFilter(QObject *eltern, std::function<void()> abbrechen) : QObject(eltern), m_abbrechen(std::move(abbrechen))
    {
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // The modifier is tested as a bit, so Ctrl+Shift+C cancels as well.
            const bool strgC = k->key() == Qt::Key_C && (k->modifiers() & Qt::ControlModifier);
            if (k->key() == Qt::Key_Escape || strgC) {
                if (e->type() == QEvent::ShortcutOverride) {
                    e->accept(); // the key comes back as a key press, which cancels
                    return true;
                }
                m_abbrechen();
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> m_abbrechen;
};

class LaengenPruefer : public QValidator {
public:
    LaengenPruefer(int zeichen, QObject *eltern) : QValidator(eltern), m_zeichen(zeichen) {}
    // Invalid, not Intermediate, makes the line edit refuse the keystroke. size() counts UTF-16
    // units, so a character outside the basic plane counts as two.
    State validate(QString &text, int &) const override { return text.size() <= m_zeichen ? Acceptable : Invalid; }

private:
    int m_zeichen;
};

} // namespace

void ArchivSchrift(QDialog *fenster)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    fenster->setFont(f);
}

void AbbruchTasten(QDialog *fenster, std::function<void()> abbrechen)
{
    auto *filter = new TastenFilter(fenster, std::move(abbrechen));
    fenster->installEventFilter(filter);
    // The search is recursive and reaches controls nested in group boxes too.
    for (QWidget *w : fenster->findChildren<QWidget *>())
        w->installEventFilter(filter);
}

void Eingabegrenze(QLineEdit *feld, int zeichen) { feld->setValidator(new LaengenPruefer(zeichen, feld)); }

void PlanListeVorbereiten(QTableWidget *liste, const QStringList &koepfe)
{
    liste->clear();
    liste->setRowCount(0);
    // The column count comes before the captions, because labels are set only for columns that
    // exist.
    liste->setColumnCount(static_cast<int>(koepfe.size()));
    liste->setHorizontalHeaderLabels(koepfe);
    liste->verticalHeader()->hide();
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Cells are placed by position, so `spalten` must match the captions in number and order. The list
// must not sort itself meanwhile: the row could move away from index z between two cells.
void PlanZeileAnfuegen(QTableWidget *liste, const PlanZeile &p, const QVector<PlanSpalte> &spalten)
{
    const int z = liste->rowCount();
    liste->insertRow(z);
    for (int s = 0; s < spalten.size(); ++s) {
        auto *item = new QTableWidgetItem;
        switch (spalten.at(s)) {
        case PlanSpalte::Bezeichnung: item->setText(p.Bezeichnung); break;
        case PlanSpalte::Typ: item->setText(p.Gewerbebau ? QStringLiteral("G") : QStringLiteral("W")); break;
        case PlanSpalte::Anwender: item->setText(p.Anwender); break;
        // Stored as a QDate, not as text, so that comparisons follow the calendar.
        case PlanSpalte::Erstellt: item->setData(Qt::DisplayRole, p.Erstellt.date()); break;
        case PlanSpalte::Geaendert: item->setData(Qt::DisplayRole, p.ZuletztGespeichert.date()); break;
        case PlanSpalte::Kommentar: item->setText(p.Kommentar); break;
        case PlanSpalte::ModulID: item->setText(p.ModulID); break;
        case PlanSpalte::VDEWert: item->setText(QString::number(p.VDE_neu)); break;
        case PlanSpalte::Pruefung:
            item->setText(p.VDE_neu != 0 ? QStringLiteral("VDE 0100-410: 2007-06") : QStringLiteral("VDE 0100-410: 1997-01"));
            break;
        }
        if (s == 0)
            item->setData(Qt::UserRole, p.ProjektID);
        liste->setItem(z, s, item);
    }
}

bool PlanListeAbschliessen(QTableWidget *liste)
{
    liste->resizeColumnsToContents();
    if (liste->rowCount() == 0)
        return false;
    // With whole-row selection this also selects the first row.
    liste->setCurrentCell(0, 0);
    return true;
}

// A negative row, as currentRow() gives for no selection, yields 0, as does a row without a first
// cell.
qint32 PlanZeilenID(const QTableWidget *liste, int zeile)
{
    const QTableWidgetItem *item = zeile >= 0 ? liste->item(zeile, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QString ZellText(const QTableWidget *liste, int zeile, int spalte)
{
    const QTableWidgetItem *item = zeile >= 0 ? liste->item(zeile, spalte) : nullptr;
    return item ? item->text() : QString();
}

} // namespace kxparchiv
