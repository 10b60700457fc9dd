// The cursor of the week grid views and the repainting of a list's cursor row.
#include <algorithm>

#include "model/model.h"
#include "platform/window.h"
#include "services/notifications.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_week_grid.h"
#include "ui/work_window_kinds.h"

namespace ui {
namespace {

constexpr std::uint8_t kRepaintUnitsWindow = 0x01;  // in the start options byte

int WorkWindowKind() {
  const auto& kind = services::Notifications().currentWindowKind;
  // 0 when no callback for the window kind is registered.
  return kind ? kind() : 0;
}

}  // namespace

// The cursor is kept relative to the first day and period shown, so each scroll position must be
// settled before its difference is taken: day 3 with firstDay 1 gives cursorDay 2.
int SetDayHourCursor(int day, int period) {
  WeekGridView& view = WeekGrid();
  // At least 1 day and 1 period, since the clamps below need an upper bound that is not negative.
  const int days = std::max(model::DayCount(), 1);
  const int periods = std::max(model::PeriodsPerDay(), 1);
  day = std::clamp(day, 0, days - 1);
  period = std::clamp(period, 0, periods - 1);
  view.firstDay = services::ScrollToShow(view.firstDay, days - 1, day);
  view.cursorDay = day - view.firstDay;
  // Keeps the rows filled: with 12 periods and 5 rows the first period is at most 7, and it is 0
  // when all fit.
  if (view.rows >= periods) {
    view.firstPeriod = 0;
  } else if (view.firstPeriod > periods - view.rows) {
    view.firstPeriod = periods - view.rows;
  }
  view.firstPeriod = services::ScrollToShow(view.firstPeriod, view.rows - 1, period);
  view.cursorPeriod = period - view.firstPeriod;
  return view.firstPeriod;
}

void InvalidateCursorRow(platform::WindowHandle window) {
  const services::GridGeometry& grid = services::ShellState().gridGeometry;
  // A negative row means there is no cursor row to repaint.
  if (grid.cursorRow < 0) return;
  const platform::Rect client = platform::ClientRect(window);
  const int top = grid.cursorRow * grid.cellHeight;
  platform::InvalidateArea(window, {client.left, top, client.right, top + grid.cellHeight}, true);
  const bool unitsWindow = WorkWindowKind() == kUnitsWindowKind;
  // The units window can also have its whole work window repainted, depending on a bit of the
  // start options.
  if (unitsWindow && (services::pref::Byte(services::pref::kStartOptions) & kRepaintUnitsWindow) != 0) {
    platform::InvalidateWindow(services::ShellState().workWindow);
  }
}

}  // namespace ui
