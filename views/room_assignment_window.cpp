// The room assignment window ("Asignación visual de aulas", ProgHorAsignaAul):
// opening on a freshly built working timetable with every ordinary room as a
// room row and the classes of ordinary groups with a teacher, the selection
// of the last opening put back, the frame's own messages, and closing, which
// offers to abandon the changes and keeps the selection for the run.
#include <algorithm>
#include <cstring>

#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "views/editor_frame.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/timetable_editor.h"
#include "views/views.h"
#include "ui/work_window_kinds.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// One string serves as the window class name, the menu name of the class and the accelerator
// resource name, so all three have to change together.
constexpr const char* kRoomFrameClass = "ProgHorAsignaAul";
constexpr int kActionRoomAssignment = 70;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrAssociatedRooms = 463;

// Runs inside CreateAppWindow, so the frame and status bar handles are in the state before
// OpenRoomAssignmentWindow gets its own handle back; that function then copies the status bar to
// the shell. The children get no place here; laying out does that.
std::intptr_t OnCreateRoomAssignment(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  const WindowHandle w = m.window;
  s.frame = w;
  constexpr std::uint32_t kVisible = platform::kStyleVisible;
  MakeEditorChild(w, "ProgHorAsignaAula1", kUpperGrid, kVisible | platform::kStyleVScroll);
  MakeEditorChild(w, "ProgHorAsignaAula1", kRoomGrid, kVisible | platform::kStyleVScroll);
  MakeEditorChild(w, "ProgHorAsignaAula1", kRoomHeader, kVisible | platform::kStyleBorder);
  // Made without the visible style, as is the floating cell below, so both stay hidden until
  // something shows them.
  MakeEditorControl(w, platform::ControlKind::ScrollBar, "SCROLLBAR", kRoomColumnBar, platform::kStyleChild);
  MakeEditorChild(w, "ProgUniAsignaAula", kRoomUnitPane, kVisible | platform::kStyleBorder | platform::kStyleVScroll);
  MakeEditorChild(w, "ProgCasVerEdi", kRoomFloatingCell, 0);
  MakeEditorChild(w, "ProgHorDesplaz", kRoomSplitBar, kVisible | platform::kStyleBorder);
  s.statusBar = platform::CreateStatusBar(w, kRoomStatusBar);
  s.statusBarHeight = platform::StatusBarHeight(s.statusBar);
  return 0;
}

void OnSizeRoomAssignment(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  // A minimised frame has no useful size: going on would lay the grids out for it and save it as
  // the placement.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  if (s.statusBar != platform::kNoWindow) {
    // The rectangle is left, top, right, bottom: a client area of 800 by 600 with a bar 20 high
    // gives 0, 580, 800, 600. The height is read again afterwards, so the layout below works with
    // the bar's actual height.
    platform::MoveWindowTo(s.statusBar, {0, m.size.height - s.statusBarHeight, m.size.width, m.size.height});
    s.statusBarHeight = platform::StatusBarHeight(s.statusBar);
  }
  LayOutRoomAssignmentWindow(m.window, m.size.width, m.size.height, ShownPeriodCount());
  services::SaveWindowPlacement(kRoomAssignmentPlacementRecord, m.window);
}

// The offset after the last unit marks the end of all entry lists. With 3 units it is offsets[4],
// so the table needs at least 5 offsets; with fewer, or with no units, the length is 0. The clamp
// keeps later copies inside the unit table.
int EntryListsLength() {
  const auto& offsets = model::OffsetTables().unitEntries;
  const int units = model::UnitCount();
  if (units < 1 || static_cast<std::size_t>(units) + 1 >= offsets.size()) return 0;
  return std::clamp(offsets[static_cast<std::size_t>(units) + 1], 0, model::TableCapacity(model::kUnitTable));
}

// Step 1 of closing: the changes may be abandoned when the window is closed by its box.
void OfferToAbandonChanges() {
  RoomAssignmentState& s = RoomAssignment();
  const int length = EntryListsLength();
  const std::uint8_t* now = model::TableData(model::kUnitTable);
  // A snapshot of another length no longer lines up with the table, so it is neither compared nor
  // put back. Closing by command skips the question altogether.
  if (s.closeByCommand || now == nullptr || length != static_cast<int>(s.openingEntries.size())) return;
  if (std::equal(s.openingEntries.begin(), s.openingEntries.end(), now)) return;
  // The second button is the default, so a bare Enter keeps the changes.
  if (services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes) {
    // Overwrites the live table in its stripped form. This has to come before
    // FreeRoomAssignmentTables, which restores the block elements and drops the snapshot.
    std::copy(s.openingEntries.begin(), s.openingEntries.end(), model::TableData(model::kUnitTable));
  }
}

