#pragma once
// What the cross totals window, its grid and its commands share: the screen
// font's measures, the grid pane, the close request, the commands, the menu
// checks and the move of the selected cell to a row and a column.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"
#include "reports/report_grid_scroll.h"
#include "services/shell_state.h"

namespace reports {

constexpr int kStrCrossTitle = 4428;    // + the row kind: "Totales de asignaturas", ...
constexpr int kStrCrossKindName = 529;  // + a kind: "Asignaturas", ...

inline int CrossCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
inline int CrossLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
inline platform::WindowHandle CrossPane() { return platform::ChildById(services::ShellState().workWindow, kGridPaneId); }
inline platform::Message CrossCloseMessage() {
  platform::Message m;
  m.id = platform::Msg::Close;
  return m;
}

// The grid's keys, scroll bars, type-ahead, wheel and painting, shared by
// the windows that show the cross totals grid in their pane (child 25).
// The first row or column moved to a position within the axis's range.
void ScrollCrossAxis(bool vertical, int position);
void OnScrollCrossPane(const platform::Message& m, bool vertical);
// Page Up and Down, Home and End, the arrows (only while a row is selected).
void OnKeyCross(const platform::Message& m);
// Type-ahead: the next row whose element's abbreviation begins with the
// character, from the row after the selected one (rows of no element are
// passed over).
void OnCharCross(const platform::Message& m);
void OnWheelCross(const platform::Message& m);
// The visible rows, the selected one last; then, when given, what the
// window draws over them.
void OnPaintCrossPane(platform::WindowHandle pane, const std::function<void(platform::Canvas&)>& after = {});

// "Elija " and the kind's name: the elements of the kind, the shown ones
// chosen at the start, under the selection purpose code; the chosen ones in
// element order, nothing when cancelled.
std::optional<std::vector<std::int16_t>> ChooseCrossElements(platform::WindowHandle window, int kind,
                                                             const std::vector<std::int16_t>& shown, int purpose);

// Carries out a command of the window's menu or accelerators; false when
// the command is not the window's.
bool OnCrossTotalsCommand(platform::WindowHandle window, int command);
// Checks the order items by the sort flags and, by levels, the level views.
void UpdateCrossSortMenuChecks();
// "Salida html..." (html) or "Salida dbf...": the table as shown.
void ExportCrossTotals(platform::WindowHandle window, bool html);
// Selects the cell of a row key and a column key: the grid scrolls to show
// it, or the selection moves there.
void GoToCrossCell(int rowKey, int columnKey);

}  // namespace reports
