// The commands of the room totals window: the choice of teachers and room
// columns, the move of a row between departments with its prompt, the
// fixed-room question option, the focus between grid and list, the cell
// width bound, and the commands the cross totals window shares.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/cross_totals_window.h"
#include "reports/department_rooms.h"
#include "reports/department_rooms_internal.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kRoomColumnsPurpose = 154;
constexpr int kStrChooseTarget = 4764;   // "Elija destino: "
constexpr int kStrPromptRowLabel = 660;        // "Fila: "
constexpr int kChooseTeachersCommand = 1620;
constexpr int kChooseRoomsCommand = 1621;
constexpr int kFixedRoomQuestionCommand = 1425;
constexpr int kWiderCommand = 1532;
constexpr int kNoFixedRoomQuestionByte = 90;
constexpr std::uint8_t kNoFixedRoomQuestionBit = 0x08;
constexpr int kWidestCellChars = 5;
constexpr unsigned kPromptText = platform::kTextCentre | platform::kTextNoPrefix;

void Repaint() {
  platform::InvalidateWindow(DepartmentPane());
  platform::InvalidateWindow(services::ShellState().workWindow);
}

// The commands a pending move greys.
void EnableCommandsForPendingMove() {
  const WindowHandle frame = services::ShellState().workWindow;
  const platform::MenuHandle menu = platform::WindowMenu(frame);
  if (menu == platform::kNoMenu) return;
  const bool pending = DepartmentRooms().pendingRow != kNoPendingRow;
  for (const int id : {kChooseTeachersCommand, kChooseRoomsCommand, kRoomChangeCommand}) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), pending ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
  }
  platform::RedrawMenuBar(frame);
}

// "Seleccionar profesores...": new grouping values, the rows built again.
void ChooseTeachers(WindowHandle frame) {
  if (setup::RunOrdenGruposPonerTeachers(frame) <= 0) return;
  BuildDepartmentRows();
  RenumberDepartments();
  ComputeRoomTotalsAndDepartmentCells();
  ResetGridScroll();
  LayoutCrossTotalsGrid();
  Repaint();
}

void ToggleFixedRoomQuestion() {
  services::pref::ToggleBits(kNoFixedRoomQuestionByte, kNoFixedRoomQuestionBit);
  CheckFixedRoomQuestionItem();
}

// Tab and Shift+Tab: the focus from the grid to the list and back.
void SwitchFocus(WindowHandle frame) {
  const WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  platform::GiveFocus(platform::FocusedWindow() == list ? frame : list);
}

bool IsPending() { return DepartmentRooms().pendingRow != kNoPendingRow; }

}  // namespace

void CheckFixedRoomQuestionItem() {
  const platform::MenuHandle menu = platform::WindowMenu(services::ShellState().workWindow);
  if (menu == platform::kNoMenu) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kFixedRoomQuestionCommand),
                          services::pref::AnyBit(kNoFixedRoomQuestionByte, kNoFixedRoomQuestionBit));
}

// "Seleccionar aulas...": the rooms shown as columns; choosing none keeps
// the columns.
void ChooseRoomColumns(WindowHandle frame) {
  std::vector<std::int16_t>& columns = CurrentReportGrid().columnKeys;
  const auto chosen = ChooseCrossElements(frame, model::kRooms, columns, kRoomColumnsPurpose);
  if (chosen && !chosen->empty()) columns = *chosen;
  ResetGridScroll();
  ComputeRoomTotalsAndDepartmentCells();
  LayoutCrossTotalsGrid();
  Repaint();
}

