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
#include "reports/report_grid_layout.h"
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

// The pieces of the row painting, for the cross totals and for a window
// that paints rows of its own counts in this grid (CrossSettings().paintRow).
// The row header: the element's abbreviation and, 11/2 character widths
// on, its level text; highlighted when selected, else in the element's own
// colours or the window colours.
void PaintCrossRowHeader(platform::Canvas& dc, int top, int rowKey, bool selected);
// The column headers over the visible columns, the selected one highlighted:
// the element's abbreviation (or the level's label) one character a line.
void PaintCrossColumnHeaders(platform::Canvas& dc);
// The visible column's cell in the row whose top is given.
platform::Rect CrossCellRect(int column, int top);
// The colours and the background of a cell: its colour slot of the current
// table (slot 0 and the cursor's text colour for the selected cell), or the
// window or highlight colours when it has no slot (-1).
void PrepareCrossCell(platform::Canvas& dc, const platform::Rect& cell, int slot, bool cursor);
void UseCrossSystemColours(platform::Canvas& dc, bool highlight);
void FillCrossBack(platform::Canvas& dc, const platform::Rect& r);
// The text colour of the selected cell of a colour table: black when the
// table keeps a system colour there.
platform::ColourRef CrossCursorTextColour(int table);

// 2 to 7 character widths, 1 to 2 lines.
GridCellBounds CrossCellBounds();
// 1532-1535: the width or the height kept at the preferences (offsets of
// signed 16-bit pixels) one pixel more or less within the bounds; the
// environment marked changed.

// The commands every window of this grid answers alike: the scroll items,
// the notes (F12), help, saving the timetable, closing and leaving, the
// first and last column, the searches over the rows and the columns, the
// cursor's background and text colours. False when the command is not one
// of them.
bool OnCrossGridCommand(platform::WindowHandle window, int command);
bool CrossGridCommandBuilt(int command);
// "Color fondo casillas...": the colour table kept at the preference, made
// current; true when the choice changed.
bool ChooseGridColourTable(platform::WindowHandle window, int preference);
// The colour of a slot of the current table edited; the pane repainted.
void EditCrossSlotColour(platform::WindowHandle window, int slot);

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
