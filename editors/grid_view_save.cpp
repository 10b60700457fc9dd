// The grid view shared by the data window's grid panes, kept aside while
// the days-and-hours window paints its own grid through it.
#include "editors/grid_view_save.h"

#include <optional>

#include "ui/element_week_grid.h"

namespace editors {
namespace {

std::optional<ui::WeekGridView>& SavedView() {
  static std::optional<ui::WeekGridView> saved;
  return saved;
}

}  // namespace

int SaveGridView(bool save) {
  std::optional<ui::WeekGridView>& saved = SavedView();
  if (save) {
    saved = ui::WeekGrid();
    return 1;
  }
  if (!saved) return 0;
  ui::WeekGrid() = *saved;
  saved.reset();
  return 1;
}

}  // namespace editors
