// The rows of the room assignment window: the sorted table of classes, the
// room rows, and the two matrices rebuilt from them.
#include <algorithm>

#include "model/model.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/wait_cursor.h"
#include "views/editor_layout.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

// Limits the walk over the group words in case no end word turns up.
constexpr int kMaxGroupWords = 256;
constexpr int kChainSteps = 49;

// The mark array is shared and does not say which kind it holds, so the marks in it must belong to
// the kind of the element asked about. Numbers outside the array count as not chosen.
bool MarkChosen(int element) {
  return element >= 0 && element < model::kElementMarkArraySize && (model::ElementMarkArray()[element] & 2) != 0;
}

// One marked group is enough. The groups are read from the entry that FirstEntryWithGroups
// returns, which need not be the one passed in.
bool GroupsMarked(model::ConstWords entry) {
  model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
  for (int i = 0; i < kMaxGroupWords && model::WordAt(g, i) != model::kEndWord; ++i) {
    if (MarkChosen(model::WordAt(g, i))) return true;
  }
  return false;
}

// Calls visit(entryOffset, entry) for every entry of a valid unit.
template <typename Visit>
void ForEachEntryOffset(int unit, Visit visit) {
  // Offsets are in words from the start of the unit's list, whose first word is skipped, so the
  // first entry has offset 1. EntryOfRow turns an offset back into an address by the same measure.
  model::ConstWords list = model::UnitEntryListAt(unit);
  if (list == nullptr) return;
  const int entries = model::CountUnitEntries(unit);
  model::ConstWords entry = list + model::kWordBytes;
  for (int i = 0; i < entries && model::WordAt(entry, 0) != model::kEndWord; ++i) {
    visit(static_cast<int>((entry - list) / model::kWordBytes), entry);
    entry = model::NextEntry(entry);
  }
}

// A class gets a row only if its unit is valid, usable and placed in the week, because each row
// must belong to a cell of the grids.
bool UnitQualifies(int unit) {
  return model::IsValidUnit(unit) != 0 && model::IsUnitInvalid(unit) == 0 && PlacedCellOfUnit(unit) != model::kNoCell;
}

// The matrices hold row numbers and are not touched here. After an erase the caller must renumber
// them or have them filled again.
void EraseRow(int row) {
  RoomAssignmentState& s = RoomAssignment();
  s.rows.erase(s.rows.begin() + row);
  --s.rowCount;
}

}  // namespace

// Keeps the rows in step when a unit is inserted or deleted in the model; only the sign of delta
// counts. Inserting at 5 turns 5 into 6 and 6 into 7. Deleting 5 turns 5 into 0, which is no unit,
// and 6 into 5.
void RenumberRoomWindowUnits(int unit, int delta) {
  RoomAssignmentState& s = RoomAssignment();
  const int last = std::min(s.rowCount, static_cast<int>(s.rows.size()) - 1);
  for (int row = 1; row <= last; ++row) {
    int& rowUnit = s.rows[static_cast<std::size_t>(row)].unit;
    if (delta > 0 && rowUnit >= unit) {
      ++rowUnit;
    } else if (delta < 0 && rowUnit == unit) {
      rowUnit = 0;
    } else if (delta < 0 && rowUnit > unit) {
      --rowUnit;
    }
  }
}

// Unit 0, negative numbers and units past the table all give kNoCell, so callers need no check of
// their own.
int PlacedCellOfUnit(int unit) {
  const auto& cells = model::Working().base.unitCellTable;
  if (unit <= 0 || static_cast<std::size_t>(unit) >= cells.size()) return model::kNoCell;
  return cells[static_cast<std::size_t>(unit)];
}

RoomAssignmentState& RoomAssignment() {
  static RoomAssignmentState state;
  return state;
}

platform::WindowHandle RoomChild(int id) {
  const platform::WindowHandle frame = RoomAssignment().frame;
  return frame == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(frame, id);
}

bool RoomViewOption(std::uint8_t bit) { return services::pref::AnyBit(kPrefRoomView, bit); }
bool RoomMoveOption(std::uint8_t bit) { return services::pref::AnyBit(kPrefRoomMove, bit); }

// The word number is doubled into a byte position, 44. The question is asked only if that
// parameter is set and the user has not switched it off.
bool AsksBeforeFixedRoomRemoval() {
  constexpr int kFixedRoomQuestionWord = 22;
  return model::ParameterWord(2 * kFixedRoomQuestionWord) != 0 && !RoomMoveOption(kNoFixedRoomQuestion);
}

