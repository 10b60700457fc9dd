// The commands of "Asignaturas profesor-grupo": editing a cell, the
// automatic assignment, the two views, the cell size, the colours, the tip
// of the selected cell, the days-and-hours file and printing; the rest as
// every window of the grid family.
#include <string>

#include "files/files.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "reports/teacher_group_auto.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_subjects.h"
#include "reports/teacher_group_window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/notifications.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kProGruDaysHoursFile = 4;
constexpr int kProGruSaveAsMode = 3;

void RepaintProGru() { platform::InvalidateWindow(CrossPane()); }

void ToggleProGruView(WindowHandle window, std::uint8_t bit) {
  services::pref::ToggleBits(kPrefProGruView, bit);
  if (bit == kProGruAbbreviations) ApplyAbbreviationRowHeight();
  UpdateProGruViewMenuChecks(window);
  RepaintProGru();
}

void ResizeProGruCells(int command) {
  StepGridCellSize(command, kPrefProGruCellWidth, kPrefProGruCellHeight, ProGruCellBounds());
  ApplyProGruCellSize();
  LayoutProGruGrid();
}

// Insert: the tip of the selected cell, as a right click in its middle.
void ShowSelectedProGruTip() {
  const ReportGrid& g = CurrentReportGrid();
  if (GridCursorRowKey() < 0 || GridCursorColumnKey() < 0) return;
  const platform::Rect cell = CrossCellRect(g.cursorColumn, g.topMargin + g.cursorRow * g.cellHeight + 1);
  platform::Message click;
  click.id = platform::Msg::RightButtonDown;
  click.point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  platform::SendMsg(CrossPane(), click);
}

void PrintFromProGru(WindowHandle window) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintProGrupos(window);
}

void AutoAssignFromProGru(WindowHandle window) {
  if (AutoAssignTeacherGroupSubjects(window) != 0) RepaintProGru();
}

}  // namespace

void UpdateProGruViewMenuChecks(WindowHandle window) {
  const platform::MenuHandle menu = platform::WindowMenu(window);
  if (menu == platform::kNoMenu) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1593), ProGruOnlyPendingView());
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1594), ProGruAbbreviationView());
}

bool OnProGruCommand(WindowHandle window, int command) {
  switch (command) {
    case 1180: ShowSelectedProGruTip(); return true;
    case 1251: files::ChooseDataFile(window, kProGruDaysHoursFile, kProGruSaveAsMode); return true;
    case 1510: PrintFromProGru(window); return true;
    case 1532: case 1533: case 1534: case 1535: ResizeProGruCells(command); return true;
    case 1591: EditProGruCell(); return true;
    case 1592: AutoAssignFromProGru(window); return true;
    case 1593: ToggleProGruView(window, kProGruOnlyPending); return true;
    case 1594: ToggleProGruView(window, kProGruAbbreviations); return true;
    case 1731: ChooseGridColourTable(window, kPrefProGruColourTable); return true;
    case 1732: EditCrossSlotColour(window, ProGruCellColourIndex(GridCursorRowKey(), GridCursorColumnKey(), ProGruColourTable())); return true;
    default: return OnCrossGridCommand(window, command);
  }
}

}  // namespace reports
