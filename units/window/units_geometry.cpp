#include "units/window/units_geometry.h"

#include <algorithm>

#include "services/program_preferences.h"
#include "ui/element_list.h"
#include "units/window/units_window_state.h"

namespace units {

int ListCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ListCharHeight() { return std::max(ui::ElementLists().textHeight, 1); }

int StoredColumnWidth() { return services::pref::Int16(pref::kColumnWidth); }
int StoredRowHeight() { return services::pref::Int16(pref::kRowHeight); }
void SetStoredColumnWidth(int pixels) { services::pref::SetInt16(pref::kColumnWidth, pixels); }
void SetStoredRowHeight(int pixels) { services::pref::SetInt16(pref::kRowHeight, pixels); }

void NormaliseUnitsListGeometry() {
  const int w = ListCharWidth();
  const int h = ListCharHeight();
  const int width = StoredColumnWidth();
  if (width < w * 11 / 2 || width > 12 * w) SetStoredColumnWidth(6 * w);
  const int height = StoredRowHeight();
  if (height < h + 1 || height > 2 * (h + 1)) SetStoredRowHeight((h + 1) * 3 / 2);
}

}  // namespace units
