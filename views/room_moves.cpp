// Giving rooms by hand in the room assignment window: a class (with its
// chain or its whole subject) is taken, put into the room row under the
// cursor, exchanged with the class there or sent back up; a room is emptied;
// a room is fixed or unfixed. The class keeps its cell: only the room byte
// of its entry, the rooms' timetables and the matrices change.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "views/editor_state.h"
#include "views/move_target_checks.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/string_ids.h"

namespace views {
namespace {

// A move runs over several calls. StartRoomMove notes the class under the cursor,
// DirectionAtCursor turns the cursor position into 1 (into the room row), -1 (give the room up) or
// 0, and AssignRoomToClass applies that to the class and, by move mode, to its chain or subject. A
// room is held in four places that must change together: the entry's words, the room's timetable,
// the class row and the grid cell. Questions to the user come before the writes they guard.
// EmptyCursorRoom and ToggleFixedRoom do nothing while a move is under way.
constexpr int kStrRoomLabel = 12610;     // "Aula: "
constexpr int kStrSubjectLabel = 12608;  // "Asig: "
constexpr int kStrEmptyRoom = 342;       // "¿Quitar todas las clases del aula del cursor?"
constexpr int kAbbreviationLength = 5;

// Pads to five characters so that the lines of the question line up: an element outside the table
// gives five spaces, and zero bytes become spaces. The width is counted before the conversion to
// UTF-8, so the result can be longer than five bytes.
std::string Abbreviation5(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(kAbbreviationLength, ' ');
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  for (int i = 0; i < kAbbreviationLength; ++i) text += a[i] == 0 ? ' ' : static_cast<char>(a[i]);
  return platform::Utf8From1252(text);
}

void MarkDataChanged() { model::Model().modifiedFlags |= model::kDataEditFlags; }

// Unit 0 frees the cell. Room 0 and cells past the week are ignored, so callers may pass the old
// room of a class that had none.
void SetRoomTimetable(int room, int cell, int unit) {
  std::int16_t* cells = model::GetElementTimetableRow(model::kRooms, room);
  if (cells != nullptr && room > 0 && cell < model::CellsPerWeek()) cells[cell] = static_cast<std::int16_t>(unit);
}

// The room is the low byte of word 0, and the high byte must survive: 0x0312 becomes 0x0300. The
// fixed flag in word 1 goes too, so that no entry stays fixed to a room it no longer has.
void ClearEntryRoom(model::Words e) {
  model::SetWordAt(e, 0, model::WordAt(e, 0) & 0xFF00);
  model::SetWordAt(e, 1, model::WordAt(e, 1) & ~model::kEntryRoomFixed);
}

// Only eight bits are kept, so room numbers must stay below 256: 300 would be stored as 44. The
// fixed flag is left as it is.
void SetEntryRoom(model::Words e, int room) { model::SetWordAt(e, 0, (model::WordAt(e, 0) & 0xFF00) | (room & 0xFF)); }

ClassRow& ClassRowAt(int row) { return RoomAssignment().rows[static_cast<std::size_t>(row)]; }
// Class rows count from 1, so a matrix value of 0 is an empty cell. A value above rowCount is no
// class either, and GiveCursorRoom doesn't take it as free.
bool IsClassValue(int v) { return v >= 1 && v <= RoomAssignment().rowCount; }

// Gives up the rooms of the classes that the room holds in the
// non-simultaneous set of the cell (asking first about fixed ones when ask).
bool ForEachNonSimultaneousClass(int roomRow, int cell, bool ask) {
  const int periods = model::PeriodsPerDay();
  // The sets are defined on periods of one day, so the cell is split into day start and period.
  // With 8 periods a day, cell 19 has period 3 and day start 16, and a set partner in period 5 is
  // looked up in cell 21.
  const int v = cell % periods;
  const int dayStart = cell - v;
  for (int q = 0; q < periods; ++q) {
    if (model::IsInNonSimultaneousSet(v, q) == 0) continue;
    const int there = RoomValueAt(dayStart + q, roomRow);
    if (!IsClassValue(there)) continue;
    // The asking pass changes nothing, so one refusal can still call off the whole move. A second
    // pass with ask false does the work.
    if (ask) {
      if (ConfirmFixedRoomRemoval(there) != 1) return false;
    } else {
      // The room must be cleared first: ReturnRowToUnassigned puts a class that still has a shown
      // room back into that room's row.
      ClearRowRoom(there);
      ReturnRowToUnassigned(there);
    }
  }
  return true;
}

// Direction 1 for one class r: into the cursor's room row.
void GiveCursorRoom(int r) {
  RoomAssignmentState& s = RoomAssignment();
  const int g = ClassRowAt(r).unit;
  const int h = CellOfRow(r);
  const int oldRoom = ClassRowAt(r).room;
  const model::Words e = EntryOfRow(r);
  if (h >= model::CellsPerWeek() || e == nullptr) return;
  const int t = s.firstRow[1] + s.currentRow;
  if (t < 0 || t >= s.roomRowCount) return;
  const int newRoom = s.roomOfRow[static_cast<std::size_t>(t)];
  const int x = RoomValueAt(h, t);
  if (x == r) return;
  const bool occupied = IsClassValue(x);
  // Occupied and free are not opposites, because a value above rowCount is neither.
  const bool free = x < 1;
  const bool sets = free && NonSimultaneousSetsExist();
  // True when the old room is 0 or has no row in the lower grid. The class then stands in the
  // unassigned grid, which decides where its old cell is found below.
  const bool fromAbove = !HasRoomRow(oldRoom);
  // Without the option to take rooms, a class from above can't push another out, but two classes
  // that both have room rows may still be exchanged.
  if (!RoomMoveOption(kTakeRoomsOnMove)) {
    if (occupied && fromAbove) return;
    if (sets && RoomBusyInNonSimultaneousSet(t, h)) return;
  }
  // Read before anything is written, because this is the place that the displaced class, or 0,
  // will fill.
  const int s0 = SlotOfClassRow(r);
  // All questions are asked before the first write, so a No at any of them leaves entries,
  // timetables and grids untouched.
  if (ConfirmFixedRoomRemoval(r) != 1) return;
  if (ConfirmMarkOverride(x, model::kRooms, newRoom, h) != 1) return;
  if (occupied && ConfirmFixedRoomRemoval(x) != 1) return;
  if (sets && !ForEachNonSimultaneousClass(t, h, true)) return;
  if (oldRoom != 0) {
    ClearEntryRoom(e);
    SetRoomTimetable(oldRoom, h, 0);
  }
  // The displaced class loses its room and its fixed flag here. It may get the old room of r
  // further down, after r has been entered.
  if (occupied) {
    model::Words xe = EntryOfRow(x);
    if (xe != nullptr) ClearEntryRoom(xe);
    SetRoomTimetable(newRoom, h, 0);
  }
  ClassRowAt(r).room = newRoom;
  RoomValueAt(h, t) = static_cast<std::int16_t>(r);
  if (s0 >= 0) {
    // The cell that r leaves takes the displaced class. If class 5 moves from room row 2 onto
    // class 9 in room row 4, row 4 now holds 5 and row 2 holds 9. If class 5 came from above, 9
    // goes into its unassigned slot.
    std::int16_t& left = fromAbove ? UnassignedAt(h, s0) : RoomValueAt(h, s0);
    left = static_cast<std::int16_t>(occupied ? x : 0);
  }
  SetRoomTimetable(newRoom, h, g);
  SetEntryRoom(e, newRoom);
  model::CountRoomDemandAtCell(g, newRoom, 3);
  if (occupied) {
    ClassRowAt(x).room = 0;
    // Only an old room with a shown row is passed on. Otherwise the displaced class now stands in
    // the unassigned grid and must keep room 0. The old room's timetable cell was zeroed above, so
    // it's free for the other unit.
    if (oldRoom != 0 && !fromAbove) {
      ClassRowAt(x).room = oldRoom;
      SetRoomTimetable(oldRoom, h, ClassRowAt(x).unit);
      if (model::Words xe = EntryOfRow(x); xe != nullptr) SetEntryRoom(xe, oldRoom);
      model::CountRoomDemandAtCell(ClassRowAt(x).unit, oldRoom, 3);
    }
  } else if (sets) {
    // The classes asked about earlier now give up the room. This is reached only when the target
    // cell was free.
    ForEachNonSimultaneousClass(t, h, false);
  }
}

// The next class of a chain or subject move after the class of unit g; 0 at the end.
struct MoveWalk {
  // 2 follows the chain and 3 the subject. With other values Next ends at once, so only the first
  // class is moved.
  int mode = 1;
  int firstUnit = 0;
  int teacher = 0;
  bool split = false;
  // The cell after the one last read, so that each call carries on with the teacher's timetable
  // where the previous one stopped.
  int nextCell = 0;
  int nextRelation = 0;
  // The last unit handed out in chain mode, from which the next call goes on.
  int current = 0;