// The order matters: destroying the frame runs OnDestroyRoomAssignment, which empties the row and
// room tables and forgets the handle, so the selection and the placement are saved first. Any
// abandoned changes are put back before the selection is saved.
void OnCloseRoomAssignment() {
  RoomAssignmentState& s = RoomAssignment();
  OfferToAbandonChanges();
  SaveRoomSelection();
  services::SaveWindowPlacement(kRoomAssignmentPlacementRecord, s.frame);
  s.closing = true;
  // Activation passes on while the frame still exists; otherwise the system would pick the next
  // active window itself.
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(s.frame);
}

// Shared by normal destruction and by both failure exits of OpenRoomAssignmentWindow, so it has to
// cope with tables that were only partly filled.
void FreeRoomAssignmentTables() {
  RoomAssignmentState& s = RoomAssignment();
  s.rows.clear();
  s.rowCount = 0;
  s.unassigned.clear();
  s.roomMatrix.clear();
  s.roomOfRow.clear();
  s.rowOfRoom.clear();
  s.openingEntries.clear();
  // The units get back what the opening stripped while their index, which
  // freeing the working tables drops, still finds them.
  model::RestoreBlockElements(1);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
}

// Undoes what opening left in state that outlives the window: layout mode, move mode, help context
// and command id. With the frame handle cleared, RepaintRoomAssignment returns at once.
void OnDestroyRoomAssignment() {
  RoomAssignmentState& s = RoomAssignment();
  services::ForgetWorkWindow();
  s.floatingCell = platform::kNoWindow;
  ui::DeleteCurrentBrush();
  FreeRoomAssignmentTables();
  s.closing = false;
  HorizontalLayoutMode() = 0;
  Editor().moveMode = 0;
  Editor().movedUnit = 0;
  Editor().hasGridLinePen = false;
  services::ShellState().helpContextId = 0;
  services::ShellState().currentCommandId = 0;
  s.frame = platform::kNoWindow;
  s.statusBar = platform::kNoWindow;
}

void OnHorizontalScroll(const Message& m) {
  // The test is on the optional, not on its value, so column 0 is a valid target and only an empty
  // result leaves the columns alone.
  if (const std::optional<int> first = ColumnScrollTarget(m)) ScrollColumns(*first);
}

void OnWheelRoomAssignment(const Message& m) {
  const RoomAssignmentState& s = RoomAssignment();
  const ColumnView& c = Columns();
  // Each wheel message moves one line whatever the size of its delta: turning up with first row 5
  // asks for row 4.
  const int step = m.wheelDelta > 0 ? -1 : 1;
  // With Control held but every column already visible, control falls through and the wheel
  // scrolls rows instead.
  if ((m.modifiers & platform::mod::kControl) != 0 && c.visibleColumns < c.totalColumns) {
    ScrollColumns(c.firstColumn + step);
    return;
  }
  const int pane = s.currentPane;
  const int rows = pane == 0 ? s.unassignedSlots : s.roomRowCount;
  if (rows > s.shownRows[static_cast<std::size_t>(pane)]) ScrollGridRows(pane, s.firstRow[static_cast<std::size_t>(pane)] + step);
}

void OnMouseMoveRoomAssignment(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  // A class drag counts only while this frame holds the mouse capture; any other movement goes to
  // the split bar.
  if (s.floatingCell != platform::kNoWindow && Editor().moveMode != 0 && platform::MouseCaptor() == m.window) {
    FollowDraggedClass(m.point);
    return;
  }
  services::FollowDraggedSplitBar(m, kRoomSplitBar);
}

void OnLeftButtonUpRoomAssignment(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  // Returns after the drop so that the same button release is not also taken as the end of a split
  // bar drag.
  if (s.floatingCell != platform::kNoWindow && Editor().moveMode != 0) {
    DropDraggedClass(m.point);
    return;
  }
  if (!services::EndSplitBarDrag(kRoomSplitBar)) return;
  // The frame-relative y of the release becomes the upper grid's height in pixels, stored before
  // the new layout is made.
  services::pref::SetInt16(kPrefUpperGridHeight, m.point.y);
  RelayoutRoomAssignment();
}

