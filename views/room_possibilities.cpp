// The possibilities of a class: how many room rows could still take it and
// the rest of its subject, counted in one of two ways ("Asignaturas
// completas": rooms free at every class of the subject; "Una clase a un
// aula": pairs of room row and class that fit).
#include <algorithm>

#include "model/model.h"
#include "services/wait_cursor.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/unit_states.h"

namespace views {

// CountRoomPossibilities gathers the units to look at, MarkRoomsForClass finds the cell and
// present room row of each, and MarkFreeRoomsAtCell adds that cell to a buffer with one byte per
// room row. The byte has two meanings. With whole subjects, 0 is a room still possible and 1 one
// ruled out, and a class already in a room row rules out all other rows. With one class per room,
// it counts the cells where the room is free, up to 255. The matrices must be up to date, as free
// cells are read from them.
void MarkFreeRoomsAtCell(int cell, std::vector<std::uint8_t>& buffer, int roomRow) {
  const RoomAssignmentState& s = RoomAssignment();
  const bool whole = RoomViewOption(kWholeSubjects);
  const bool one = RoomViewOption(kOneClassPerRoom);
  const bool sets = NonSimultaneousSetsExist();
  for (int i = 0; i < s.roomRowCount; ++i) {
    std::uint8_t& b = buffer[static_cast<std::size_t>(i)];
    if (whole) {
      if (roomRow >= 0) {
        if (i != roomRow) b = 1;
      } else if (RoomValueAt(cell, i) != 0 || (sets && RoomBusyInNonSimultaneousSet(i, cell))) {
        b = 1;
      }
    } else if (one) {
      if (RoomValueAt(cell, i) == 0 && !(sets && RoomBusyInNonSimultaneousSet(i, cell)) && b < 255) ++b;
    }
  }
}

// Returns the room row of the class, -1 if it has none, or -2 if the unit is unplaced, split or
// has no row with this teacher. With -2 the buffer is left untouched.
int MarkRoomsForClass(int unit, int teacher, std::vector<std::uint8_t>& buffer) {
  const int cell = PlacedCellOfUnit(unit);
  if (cell >= model::CellsPerWeek() || IsSplitUnit(unit)) return -2;
  const int row = FindClassRow(unit, teacher);
  if (row == 0) return -2;
  const int roomRow = RoomRowOf(RoomAssignment().rows[static_cast<std::size_t>(row)].room);
  const int result = roomRow == kNoRoomRow ? -1 : roomRow;
  MarkFreeRoomsAtCell(cell, buffer, result);
  return result;
}

int CountRoomPossibilities(int row, int* withoutRoomRow, bool chainOnly) {
  const RoomAssignmentState& s = RoomAssignment();
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max(1, s.roomRowCount)), 0);
  int without = 0;
  const auto done = [&](int result) {
    if (withoutRoomRow != nullptr) *withoutRoomRow = without;
    return result;
  };
  if (row < 1 || row > s.rowCount) return done(0);
  const ClassRow& r = s.rows[static_cast<std::size_t>(row)];
  if (model::IsValidUnit(r.unit) == 0) return done(0);
  const bool one = RoomViewOption(kOneClassPerRoom);
  std::vector<int> classes;
  if (RoomMoveOption(kTeacherAsSubject)) {
    if (chainOnly) {
      classes = ChainOf(r.unit);
    } else if (r.teacher > 0) {
      const std::int16_t* cells = model::GetElementTimetableRow(model::kTeachers, r.teacher);
      for (int cell = 0; cells != nullptr && cell < model::CellsPerWeek(); ++cell) {
        if (cells[cell] > 0) classes.push_back(cells[cell]);
      }
    }
  } else if (IsSplitUnit(r.unit)) {
    // A split unit is counted alone at its own cell, because MarkRoomsForClass turns such units
    // away.
    const int cell = PlacedCellOfUnit(r.unit);
    if (cell < model::CellsPerWeek()) MarkFreeRoomsAtCell(cell, buffer, -1);
  } else {
    classes = SubjectUnits(r.unit, chainOnly);
  }
  for (int unit : classes) {
    const int m = MarkRoomsForClass(unit, r.teacher, buffer);
    // One class that already has a room row settles the count, and the high value keeps such rows
    // behind in a search for the fewest.
    if (m >= 0 && one) return done(kManyPossibilities);
    if (m == -1) ++without;
  }
  int result = 0;
  // With four room rows, bytes 1, 0, 1, 0 give 2 here, while bytes 2, 0, 1, 2 give 5 in the other
  // mode. If no class marked anything, all room rows count as possible here.
  if (RoomViewOption(kWholeSubjects)) {
    result = static_cast<int>(std::count(buffer.begin(), buffer.begin() + s.roomRowCount, 0));
  } else if (one) {
    for (int i = 0; i < s.roomRowCount; ++i) result += buffer[static_cast<std::size_t>(i)];
  }
  return done(result);
}

void UpdateAllRowPossibilities() {
  RoomAssignmentState& s = RoomAssignment();
  services::WaitCursor busy;
  // All rows are recounted, since a room taken or freed for one class changes what is left for
  // others.
  for (int row = 1; row <= s.rowCount; ++row) {
    s.rows[static_cast<std::size_t>(row)].possibilities = CountRoomPossibilities(row, nullptr, false);
  }
}

}  // namespace views