  int Next() {
    if (mode == 2) {
      // A chain may close on itself, so the walk ends on reaching the first unit again, on 0, or
      // after kMaxChainUnits steps. Units that have no class row with this teacher are stepped
      // over.
      for (int u = model::NextUnitInChain(current), steps = 0; u > 0 && u != firstUnit && steps < model::kMaxChainUnits;
           u = model::NextUnitInChain(u), ++steps) {
        if (const int row = FindClassRow(u, teacher); row != 0) {
          current = u;
          return row;
        }
      }
      return 0;
    }
    if (mode != 3) return 0;
    if (RoomMoveOption(kTeacherAsSubject)) {
      const std::int16_t* cells = model::GetElementTimetableRow(model::kTeachers, teacher);
      while (cells != nullptr && teacher > 0 && nextCell < model::CellsPerWeek()) {
        const int unit = cells[nextCell++];
        if (unit <= 0) continue;
        if (const int row = FindClassRow(unit, teacher); row != 0) return row;
      }
      return 0;
    }
    for (;;) {
      const int related = model::EnumerateUnitRelations(firstUnit, nextRelation++, split ? 2 : 0);
      if (related < 1) return 0;
      const bool hasKind = model::GetUnitRelationKind(related, 0) != 0;
      // A split first unit takes the related units that have a split relation with it or of their
      // own, and an unsplit one takes only those without. Skipped units have already advanced
      // nextRelation, so they don't come up again.
      const bool taken = split ? (model::GetUnitRelationKind(firstUnit, related) != 0 || hasKind) : !hasKind;
      if (!taken) continue;
      if (const int row = FindClassRow(related, teacher); row != 0) return row;
    }
  }
};

}  // namespace

// Room and slot are read before anything is cleared, since both are needed to find the timetable
// cell and the grid cell. A class taken out of a room row is in neither grid until
// ReturnRowToUnassigned is called, so that call must follow.
void ClearRowRoom(int row) {
  const model::Words e = EntryOfRow(row);
  const int room = ClassRowAt(row).room;
  const int cell = CellOfRow(row);
  const int slot = SlotOfClassRow(row);
  if (e != nullptr) ClearEntryRoom(e);
  SetRoomTimetable(room, cell, 0);
  if (HasRoomRow(room) && slot >= 0) RoomValueAt(cell, slot) = 0;
  ClassRowAt(row).room = 0;
}

// Returns 1 to go ahead and 0 on refusal, and changes nothing itself. It accepts any matrix value:
// an empty cell, a class without a room, an unfixed room or a switched-off question all give 1
// without asking.
int ConfirmFixedRoomRemoval(int row) {
  if (row < 1 || row > RoomAssignment().rowCount) return 1;
  const model::ConstWords e = EntryOfRow(row);
  if (e == nullptr || model::EntryRoom(e) == 0 || (model::WordAt(e, 1) & model::kEntryRoomFixed) == 0) return 1;
  if (!AsksBeforeFixedRoomRemoval()) return 1;
  const std::string text = services::LoadResString(kStrRoomLabel) + Abbreviation5(model::kRooms, model::EntryRoom(e)) + "\n" +
                           services::LoadResString(kStrSubjectLabel) + Abbreviation5(model::kSubjects, model::EntrySubject(e));
  const int answer = services::AskYesNoWithLines(kStrRemoveFixedRoom, services::kStyleQuestion | services::kStyleSecondDefault, 0, text);
  return answer == platform::kAnswerYes ? 1 : 0;
}

void ReturnRowToUnassigned(int row) {
  RoomAssignmentState& s = RoomAssignment();
  const int cell = CellOfRow(row);
  if (cell >= model::CellsPerWeek()) return;
  const int roomRow = RoomRowOf(ClassRowAt(row).room);
  if (roomRow != kNoRoomRow) {
    RoomValueAt(cell, roomRow) = static_cast<std::int16_t>(row);
    return;
  }
  // Ascending stacks fill from slot 0 down the grid. The others fill from the last slot up, so
  // they rest on the room grid: with 6 slots and 5 and 4 taken, the class goes into slot 3.
  if (RoomViewOption(kAscendingStacks)) {
    for (int slot = 0; slot < s.unassignedSlots; ++slot) {
      if (UnassignedAt(cell, slot) == 0) {
        UnassignedAt(cell, slot) = static_cast<std::int16_t>(row);
        return;
      }
    }
    return;
  }
  for (int slot = s.unassignedSlots - 1; slot >= 0; --slot) {
    if (UnassignedAt(cell, slot) == 0) {
      UnassignedAt(cell, slot) = static_cast<std::int16_t>(row);
      return;
    }
  }
}

// The caller sets moveMode first. If the current class has no valid unit, moveMode goes back to 0
// and no move begins.
void StartRoomMove() {
  RoomAssignmentState& s = RoomAssignment();
  EditorState& e = Editor();
  s.movingRow = s.currentClass;
  const int unit = s.movingRow >= 1 && s.movingRow <= s.rowCount ? ClassRowAt(s.movingRow).unit : 0;
  e.movedUnit = unit;
  if (model::IsValidUnit(unit) != 0) {
    // A nine-character pattern: 0 to 4 take the subject, 6 the day, 7 is the dash and 8 the
    // period. With 8 periods a day, cell 19 gives day '3' and the label of period index 3. An
    // unplaced class leaves 6 and 8 blank.
    std::string text = "       - ";
    if (const model::ConstWords entry = EntryOfRow(s.movingRow); entry != nullptr) {
      const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kSubjects, model::EntrySubject(entry)));
      for (int i = 0; i < kAbbreviationLength; ++i) text[static_cast<std::size_t>(i)] = a[i] == 0 ? ' ' : static_cast<char>(a[i]);
    }
    const int cell = CellOfRow(s.movingRow);
    if (cell < model::CellsPerWeek()) {
      const int periods = model::PeriodsPerDay();
      text[6] = static_cast<char>('1' + cell / periods);
      text[8] = static_cast<char>(PeriodLabelChar(cell % periods));
    }
    // Copied without a closing zero, so readers must take exactly nine characters, as
    // PaintMovePrompt does.
    std::copy(text.begin(), text.end(), e.floatingCellText);
  } else {
    e.moveMode = 0;
  }
  if (const platform::WindowHandle pane = RoomChild(kRoomUnitPane); pane != platform::kNoWindow) platform::InvalidateWindow(pane);
  UpdateRoomAssignmentMenu();
}

