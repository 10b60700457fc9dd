/*
 * Gives the units list its cell sizes by handing one pair of preferences, column width and row
 * height, to the shared cell-size functions; the character sizes come straight from the list font.
 */
#include "units/window/units_geometry.h"

#include "ui/list_cell_size.h"
#include "units/window/units_window_state.h"

namespace units {

const ui::ListCellSizePreferences& UnitsCellSize() {
  static constexpr ui::ListCellSizePreferences kCellSize{pref::kColumnWidth, pref::kRowHeight};
  return kCellSize;
}

int ListCharWidth() { return ui::ListFontCharWidth(); }
int ListCharHeight() { return ui::ListFontCharHeight(); }

int StoredColumnWidth() { return ui::StoredCellWidth(UnitsCellSize()); }
int StoredRowHeight() { return ui::StoredCellHeight(UnitsCellSize()); }

void NormaliseUnitsListGeometry() { ui::NormaliseListCellSize(UnitsCellSize()); }

}  // namespace units