// In the grid's top left corner: "Elija destino: " and the pending row's
// number while a move is pending; else the corner is cleared.
void DrawMoveRowPrompt(platform::Canvas& dc) {
  const ReportGrid& g = CurrentReportGrid();
  const int lh = CrossLineHeight();
  const platform::Rect corner{0, lh, std::max(g.leftMargin - 1, 1), std::max(g.topMargin - 1, lh + 1)};
  dc.FillRect(corner, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const int pending = DepartmentRooms().pendingRow;
  if (pending == kNoPendingRow) return;
  dc.SelectFont(services::ShellState().fonts.boldFont);
  dc.SetBackMode(platform::BackMode::Opaque);
  dc.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  dc.SetBackColour(platform::SystemColour(platform::SysColour::Highlight));
  const std::string text = services::LoadResString(kStrChooseTarget) + "\n" + services::LoadResString(kStrPromptRowLabel) + std::to_string(pending + 1);
  platform::Rect box = corner;
  dc.DrawText(box, text, kPromptText);
}

// After either press of "Mover fila...": the greyed commands and the prompt.
void ShowMoveRowPrompt() {
  EnableCommandsForPendingMove();
  platform::InvalidateWindow(DepartmentPane());
}

// "Mover fila...": the first press takes the selected row, the second (or
// a dropped drag) moves it to the selected row.
void MoveTeacherRow() {
  DepartmentRoomsState& s = DepartmentRooms();
  const int row = SelectedDepartmentRow();
  if (s.pendingRow == kNoPendingRow) {
    s.pendingRow = row < 0 ? kNoPendingRow : row;
    ShowMoveRowPrompt();
    return;
  }
  if (row >= 0) {
    MoveRowKeys(s.pendingRow, row);
    ComputeRoomTotalsAndDepartmentCells();
  }
  s.pendingRow = kNoPendingRow;
  LayoutCrossTotalsGrid();
  Repaint();
  ShowMoveRowPrompt();
}

namespace {

using RoomsHandler = void (*)(WindowHandle frame, int command);

// The commands that wait while a row move is pending.
template <void (*Command)(WindowHandle)>
void UnlessPending(WindowHandle frame, int) {
  if (!IsPending()) Command(frame);
}

// The help of this window, also when the opening's save dialog ran within
// the main window's command, which forgets the topic as it ends.
void ShowDepartmentHelp(WindowHandle frame, int) {
  SetDepartmentHelpContext();
  services::ShowContextHelp(frame);
}

void WidenWithinBound(WindowHandle frame, int command) {
  if (CurrentReportGrid().cellWidth < kWidestCellChars * CrossCharWidth()) OnCrossTotalsCommand(frame, command);
}

constexpr services::CommandHandler<RoomsHandler> kDepartmentRoomsCommands[] = {
    {kChooseTeachersCommand, UnlessPending<ChooseTeachers>},
    {kChooseRoomsCommand, UnlessPending<ChooseRoomColumns>},
    {kRoomChangeCommand, UnlessPending<ChangeRoomFromWindow>},
    {kMoveRowCommand, [](WindowHandle, int) { MoveTeacherRow(); }},
    {kFixedRoomQuestionCommand, [](WindowHandle, int) { ToggleFixedRoomQuestion(); }},
    {kFocusNextCommand, [](WindowHandle frame, int) { SwitchFocus(frame); }},
    {kFocusBackCommand, [](WindowHandle frame, int) { SwitchFocus(frame); }},
    {kWiderCommand, WidenWithinBound},
    {services::kHelpCommand, ShowDepartmentHelp},
};

// The orders and the exports of the cross totals are not this window's.
bool CrossTotalsOnly(int command) {
  for (const int id : {1000, 1001, 1513, 1514, 1515, 1613, 1614, 1615, 1520, 1521}) {
    if (command == id) return true;
  }
  return false;
}

}  // namespace

bool OnDepartmentRoomsCommand(WindowHandle frame, int command) {
  if (services::RunCommandHandler(kDepartmentRoomsCommands, command, frame, command)) return true;
  return !CrossTotalsOnly(command) && OnCrossTotalsCommand(frame, command);
}

bool DepartmentRoomsCommandBuilt(int command) {
  if (services::FindCommandHandler(kDepartmentRoomsCommands, command) != nullptr) return true;
  return !CrossTotalsOnly(command) && CrossTotalsCommandBuilt(command);
}

void RecountAfterRoomChange() {
  FillTeacherRoomCounts();
  ComputeRoomTotalsAndDepartmentCells();
  platform::InvalidateWindow(DepartmentPane());
}

}  // namespace reports
