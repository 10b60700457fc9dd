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
#include "services/command_table.h"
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
  // Called whether the abbreviations go on or off, after the preference bit has changed. The menu
  // checks and the repaint also follow the change, so that they show the new state.
  if (bit == kProGruAbbreviations) ApplyAbbreviationRowHeight();
  UpdateProGruViewMenuChecks(window);
  RepaintProGru();
}

void ResizeProGruCells(int command) {
  // The step changes the stored size first; applying it and laying out the grid come after, in
  // that order, to work from the new values.
  StepGridCellSize(command, kPrefProGruCellWidth, kPrefProGruCellHeight, ProGruCellBounds());
  ApplyProGruCellSize();
  LayoutProGruGrid();
}

// Insert: the tip of the selected cell, as a right click in its middle.
void ShowSelectedProGruTip() {
  const ReportGrid& g = CurrentReportGrid();
  // A negative key means that the cursor is on no cell, so there is nothing to show a tip for.
  if (GridCursorRowKey() < 0 || GridCursorColumnKey() < 0) return;
  // With a top margin of 40, a cell height of 20 and cursor row 2 the y is 81; the 1 takes it past
  // the row's upper edge.
  const platform::Rect cell = CrossCellRect(g.cursorColumn, g.topMargin + g.cursorRow * g.cellHeight + 1);
  platform::Message click;
  click.id = platform::Msg::RightButtonDown;
  click.point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  // Sent to the pane as a message, so the keyboard and the mouse share one way of showing the tip.
  platform::SendMsg(CrossPane(), click);
}

void PrintFromProGru(WindowHandle window) {
  // Without a hook printing goes ahead; a hook that answers false stops it.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintProGrupos(window);
}

void AutoAssignFromProGru(WindowHandle window) {
  // The passes have already recomputed the cells they affected, so painting again is enough. A
  // result of 0 means that no entry changed.
  if (AutoAssignTeacherGroupSubjects(window) != 0) RepaintProGru();
}

}  // namespace

void UpdateProGruViewMenuChecks(WindowHandle window) {
  const platform::MenuHandle menu = platform::WindowMenu(window);
  // A window without a menu has nothing to check, which lets ToggleProGruView call this in any
  // case.
  if (menu == platform::kNoMenu) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1593), ProGruOnlyPendingView());
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1594), ProGruAbbreviationView());
}

namespace {

using ProGruHandler = void (*)(WindowHandle window, int command);

void EditProGruCursorSlotColour(WindowHandle window, int) {
  // The colour index is -1 when the cursor is on no cell or no colour table is chosen, and it is
  // passed on as it is.
  EditCrossSlotColour(window, ProGruCellColourIndex(GridCursorRowKey(), GridCursorColumnKey(), ProGruColourTable()));
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of the
// table. The size commands share one handler for 1532 to 1535, so it gets the command number to
// tell them apart.
constexpr services::CommandHandler<ProGruHandler> kProGruCommands[] = {
    {1180, [](WindowHandle, int) { ShowSelectedProGruTip(); }},
    {1251, [](WindowHandle window, int) { files::ChooseDataFile(window, kProGruDaysHoursFile, kProGruSaveAsMode); }},
    {1510, [](WindowHandle window, int) { PrintFromProGru(window); }},
    {1532, [](WindowHandle, int command) { ResizeProGruCells(command); }, 1535},
    {1591, [](WindowHandle, int) { EditProGruCell(); }},
    {1592, [](WindowHandle window, int) { AutoAssignFromProGru(window); }},
    {1593, [](WindowHandle window, int) { ToggleProGruView(window, kProGruOnlyPending); }},
    {1594, [](WindowHandle window, int) { ToggleProGruView(window, kProGruAbbreviations); }},
    {1731, [](WindowHandle window, int) { ChooseGridColourTable(window, kPrefProGruColourTable); }},
    {1732, EditProGruCursorSlotColour},
};

}  // namespace

// The window's own table comes first; the commands of the grid family are tried only when it has
// not handled the number.
bool OnProGruCommand(WindowHandle window, int command) {
  return services::RunCommandHandler(kProGruCommands, command, window, command) || OnCrossGridCommand(window, command);
}

// Looks in the same table and then the same family as OnProGruCommand, so a command added to the
// table is known to both. Nothing is run here.
bool ProGruCommandBuilt(int command) {
  return services::FindCommandHandler(kProGruCommands, command) != nullptr || CrossGridCommandBuilt(command);
}

}  // namespace reports
