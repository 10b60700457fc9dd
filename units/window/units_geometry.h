#pragma once
// The cell sizes of the units list: the column width and row height kept in
// the program preferences, within their bounds in the list font.
#include "ui/list_cell_size.h"

namespace units {

// Hover tips of the units window belong to this kind of window.
constexpr int kUnitsHoverKind = 6;

// The list font's character width and height.
int ListCharWidth();
int ListCharHeight();
// Column width: 11/2 to 12 character widths (else 6); row height: the
// character height + 1 to twice that (else 3/2 of it).
void NormaliseUnitsListGeometry();
int StoredColumnWidth();
int StoredRowHeight();
// The two preferences that keep them.
const ui::ListCellSizePreferences& UnitsCellSize();

}  // namespace units
