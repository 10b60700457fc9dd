/*
 * Puts rooms into the timetable entries of units, either one chosen room given to classes that
 * lack one, or the rooms of two timetables exchanged. The first is a mode: StartRoomAssignment
 * checks the cursor unit, remembers the pane item, locks the other lists and sets moveMode, and
 * AssignRoomInMode later reads the chosen room, assigns it if confirmed and unlocks everything.
 * Between the two calls the state lives in the shared editor state and in ClassItem. The exchange
 * needs no mode and finishes in one call. Both take an undo snapshot before they write an entry,
 * and reload the working timetable after a change.
 */
#include "views/room_assignment_mode.h"

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/move_target_checks.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kStrMultipleGroupRooms = 105;
constexpr int kStrHasRooms = 201;
constexpr int kStrMultipleRoomsElsewhere = 459;
constexpr int kStrNoMultipleExchange = 460;
constexpr int kActionExchangeUnit = 231;
constexpr int kActionExchangeSubject = 232;
constexpr int kActionBase = 319;  // action = move mode - 319 (233..236)
constexpr int kRoomItem = 2;
constexpr int kPastLastItem = 8;
constexpr int kAnyRoom = 255;
constexpr int kMostLinked = 1;

enum Mode { kUnitMode = 552, kSubjectMode = 553, kGroupMode = 554, kTeacherMode = 555 };

// The unit pane item remembered when the mode started: its class is the
// first whose teacher receives the room in a group's timetable.
int& ClassItem() {
  // It outlives the call because the item is stored when the mode starts and read only when the
  // room is assigned.
  static int item = 0;
  return item;
}

// The rooms' position of the room mode: the rooms grid's position in the
// horizontal form, the rooms list's selected row in the editor.
int RoomModePosition() {
  if (HorizontalFormOpen()) return ListPosition(model::kRooms);
  const platform::WindowHandle list = EditorChild(kFirstListControl + model::kRooms);
  return list != platform::kNoWindow ? platform::ListCurrent(list) : -1;
}

// Turns the selected position into a room number. The result is -1 with no selection or a position
// past the last room, and callers must test for it before using the room.
int RoomsListRoom() {
  const int position = RoomModePosition();
  if (position < 0 || position >= model::ElementCountOfKind(model::kRooms)) return -1;
  return model::ElementAtOrderPosition(model::kRooms, position);
}

// While the mode runs these three lists take no input, so they cannot be used to pick another
// element; the rooms list is left out because the choice is made there. Lists that do not exist
// are passed over.
void EnableLists(bool enabled) {
  for (int kind : {model::kSubjects, model::kGroups, model::kTeachers}) {
    const platform::WindowHandle list = EditorChild(kFirstListControl + kind);
    if (list != platform::kNoWindow) platform::SetWindowEnabled(list, enabled);
  }
}

// Counts the teacher's weekly cells that hold a unit linked to the given one.
// ChooseRoomAssignTeacher uses it to compare teachers.
int LinkedCells(int teacher, int unit) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int cells = 0;
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    if (row[c] > 0 && model::AreUnitsLinked(row[c], unit) != 0) ++cells;
  }
  return cells;
}

// Gives the room to the class of the teacher in the unit at the cell when
// the class has no room, the room is free there and its mark is accepted;
// put back when the room would then hold too many classes.
void GiveRoom(int unit, int teacher, int room, int cell, std::vector<bool>& done) {
  model::ConstWords found = nullptr;
  if (model::FindUnitEntryByTeacher(unit, teacher, &found) != 0 || found == nullptr) return;
  // Marked before the tests that can refuse, so a cell where the room was refused is not tried, or
  // asked about, a second time. A unit without this teacher returned above and stays open for a
  // later pass with another teacher.
  done[static_cast<std::size_t>(cell)] = true;
  const int occupant = model::GetCellOccupant(model::kRooms, room, cell, 0);
  // A value of 1 or more is a unit already in the room; a lower one is handed on as the room's
  // mark for the question.
  if (occupant >= 1 || ConfirmMarkOverride(occupant, model::kRooms, room, cell) != 1) return;
  const model::Words entry = const_cast<model::Words>(found);
  const int old = model::WordAt(entry, 0);
  // The room is the low byte of the word and the high byte must survive: 0x1205 with room 9
  // becomes 0x1209.
  model::SetWordAt(entry, 0, (old & 0xFF00) | room);
  // The demand is counted with the room already written, so a nonzero answer has to restore the
  // whole old word.
  if (model::CountRoomDemandAtCell(unit, room, 2) != 0) {
    model::SetWordAt(entry, 0, old);
  } else {
    model::MarkDataModified();
  }
}

