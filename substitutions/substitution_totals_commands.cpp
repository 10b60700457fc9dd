// The commands of the totals window: saving, printing, closing, the order of
// rows and columns, the ends of the row, the scroll bars, the name searches,
// the colours and the cell size.
#include <algorithm>

#include "files/files.h"
#include "model/model.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitution_totals_window.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace substitutions {
namespace {

using platform::WindowHandle;

// Maps the totals window's command numbers to handlers through one table, kTotalsCommands, which
// both runs a command and tells whether it exists. The handlers work on the shared report grid and
// on the window's bytes in the program preferences. Those that change the order, the colours or
// the cell size store the setting first, then bring the grid or colour table into line and
// repaint. Searches and jumps turn a position in the sorted axis into a teacher key before moving
// the cursor.
constexpr int kTotalsTimetableFileKind = 6;
constexpr int kTotalsSaveMode = 1;
constexpr int kTotalsSaveAsMode = 3;

// Looked up by its id on each call, so no handle is kept that could outlive the window.
WindowHandle TotalsGridPane() { return platform::ChildById(SubstitutionTotalsWindow(), reports::kGridPaneId); }

// 1513-1515 order the columns, 1613-1615 the rows: by element order, by
// total, and the direction turned.
void ChangeTotalsOrder(int command) {
  // The hundreds choose the axis and the last two digits the action. Starting from order 0, 1614
  // gives 0x10 (rows by total) and 1615 then gives 0x30 (the same, descending); the column bits
  // stay as they were, so only the one axis is sorted again.
  const int axis = command < 1600 ? kTotalsColumnAxis : kTotalsRowAxis;
  int order = services::pref::Byte(kPrefTotalsOrder);
  switch (command % 100) {
    case 13: order &= ~axis; break;
    case 14: order |= axis; break;
    default: order ^= 2 * axis; break;
  }
  services::pref::SetByte(kPrefTotalsOrder, static_cast<std::uint8_t>(order));
  SortTotalsAxis(axis);
  CheckTotalsOrderMenu();
  RepaintTotals();
}

// Ctrl+Home: the first column, scrolled to the left end when it was not
// shown; Ctrl+End: the last column, scrolling the least.
void GoToFirstTotalsColumn() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  // With the first column already in view, moving the cursor is enough. Otherwise the cursor
  // column is set and the pane is told to scroll to its start.
  if (g.firstColumn == 0) {
    MoveTotalsCursor(0, g.cursorRow);
    return;
  }
  g.cursorColumn = 0;
  platform::Message left;
  left.id = platform::Msg::HScroll;
  left.scrollCode = platform::ScrollCode::Top;
  platform::SendMsg(TotalsGridPane(), left);
}

void GoToLastTotalsColumn() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // The last key is the teacher shown in the last column under the current order, not the highest
  // teacher number. The test for columns is needed because an empty vector has no last element.
  if (g.ColumnCount() > 0) GoToTotalsCell(reports::GridCursorRowKey(), g.columnKeys.back());
}

// The search starts from the cursor's place in the whole list, which is the first visible row plus
// the cursor's row in view. It returns a place in the sorted keys, so this is turned into a
// teacher before the jump; a negative result leaves the cursor where it is.
void SearchTotalsRows(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int found = reports::SearchReportListByName(model::kTeachers, g.firstRow + g.cursorRow, g.RowCount(), g.rowKeys.data(), window);
  if (found >= 0) GoToTotalsCell(g.rowKeys[static_cast<std::size_t>(found)], reports::GridCursorColumnKey());
}

// The same search along the columns, keeping the cursor's row.
void SearchTotalsColumns(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int found =
      reports::SearchReportListByName(model::kTeachers, g.firstColumn + g.cursorColumn, g.ColumnCount(), g.columnKeys.data(), window);
  if (found >= 0) GoToTotalsCell(reports::GridCursorRowKey(), g.columnKeys[static_cast<std::size_t>(found)]);
}

void ChooseTotalsColourTable(WindowHandle window) {
  const int current = services::pref::Byte(kPrefTotalsColours);
  const int chosen = ui::RunElijaTablaFondo(window, current);
  // A negative answer or the table already in use changes nothing, so neither the preference nor
  // the window is touched.
  if (chosen < 0 || chosen == current) return;
  services::pref::SetByte(kPrefTotalsColours, static_cast<std::uint8_t>(chosen));
  ui::SelectColourTable(chosen);
  RepaintTotals();
}

