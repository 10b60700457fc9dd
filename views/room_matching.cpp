// "Asignación clases a un aula": every subject whose classes are still
// without a shown room gets, when possible, one class into one room row,
// each room row holding at most one class per cell. A maximum matching of
// subject sets to free (room row, column) slots by augmenting paths, with a
// random choice among the free slots reached, on working copies: the model
// is written only when the matching has finished, so a stop changes nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/wait_cursor.h"
#include "views/editor_layout.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/unit_states.h"

namespace views {
namespace {

constexpr int kStrCopiesQuestion = 344;  // "Número de clases a poner de cada asignatura?"
constexpr int kStrTooManyElements = 172;
constexpr int kMaxSets = 10000;
// Slot states and matches: a set number, or one of these marks. Slot
// numbers go up to 254 room rows x 7 days x 48 periods, past 16 bits.
constexpr std::int32_t kUnusable = -2;
constexpr std::int32_t kFree = -1;
// This mark shares the value -2 with kUnusable, but they live in different arrays, match_ and
// state_. The marks must stay negative, because slot and set numbers start at 0 and Augment stops
// at a negative match.
constexpr std::int32_t kNoPath = -2;
constexpr std::int32_t kNone = -1;

bool IrregularRelations(int unit) {
  const auto& traits = model::Working().base.unitTraitFlags;
  return unit > 0 && static_cast<std::size_t>(unit) < traits.size() &&
         (traits[static_cast<std::size_t>(unit)] & model::kTraitChainRelation) != 0;
}

// Set v runs from members[start[v]] up to, but not including, members[start[v + 1]]: members {4,
// 9, 5} with start {0, 2, 3} hold the sets {4, 9} and {5}.
struct SubjectSets {
  std::vector<int> members;
  std::vector<int> start{0};
  int Count() const { return static_cast<int>(start.size()) - 1; }
};

// A row opens a set if it is placed in a shown period and has no room row; the other roomless
// classes of its subject, or of its teacher under kTeacherAsSubject, then join. The taken flags
// keep a row from entering two sets.
SubjectSets BuildSubjectSets() {
  const RoomAssignmentState& s = RoomAssignment();
  SubjectSets sets;
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(s.rowCount) + 1, 0);
  const auto add = [&](int row) {
    if (row == 0 || taken[static_cast<std::size_t>(row)] != 0) return;
    taken[static_cast<std::size_t>(row)] = 1;
    sets.members.push_back(row);
  };
  for (int k = 1; k <= s.rowCount; ++k) {
    if (taken[static_cast<std::size_t>(k)] != 0) continue;
    taken[static_cast<std::size_t>(k)] = 1;
    const ClassRow& row = s.rows[static_cast<std::size_t>(k)];
    const int cell = CellOfRow(k);
    if (cell >= model::CellsPerWeek() || !IsShownPeriod(cell % model::PeriodsPerDay()) || HasRoomRow(row.room)) continue;
    if (RoomMoveOption(kTeacherAsSubject)) {
      sets.members.push_back(k);
      const std::int16_t* cells = model::GetElementTimetableRow(model::kTeachers, row.teacher);
      for (int c = 0; cells != nullptr && row.teacher > 0 && c < model::CellsPerWeek(); ++c) {
        if (cells[c] > 0 && cells[c] != row.unit) add(FindUnassignedClassRow(cells[c], row.teacher));
      }
    } else {
      // A unit with the chain relation flag opens no set here, and a split unit forms a set of its
      // own.
      if (IrregularRelations(row.unit)) continue;
      sets.members.push_back(k);
      if (!IsSplitUnit(row.unit)) {
        for (int u : SubjectUnits(row.unit, false)) {
          if (u != row.unit) add(FindUnassignedClassRow(u, row.teacher));
        }
      }
    }
    sets.start.push_back(static_cast<int>(sets.members.size()));
  }
  return sets;
}

void Repeat(SubjectSets& sets, int copies) {
  // Both vectors grow in the loop, so their sizes are taken first. With 3 members and start {0, 2,
  // 3}, a second copy adds the ends 5 and 6.
  const int count = sets.Count();
  const int members = static_cast<int>(sets.members.size());
  if (copies <= 1 || members == 0) return;
  for (int c = 1; c < copies; ++c) {
    for (int m = 0; m < members; ++m) sets.members.push_back(sets.members[static_cast<std::size_t>(m)]);
    for (int v = 1; v <= count; ++v) sets.start.push_back(sets.start[static_cast<std::size_t>(v)] + c * members);
  }
}

// The matching over the slots; false when the user stopped it.
class Matching {
 public:
  // Slots number the room rows one after another: with 5 columns, slot 17 is room row 3, column 2.
  // The sets are kept by reference and have to outlive this object.
  Matching(const SubjectSets& sets, int columns)
      : sets_(sets), columns_(columns), slotCount_(RoomAssignment().roomRowCount * columns),
        match_(static_cast<std::size_t>(sets.Count()), kNone), state_(static_cast<std::size_t>(slotCount_), kFree),
        queue_(static_cast<std::size_t>(slotCount_), 0), parent_(static_cast<std::size_t>(slotCount_), kNone),
        columnCell_(static_cast<std::size_t>(columns)) {
    for (int c = 0; c < columns; ++c) columnCell_[static_cast<std::size_t>(c)] = CellOfColumn(c);
    const bool nonSimultaneous = NonSimultaneousSetsExist();
    for (int slot = 0; slot < slotCount_; ++slot) {
      const int roomRow = slot / columns;
      const int cell = columnCell_[static_cast<std::size_t>(slot % columns)];
      // A negative mark in a room cell blocks the slot just as a class does.
      const bool usable = RoomValueAt(cell, roomRow) == 0 && !(nonSimultaneous && RoomBusyInNonSimultaneousSet(roomRow, cell));
      state_[static_cast<std::size_t>(slot)] = usable ? kFree : kUnusable;
    }
  }