// In the room grid only the cursor's row counts, not its column, because the class keeps its cell.
// The result is 0 where nothing would change: on the class's own room row, or in the upper grid
// for a class that has no room row.
int DirectionAtCursor() {
  const RoomAssignmentState& s = RoomAssignment();
  const int r = s.movingRow;
  if (r < 1 || r > s.rowCount) return 0;
  const bool hasRow = HasRoomRow(ClassRowAt(r).room);
  if (s.currentPane == 1) return !hasRow || SlotOfClassRow(r) != s.firstRow[1] + s.currentRow ? 1 : 0;
  return hasRow ? -1 : 0;
}

// Direction 0 cancels: no room changes, but the move state is still cleared. Otherwise each class
// of the walk is handled on its own, so a refusal skips that class and the walk goes on.
void AssignRoomToClass(int direction) {
  RoomAssignmentState& s = RoomAssignment();
  EditorState& editor = Editor();
  MoveWalk walk;
  walk.mode = editor.moveMode;
  int r = s.movingRow;
  if (r >= 1 && r <= s.rowCount) {
    walk.firstUnit = ClassRowAt(r).unit;
    walk.current = walk.firstUnit;
    walk.teacher = ClassRowAt(r).teacher;
    walk.split = (model::UnitRunFlagsInWorkingTimetable(walk.firstUnit) & model::kRunSplitInChain) != 0;
    walk.nextCell = PlacedCellOfUnit(walk.firstUnit) + 1;
  } else {
    r = 0;
  }
  while (r != 0 && direction != 0) {
    if (direction < 0) {
      if (ClassRowAt(r).room != 0 && ConfirmFixedRoomRemoval(r) == 1) {
        ClearRowRoom(r);
        ReturnRowToUnassigned(r);
      }
    } else if (s.currentPane == 1) {
      GiveCursorRoom(r);
    }
    // Moves change rooms only, not chains or teachers' timetables, so the walk stays valid while
    // it runs.
    r = walk.Next();
  }
  // Reset before the repaint, because the unit pane draws the move prompt as long as moveMode is
  // not 0.
  editor.movedUnit = 0;
  editor.moveMode = 0;
  s.movingRow = 0;
  if (direction != 0) {
    // Possibilities are recounted before the sort that orders by them.
    UpdateAllRowPossibilities();
    MarkDataChanged();
    if (RoomViewOption(kSortAscending | kSortDescending)) SortUnassignedByPossibilities();
  }
  HideRoomFloatingCell();
  RepaintRoomAssignment();
  UpdateRoomAssignmentMenu();
}