// The slots of a cell lie together: with 4 slots, cell 3 and slot 2 are at 14. Nothing is checked,
// and the step is the current unassignedSlots, so after that count changes the matrix must be
// filled again before use.
std::int16_t& UnassignedAt(int cell, int slot) {
  RoomAssignmentState& s = RoomAssignment();
  return s.unassigned[static_cast<std::size_t>(cell * s.unassignedSlots + slot)];
}

// Laid out like the upper matrix with roomRowCount as the step, so it too is valid only until the
// room rows are rebuilt and must then be refilled.
std::int16_t& RoomValueAt(int cell, int roomRow) {
  RoomAssignmentState& s = RoomAssignment();
  return s.roomMatrix[static_cast<std::size_t>(cell * s.roomRowCount + roomRow)];
}

// A room number outside the table gives the same answer as a room that is not shown.
int RoomRowOf(int room) {
  const RoomAssignmentState& s = RoomAssignment();
  if (room < 0 || static_cast<std::size_t>(room) >= s.rowOfRoom.size()) return kNoRoomRow;
  return s.rowOfRoom[static_cast<std::size_t>(room)];
}

bool HasRoomRow(int room) { return RoomRowOf(room) != kNoRoomRow; }

int CellOfRow(int row) {
  const RoomAssignmentState& s = RoomAssignment();
  if (row < 1 || row > s.rowCount) return model::kNoCell;
  return PlacedCellOfUnit(s.rows[static_cast<std::size_t>(row)].unit);
}

// The address points into the model's own list, so writing through it changes the timetable. It is
// worked out anew at each call from the unit and offset, and is null for a row out of range or a
// unit no longer valid.
model::Words EntryOfRow(int row) {
  const RoomAssignmentState& s = RoomAssignment();
  if (row < 1 || row > s.rowCount) return nullptr;
  const ClassRow& r = s.rows[static_cast<std::size_t>(row)];
  if (model::IsValidUnit(r.unit) == 0) return nullptr;
  return model::UnitEntryListAt(r.unit) + model::kWordBytes * r.entryOffset;
}

bool RowRoomFixed(int row) {
  const model::ConstWords e = EntryOfRow(row);
  return e != nullptr && (model::WordAt(e, 1) & model::kEntryRoomFixed) != 0;
}

platform::ColourRef RoomWindowColour(int n) {
  const auto& c = RoomAssignment().colours;
  const std::size_t at = 4 * static_cast<std::size_t>(std::clamp(n, 0, kRoomColourCount - 1));
  // The four bytes are joined with the lowest first: 0x10, 0x20, 0x30, 0 give 0x00302010. A
  // nonzero fourth byte means that the system's window text colour is used instead.
  const std::uint32_t value = c[at] | (c[at + 1] << 8) | (c[at + 2] << 16) | (static_cast<std::uint32_t>(c[at + 3]) << 24);
  return (value >> 24) != 0 ? platform::SystemColour(platform::SysColour::WindowText) : value;
}