  int SlotCount() const { return slotCount_; }
  int MatchOf(int set) const { return match_[static_cast<std::size_t>(set)]; }
  int CellOfSlot(int slot) const { return columnCell_[static_cast<std::size_t>(slot % columns_)]; }

  // A set that finds no path is marked and passed over, so false means a stop by the user and
  // nothing else.
  bool Run() {
    for (int v = 0; v < sets_.Count(); ++v) {
      if (match_[static_cast<std::size_t>(v)] == kNone && !Search(v)) return false;
    }
    return true;
  }

 private:
  // One member placed in the slot's cell is enough, since the whole set needs just one class in a
  // room.
  bool SetStandsIn(int set, int cell) const {
    for (int m = sets_.start[static_cast<std::size_t>(set)]; m < sets_.start[static_cast<std::size_t>(set) + 1]; ++m) {
      if (CellOfRow(sets_.members[static_cast<std::size_t>(m)]) == cell) return true;
    }
    return false;
  }

  // Breadth-first search from set v. Slots open to the current set join the queue with that set as
  // parent; if none is free, the next queued slot hands over the set that holds it, which might
  // move elsewhere. The first scan that meets free slots ends the search.
  bool Search(int v) {
    int current = v;
    int head = 0;
    int tail = 0;
    std::fill(parent_.begin(), parent_.end(), kNone);
    for (;;) {
      if (services::PollWorkWindowEscape() == 1) return false;
      int freeReached = 0;
      for (int slot = 0; slot < slotCount_; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        if (state_[i] == kUnusable || parent_[i] != kNone || !SetStandsIn(current, CellOfSlot(slot))) continue;
        queue_[static_cast<std::size_t>(tail++)] = slot;
        parent_[i] = current;
        if (state_[i] == kFree) ++freeReached;
      }
      if (freeReached > 0) return Augment(PickFreeSlot(tail, services::RandomBelow(freeReached)));
      if (head == tail) {
        match_[static_cast<std::size_t>(v)] = kNoPath;
        return true;
      }
      current = state_[static_cast<std::size_t>(queue_[static_cast<std::size_t>(head++)])];
    }
  }

  // The (r + 1)-th free slot met walking the queue back from its tail.
  int PickFreeSlot(int tail, int r) const {
    // With slots 3 (free), 8 (held) and 6 (free) at the end of the queue, r = 0 picks 6 and r = 1
    // picks 3.
    for (int i = tail - 1; i >= 0; --i) {
      const int slot = queue_[static_cast<std::size_t>(i)];
      if (state_[static_cast<std::size_t>(slot)] == kFree && r-- == 0) return slot;
    }
    return queue_[static_cast<std::size_t>(tail - 1)];
  }

  // Walks back from the free slot, giving it to its parent set and passing that set's old slot on.
  // If set 2 reached slot 3, held by set 0, and set 0 reached free slot 7, then set 0 takes 7 and
  // set 2 takes 3; set 2 had no slot before, so the walk ends.
  bool Augment(int slot) {
    int set = parent_[static_cast<std::size_t>(slot)];
    for (;;) {
      // A stop here leaves match_ and state_ half changed, so a false result must keep Apply from
      // running.
      if (services::PollWorkWindowEscape() == 1) return false;
      const int old = match_[static_cast<std::size_t>(set)];
      match_[static_cast<std::size_t>(set)] = slot;
      state_[static_cast<std::size_t>(slot)] = set;
      if (old < 0) return true;
      slot = old;
      set = parent_[static_cast<std::size_t>(slot)];
    }
  }

