#pragma once
// List and grid helpers shared by the cable dialogs.
#include "IKabelmodul.h"
#include <QComboBox>
#include <QTableWidget>

namespace KabelFensterHilfen {

// Fills the list from a component list without running its handler (the fill selects nothing);
// with `alle` the entry "[alle]" (item data 0) comes first. The list is enabled when the component
// list was.
void FuelleListe(QComboBox *cmb, const KabelListe &liste, bool alle = false);
// Selects entry `index` from code; the list's handler runs when the selection changes.
void Waehle(QComboBox *cmb, int index);
// Position of the first entry whose item data equals `wert` (-1 when none).
int PositionMitDaten(const QComboBox *cmb, qint32 wert);
// Position of the last entry from the second on whose text begins with `anfang` (0 when none or
// `anfang` is empty).
int PositionMitAnfang(const QComboBox *cmb, const QString &anfang);
// Item data of the selected entry, -1 when none is selected.
qint32 GewaehlteDaten(const QComboBox *cmb);
// Empties the grid to its heading row without running its row-change handler.
void LeereGrid(QTableWidget *grd, const QStringList &kopf);
// Appends one row of texts; the row data is stored with cell 0.
int NeueZeile(QTableWidget *grd, const QStringList &texte, const QVariant &zeilendaten);
QVariant Zeilendaten(const QTableWidget *grd, int zeile);

} // namespace KabelFensterHilfen

namespace KabelFensterHilfen {
// Whether the current type row of VIEW_Bauarten passes the three filters (a filter of 0 or less
// is off).
bool PasstFilter(const kxp::Recordset &rs, qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                 qint32 lngLeitermaterialID);
// The component object the dialogs read through (the most recently created one); raises when none.
IKabelmodul &Komponente();
} // namespace KabelFensterHilfen