// A binary search over rows 1 to rowCount, ordered by unit, then teacher, then entry offset.
// Without a match it returns the place where the row would go, which can be rowCount + 1, so
// callers must check the range and compare the row. Real offsets start at 1, so a search with
// offset 0 lands on the first row of that unit and teacher.
int SearchClassRow(int unit, int entryOffset, int teacher) {
  const RoomAssignmentState& s = RoomAssignment();
  int low = 1;
  int high = s.rowCount;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const ClassRow& r = s.rows[static_cast<std::size_t>(mid)];
    int order = r.unit - unit;
    if (order == 0) order = r.teacher - teacher;
    if (order == 0) order = r.entryOffset - entryOffset;
    if (order == 0) return mid;
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

int FindClassRow(int unit, int teacher) {
  const RoomAssignmentState& s = RoomAssignment();
  // A unit without a cell in the week has no row worth looking for; 0 is the answer for none, as
  // rows start at 1.
  if (PlacedCellOfUnit(unit) >= model::CellsPerWeek()) return 0;
  const int row = SearchClassRow(unit, 0, teacher);
  if (row < 1 || row > s.rowCount) return 0;
  const ClassRow& r = s.rows[static_cast<std::size_t>(row)];
  return r.unit == unit && r.teacher == teacher ? row : 0;
}

// Inserting at the searched place keeps the order that SearchClassRow depends on. A class already
// present is left alone, so AddClassRows can add a second selection to the first without doubling
// rows.
bool InsertClassRow(const ClassRow& row) {
  RoomAssignmentState& s = RoomAssignment();
  const int at = SearchClassRow(row.unit, row.entryOffset, row.teacher);
  if (at <= s.rowCount) {
    const ClassRow& there = s.rows[static_cast<std::size_t>(at)];
    if (there.unit == row.unit && there.entryOffset == row.entryOffset) return false;
  }
  s.rows.insert(s.rows.begin() + at, row);
  ++s.rowCount;
  return true;
}

// Finds the tallest stack a cell could need. Classes that have a room are counted as well, so
// there is still a slot for each if they all lose their rooms. Three classes in one cell and fewer
// elsewhere give 3, and an empty table gives 1.
void RecountUnassignedSlots() {
  RoomAssignmentState& s = RoomAssignment();
  std::vector<int> perCell(static_cast<std::size_t>(model::CellsPerWeek()) + 1, 0);
  int most = 0;
  for (int row = 1; row <= s.rowCount; ++row) {
    const int cell = CellOfRow(row);
    // Rows without a cell in the week are passed over before their cell is used as an index.
    if (cell > 253 || cell >= model::CellsPerWeek()) continue;
    most = std::max(most, ++perCell[static_cast<std::size_t>(cell)]);
  }
  s.unassignedSlots = std::max(1, most);
}

// Fills two tables that are the inverse of each other, room to row and row to room, in the rooms'
// display order. Position 0 is skipped, and rooms with a limit of classes or without a mark get no
// row. The mark array must hold the rooms' marks at this moment.
void BuildRoomRows() {
  RoomAssignmentState& s = RoomAssignment();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  s.rowOfRoom.assign(static_cast<std::size_t>(std::max(1, rooms)), kNoRoomRow);
  s.roomOfRow.assign(static_cast<std::size_t>(std::max(1, rooms)), kNoRoomRow);
  s.roomRowCount = 0;
  for (int position = 1; position < rooms; ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    if (room <= 0 || room >= rooms || model::GetRoomMaxClasses(room) != 0 || !MarkChosen(room)) continue;
    s.rowOfRoom[static_cast<std::size_t>(room)] = s.roomRowCount;
    s.roomOfRow[static_cast<std::size_t>(s.roomRowCount)] = room;
    ++s.roomRowCount;
  }
}

bool EntryMarkedForKind(model::ConstWords entry, int kind) {
  switch (kind) {
    case model::kSubjects: return MarkChosen(model::EntrySubject(entry));
    case model::kGroups: return GroupsMarked(entry);
    case model::kRooms: return MarkChosen(model::EntryRoom(entry));
    default: return MarkChosen(model::EntryTeacher(entry));
  }
}

// Needs the room rows to be built already, and the mark array to hold the marks of kind. The slot
// count can change at the end, so the matrices must be filled again afterwards.
void AddClassRows(int kind, bool keep) {
  RoomAssignmentState& s = RoomAssignment();
  if (!keep) {
    // Element 0 is kept as a filler so that row numbers can start at 1.
    s.rows.resize(1);
    s.rowCount = 0;
  }
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!UnitQualifies(unit)) continue;
    ForEachEntryOffset(unit, [&](int offset, model::ConstWords entry) {
      // A class in a shown room is taken even if it is not marked, since the room would otherwise
      // look free at that cell.
      if (!HasRoomRow(model::EntryRoom(entry)) && !EntryMarkedForKind(entry, kind)) return;
      InsertClassRow(ClassRow{unit, offset, model::EntryTeacher(entry), model::EntryRoom(entry), 0});
    });
  }
  RecountUnassignedSlots();
}

void RemoveClassRowsBySelection(int kind) {
  RoomAssignmentState& s = RoomAssignment();
  // Going from the last row up means that an erase shifts only rows already visited. Classes in
  // shown rooms stay whatever their marks, and neither the slot count nor the matrices are updated
  // here.
  for (int row = s.rowCount; row >= 1; --row) {
    const model::ConstWords entry = EntryOfRow(row);
    if (HasRoomRow(s.rows[static_cast<std::size_t>(row)].room) || entry == nullptr) continue;
    if (EntryMarkedForKind(entry, kind)) EraseRow(row);
  }
}

