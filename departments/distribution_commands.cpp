// The commands of the distribution window: one table of command, action and
// enabling rule. The menu popups, the context menu and the "no move" greying
// all read the same table; a command without an action stays greyed.
#include <algorithm>
#include <functional>
#include <vector>

#include "departments/departments.h"
#include "departments/distribution_commands.h"
#include "departments/distribution_editing.h"
#include "departments/distribution_notes_at_cursor.h"
#include "departments/distribution_parts.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notifications.h"

namespace departments {
namespace {

using platform::Message;

constexpr int kKindTimetable = 6;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;
// RunDistributionCommand lets this command past the rules while a move is pending.
constexpr int kMoveAllCommand = 2535;

// ---- Archivo.

void OpenTimetable(int) {
  // A result other than 1 leaves the window as it is; after 1 it is reopened on the new data.
  if (files::ChooseDataFile(DistributionWindow().window, kKindTimetable, kModeOpen) != 1) return;
  ReopenDistributionWindow();
}

void SaveTimetable(int id) { files::ChooseDataFile(DistributionWindow().window, kKindTimetable, id == 1003 ? kModeSave : kModeSaveAs); }

void CloseWindow(int) { CloseDistributionFrame(); }

// Posted to the main window's queue, so this window's command can return before the main window
// acts on it.
void Quit(int) { platform::PostMsg(services::ShellState().mainWindow, platform::CloseMessage()); }

void PassToMain(int id) { platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(id)); }

// ---- Borrar.

void Undo(int) {
  // The undo is a hook that may be unset. A negative result from it skips the reopening.
  if (!ui::Notifications().undoChanges) return;
  if (ui::Notifications().undoChanges(DistributionWindow().window) >= 0) ReopenDistributionWindow();
}

void DeleteDepartmentNotes(int) {
  // The second argument decides between deleting (1) and merely counting (0, as in RulesHold); a
  // result of zero leaves the data unmarked.
  if (model::DeleteNotesOfDepartments(ChosenDepartments(), 1) == 0) return;
  model::MarkDataModified();
  BuildDepartmentLists();
  RepaintDistributionLists();
}

// ---- Visión.

void ToggleView(int id) {
  switch (id) {
    case 2506: services::pref::ToggleBits(kPrefCombinedBits, kCombinedViewBit); break;
    case 2537: services::pref::ToggleBits(kPrefViewBits, kNoNotesBit); break;
    case 2554: services::pref::ToggleBits(kPrefOrderBits, kDataOrderBit); break;
    case 2538: services::pref::ToggleBits(kPrefViewBits, kSubjectDataColoursBit); break;
    case 2539: services::pref::ToggleBits(kPrefViewBits, kTeacherDataColoursBit); break;
    case 2562: services::pref::ToggleBits(kPrefOrderBits, kNoSurplusHighlightBit); break;
    default: return;
  }
  // The check marks are read back from the preferences, so this has to follow the toggle. After it
  // the setting gets the refresh it needs: 2506 new lists and a layout, 2537 a layout, 2554 a new
  // foreign list, the colour and highlight settings a repaint.
  CheckDistributionViewItems();
  if (id == 2506) {
    BuildDepartmentLists();
    LayoutDistributionWindow();
  } else if (id == 2537) {
    LayoutDistributionWindow();
  } else if (id == 2554) {
    BuildForeignSubjectList();
  } else {
    RepaintDistributionLists();
  }
}

void ChooseHighlight(int) {
  const int result = ChooseDistributionDepartment(-4);
  // A negative answer removes the highlight; CheckDistributionViewItems ticks its item from 0 up.
  HighlightedDepartment() = result < 0 ? -1 : result;
  CheckDistributionViewItems();
  BuildForeignSubjectList();
}

void ChooseColourTable(int) {
  const int table = ChooseDistributionColourTable(BackgroundTable());
  if (table < 0 || table == BackgroundTable()) return;
  // The table number 0 to 3 sits in the top two bits, and the mask keeps the six bits below: 0x45
  // with table 2 becomes 0x85.
  services::pref::SetByte(kPrefViewBits, static_cast<std::uint8_t>((services::pref::Byte(kPrefViewBits) & 0x3F) | (table << 6)));
  ui::MarkEnvironmentModified();
  RepaintDistributionLists();
}

void ChooseTeacherlessDepartments(int) {
  // The set mode returns 1 once it was accepted; with any other answer the list is not rebuilt.
  if (ChooseDistributionDepartment(-2) > 0) BuildNoDepartmentList();
}

// ---- Tamaño.

constexpr int kMaxWidthChars = 7;
// Column widths stay between three and seven characters. Resize moves in steps of one, so the
// strict comparisons in CanResize let a width reach its limit but not pass it.
constexpr int kMinWidthChars = 3;

int FocusedListId() {
  const platform::WindowHandle focus = platform::FocusedWindow();
  // Focus and pick list can both be kNoWindow, and two missing windows must not count as a match.
  if (focus == DistributionWindow().pickList && focus != platform::kNoWindow) return kPickList;
  const int grid = GetFocusedGrid();
  return grid < 0 ? -1 : kGridIds[grid];
}

bool CanResize(int id) {
  const int list = FocusedListId();
  if (list < 0) return false;
  switch (id) {
    case 1532: return list != kPickList && ListColumnWidth(list) < kMaxWidthChars * CharWidth();
    case 1533: return list != kPickList && ListColumnWidth(list) > kMinWidthChars * CharWidth();
    // With a character height of 16 a row can grow to 32 and shrink to 17.
    case 1534: return ListRowHeight(list) < 2 * CharHeight();
    case 1535: return ListRowHeight(list) > CharHeight() + 1;
    default: return false;
  }
}

void Resize(int id) {
  if (!CanResize(id)) return;
  const int list = FocusedListId();
  // 1532 and 1534 enlarge, 1533 and 1535 shrink.
  const int step = id == 1532 || id == 1534 ? 1 : -1;
  if (id == 1532 || id == 1533) {
    SetListColumnWidth(list, ListColumnWidth(list) + step);
  } else {
    SetListRowHeight(list, ListRowHeight(list) + step);
    // The list control keeps its own item height, so storing the new one is not enough.
    platform::SetListItemHeight(DistributionChild(list), ListRowHeight(list));
  }
  ui::MarkEnvironmentModified();
  LayoutDistributionWindow();
}

// One entry stands for one command: the bar it moves and the direction. Commands() builds its
// entries and tests from the same table that MoveBar searches, so the two cannot disagree on an
// id.
struct BarStep {
  int id;
  int bar;
  int step;
};
constexpr BarStep kBarSteps[] = {{2526, kBarUpperLeft, -1}, {2527, kBarUpperLeft, 1}, {2528, kBarUpperRight, -1},
                                 {2529, kBarUpperRight, 1}, {2530, kBarLower, -1},    {2531, kBarLower, 1},
                                 {2532, kBarHorizontal, -1}, {2533, kBarHorizontal, 1}};

const BarStep* BarStepOf(int id) {
  for (const BarStep& s : kBarSteps) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

void MoveBar(int id) {
  if (const BarStep* s = BarStepOf(id)) NudgeDistributionBar(s->bar, s->step);
}

int FocusedNoteBox() {
  const platform::WindowHandle focus = platform::FocusedWindow();
  const DistributionWindowState& w = DistributionWindow();
  for (int box = 0; box < 2; ++box) {
    if (w.noteBoxes[box] == focus && focus != platform::kNoWindow) return box;
  }
  return -1;
}

bool NoteBoxCanGrow() {
  const int box = FocusedNoteBox();
  if (box < 0) return false;
  if (model::DistributionPairCount() == 0) return false;
  const int height = platform::ClientRect(DistributionWindow().noteBoxes[box]).Height();
  // A box of height 1 or less and one already three characters high are refused.
  return height > 1 && height < 3 * CharHeight();
}

void GrowNoteBox(int) {
  if (!NoteBoxCanGrow()) return;
  const platform::WindowHandle box = DistributionWindow().noteBoxes[FocusedNoteBox()];
  const platform::WindowHandle frame = DistributionWindow().window;
  const platform::Rect r = platform::WindowRect(box);
  // The window rectangle is in screen coordinates, while a child is placed in those of its parent.
  const platform::Point top = platform::ToClient(frame, {r.left, r.top});
  // Ten characters high, but not over the status bar: a top of 300, characters of 16 and a bar
  // starting at 400 give 400, not 460.
  const int bottom = std::min(top.y + 10 * CharHeight(), platform::ClientRect(frame).Height() - DistributionWindow().statusHeight);
  platform::MoveWindowTo(box, {top.x, top.y, top.x + r.Width(), bottom});
}

// ---- Buscar y Posición.

void GoToRowStart(int) {
  const int grid = GetFocusedGrid();
  if (grid < 0) return;
  // Scroll position and cursor column are separate state, and both are reset before the repaint
  // and the notes.
  ScrollGridToColumn(grid, 0);
  DistributionWindow().views[grid].cursorColumn = 0;
  platform::InvalidateWindow(DistributionWindow().grids[grid]);
  ShowCursorNotes();
}

bool CanGoToRowStart() {
  const int grid = GetFocusedGrid();
  if (grid < 0) return false;
  const GridView& v = DistributionWindow().views[grid];
  // In kGrid30 the cursor column does not count, only the scroll position.
  return v.firstColumn > 0 || (grid != kGrid30 && v.cursorColumn > 0);
}

void ScrollColumns(int id) {
  const int grid = GetFocusedGrid();
  if (grid >= 0) ScrollGridToColumn(grid, DistributionWindow().views[grid].firstColumn + (id == 1094 ? -1 : 1));
}

// An empty list gives 0 instead of -1, which keeps the bounds of the clamp in ScrollRows in order.
int LastTopRow(platform::WindowHandle list) { return std::max(platform::ListCount(list) - 1, 0); }

void ScrollRows(int id) {
  const int grid = GetFocusedGrid();
  if (grid < 0) return;
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int top = platform::ListTopIndex(list);
  int target = top;
  if (id == 1096) target = top - 1;
  if (id == 1097) target = top + 1;
  if (id == 1098) target = 0;
  if (id == 1099) target = LastTopRow(list);
  platform::SetListTopIndex(list, std::clamp(target, 0, LastTopRow(list)));
}

bool CanScroll(int id) {
  const int grid = GetFocusedGrid();
  if (grid < 0) return false;
  const GridView& v = DistributionWindow().views[grid];
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int top = platform::ListTopIndex(list);
  switch (id) {
    case 1094: return v.firstColumn > 0;
    case 1095: return v.firstColumn < v.rangeEnd;
    case 1096:
    case 1098: return top > 0;
    // 1097 and 1099 come here.
    default: return top < LastTopRow(list);
  }
}

// ---- Añadir y Editar: the move mode.

void CancelMove(int) {
  // A value of -1 ends the move for MovePending, so commands with kNoMove can be allowed again; it
  // is set before the state and the lists are refreshed.
  DistributionWindow().moveSource = -1;
  UpdateMoveState();
  RepaintDistributionLists();
}

void NextList(int id) { MoveFocusInOrder(id == 2507); }

// ---- The table.

bool MovePending() { return DistributionWindow().moveSource >= 0; }

// Built on first use and kept until the program ends. An id has to stand in the table once:
// CommandOf takes the first entry it finds, while UpdateDistributionMenu walks them all and the
// last one would set the menu item.
std::vector<Command>& Commands() {
  static std::vector<Command> commands = [] {
    std::vector<Command> c = {
        {1201, OpenTimetable, kAlways, {}},
        {1003, SaveTimetable, kHasFileName, {}},
        {1004, SaveTimetable, kAlways, {}},
        {1851, CloseWindow, kAlways, {}},
        {1059, Quit, kAlways, {}},
        {2516, DeleteDepartmentNotes, kNoMove | kNotesOfChosen, {}},
        {9981, Undo, kNoMove | kUndoAvailable, {}},
        {1346, GoToRowStart, kOwnTest, CanGoToRowStart},
        {2506, ToggleView, kAlways, {}},
        {2537, ToggleView, kAlways, {}},
        {2554, ToggleView, kAlways, {}},
        {2580, ChooseHighlight, kNoMove, {}},
        {1731, ChooseColourTable, kAlways, {}},
        {2538, ToggleView, kAlways, {}},
        {2539, ToggleView, kAlways, {}},
        {2562, ToggleView, kAlways, {}},
        {2553, GrowNoteBox, kNoMove | kOwnTest, NoteBoxCanGrow},
        {2536, CancelMove, kAlways, {}},
        {2507, NextList, kAlways, {}},
        {2508, NextList, kAlways, {}},
        {2551, ChooseTeacherlessDepartments, kAlways, {}},
        {1161, PassToMain, kAlways, {}},
        {999, PassToMain, kAlways, {}},
    };
    // The id is captured by value, since the test runs after the loop has ended.
    for (int id = 1094; id <= 1099; ++id) {
      c.push_back({id, id <= 1095 ? ScrollColumns : ScrollRows, kOwnTest, [id] { return CanScroll(id); }});
    }
    for (int id = 1532; id <= 1535; ++id) c.push_back({id, Resize, kOwnTest, [id] { return CanResize(id); }});
    for (const BarStep& s : kBarSteps) c.push_back({s.id, MoveBar, kOwnTest, [s] { return BarCanMove(s.bar, s.step); }});
    AddEditingCommands(c);
    AddFindingAndPrintCommands(c);
    return c;
  }();
  return commands;
}

const Command* CommandOf(int id) {
  for (const Command& c : Commands()) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// The rule bits that are set must all hold, and the first one that fails decides. A command with
// kOwnTest but no test function passes that rule.
bool RulesHold(const Command& c) {
  if (!c.action) return false;
  const unsigned r = c.rules;
  if ((r & kNoMove) != 0 && MovePending()) return false;
  if ((r & kChosen) != 0 && ChosenDepartments() == 0) return false;
  if ((r & kHasFileName) != 0 && services::ShellState().currentFilePath.empty()) return false;
  if ((r & kUndoAvailable) != 0 && model::UndoSlotOfAge(0) < 0) return false;
  if ((r & kGridFocus) != 0 && GetFocusedGrid() < 0) return false;
  if ((r & kNotesOfChosen) != 0 && model::DeleteNotesOfDepartments(ChosenDepartments(), 0) == 0) return false;
  if ((r & kNotCombined) != 0 && CombinedView()) return false;
  if ((r & kOwnTest) != 0 && c.test && !c.test()) return false;
  return true;
}

// The focus order of Tab: the next child, or -1 for the pick list.
int NextInOrder(int current, bool forward) {
  // Combined view drops the teacher grid from the order, and a note box takes part only when it
  // can be used. With the department's box closed in the combined view, Tab runs from pick list to
  // department grid, foreign list, no-department grid and back. An unknown current id leads to the
  // pick list.
  const bool combined = CombinedView();
  const auto noteOpen = [](int box) {
    const platform::WindowHandle edit = DistributionWindow().noteBoxes[box];
    return !NoteBoxesHidden() && platform::WindowEnabled(edit) && platform::WindowVisible(edit);
  };
  if (forward) {
    switch (current) {
      case kPickList: return kDepartmentGrid;
      case kDepartmentGrid: return noteOpen(0) ? kDepartmentNotes : combined ? kForeignList : kTeacherGrid;
      case kDepartmentNotes: return combined ? kForeignList : kTeacherGrid;
      case kTeacherGrid: return noteOpen(1) ? kTeacherNotes : kForeignList;
      case kTeacherNotes: return kForeignList;
      case kForeignList: return kNoDepartmentGrid;
      default: return kPickList;
    }
  }
  switch (current) {
    case kPickList: return kNoDepartmentGrid;
    case kDepartmentGrid: return kPickList;
    case kDepartmentNotes: return kDepartmentGrid;
    case kTeacherGrid: return noteOpen(0) ? kDepartmentNotes : kDepartmentGrid;
    case kTeacherNotes: return kTeacherGrid;
    case kForeignList:
      if (!combined) return noteOpen(1) ? kTeacherNotes : kTeacherGrid;
      return noteOpen(0) ? kDepartmentNotes : kDepartmentGrid;
    case kNoDepartmentGrid: return kForeignList;
    default: return kPickList;
  }
}

void OnNoteBoxKillFocus(int id) {
  // The box index 0 or 1 is the distance between the control ids, so kTeacherNotes has to follow
  // kDepartmentNotes directly.
  StoreBoxNote(id - kDepartmentNotes);
}

}  // namespace

void MoveFocusInOrder(bool forward) {
  const platform::WindowHandle focus = platform::FocusedWindow();
  // A focus outside this window's direct children counts as 0, from which either direction leads
  // to the pick list.
  const int current = focus != platform::kNoWindow && platform::ParentOf(focus) == DistributionWindow().window ? platform::WindowId(focus) : 0;
  const platform::WindowHandle next = DistributionChild(NextInOrder(current, forward));
  if (next != platform::kNoWindow) platform::GiveFocus(next);
}

void CheckDistributionViewItems() {
  const platform::MenuHandle menu = platform::WindowMenu(DistributionWindow().window);
  if (menu == platform::kNoMenu) return;
  const auto check = [menu](int id, bool on) { platform::CheckMenuItem(menu, platform::MenuItemRef::Id(id), on); };
  check(2506, CombinedView());
  check(2537, NoteBoxesHidden());
  check(2538, services::pref::AnyBit(kPrefViewBits, kSubjectDataColoursBit));
  check(2539, services::pref::AnyBit(kPrefViewBits, kTeacherDataColoursBit));
  check(2554, services::pref::AnyBit(kPrefOrderBits, kDataOrderBit));
  check(2562, services::pref::AnyBit(kPrefOrderBits, kNoSurplusHighlightBit));
  check(2580, HighlightedDepartment() >= 0);
}

bool DistributionCommandEnabled(int id) {
  const Command* c = CommandOf(id);
  return c != nullptr && RulesHold(*c);
}

void UpdateDistributionMenu(platform::MenuHandle menu) {
  for (const Command& c : Commands()) {
    // RulesHold guards the execution as well, so a greyed item and a refused key agree, apart from
    // the move command that RunDistributionCommand treats separately.
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(c.id), RulesHold(c) ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

bool DistributionCommandBuilt(int id) {
  const Command* c = CommandOf(id);
  // Tells whether the command has an action at all, whatever the rules say at the moment.
  return c != nullptr && c->action;
}

void RunDistributionCommand(const Message& m) {
  const DistributionWindowState& w = DistributionWindow();
  // A control handle marks a notification. This branch ends with a return, so a control's id is
  // not looked up as a command.
  if (m.control != platform::kNoWindow) {
    if (m.commandId == kPickList && m.notifyCode == platform::notify::kListSelChange) OnPickListSelectionChange();
    if ((m.commandId == kDepartmentGrid || m.commandId == kTeacherGrid) && m.notifyCode == platform::notify::kListSelChange) {
      ShowCursorNotes();
    }
    if (m.commandId == kForeignList && m.notifyCode == platform::notify::kListSelChange) {
      const int row = platform::ListCurrent(w.grids[kGrid30]);
      const int key = RowKeyAt(w.grids[kGrid30], row).key;
      // Keys from kForeignHeadingRow up and negative ones are not subjects and leave the current
      // subject unchanged.
      if (key >= 0 && key < kForeignHeadingRow) ShowCurrentSubject(key);
    }
    if ((m.commandId == kDepartmentNotes || m.commandId == kTeacherNotes) && m.notifyCode == platform::notify::kEditKillFocus) {
      OnNoteBoxKillFocus(m.commandId);
    }
    return;
  }
  // Past this test CommandOf is sure to find an entry, so c can be used without a null check.
  if (!DistributionCommandBuilt(m.commandId)) return;
  const Command* c = CommandOf(m.commandId);
  // Keys reach commands whose menu item is greyed: only what the rules allow
  // runs, but Shift+F9 during a move drops as F9 does.
  if (m.commandId == kMoveAllCommand && MovePending()) {
    MoveCursorPair(m.commandId);
    return;
  }
  if (!RulesHold(*c)) return;
  c->action(m.commandId);
}

}  // namespace departments