std::intptr_t ProgHorAsignaAulWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateRoomAssignment(m);
    case Msg::Move: services::SaveWindowPlacement(kRoomAssignmentPlacementRecord, m.window); return 0;
    case Msg::Size: OnSizeRoomAssignment(m); return 0;
    case Msg::Activate: case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kRoomAssignmentHelpContext;
      return platform::DefaultProcedure(m);
    case Msg::Paint: {
      platform::PaintInfo info;
      // The frame draws nothing itself, but the pair must run to validate the update region, or
      // paint messages would keep coming. The floating cell is repainted afterwards so that it
      // stays visible.
      platform::BeginPaint(m.window, info);
      platform::EndPaint(m.window, info);
      if (RoomAssignment().floatingCell != platform::kNoWindow) platform::RepaintNow(RoomAssignment().floatingCell);
      return 0;
    }
    case Msg::Close: OnCloseRoomAssignment(); return 0;
    case Msg::Destroy: OnDestroyRoomAssignment(); return 0;
    case Msg::Command: return OnRoomAssignmentCommand(m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::KeyDown: OnRoomFrameKey(m.key, m.modifiers); return 0;
    case Msg::HScroll: OnHorizontalScroll(m); return 0;
    case Msg::MouseWheel: OnWheelRoomAssignment(m); return 0;
    case Msg::MouseMove: OnMouseMoveRoomAssignment(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpRoomAssignment(m); return 0;
    case Msg::SysCommand:
      // Minimising this window minimises the main window in its place; the frame itself keeps its
      // size.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// There is one mark array for all kinds, so each call overwrites the marks of the kind before it.
// Marks must be used before another kind is marked. Entries beyond the element count keep their
// old values.
void MarkAll(int kind, int mark) {
  std::uint8_t* marks = model::ElementMarkArray();
  const int count = std::min(model::ElementCountOfKind(kind), model::kElementMarkArraySize);
  std::fill(marks, marks + std::max(0, count), static_cast<std::uint8_t>(mark));
}

// Order matters: the possibilities are worked out after the matrices are filled, and the sort of
// the unassigned stacks relies on those possibilities.
void RefreshRows() {
  FillRoomAssignmentMatrices();
  UpdateAllRowPossibilities();
  SortUnassignedByPossibilities();
}

// Opening steps 1-10; false when something failed (its message shown).
bool PrepareRoomAssignment() {
  RoomAssignmentState& s = RoomAssignment();
  if (model::UndoSlotOfAge(0) < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  // Taken before the block elements are stripped, so undo goes back to the full entries.
  model::TakeUndoSnapshot(kActionRoomAssignment, 0);
  model::StripRepeatedBlockElements(1);
  // On failure the caller frees the tables, which also restores the elements stripped just above.
  if (model::BuildPlacementTables(2, 0x81) != 0) return false;
  // Taken with the unit offsets the build made, in the stripped form closing compares.
  const int length = EntryListsLength();
  const std::uint8_t* entries = model::TableData(model::kUnitTable);
  // A null table gives an empty range and so an empty snapshot; OfferToAbandonChanges also returns
  // early on a null table.
  s.openingEntries.assign(entries, entries + (entries != nullptr ? length : 0));
  if (!files::ReadSettings(files::kRoomChoiceColoursOffset, s.colours)) return false;
  s.closeByCommand = false;
  s.firstRow = {0, 0};
  s.currentPane = 0;
  s.currentRow = 0;
  s.currentClass = 0;
  s.movingRow = 0;
  // Rows count from 1, so an unused row 0 is kept in the vector while rowCount is 0.
  s.rows.assign(1, ClassRow{});
  s.rowCount = 0;
  MarkAll(model::kRooms, kMarkShown);
  BuildRoomRows();
  const int remembered = SavedRoomRowCount();
  AddClassRows(model::kRooms, false);
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups) && g < model::kElementMarkArraySize; ++g) {
    // Multiple groups get mark 0, so classes are brought in through ordinary groups only.
    marks[g] = model::IsMultipleGroup(g) != 0 ? 0 : kMarkShown;
  }
  AddClassRows(model::kGroups, false);
  MarkAll(model::kTeachers, 0);
  // Teacher 0 stands for no teacher. As the only one marked, it makes the removal below take out
  // just the classes without a teacher.
  marks[0] = kMarkShown;
  RemoveClassRowsBySelection(model::kTeachers);
  RefreshRows();
  RestoreRoomSelectionRooms();
  // The default rows are already complete here; they are replaced, and refreshed a second time,
  // only if a selection with at least one row was kept from an earlier opening.
  if (HasSavedRoomSelection() && remembered > 0) {
    RebuildClassRowsFromSaved(remembered);
    RefreshRows();
  }
  ReleaseSavedRows();
  return true;
}

void SetBaseGeometry() {
  RoomGridGeometry& g = RoomAssignment().geometry;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  g.rowHeaderWidth = 5 * cw + 1;
  g.labelHeight = std::max(lh, fonts.boldLineHeight) + 4;
  g.baseCellWidth = 2 * cw + 2;
  g.cellHeight = lh + 1;
  // A width of 0 means neither size was set yet, so the height is stored along with it without a
  // test of its own.
  if (services::pref::Int16(kPrefRoomCellWidth) == 0) {
    services::pref::SetInt16(kPrefRoomCellWidth, g.baseCellWidth);
    services::pref::SetInt16(kPrefRoomCellHeight, g.cellHeight);
  }
  // Caps a stored width: with characters 8 wide, 40 becomes 33, while 32 stays. A capped 33 comes
  // out as 33 again, so repeated openings do not shrink it.
  if (services::pref::Int16(kPrefRoomCellWidth) > 4 * cw) services::pref::SetInt16(kPrefRoomCellWidth, 4 * cw + 1);
}

}  // namespace