void RemoveClassRow(int row, bool renumber) {
  RoomAssignmentState& s = RoomAssignment();
  if (row < 1 || row > s.rowCount || HasRoomRow(s.rows[static_cast<std::size_t>(row)].room)) return;
  // The slot has to be found and emptied while the row still exists, because both its cell and its
  // slot are looked up through the table.
  const int slot = SlotOfClassRow(row);
  if (slot >= 0) UnassignedAt(CellOfRow(row), slot) = 0;
  EraseRow(row);
  if (!renumber) return;
  // Rows behind the erased one have moved up by one, so the numbers in both matrices follow: after
  // removing row 4, a 7 becomes 6 and a 3 stays. With renumber false the caller has to refill the
  // matrices.
  for (std::int16_t& v : s.unassigned) {
    if (v > row) --v;
  }
  for (std::int16_t& v : s.roomMatrix) {
    if (v > row) --v;
  }
}

void RemoveSubjectRows(int row) {
  RoomAssignmentState& s = RoomAssignment();
  if (row < 1 || row > s.rowCount) return;
  // A copy is needed, because the row is gone after the next call and the loop still uses its unit
  // and teacher.
  const ClassRow removed = s.rows[static_cast<std::size_t>(row)];
  RemoveClassRow(row, true);
  for (int k = 0;; ++k) {
    const int related = model::EnumerateUnitRelations(removed.unit, k, 3);
    if (related <= 0) break;
    // Each related unit is searched afresh, as every removal shifts the row numbers. Offset 0
    // leads to the first class of that unit and teacher, which is checked below before it is
    // removed.
    const int found = SearchClassRow(related, 0, removed.teacher);
    if (found > s.rowCount) continue;
    const ClassRow& r = s.rows[static_cast<std::size_t>(found)];
    if (r.unit != related || r.teacher != removed.teacher || HasRoomRow(r.room)) continue;
    if (!IsShownPeriod(CellOfRow(found) % model::PeriodsPerDay())) continue;
    RemoveClassRow(found, true);
  }
}

// Rebuilds both matrices from the class rows. Each cell first gets its background, then the
// classes are written over it as positive row numbers. The slot count and the room rows must be up
// to date, since they set the sizes.
void FillRoomAssignmentMatrices() {
  RoomAssignmentState& s = RoomAssignment();
  const int cells = model::CellsPerWeek();
  const int periods = model::PeriodsPerDay();
  s.unassigned.assign(static_cast<std::size_t>(cells * s.unassignedSlots), 0);
  s.roomMatrix.assign(static_cast<std::size_t>(cells * std::max(1, s.roomRowCount)), 0);
  const bool ascending = RoomViewOption(kAscendingStacks);
  // Each cell has its own next free slot: stacks grow from slot 0 upwards, or from the last slot
  // downwards.
  std::vector<int> nextSlot(static_cast<std::size_t>(cells), ascending ? 0 : s.unassignedSlots - 1);
  for (int cell = 0; cell < cells; ++cell) {
    const int day = cell / periods;
    const int period = cell % periods;
    const bool noClass = model::IsNoClassCell(day, period);
    if (noClass) {
      for (int slot = 0; slot < s.unassignedSlots; ++slot) UnassignedAt(cell, slot) = kNoClassCell;
    }
    for (int r = 0; r < s.roomRowCount; ++r) {
      const int room = s.roomOfRow[static_cast<std::size_t>(r)];
      const int mark = model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, room)), day, period);
      // The mark is stored negated so that it cannot be mistaken for a class row, which is 1 or
      // more.
      RoomValueAt(cell, r) = static_cast<std::int16_t>(noClass ? kNoClassCell : -mark);
    }
  }
  for (int row = 1; row <= s.rowCount; ++row) {
    const int cell = CellOfRow(row);
    if (cell >= cells) continue;
    const int roomRow = RoomRowOf(s.rows[static_cast<std::size_t>(row)].room);
    if (roomRow != kNoRoomRow) {
      RoomValueAt(cell, roomRow) = static_cast<std::int16_t>(row);
      continue;
    }
    int& next = nextSlot[static_cast<std::size_t>(cell)];
    // A full stack leaves the class out of the grid; going on would write into the slots of a
    // neighbouring cell.
    if (next < 0 || next >= s.unassignedSlots) continue;
    UnassignedAt(cell, next) = static_cast<std::int16_t>(row);
    next += ascending ? 1 : -1;
  }
}

