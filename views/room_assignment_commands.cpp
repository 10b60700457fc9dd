// The commands of the room assignment window: files, the selection of rooms
// and classes, the searches, the view options, the sizes and the moves; and
// which of them act while a room move is under way.
#include <algorithm>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/hover_tips.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/period_selection.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/file_choice.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kStrSelectionOf = 827;      // "Selección de "
constexpr int kStrRemoveSelectionOf = 637; // "Selección a quitar de "
constexpr int kStrClassesForRooms = 635;  // "Asignaturas y profesor para asignar aulas"
constexpr int kStrRooms = 531;            // "Aulas"
constexpr int kStrRemoveClass = 341;
constexpr int kStrRemoveSubject = 343;
constexpr int kPurposeAddElements = 21;

// The timetable of the room on the cursor's row of the room grid.
void PrintCurrentRoomTimetable() {
  const RoomAssignmentState& s = RoomAssignment();
  const int row = CursorAbsoluteRow();
  if (s.currentPane != 1 || row < 0 || row >= s.roomRowCount) return;
  const int room = s.roomOfRow[static_cast<std::size_t>(row)];
  if (room < 1 || room >= model::ElementCountOfKind(model::kRooms)) return;
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  print::RunTimetablePrint(s.frame, model::kRooms, room);
  RepaintRoomAssignment();
}

// The commands that act while a room move is under way.
bool ActsWhileMoving(int c) {
  // Notes, help, tips, closing, scrolling and the move commands stay available, so that the target
  // can be brought into view and the move ended or cancelled. A command that must work during a
  // move has to be added here as well as to the table below.
  return c == 999 || c == 1059 || (c >= 1094 && c <= 1099) || c == 1161 || c == 1180 || c == 1604 || (c >= 1782 && c <= 1785);
}

void SendToWindow(platform::WindowHandle window, platform::Msg id) {
  platform::Message m;
  m.id = id;
  platform::SendMsg(window, m);
}

void SaveRoomTimetable(int mode) {
  // Only a plain save needs a file name already; saving under a new name goes straight to the file
  // choice.
  if (mode == kModeSave && services::ShellState().currentFilePath.empty()) {
    services::ShowErrorById(kStrNoFileName);
    return;
  }
  files::ChooseDataFile(RoomAssignment().frame, kTimetableKind, mode);
}

std::string Title(int first, int second) { return services::LoadResString(first) + services::LoadResString(second); }

// The marks are set before the dialog because it is opened with kKeepMarks; a result below 1
// leaves the rows as they were. Room rows are built before the classes of the chosen rooms are
// added, and the full rebuild comes last since it works on both.
void SelectRooms() {
  RoomAssignmentState& s = RoomAssignment();
  model::MarkOrdinaryRooms();
  std::uint8_t* marks = model::ElementMarkArray();
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms); ++room) {
    if (HasRoomRow(room)) marks[room] = kMarkShown;
  }
  services::ShellState().dialogPurposeCode = 0;
  if (ui::RunHazSelImpresion(s.frame, Title(kStrSelectionOf, kStrRooms), ui::kKeepMarks, model::kRooms) < 1) return;
  s.firstRow[1] = 0;
  if (s.currentPane == 1) s.currentRow = 0;
  BuildRoomRows();
  AddClassRows(model::kRooms, true);
  RebuildRoomAssignment();
}

// kind is the command's distance from 1754, so 0 to 3. The purpose code is set before the chooser
// opens, and its addElements flag is read only after it returns.
void SelectClasses(int kind) {
  RoomAssignmentState& s = RoomAssignment();
  services::ShellState().dialogPurposeCode = kPurposeAddElements;
  if (ui::RunHazSelImpresion(s.frame, Title(kStrSelectionOf, kStrClassesForRooms), ui::kOfferAll, kind) < 1) return;
  s.firstRow[0] = 0;
  if (s.currentPane == 1) s.currentRow = 0;
  AddClassRows(kind, ui::ElementSelection().addElements);
  RebuildRoomAssignment();
}

void RemoveClassesBySelection(int kind) {
  const RoomAssignmentState& s = RoomAssignment();
  services::ShellState().dialogPurposeCode = 0;
  if (ui::RunHazSelImpresion(s.frame, Title(kStrRemoveSelectionOf, kStrClassesForRooms), ui::kOfferAll, kind) < 1) return;
  RemoveClassRowsBySelection(kind);
  RebuildRoomAssignment();
}

// Possibilities are recounted before the sort, which orders by them, and the repaint shows the
// result. Callers that changed more than the rows refill the matrices first.
void AfterRowRemoval() {
  UpdateAllRowPossibilities();
  SortUnassignedByPossibilities();
  RepaintRoomAssignment();
}

