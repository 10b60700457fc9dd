/*
 * Replaces multiple rooms by ordinary ones in classes already placed. AssignMultipleRoomsCommand
 * sets the marks, opens the dialog, takes the undo snapshot, builds the tables and then calls
 * AssignMultipleRooms, which reads those marks and tables. For each teacher that function gathers
 * linked classes into a RoomRun, takes over or chooses a room, and writes it both in the class
 * entry and in the room's timetable row. AssignedRooms is a running count shared by both: the
 * command resets it and the assignment only adds to it.
 */
#include "runs/multiple_room_assignment.h"

#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/generator_tables.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace runs {
namespace {

constexpr int kRoomAssignmentUndo = 88;
constexpr int kStrChooseMultipleRooms = 4959;  // "Elija aulas múltiples a considerar"
constexpr int kSelectionPurpose = 0;

const model::BaseTables& Tables() { return model::Working().base; }
int RoomCount() { return model::ElementCountOfKind(model::kRooms); }

// An index outside the table reads as 0, which the room helpers below take as "no such room", so
// they need no size check of their own.
int ByteOf(const model::ByteTable& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : 0;
}
bool IsMultipleRoom(int room) { return ByteOf(Tables().roomRowsNeeded, room) != 0; }
int MultipleRoomOf(int room) { return ByteOf(Tables().associatedMultipleRoomOf, room); }
bool AloneInRing(int room) { return ByteOf(Tables().equivalentRoomNext, room) == room || ByteOf(Tables().equivalentRoomNext, room) == 0; }
bool HasNestedRooms(int room) {
  return ByteOf(Tables().smallerRoomOf, room) != 0 || ByteOf(Tables().largerRoomOf, room) != 0;
}

// The first entry of the unit whose teacher is the given one; null when none.
model::Words TeacherEntry(int unit, int teacher) {
  model::Words found = nullptr;
  const model::Words entries = model::EntriesOfUnitOrBlock(unit, 6);
  model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& x) {
    // The walk hands out a const pointer; its offset from entries gives the same place as a
    // writable one, which the assignment needs to change the room.
    if (x.teacher == teacher) found = entries + (e - entries);
    return found == nullptr;
  });
  return found;
}

// One run of a teacher's linked classes in multiple room M.
struct RoomRun {
  int multiple = 0;
  int chosen = 0;            // the ordinary room chosen so far, 0 none
  bool ordinaryUsed = false;
  std::vector<int> cells;    // the cells of the run in M
};

// The classes of the teacher's row in the room.
int ClassesInRoom(int teacher, int room) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int count = 0;
  for (int c = 0; c < Cells(); ++c) {
    const model::Words e = row[c] > 0 ? TeacherEntry(row[c], teacher) : nullptr;
    if (e != nullptr && model::EntryRoom(e) == room) ++count;
  }
  return count;
}

// The ordinary room of M alone in its ring that is free in most cells of
// the run, from a random room on; on a tie the one the teacher uses more.
int ChooseRoom(const RoomRun& run, int teacher) {
  const int rooms = RoomCount();
  // With fewer than two rooms the modulo below would divide by zero or less.
  if (rooms < 2) return 0;
  const int start = services::RandomBelow(rooms - 1) + 1;
  int best = 0;
  int bestCount = 0;
  for (int i = 0; i < rooms - 1; ++i) {
    // Goes once round the rooms 1 .. rooms - 1, leaving out 0: with 5 rooms and start 3 the order
    // is 3, 4, 1, 2.
    const int r = (start - 1 + i) % (rooms - 1) + 1;
    if (MultipleRoomOf(r) != run.multiple || IsMultipleRoom(r) || !AloneInRing(r)) continue;
    const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, r);
    int free = 0;
    for (int c : run.cells) free += row[c] == 0 ? 1 : 0;
    // The first suitable room is taken even when none of its cells is free, so 0 comes back only
    // when no room qualifies. On a full tie the earlier room stays, which lets the random start
    // decide.
    if (best == 0 || free > bestCount ||
        (free == bestCount && free >= 1 && ClassesInRoom(teacher, r) > ClassesInRoom(teacher, best))) {
      best = r;
      bestCount = free;
    }
  }
  return best;
}

bool NoNewRoom() { return (files::RunParameterBlock()[kRoomOptionsByte] & kNoNewRoom) != 0; }

// Offers the multiple rooms in the selection dialog already chosen, so that
// accepting it as opened considers every one of them.
void PreselectMultipleRooms() {
  model::MarkMultipleRooms();
  std::uint8_t* marks = model::ElementMarkArray();
  for (int r = 0; r < RoomCount(); ++r) {
    if ((marks[r] & ui::kMarkOffered) != 0) marks[r] |= ui::kMarkChosen;
  }
}

}  // namespace

int& AssignedRooms() {
  static int assigned = 0;
  return assigned;
}