// Works in passes over the week of the current group or teacher. One pass gives the room to the
// cells of the unit in hand, and outside unit mode to those of linked units too. In the group and
// teacher modes the next pass picks another unit from the cells not yet done, and so on until none
// is left.
void AssignRoom(int room) {
  EditorState& e = Editor();
  const int mode = e.moveMode;
  // Taken before any entry changes, under the action number of the mode: unit mode 552 gives 552 -
  // 319 = 233.
  model::TakeUndoSnapshot(mode - kActionBase, e.cursorUnit);
  const bool groupGrid = e.currentKind == model::kGroups;
  const std::int16_t* row = model::GetElementTimetableRow(e.currentKind, e.currentElement);
  const int cells = model::CellsPerWeek();
  std::vector<bool> done(static_cast<std::size_t>(cells), false);
  int unit = e.cursorUnit;
  int teacher = e.currentElement;
  int lastPicked = -1;
  bool firstPass = true;
  const bool byUnits = mode == kGroupMode || mode == kTeacherMode;
  // Assigning and picking passes alternate at worst, and each pick lies further along the week
  // than the last. With 30 cells that is one first pass, 30 pairs and one last search: 62 passes,
  // numbered 0 to 61.
  for (int pass = 0; pass <= 2 * cells + 1; ++pass) {
    if (groupGrid && unit > 0) {
      // Only the cursor unit starts from the remembered pane item. Units picked later, or a cursor
      // unit with no suitable class from there on, take the teacher with most linked cells
      // instead.
      teacher = firstPass ? ChooseRoomAssignTeacher(unit, ClassItem(), 0) : kNoTeacher;
      if (teacher == kNoTeacher) teacher = ChooseRoomAssignTeacher(unit, 0, kMostLinked);
      if (teacher == kNoTeacher) unit = 0;
    }
    firstPass = false;
    bool picked = false;
    for (int c = 0; c < cells && !picked; ++c) {
      const int u = row[c];
      if (done[static_cast<std::size_t>(c)] || u <= 0) continue;
      if (mode != kUnitMode && model::FirstSimpleGroupOfUnit(u, 0) == model::kNoSimpleGroup) continue;
      if (unit == 0) {
        // A cell already picked once is not picked again even if it was never marked done, which
        // keeps the passes from going round in circles.
        if (c <= lastPicked) continue;
        lastPicked = c;
        unit = u;
        picked = true;
      } else if (u == unit || (mode != kUnitMode && model::AreUnitsLinked(u, unit) != 0)) {
        GiveRoom(u, teacher, room, c, done);
      }
    }
    // The picked unit is left for a fresh pass because linked units may stand in cells before the
    // picked one, and this pass has gone past them.
    if (picked) {
      if (!byUnits) return;
      continue;  // the picked unit is assigned in the next pass
    }
    if (unit == 0 || !byUnits) return;
    unit = 0;
  }
}

// The class moves to the room after the question about the room's mark at
// the cell; true when it moved.
bool MoveClass(model::Words entry, int to, int cell, int toValue) {
  if (entry == nullptr || ConfirmMarkOverride(toValue, model::kRooms, to, cell) != 1) return false;
  model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | to);
  // The flag that fixes the room is cleared together with the change, so the class arrives in its
  // new room unfixed.
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~model::kEntryRoomFixed);
  return true;
}

}  // namespace

bool MayExchangeRooms() {
  const EditorState& e = Editor();
  return e.currentKind == model::kRooms && e.pinned && e.pinnedKind == model::kRooms && e.pinnedElement > 0 &&
         e.currentElement > 0 && e.pinnedElement != e.currentElement;
}

void ExchangeRooms(int command) {
  const EditorState& e = Editor();
  if (!MayExchangeRooms()) return;
  const int current = e.currentElement;
  const int pinned = e.pinnedElement;
  // The exchange below reads a single value per cell from each room, so a room with a limit of
  // classes of its own is refused.
  if (model::GetRoomMaxClasses(current) != 0 || model::GetRoomMaxClasses(pinned) != 0) {
    services::ShowErrorById(kStrNoMultipleExchange);
    return;
  }
  const int cursorUnit = e.cursorUnit;
  const std::int16_t* here = model::GetElementTimetableRow(model::kRooms, current);
  const std::int16_t* there = model::GetElementTimetableRow(model::kRooms, pinned);
  // The cells are gathered before anything moves, so the test for linked units sees the original
  // row. With 6 periods a day, day 2 and period 3 give cell 15.
  std::vector<int> cells;
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    const bool cursorCell = c == e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
    const bool linked = command == kExchangeSubject && here[c] > 0 && cursorUnit > 0 && model::AreUnitsLinked(here[c], cursorUnit) != 0;
    if (cursorCell || linked) cells.push_back(c);
  }
  bool changed = false;
  for (int c : cells) {
    const int a = here[c];
    const int b = there[c];
    if (a <= 0 && b <= 0) continue;
    // No snapshot is taken once a class has moved, since it would record a half-finished exchange.
    if (!changed) model::TakeUndoSnapshot(command == kExchangeSubject ? kActionExchangeSubject : kActionExchangeUnit, a > 0 ? a : b);
    // Both entries are looked up before either changes. If the same unit holds both rooms, a
    // search made after the first move could find the class that has just arrived.
    const model::Words fromHere = a > 0 ? model::FindEntryByRoom(a, current) : nullptr;
    const model::Words fromThere = b > 0 ? model::FindEntryByRoom(b, pinned) : nullptr;
    // A class in the other room is about to leave, so its cell counts as 0, free; otherwise the
    // room's own mark there is passed to the question.
    bool moved = MoveClass(fromHere, pinned, c, b > 0 ? 0 : b);
    // MoveClass stands on the left of the || so that it runs even when the first class has already
    // moved.
    moved = MoveClass(fromThere, current, c, a > 0 ? 0 : a) || moved;
    changed = changed || moved;
    here = model::GetElementTimetableRow(model::kRooms, current);
    there = model::GetElementTimetableRow(model::kRooms, pinned);
  }
  if (!changed) return;
  model::MarkDataModified();
  model::LoadWorkingTimetable();
  RepaintEditorGrids();
}

