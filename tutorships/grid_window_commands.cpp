// The commands both modes of ProgHorTutorias share: saving, closing, the
// scroll bars, the cell size, the colours, printing, the name searches and
// the commands the main window carries out; the rest goes to the mode.
#include <algorithm>

#include "files/files.h"
#include "model/model.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/main_window_command.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "tutorships/common_teachers_window.h"
#include "tutorships/grid_window.h"
#include "tutorships/tutorships_window.h"
#include "ui/child_windows.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace tutorships {
namespace {

using platform::WindowHandle;

// The file kind and the save mode go to files::ChooseDataFile as a pair: the timetable kind is
// used with both modes, the days and hours kind with the save-as mode alone.
constexpr int kGridTimetableFileKind = 6;
constexpr int kGridDaysHoursFileKind = 4;
constexpr int kGridSaveMode = 1;
constexpr int kGridSaveAsMode = 3;
constexpr int kTabCommand = 899;       // Tab: the keyboard to the grid pane and back
constexpr int kBackTabCommand = 901;   // Shift+Tab

// Looked up afresh at each call from the current work window, so no pane handle is kept that could
// outlive its window.
WindowHandle GridCommandPane() { return platform::ChildById(services::ShellState().workWindow, reports::kGridPaneId); }

// Commands 1511 and 1553 send this message to the grid window itself, while 1059 posts it to the
// main window.
platform::Message GridCloseMessage() {
  platform::Message m;
  m.id = platform::Msg::Close;
  return m;
}

// 1532-1535: the cell one pixel wider, narrower, higher or lower, within
// its bounds; the environment is marked changed.
void ResizeGridCells(int command) {
  // The order matters: the step works on the cell size preferences of the open mode,
  // ApplyGridCellSize turns the preferences into the grid's geometry, and LayoutGridPane then
  // counts the rows and columns that fit. Painting before the layout would use the old counts.
  reports::StepGridCellSize(command, GridCellWidthPreference(), GridCellHeightPreference(), GridCellSizeBounds());
  ApplyGridCellSize();
  LayoutGridPane();
  RepaintGridWindow();
}

void ChooseGridCellColours(WindowHandle window) {
  const int current = services::pref::Byte(GridColourPreference());
  const int chosen = ui::RunElijaTablaFondo(window, current);
  // A negative result or the table already in use leaves the preference and the painting as they
  // are.
  if (chosen < 0 || chosen == current) return;
  // Both the preference and the selected table must change together: the painting reads the
  // preference to learn whether a colour table is in use at all, and takes the colours from the
  // selected table.
  services::pref::SetByte(GridColourPreference(), static_cast<std::uint8_t>(chosen));
  ui::SelectColourTable(chosen);
  RepaintGridWindow();
}

// Command 1732 passes the slot of the selected cell, which is -1 for a blank cell or without a
// colour table, and then nothing opens. Command 1733 passes 0, the slot the painting uses for the
// cursor.
void EditGridCursorColour(WindowHandle window, int slot) {
  if (slot >= 0 && ui::EditColourTableSlot(ui::SelectedColourTable(), slot, window) != 0) RepaintGridWindow();
}

void EditGridCursorTextColour(WindowHandle window) {
  if (ui::EditCursorTextColour(ui::SelectedColourTable(), window) != 0) RepaintGridWindow();
}

// The search starts from the absolute row of the cursor: with firstRow 10 and cursorRow 3 it
// passes 13. The result is an index into rowKeys, not a key, so it is translated before
// GoToGridCell; the cursor keeps its column.
void SearchGridRows(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int kind = GridWindow().mode == kTutorshipsMode ? model::kTeachers : model::kGroups;
  const int found = reports::SearchDistinctListByName(window, kind, g.firstRow + g.cursorRow, g.RowCount(), g.rowKeys.data());
  if (found >= 0) GoToGridCell(g.rowKeys[static_cast<std::size_t>(found)], reports::GridCursorColumnKey());
}

// The columns are groups in both modes, so the kind needs no choice here. The cursor keeps its row
// and moves to the column found.
void SearchGridColumns(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int found =
      reports::SearchDistinctListByName(window, model::kGroups, g.firstColumn + g.cursorColumn, g.ColumnCount(), g.columnKeys.data());
  if (found >= 0) GoToGridCell(reports::GridCursorRowKey(), g.columnKeys[static_cast<std::size_t>(found)]);
}

void PrintFromGridWindow(WindowHandle window) {
  // The callback may be unset, and then printing goes ahead without a question; when it is set, a
  // false answer stops the command before the title and printer set-up are asked.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintGridCommand(window);
}

// Focus goes round the window and its pane, forwards for 899 and backwards for 901.
void CycleGridFocus(WindowHandle window, int command) { ui::CycleChildFocus({window, GridCommandPane()}, command == kBackTabCommand); }

using GridHandler = void (*)(WindowHandle window, int command);

// What both modes of the window answer alike.
constexpr services::CommandHandler<GridHandler> kGridWindowCommands[] = {
    {services::kFirstScrollCommand, [](WindowHandle, int command) { services::DoScrollCommand(command, GridCommandPane()); },
     services::kLastScrollCommand},
    {kTabCommand, CycleGridFocus},
    {kBackTabCommand, CycleGridFocus},
    {999, [](WindowHandle, int command) { services::PostMainWindowCommand(command); }},
    {1161, [](WindowHandle, int command) { services::PostMainWindowCommand(command); }},
    {1180, [](WindowHandle, int command) { services::PostMainWindowCommand(command); }},
    {1004, [](WindowHandle window, int) { files::ChooseDataFile(window, kGridTimetableFileKind, kGridSaveAsMode); }},
    {1333, [](WindowHandle window, int) { files::ChooseDataFile(window, kGridTimetableFileKind, kGridSaveMode); }},
    {1251, [](WindowHandle, int) { files::ChooseDataFile(services::ShellState().mainWindow, kGridDaysHoursFileKind, kGridSaveAsMode); }},
    {1059, [](WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, GridCloseMessage()); }},
    {1511, [](WindowHandle window, int) { platform::SendMsg(window, GridCloseMessage()); }},
    {1553, [](WindowHandle window, int) { platform::SendMsg(window, GridCloseMessage()); }},
    {1510, [](WindowHandle window, int) { PrintFromGridWindow(window); }},
    {1550, [](WindowHandle window, int) { PrintFromGridWindow(window); }},
    {1532, [](WindowHandle, int command) { ResizeGridCells(command); }, 1535},
    {1537, [](WindowHandle window, int) { SearchGridRows(window); }},
    {1539, [](WindowHandle window, int) { SearchGridRows(window); }},
    {1538, [](WindowHandle window, int) { SearchGridColumns(window); }},
    {1731, [](WindowHandle window, int) { ChooseGridCellColours(window); }},
    {1732, [](WindowHandle window, int) { EditGridCursorColour(window, SelectedCellColourSlot()); }},
    {1733, [](WindowHandle window, int) { EditGridCursorColour(window, 0); }},
    {1734, [](WindowHandle window, int) { EditGridCursorTextColour(window); }},
};

// Asks the same table that runs the commands, so an entry added there is reported as built without
// a second list to keep in step.
bool GridCommandBuilt(int command) { return services::FindCommandHandler(kGridWindowCommands, command) != nullptr; }

}  // namespace

// The open mode is asked first, and the shared table is reached only when the mode returns false.
// A mode can therefore answer a number that is also in the shared table, and its own handler wins.
bool OnGridWindowCommand(WindowHandle window, int command) {
  if (GridWindow().mode == kTutorshipsMode && OnTutorshipsCommand(window, command)) return true;
  if (GridWindow().mode == kCommonTeachersMode && OnCommonTeachersCommand(window, command)) return true;
  return services::RunCommandHandler(kGridWindowCommands, command, window, command);
}

// Accepts the commands of the mode and the shared ones, the same two sources OnGridWindowCommand
// tries, but takes the mode from the function called and not from the open window.
bool TutorshipsGridCommandBuilt(int command) { return TutorshipsCommandBuilt(command) || GridCommandBuilt(command); }

bool CommonTeachersGridCommandBuilt(int command) { return CommonTeachersCommandBuilt(command) || GridCommandBuilt(command); }

}  // namespace tutorships