// A negative slot, which TotalsCellColour gives outside the table or when no colour table is
// chosen, opens no editor.
void EditTotalsSlotColour(WindowHandle window, int slot) {
  if (slot >= 0 && ui::EditColourTableSlot(ui::SelectedColourTable(), slot, window) != 0) RepaintTotals();
}

// 1532-1535: a pixel wider, narrower, higher or lower within 2 to 5
// characters by 1 to 2 lines; the environment is marked changed.
void ResizeTotalsCells(int command) {
  // Takes the places of the width and height in the preferences, not their values, so the step is
  // made on the stored sizes; the grid is laid out again only after that.
  reports::StepGridCellSize(command, kPrefTotalsCellWidth, kPrefTotalsCellHeight, TotalsCellBounds());
  SetTotalsGridGeometry();
  ResizeTotalsGrid();
  RepaintTotals();
}

void PrintTotalsCommand(WindowHandle window) {
  // The confirmation is an optional callback: when none is set, printing goes ahead, and when it
  // answers false, nothing is printed.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintSubstitutionTotals(window);
}

// The grid's cursor is kept relative to the first visible cell, which is the form TotalsCellColour
// expects.
int CursorCellSlot() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  return TotalsCellColour(g.cursorColumn, g.cursorRow);
}

using TotalsHandler = void (*)(WindowHandle window, int command);

// Shared by two commands: 1511 sends it to the totals window, and 1059 posts it to the main
// window, so that the command can return before the program starts closing.
platform::Message TotalsCloseMessage() {
  platform::Message close;
  close.id = platform::Msg::Close;
  return close;
}

// The unused number is there to match TotalsHandler, so the function can stand in the table
// directly.
void EditTotalsCursorTextColour(WindowHandle window, int) {
  if (ui::EditCursorTextColour(ui::SelectedColourTable(), window) != 0) RepaintTotals();
}

// An entry with a third value covers every command from the first to that last one, and its
// handler uses the command number to tell them apart. Lambdas here must capture nothing, since
// they are stored as plain function pointers. Slot 0, edited by 1733, lies below the slots 6 to 63
// used for counts.
constexpr services::CommandHandler<TotalsHandler> kTotalsCommands[] = {
    {services::kFirstScrollCommand, [](WindowHandle, int command) { services::DoScrollCommand(command, TotalsGridPane()); },
     services::kLastScrollCommand},
    {1333, [](WindowHandle window, int) { files::ChooseDataFile(window, kTotalsTimetableFileKind, kTotalsSaveMode); }},
    {1004, [](WindowHandle window, int) { files::ChooseDataFile(window, kTotalsTimetableFileKind, kTotalsSaveAsMode); }},
    {1510, [](WindowHandle window, int) { PrintTotalsCommand(window); }},
    {1511, [](WindowHandle window, int) { platform::SendMsg(window, TotalsCloseMessage()); }},
    {1059, [](WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, TotalsCloseMessage()); }},
    {1513, [](WindowHandle, int command) { ChangeTotalsOrder(command); }, 1515},
    {1613, [](WindowHandle, int command) { ChangeTotalsOrder(command); }, 1615},
    {1518, [](WindowHandle, int) { GoToFirstTotalsColumn(); }},
    {1519, [](WindowHandle, int) { GoToLastTotalsColumn(); }},
    {1537, [](WindowHandle window, int) { SearchTotalsRows(window); }},
    {1538, [](WindowHandle window, int) { SearchTotalsColumns(window); }},
    {1731, [](WindowHandle window, int) { ChooseTotalsColourTable(window); }},
    {1732, [](WindowHandle window, int) { EditTotalsSlotColour(window, CursorCellSlot()); }},
    {1733, [](WindowHandle window, int) { EditTotalsSlotColour(window, 0); }},
    {1734, EditTotalsCursorTextColour},
    {1532, [](WindowHandle, int command) { ResizeTotalsCells(command); }, 1535},
    {1161, [](WindowHandle window, int) { services::ShowContextHelp(window); }},
    {999, [](WindowHandle, int) { ui::ToggleNotesEditor(); }},
};

}  // namespace

// The command is passed twice: first to find its entry, then as the argument that the range
// handlers need.
bool OnTotalsCommand(WindowHandle window, int command) {
  return services::RunCommandHandler(kTotalsCommands, command, window, command);
}

// Asks the same table without running anything, so a new entry there is enough for both functions.
bool SubstitutionTotalsCommandBuilt(int command) { return services::FindCommandHandler(kTotalsCommands, command) != nullptr; }

}  // namespace substitutions