// Works on the cursor's class in the upper grid only; in the room grid or on an empty slot it does
// nothing. "No" is the default answer, so a stray Enter removes nothing.
void RemoveCursorClass(bool wholeSubject) {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.currentPane != 0 || s.currentClass < 1) return;
  const int question = wholeSubject ? kStrRemoveSubject : kStrRemoveClass;
  if (services::AskYesNoById(question, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  if (wholeSubject) {
    RemoveSubjectRows(s.currentClass);
  } else {
    RemoveClassRow(s.currentClass, true);
  }
  AfterRowRemoval();
}

void GoToRoomUnitNumber() {
  // The bounds are set before the question is asked; the maximum stays at 1 when there are no
  // units, so the range is never reversed.
  services::NumberDialogBounds() = {1, std::max(1, model::UnitCount())};
  const int unit = services::AskNumberBetween(RoomAssignment().frame, 1, kStrGoTo);
  if (unit >= 1) GoToClassRow(unit, 1665);
}

void SearchElement() {
  if (ui::ChooseSearchItem(RoomAssignment().frame, ui::kSearchHidesBackwards) >= 0) GoToClassRow(0, 1452);
}

void SetViewBits(std::uint8_t set, std::uint8_t clear) {
  const std::uint8_t old = services::pref::Byte(kPrefRoomView);
  // Clearing comes first, so a bit in both masks ends up set: old 5, clear 1 and set 2 give 6.
  services::pref::SetByte(kPrefRoomView, static_cast<std::uint8_t>((old & ~clear) | set));
  CheckRoomViewOptions();
}

// Two options of which at most one is on: choosing the one that is on clears it.
void ToggleExclusive(std::uint8_t bit, std::uint8_t other) {
  // With ascending sorting on, choosing descending swaps the two; choosing descending again leaves
  // both off.
  if (RoomViewOption(bit)) {
    SetViewBits(0, bit);
  } else {
    SetViewBits(bit, other);
  }
}

// The ways of counting: choosing the one that is on switches to the other.
void SwitchCounting(std::uint8_t bit, std::uint8_t other) {
  // Unlike ToggleExclusive, this leaves one of the two on whichever way it goes. The way of
  // counting affects the possibilities and so the order, hence the full rebuild.
  if (RoomViewOption(bit)) {
    SetViewBits(other, bit);
  } else {
    SetViewBits(bit, other);
  }
  RebuildRoomAssignment();
}

void MatricesOrderRepaint() {
  FillRoomAssignmentMatrices();
  SortUnassignedByPossibilities();
  RepaintRoomAssignment();
}

void ToggleMoveOption(std::uint8_t bit) {
  services::pref::ToggleBits(kPrefRoomMove, bit);
  CheckRoomViewOptions();
}

// Each command writes a preference that the layout then reads back. Limits are tested before the
// step, so with 8-pixel characters the cell width can grow to 33 and shrink to 10.
void ChangeSize(int command) {
  const RoomGridGeometry& g = RoomAssignment().geometry;
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  const ColumnView& c = Columns();
  const int width = services::pref::Int16(kPrefRoomCellWidth);
  const int height = services::pref::Int16(kPrefRoomCellHeight);
  const int upper = services::pref::Int16(kPrefUpperGridHeight);
  switch (command) {
    case 1532: if (width > 4 * cw) return; services::pref::SetInt16(kPrefRoomCellWidth, width + 1); break;
    // Refused once every column fits, since the layout would widen the cells again to fill the
    // window.
    case 1533: if (width <= cw + 2 || c.visibleColumns >= c.totalColumns) return; services::pref::SetInt16(kPrefRoomCellWidth, width - 1); break;
    case 1534: if (height > 2 * lh) return; services::pref::SetInt16(kPrefRoomCellHeight, height + 1); break;
    case 1535: if (height <= lh + 1) return; services::pref::SetInt16(kPrefRoomCellHeight, height - 1); break;
    case 1703:
      if (upper <= 2 * g.cellHeight) return;
      services::pref::SetInt16(kPrefUpperGridHeight, upper - g.cellHeight);
      RelayoutRoomAssignment();
      return;
    case 1704:
      // Leaves room below the upper grid for the unit pane, 2 * (line height + 1), and for two
      // rows of cells.
      if (upper + 2 * (g.cellHeight + FontLineHeight() + 1) >= platform::ClientRect(RoomAssignment().frame).Height()) return;
      services::pref::SetInt16(kPrefUpperGridHeight, upper + g.cellHeight);
      RelayoutRoomAssignment();
      return;
    default: return;
  }
  RelayoutRoomAssignment();
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
}

void ShowCurrentClassTip() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.currentClass < 1 || s.currentClass > s.rowCount) return;
  const platform::WindowHandle grid = RoomChild(s.currentPane == 0 ? kUpperGrid : kRoomGrid);
  const RoomGridGeometry& g = s.geometry;
  // The tip is aimed at the middle of the cursor's cell, in pixels of the grid: a header of 60,
  // cells 20 wide and offset 3 give x = 130. currentRow already counts from the first visible row.
  const int x = g.zoomedRowHeaderWidth + Columns().cursorOffset * g.cellWidth + g.cellWidth / 2;
  const int y = s.currentRow * g.cellHeight + g.cellHeight / 2;
  ShowClassRowTip(grid, s.currentClass, x, y);
}