// May be called again: a registered frame class is skipped. It must have succeeded before the
// window is opened, since creation finds the class by name.
bool RegisterRoomAssignmentClasses() {
  if (!platform::WindowClassRegistered(kRoomFrameClass)) {
    platform::WindowClass frame;
    frame.name = kRoomFrameClass;
    frame.procedure = ProgHorAsignaAulWndProc;
    frame.menuName = kRoomFrameClass;
    if (!platform::RegisterWindowClass(frame)) return false;
  }
  return RegisterRoomPaneClasses();
}

// For changes to the rows or rooms: it recomputes matrices and possibilities before laying out.
// RepaintRoomAssignment only redraws what is already computed.
void RebuildRoomAssignment() {
  RefreshRows();
  RelayoutRoomAssignment();
}

void RepaintRoomAssignment() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.frame == platform::kNoWindow) return;
  for (int id : {kUpperGrid, kRoomGrid, kRoomHeader, kRoomUnitPane}) {
    if (const WindowHandle w = RoomChild(id); w != platform::kNoWindow) platform::InvalidateWindow(w);
  }
}

// Returns kNoWindow on failure, with the working tables freed again. On success they stay until
// the frame is destroyed.
WindowHandle OpenRoomAssignmentWindow() {
  services::ShellStateData& shell = services::ShellState();
  RoomAssignmentState& s = RoomAssignment();
  shell.workWindow = platform::kNoWindow;
  if (!PrepareRoomAssignment()) {
    FreeRoomAssignmentTables();
    ui::DeleteCurrentBrush();
    return platform::kNoWindow;
  }
  Editor().moveMode = 0;
  Editor().movedUnit = 0;
  // Layout mode, columns and geometry are set before the frame is created, because size messages
  // arrive during creation and lay out the children with them.
  HorizontalLayoutMode() = 10;
  Columns() = ColumnView{};
  SetBaseGeometry();
  const services::WindowPlacement place = services::ReadWindowPlacement(kRoomAssignmentPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kRoomFrameClass;
  spec.title = platform::LoadResString(kRoomAssignmentCommand);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  // Saved positions are relative to the work area: origin 0, 40 with a saved 10, 20 and size 600
  // by 400 gives 10, 60, 610, 460. A width of 0 means no saved placement, and the system chooses.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle frame = platform::CreateAppWindow(spec);
  if (frame == platform::kNoWindow) {
    s.frame = platform::kNoWindow;
    HorizontalLayoutMode() = 0;
    FreeRoomAssignmentTables();
    return platform::kNoWindow;
  }
  services::MakeWorkWindow(frame, ui::kRoomAssignmentWindowKind);
  shell.workStatusBar = s.statusBar;
  shell.workAccelerators = platform::LoadAcceleratorResource(kRoomFrameClass);
  services::ResetWorkStatusHelp();
  // Made before the window is shown, so the pen exists when the grids first paint.
  CreateGridLinePen();
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  shell.helpContextId = kRoomAssignmentHelpContext;
  shell.currentCommandId = kRoomAssignmentCommand;
  if (model::FindFirstAssociatedRoom() != 0) {
    auto& associated = model::Working().base.associatedMultipleRoomOf;
    // Clears the associations in the working tables for as long as the window is open, and the
    // notice tells the user.
    std::fill(associated.begin(), associated.end(), 0);
    services::ShowNoticeById(kStrAssociatedRooms);
  }
  RelayoutRoomAssignment();
  return frame;
}

}  // namespace views