int AssignMultipleRooms(bool onlyChosen) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const std::uint8_t* chosenMarks = model::ElementMarkArray();
  int result = 0;
  int toAssign = 0;
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(Cells()));
  for (int t = 1; t < teachers; ++t) {
    std::fill(visited.begin(), visited.end(), 0);
    std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    for (int j = 0; j < Cells(); ++j) {
      const int u = row[j];
      if (visited[static_cast<std::size_t>(j)] || u <= 0) continue;
      const model::Words entry = TeacherEntry(u, t);
      if (entry == nullptr) continue;
      RoomRun run;
      const int room = model::EntryRoom(entry);
      if (IsMultipleRoom(room)) {
        run.multiple = room;
        run.cells.push_back(j);
      } else {
        // A class already in an ordinary room opens a run too, so that its room can pass to the
        // linked classes still in the multiple room. Its own cell is not added to cells, as there
        // is nothing to replace in it.
        run.multiple = MultipleRoomOf(room);
        run.chosen = room;
        run.ordinaryUsed = true;
      }
      if (run.multiple <= 0 || run.multiple >= RoomCount() || HasNestedRooms(run.multiple) ||
          (onlyChosen && !(chosenMarks[run.multiple] & ui::kMarkChosen))) {
        continue;
      }
      visited[static_cast<std::size_t>(j)] = 1;
      for (int m = j + 1; m < Cells(); ++m) {
        const int v = row[m];
        // Links are tested against the first unit of the run, not against the class found just
        // before.
        if (visited[static_cast<std::size_t>(m)] || v <= 0 || !model::AreUnitsLinked(u, v)) continue;
        const model::Words e = TeacherEntry(v, t);
        if (e == nullptr) continue;
        const int r = model::EntryRoom(e);
        if (r == run.multiple) {
          run.cells.push_back(m);
        } else if (run.chosen != 0 && r == run.chosen) {
          run.ordinaryUsed = true;
        } else if (run.chosen == 0 && !IsMultipleRoom(r) && MultipleRoomOf(r) == run.multiple) {
          // The first ordinary room met becomes the room of the run. A linked class in another
          // ordinary room then fails all three tests and stays unvisited, free to open a run of
          // its own.
          run.chosen = r;
          run.ordinaryUsed = true;
        } else {
          continue;
        }
        visited[static_cast<std::size_t>(m)] = 1;
      }
      if (run.cells.empty()) continue;
      if (run.ordinaryUsed) {
        result |= kOrdinaryRoomAlreadyUsed;
      } else if (!NoNewRoom()) {
        // Left out under the option, chosen stays 0 and the run is skipped below; a room taken
        // over from a linked class is not affected.
        run.chosen = ChooseRoom(run, t);
      }
      if (run.chosen <= 0 || !AloneInRing(run.chosen)) continue;
      std::int16_t* roomRow = model::GetElementTimetableRow(model::kRooms, run.chosen);
      for (int c : run.cells) {
        // Tested cell by cell, so a run may be assigned in part: if the room is free, taken and
        // free in its three cells, two classes move and toAssign grows by one.
        if (roomRow[c] != 0) {
          ++toAssign;
          continue;
        }
        const int unit = row[c];
        const model::Words e = TeacherEntry(unit, t);
        // The room is the low byte of the entry's first word and the high byte is kept: 0x1207
        // with room 12 becomes 0x120C.
        model::SetWordAt(e, 0, (model::WordAt(e, 0) & 0xFF00) | run.chosen);
        // Marks the cell as taken, so that later runs and teachers see the room as occupied there.
        roomRow[c] = static_cast<std::int16_t>(unit);
        ++AssignedRooms();
        result |= kRoomAssigned;
      }
    }
  }
  return onlyChosen ? toAssign : result;
}

// The result is the dialog's value when that is below 1, the build's result when it is not 0, and
// otherwise the number of cells where the picked room was already taken.
int AssignMultipleRoomsCommand() {
  services::ShellStateData& shell = services::ShellState();
  PreselectMultipleRooms();
  shell.dialogPurposeCode = kSelectionPurpose;
  const int chosen = ui::RunHazSelImpresion(shell.mainWindow, services::LoadResString(kStrChooseMultipleRooms),
                                            ui::kKeepMarks, model::kRooms);
  // Returns before the undo snapshot, so a cancelled choice leaves no undo step.
  if (chosen < 1) return chosen;
  if (model::UndoSlotOfAge(0) < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  model::TakeUndoSnapshot(kRoomAssignmentUndo, 0);
  const int built = model::BuildPlacementTables(2, 0);
  if (built != 0) return built;
  AssignedRooms() = 0;
  const int left = AssignMultipleRooms(true);
  // The assignment reads the base tables through Tables(), so they can be freed only once it has
  // finished.
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  if (AssignedRooms() > 0) model::MarkDataModified();
  services::ShowNoticeText("Aulas asignadas: " + std::to_string(AssignedRooms()) + "\nAulas por asignar: " +
                           std::to_string(left));
  return left;
}

}  // namespace runs
