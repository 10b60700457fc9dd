#pragma once
// What the unit-preference window keeps while it is open: its answer, the
// kind it lists, the element of the problem chosen with that element's
// minimum-preference grid, and the geometry of its week grids and unit
// columns.
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "platform/window.h"
#include "setup/modeless_wait.h"

namespace setup {

struct UnitPreferenceState {
  platform::WindowHandle window = platform::kNoWindow;
  int result = kWindowPending;
  int kind = 1;
  // The element of the chosen problem row (-1 none) and its grid, kept
  // apart from the check's shared buffer, which the rows reuse as they paint.
  int element = -1;
  std::vector<std::uint8_t> minimumGrid;
  // Week grids 621 and 721.
  int left = 0;
  int top = 0;
  int cellWidth = 1;
  int rowHeight = 1;
  int visibleRows = 1;
  int firstPeriod = 0;
  // Unit list 200: the first column shown, the column chosen (0 the unit
  // number, 1 the placement, then the entries' elements), their width.
  int firstColumn = 0;
  int selectedColumn = 0;
  int columnWidth = 1;
  int lastFirstColumn = 0;
  platform::WindowProcedure unitListProcedure;
};
UnitPreferenceState& UnitPreferences();

// Controls of the window besides the day-hour grid.
constexpr int kMinimumGrid = 621;
constexpr int kUnitGrid = 721;
constexpr int kUnitList = 200;
constexpr int kUnitScroll = 322;
constexpr int kProblemDescription = 205;

}  // namespace setup