int ChooseRoomAssignTeacher(int unit, int firstItem, int mode) {
  int best = kNoTeacher;
  int bestCells = -1;
  for (int item = firstItem;; ++item) {
    model::ConstWords address = nullptr;
    int value = 0;
    const int kind = model::GetUnitListItem(unit, item, &address, &value);
    if (kind < 0 || kind >= kPastLastItem) break;
    if (kind != kRoomItem || address == nullptr || (mode == kAnyRoom) != (value != 0)) continue;
    model::UnpackedUnitEntry entry;
    if (model::UnpackUnitEntry(address, &entry) == 0 || entry.teacher == 0) continue;
    if (mode != kMostLinked) return entry.teacher;
    const int cells = LinkedCells(entry.teacher, unit);
    // The strict comparison keeps the earlier teacher on a tie, and the start at -1 lets a teacher
    // with no linked cells be chosen when there is no better one.
    if (cells > bestCells) {
      best = entry.teacher;
      bestCells = cells;
    }
  }
  return best;
}

// All refusals come before the first change of state, so a refused command leaves the lists, the
// focus and moveMode as they were.
void StartRoomAssignment(int command) {
  EditorState& e = Editor();
  if (EditorOption(kPrefHideRooms)) {
    services::ShowNoticeById(kStrRoomsHidden);
    return;
  }
  const int unit = e.cursorUnit;
  // Two rooms are the least that makes sense, because position 0 of the list is the entry for no
  // room.
  if ((e.currentKind != model::kGroups && e.currentKind != model::kTeachers) || !model::IsValidUnit(unit) ||
      e.inconsistentPlacements != 0 || model::ElementCountOfKind(model::kRooms) < 2) {
    return;
  }
  if (e.currentKind == model::kGroups && IsMultipleElement(model::kGroups, e.currentElement)) {
    services::ShowErrorById(kStrMultipleGroupRooms);
    return;
  }
  if (model::FirstSimpleGroupOfUnit(unit, 0) == model::kNoSimpleGroup && command != 1687) {
    services::ShowErrorById(kStrNoGroup);
    return;
  }
  if (model::GetUnitFieldByKind(unit, model::kRooms, 0) == 0) {
    services::ShowErrorById(kStrHasRooms);
    return;
  }
  // The first item on view plus the cursor's place in the pane: 3 + 2 is item 5 of the unit.
  ClassItem() = e.paneFirstItem + e.paneCursorItem;
  // The rooms list, or the horizontal form's rooms grid, takes the keys.
  const platform::WindowHandle rooms = EditorChild(kFirstListControl + model::kRooms);
  // The focus moves first, so that no list is disabled while it still holds the focus.
  if (rooms != platform::kNoWindow) platform::GiveFocus(rooms);
  EnableLists(false);
  e.moveMode = command == 1687 ? kUnitMode : command == 1690 ? kSubjectMode
               : e.currentKind == model::kTeachers ? kTeacherMode : kGroupMode;
  RepaintMoveStatusBox();
  // The maximum also turns the -1 of a list without a selection into the first real room.
  const int position = std::max(1, RoomModePosition());  // "no room" is not offered
  if (HorizontalFormOpen()) {
    SetListPosition(model::kRooms, position);
  } else if (rooms != platform::kNoWindow) {
    platform::SetListCurrent(rooms, position);
  }
  e.roomOfRoomMode = model::ElementAtOrderPosition(model::kRooms, position);
  RepaintEditorGrids();
}

// The mode ends whatever happens here: cancelled, refused for a room with a limit of classes, or
// assigned. The room must be given out before moveMode is reset, because AssignRoom takes its mode
// from there.
void AssignRoomInMode(int confirmed) {
  EditorState& e = Editor();
  if (confirmed != 0) {
    const int room = RoomsListRoom();
    if (room >= 0 && model::GetRoomMaxClasses(room) != 0) {
      services::ShowErrorById(kStrMultipleRoomsElsewhere);
    } else if (room >= 0) {
      AssignRoom(room);
      model::LoadWorkingTimetable();
    }
  }
  EnableLists(true);
  e.moveMode = 0;
  RepaintMoveStatusBox();
  SelectEditorElement();
}

}  // namespace views