void MoveUnitPaneCursor(int command) {
  RoomAssignmentState& s = RoomAssignment();
  const int count = s.paneItemsFit + s.paneItemsBeyond;
  int cursor = s.paneFirstItem + s.paneCursorItem;
  switch (command) {
    case 1641: cursor = 0; break;
    case 1642: cursor = std::max(0, count - 1); break;
    case 1643: cursor = std::min(cursor + 1, std::max(0, count - 1)); break;
    default: cursor = std::max(0, cursor - 1); break;
  }
  // Takes the smallest first item that still shows the cursor. With 6 items fitting and 4 beyond,
  // cursor 9 gives first item 4 and cursor slot 5; cursor 4 gives first item 0.
  s.paneFirstItem = std::clamp(cursor - s.paneItemsFit + 1, 0, std::min(cursor, s.paneItemsBeyond));
  s.paneCursorItem = cursor - s.paneFirstItem;
  if (const platform::WindowHandle pane = RoomChild(kRoomUnitPane); pane != platform::kNoWindow) platform::InvalidateWindow(pane);
}

void RoomMoveCommand(int command) {
  RoomAssignmentState& s = RoomAssignment();
  EditorState& e = Editor();
  // While a move is under way, 1785 cancels it and 1782 to 1784 all end it at the cursor,
  // whichever of them began it.
  if (e.moveMode != 0) {
    AssignRoomToClass(command == 1785 ? 0 : DirectionAtCursor());
    return;
  }
  if (command == 1785 || s.currentClass < 1) return;
  // Commands 1782, 1783 and 1784 give modes 1, 2 and 3. The mode is set before the move starts; 0
  // means no move.
  e.moveMode = command - 1781;
  StartRoomMove();
}

void ChooseRoomShownPeriods() {
  if (ui::ChoosePeriods(RoomAssignment().frame, ui::kPeriodsToShow) < 1) return;
  RelayoutRoomAssignment();
}

// Asks the main window to close, whereas command 1604 closes this window alone. The unused
// parameter gives it the signature of the handler table.
void LeaveFromRoomAssignment(int) {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::PostMsg(services::ShellState().mainWindow, close);
}

void ScrollRoomGrid(int c) {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t pane = static_cast<std::size_t>(s.currentPane);
  switch (c) {
    case 1094: case 1095: ScrollColumns(Columns().firstColumn + (c == 1094 ? -1 : 1)); break;
    case 1096: case 1097: ScrollGridRows(s.currentPane, s.firstRow[pane] + (c == 1096 ? -1 : 1)); break;
    case 1098: ScrollGridRows(s.currentPane, 0); break;
    // The row count lies beyond the last valid first row; ScrollGridRows clamps it, so 30 rows
    // with 10 shown end at 20.
    default: ScrollGridRows(s.currentPane, s.currentPane == 0 ? s.unassignedSlots : s.roomRowCount); break;
  }
}

void ToggleAscendingStacks(int) {
  services::pref::ToggleBits(kPrefRoomView, kAscendingStacks);
  CheckRoomViewOptions();
  MatricesOrderRepaint();
}

void ToggleNoPossibilityColours(int) {
  services::pref::ToggleBits(kPrefRoomView, kNoPossibilityColours);
  CheckRoomViewOptions();
  RepaintRoomAssignment();
}

void EditChoiceColours(int) {
  RoomAssignmentState& s = RoomAssignment();
  ui::EditRoomChoiceColours(s.frame);
  // The colours are read again from the settings whatever the dialog did; without this the state
  // would keep its old copy.
  files::ReadSettings(files::kRoomChoiceColoursOffset, s.colours);
  RepaintRoomAssignment();
}

void SortDescending(int) {
  ToggleExclusive(kSortDescending, kSortAscending);
  MatricesOrderRepaint();
  model::Model().modifiedFlags |= model::kEnvironmentEditFlags;
}

void ToggleHiddenRelations(int) {
  services::pref::ToggleBits(kPrefHideRelations, 0x01);
  CheckRoomViewOptions();
  if (const platform::WindowHandle pane = RoomChild(kRoomUnitPane); pane != platform::kNoWindow) platform::InvalidateWindow(pane);
}