  const SubjectSets& sets_;
  int columns_;
  int slotCount_;
  std::vector<std::int32_t> match_;
  std::vector<std::int32_t> state_;
  std::vector<std::int32_t> queue_;
  std::vector<std::int32_t> parent_;
  std::vector<int> columnCell_;
};

// Gives a room to one class of a matched set: the first member that stands in the slot's cell.
// Sets without a slot have a negative match and are skipped.
void Apply(const SubjectSets& sets, const Matching& matching, int columns) {
  RoomAssignmentState& s = RoomAssignment();
  for (int v = 0; v < sets.Count(); ++v) {
    const int slot = matching.MatchOf(v);
    if (slot < 0 || slot >= matching.SlotCount()) continue;
    const int cell = matching.CellOfSlot(slot);
    const int roomRow = slot / columns;
    const int room = s.roomOfRow[static_cast<std::size_t>(roomRow)];
    for (int m = sets.start[static_cast<std::size_t>(v)]; m < sets.start[static_cast<std::size_t>(v) + 1]; ++m) {
      const int row = sets.members[static_cast<std::size_t>(m)];
      if (CellOfRow(row) != cell) continue;
      // Read while the class still stands in the upper grid, so that its place there can be
      // emptied once the room is set.
      const int above = SlotOfClassRow(row);
      ClassRow& r = s.rows[static_cast<std::size_t>(row)];
      const model::Words e = EntryOfRow(row);
      if (e == nullptr) break;
      // A room without a shown row doesn't keep a class out of the sets, so an old room may have
      // to be cleared first.
      if (r.room != 0) ClearRowRoom(row);
      r.room = room;
      RoomValueAt(cell, roomRow) = static_cast<std::int16_t>(row);
      if (above >= 0) UnassignedAt(cell, above) = 0;
      model::GetElementTimetableRow(model::kRooms, room)[cell] = static_cast<std::int16_t>(r.unit);
      // The low byte of the entry's first word takes the room and the high byte is kept: 0x1203
      // with room 5 becomes 0x1205.
      model::SetWordAt(e, 0, (model::WordAt(e, 0) & 0xFF00) | room);
      model::Model().modifiedFlags |= model::kDataEditFlags;
      break;
    }
  }
}

}  // namespace

// Class rows count from 1, so 0 tells the caller that the unit has no row that can join a set.
int FindUnassignedClassRow(int unit, int teacher) {
  const int cell = PlacedCellOfUnit(unit);
  if (cell >= model::CellsPerWeek() || IsSplitUnit(unit) || IrregularRelations(unit)) return 0;
  if (!IsShownPeriod(cell % model::PeriodsPerDay())) return 0;
  const int row = FindClassRow(unit, teacher);
  if (row == 0 || HasRoomRow(RoomAssignment().rows[static_cast<std::size_t>(row)].room)) return 0;
  return row;
}

int HasVisibleNonSimultaneousPeriods() {
  if (!NonSimultaneousSetsExist()) return 0;
  const int shown = ShownPeriodCount();
  for (int i = 0; i < shown; ++i) {
    for (int j = 0; j < shown; ++j) {
      if (model::IsInNonSimultaneousSet(ShownPeriod(i), ShownPeriod(j)) != 0) return 1;
    }
  }
  return 0;
}

void AssignRoomsAutomatically() {
  RoomAssignmentState& s = RoomAssignment();
  int copies = 1;
  // With a single room row, two copies of a set can't end in the same class, since their slots lie
  // in different columns. Larger grids use one copy, and an answer outside 1 to 3 ends the
  // command.
  if (s.roomRowCount <= 1) {
    services::NumberDialogBounds() = {1, 3};
    copies = services::AskNumberBetween(s.frame, 1, kStrCopiesQuestion);
    if (copies < 1 || copies > 3) return;
  }
  SubjectSets sets = BuildSubjectSets();
  Repeat(sets, copies);
  // The limit applies after copying: 4000 sets pass with two copies, 8000 in all, and fail with
  // three, 12000.
  if (sets.Count() > kMaxSets) {
    services::ShowErrorById(kStrTooManyElements);
    return;
  }
  const int columns = model::DayCount() * std::max(1, ShownPeriodCount());
  if (sets.Count() == 0 || s.roomRowCount * columns == 0) {
    RepaintRoomAssignment();
    return;
  }
  bool finished = false;
  {
    services::WaitCursor busy;
    Matching matching(sets, columns);
    finished = matching.Run();
    services::SetRunActive(0);
    // Apply is the step that writes the model, so a stopped run goes straight to the repaint.
    if (finished) Apply(sets, matching, columns);
  }
  RepaintRoomAssignment();
}

}  // namespace views