void EmptyCursorRoom() {
  RoomAssignmentState& s = RoomAssignment();
  if (s.currentPane != 1 || Editor().moveMode != 0) return;
  const int t = s.firstRow[1] + s.currentRow;
  if (t < 0 || t >= s.roomRowCount) return;
  if (services::AskYesNoById(kStrEmptyRoom, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  // 0 means not asked yet. The question comes at the first fixed class and its answer holds for
  // the rest of the week.
  int fixedAnswer = 0;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    const int row = RoomValueAt(cell, t);
    if (!IsClassValue(row) || ClassRowAt(row).room == 0) continue;
    const model::ConstWords e = EntryOfRow(row);
    if (e == nullptr || model::EntryRoom(e) == 0) continue;
    if ((model::WordAt(e, 1) & model::kEntryRoomFixed) != 0) {
      if (fixedAnswer == 0) {
        fixedAnswer = services::AskYesNoCancelById(kStrRemoveFixedRoom, services::kStyleQuestion | services::kStyleSecondDefault);
      }
      // Cancel only stops the loop: classes already taken out stay out, and the refresh below
      // still runs. No skips the fixed classes and goes on with the others.
      if (fixedAnswer == platform::kAnswerCancel) break;
      if (fixedAnswer != platform::kAnswerYes) continue;
    }
    ClearRowRoom(row);
    ReturnRowToUnassigned(row);
    MarkDataChanged();
  }
  FillRoomAssignmentMatrices();
  UpdateAllRowPossibilities();
  SortUnassignedByPossibilities();
  RepaintRoomAssignment();
}

// Needs a class that has a room, so the flag can't be set on an entry without one. Cell and room
// stay the same, so repainting the unit pane is enough.
void ToggleFixedRoom() {
  const RoomAssignmentState& s = RoomAssignment();
  if (Editor().moveMode != 0 || s.currentClass < 1 || s.currentClass > s.rowCount) return;
  const model::Words e = EntryOfRow(s.currentClass);
  if (e == nullptr || model::EntryRoom(e) == 0) return;
  model::SetWordAt(e, 1, model::WordAt(e, 1) ^ model::kEntryRoomFixed);
  MarkDataChanged();
  if (const platform::WindowHandle pane = RoomChild(kRoomUnitPane); pane != platform::kNoWindow) platform::InvalidateWindow(pane);
}

}  // namespace views