// Orders the classes within each cell by their number of possibilities, which must have been
// worked out before. If both options are set the ascending one wins; with neither the order stays
// as filled. Ascending, 5, 2, 3 become 2, 3, 5.
void SortUnassignedByPossibilities() {
  RoomAssignmentState& s = RoomAssignment();
  const bool smallest = RoomViewOption(kSortAscending);
  if (!smallest && !RoomViewOption(kSortDescending)) return;
  services::WaitCursor busy;
  const auto better = [&](int a, int b) {
    const int pa = s.rows[static_cast<std::size_t>(a)].possibilities;
    const int pb = s.rows[static_cast<std::size_t>(b)].possibilities;
    return smallest ? pa < pb : pa > pb;
  };
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    for (int slot = 0; slot < s.unassignedSlots; ++slot) {
      std::int16_t& here = UnassignedAt(cell, slot);
      // Only slots that hold a class take part, here and in the search below, so empty slots keep
      // their places in the stack.
      if (here < 1) continue;
      int best = slot;
      for (int later = slot + 1; later < s.unassignedSlots; ++later) {
        const int v = UnassignedAt(cell, later);
        if (v >= 1 && better(v, UnassignedAt(cell, best))) best = later;
      }
      std::swap(here, UnassignedAt(cell, best));
    }
  }
}

// The result is a room row for a class in a shown room and a slot of the upper grid otherwise, so
// the caller must know which of the two it asked about. It is -1 when the class is not found in
// the grid.
int SlotOfClassRow(int row) {
  const RoomAssignmentState& s = RoomAssignment();
  const int cell = CellOfRow(row);
  if (cell >= model::CellsPerWeek()) return -1;
  const int roomRow = RoomRowOf(s.rows[static_cast<std::size_t>(row)].room);
  // The matrix is compared because two classes can share a room and a cell; only the one written
  // last is in the grid.
  if (roomRow != kNoRoomRow) return RoomValueAt(cell, roomRow) == row ? roomRow : -1;
  for (int slot = 0; slot < s.unassignedSlots; ++slot) {
    if (UnassignedAt(cell, slot) == row) return slot;
  }
  return -1;
}

char PeriodLabelChar(int period) { return static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]); }

bool IsShownPeriod(int period) { return ShownIndexOfPeriod(period) >= 0; }

bool NonSimultaneousSetsExist() { return (model::DayTables().periodSetFlags & 2) != 0; }

// Looks through the same day for periods that form a non-simultaneous set with the cell's own, and
// reports whether the room holds a class in one of them. With 6 periods, cell 15 is period 3 of
// the day that starts at cell 12, so cells 12 to 17 are examined.
bool RoomBusyInNonSimultaneousSet(int roomRow, int cell) {
  const int periods = model::PeriodsPerDay();
  const int v = cell % periods;
  const int dayStart = cell - v;
  for (int q = 0; q < periods; ++q) {
    if (model::IsInNonSimultaneousSet(v, q) != 0 && RoomValueAt(dayStart + q, roomRow) > 0) return true;
  }
  return false;
}

// The unit itself comes first, and a number of 0 or less gives an empty chain. The walk ends at a
// zero link or back at the start; the limit of 49 steps ends a chain that runs into a loop without
// passing the start again.
std::vector<int> ChainOf(int unit) {
  std::vector<int> chain;
  int u = unit;
  for (int step = 0; step < kChainSteps && u > 0; ++step) {
    chain.push_back(u);
    u = model::NextUnitInChain(u);
    if (u == unit) break;
  }
  return chain;
}

// Collects the unit's chain and, unless chainOnly is set, the chains of all valid units related to
// its members. Nothing removes duplicates, so a unit reached by two ways appears twice and callers
// that count must allow for it.
std::vector<int> SubjectUnits(int unit, bool chainOnly) {
  std::vector<int> units;
  for (int c : ChainOf(unit)) {
    units.push_back(c);
    if (chainOnly) continue;
    const model::ConstWords words = model::GetUnitRelationWords(c);
    const int n = model::CountUnitRelations(c);
    for (int i = 1; i <= n && words != nullptr; ++i) {
      // Word 0 is not a relation, so the count starts at 1. The top bit is not part of the unit
      // number: 0x8005 is unit 5.
      const int related = model::WordAt(words, i) & 0x7FFF;
      if (model::IsValidUnit(related) == 0) continue;
      for (int r : ChainOf(related)) units.push_back(r);
    }
  }
  return units;
}

}  // namespace views
