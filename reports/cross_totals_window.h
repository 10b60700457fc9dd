#pragma once
// What the cross totals window, its grid and its commands share: the screen
// font's measures, the grid pane, the close request, the commands, the menu
// checks and the move of the selected cell to a row and a column.
#include <algorithm>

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