// Runs only when one class per room is counted and no visible periods are non-simultaneous. The
// matrices are refilled after the assignment, before the possibilities are recounted and sorted.
void AssignAutomatically(int) {
  if (!RoomViewOption(kOneClassPerRoom) || HasVisibleNonSimultaneousPeriods() != 0) return;
  AssignRoomsAutomatically();
  FillRoomAssignmentMatrices();
  AfterRowRemoval();
}

using RoomHandler = void (*)(int c);
// Each entry holds a first command, its handler and, for a range, the last command. The handler
// gets the command number, which is how one entry serves several kinds or directions.
// RoomAssignmentCommandBuilt looks in this same table, so an entry here is what makes a command
// count as built.
constexpr services::CommandHandler<RoomHandler> kRoomAssignmentCommands[] = {
    {1333, [](int) { SaveRoomTimetable(kModeSave); }},
    {1004, [](int) { SaveRoomTimetable(kModeSaveAs); }},
    {1604, [](int) {
       // Set before the close is sent, so the flag is already there while the frame handles the
       // message.
       RoomAssignment().closeByCommand = true;
       SendToWindow(RoomAssignment().frame, platform::Msg::Close);
     }},
    {1059, LeaveFromRoomAssignment},
    {1161, [](int) { services::ShowContextHelp(RoomAssignment().frame); }},
    {999, [](int) { ui::ShowNotesEditor(); }},
    {1180, [](int) {
       if (ui::HoverTipShown().empty()) ShowCurrentClassTip();
     }},
    {1750, [](int) { PrintRoomAssignment(RoomAssignment().frame); }},
    {kPrintRoomTimetable, [](int) { PrintCurrentRoomTimetable(); }},
    {1752, [](int) { SelectRooms(); }},
    {1754, [](int c) { SelectClasses(c - 1754); }, 1757},
    {1760, [](int c) { RemoveClassesBySelection(c - 1760); }, 1763},
    {1758, [](int) { RemoveCursorClass(false); }},
    {1764, [](int) { RemoveCursorClass(true); }},
    {services::kFirstScrollCommand, ScrollRoomGrid, services::kLastScrollCommand},
    {1641, MoveUnitPaneCursor, 1644},
    {1665, [](int) { GoToRoomUnitNumber(); }},
    {1768, [](int c) { GoToClassRow(0, c); }, 1769},
    {1452, [](int) { SearchElement(); }},
    {1771, ToggleAscendingStacks},
    {1772, [](int) { SwitchCounting(kWholeSubjects, kOneClassPerRoom); }},
    {1773, [](int) { SwitchCounting(kOneClassPerRoom, kWholeSubjects); }},
    {1774, [](int) {
       ToggleExclusive(kPaintPossibilities, kPaintUpToNine);
       RepaintRoomAssignment();
     }},
    {1775, [](int) {
       ToggleExclusive(kPaintUpToNine, kPaintPossibilities);
       RepaintRoomAssignment();
     }},
    {1776, ToggleNoPossibilityColours},
    {1787, EditChoiceColours},
    {1789, [](int) {
       ToggleMoveOption(kPaintTeachers);
       RepaintRoomAssignment();
     }},
    {1777, [](int) {
       ToggleExclusive(kSortAscending, kSortDescending);
       MatricesOrderRepaint();
     }},
    {1778, SortDescending},
    {1672, ToggleHiddenRelations},
    {1779, [](int) {
       FillRoomAssignmentMatrices();
       AfterRowRemoval();
     }},
    {1675, [](int) { ChooseRoomShownPeriods(); }},
    {1532, ChangeSize, 1535},
    {1703, ChangeSize, 1704},
    {1781, [](int) { ToggleMoveOption(kTakeRoomsOnMove); }},
    {1788, [](int) {
       ToggleMoveOption(kTeacherAsSubject);
       RebuildRoomAssignment();
     }},
    {1425, [](int) { ToggleMoveOption(kNoFixedRoomQuestion); }},
    {1782, RoomMoveCommand, 1785},
    {1765, AssignAutomatically},
    {1786, [](int) { EmptyCursorRoom(); }},
    {1477, [](int) { ToggleFixedRoom(); }},
};

}  // namespace

bool OnRoomAssignmentCommand(int c) {
  // Returns true because the command does belong to this window, even though nothing is done with
  // it for now.
  if (Editor().moveMode != 0 && !ActsWhileMoving(c)) return true;  // refused while a class moves
  return services::RunCommandHandler(kRoomAssignmentCommands, c, c);
}

// Looks the command up without running it, and regardless of a move under way.
bool RoomAssignmentCommandBuilt(int c) { return services::FindCommandHandler(kRoomAssignmentCommands, c) != nullptr; }

}  // namespace views
