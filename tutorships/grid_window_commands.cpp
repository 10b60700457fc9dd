// The commands both modes of ProgHorTutorias share: saving, closing, the
// scroll bars, the cell size, the colours, printing, the name searches and
// the commands the main window carries out; the rest goes to the mode.
#include <algorithm>

#include "files/files.h"
#include "model/model.h"
#include "platform/window.h"
#include "reports/reports.h"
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

constexpr int kGridTimetableFileKind = 6;
constexpr int kGridDaysHoursFileKind = 4;
constexpr int kGridSaveMode = 1;
constexpr int kGridSaveAsMode = 3;
constexpr int kTabCommand = 899;       // Tab: the keyboard to the grid pane and back
constexpr int kBackTabCommand = 901;   // Shift+Tab

WindowHandle GridCommandPane() { return platform::ChildById(services::ShellState().workWindow, reports::kGridPaneId); }

platform::Message GridCloseMessage() {
  platform::Message m;
  m.id = platform::Msg::Close;
  return m;
}

// 1532-1535: the cell one pixel wider, narrower, higher or lower, within
// its bounds; the environment is marked changed.
void ResizeGridCells(int command) {
  reports::StepGridCellSize(command, GridCellWidthPreference(), GridCellHeightPreference(), GridCellSizeBounds());
  ApplyGridCellSize();
  LayoutGridPane();
  RepaintGridWindow();
}

void ChooseGridCellColours(WindowHandle window) {
  const int current = services::pref::Byte(GridColourPreference());
  const int chosen = ui::RunElijaTablaFondo(window, current);
  if (chosen < 0 || chosen == current) return;
  services::pref::SetByte(GridColourPreference(), static_cast<std::uint8_t>(chosen));
  ui::SelectColourTable(chosen);
  RepaintGridWindow();
}

void EditGridCursorColour(WindowHandle window, int slot) {
  if (slot >= 0 && ui::EditColourTableSlot(ui::SelectedColourTable(), slot, window) != 0) RepaintGridWindow();
}

void EditGridCursorTextColour(WindowHandle window) {
  if (ui::EditCursorTextColour(ui::SelectedColourTable(), window) != 0) RepaintGridWindow();
}

void SearchGridRows(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int kind = GridWindow().mode == kTutorshipsMode ? model::kTeachers : model::kGroups;
  const int found = reports::SearchDistinctListByName(window, kind, g.firstRow + g.cursorRow, g.RowCount(), g.rowKeys.data());
  if (found >= 0) GoToGridCell(g.rowKeys[static_cast<std::size_t>(found)], reports::GridCursorColumnKey());
}

void SearchGridColumns(WindowHandle window) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int found =
      reports::SearchDistinctListByName(window, model::kGroups, g.firstColumn + g.cursorColumn, g.ColumnCount(), g.columnKeys.data());
  if (found >= 0) GoToGridCell(reports::GridCursorRowKey(), g.columnKeys[static_cast<std::size_t>(found)]);
}

void PrintFromGridWindow(WindowHandle window) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintGridCommand(window);
}

}  // namespace

bool OnGridWindowCommand(WindowHandle window, int command) {
  const WindowHandle main = services::ShellState().mainWindow;
  if (GridWindow().mode == kTutorshipsMode && OnTutorshipsCommand(window, command)) return true;
  if (GridWindow().mode == kCommonTeachersMode && OnCommonTeachersCommand(window, command)) return true;
  if (services::DoScrollCommand(command, GridCommandPane()) != 0) return true;
  switch (command) {
    case kTabCommand: case kBackTabCommand: ui::CycleChildFocus({window, GridCommandPane()}, command == kBackTabCommand); return true;
    case 999: case 1161: case 1180: platform::PostMsg(main, platform::CommandMessage(command)); return true;
    case 1004: files::ChooseDataFile(window, kGridTimetableFileKind, kGridSaveAsMode); return true;
    case 1333: files::ChooseDataFile(window, kGridTimetableFileKind, kGridSaveMode); return true;
    case 1251: files::ChooseDataFile(main, kGridDaysHoursFileKind, kGridSaveAsMode); return true;
    case 1059: platform::PostMsg(main, GridCloseMessage()); return true;
    case 1511: case 1553: platform::SendMsg(window, GridCloseMessage()); return true;
    case 1510: case 1550: PrintFromGridWindow(window); return true;
    case 1532: case 1533: case 1534: case 1535: ResizeGridCells(command); return true;
    case 1537: case 1539: SearchGridRows(window); return true;
    case 1538: SearchGridColumns(window); return true;
    case 1731: ChooseGridCellColours(window); return true;
    case 1732: EditGridCursorColour(window, SelectedCellColourSlot()); return true;
    case 1733: EditGridCursorColour(window, 0); return true;
    case 1734: EditGridCursorTextColour(window); return true;
    default: return false;
  }
}

}  // namespace tutorships
