// Multiple rooms over the working timetable: the classes a unit puts into a
// room, the free places of shared larger rooms, the excess of a room at a
// cell, and the sizing of the part rows before a working timetable is built.
#include <algorithm>
#include <new>
#include <vector>

#include "services/message_boxes.h"
#include "model/records/model_counts.h"
#include "services/numbers.h"
#include "model/records/day_tables.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/multiple_rooms_periods.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

constexpr int kRoomWithoutRowsCheck = 8399;
// Row counts and chain capacities are stored in single bytes, so a larger number would be cut off.
constexpr int kMaxRowCount = 255;
constexpr int kOutOfChainSums = 0x08;  // room byte 152



int SmallerRoomOf(int room) { return TableValue(Working().base.smallerRoomOf, room, FindSmallerRoom(room)); }
int LargerRoomOf(int room) { return TableValue(Working().base.largerRoomOf, room, GetLargerRoom(room)); }
int AssociatedMultipleRoomOf(int room) {
  return TableValue(Working().base.associatedMultipleRoomOf, room, GetAssociatedMultipleRoom(room));
}
// A start row of 0 stands for no part rows, so a room's part rows must never start at row 0.
bool RoomHasPartRows(int room) { return TableValue(Working().base.roomRowStart, room) != 0; }

// The count of classes that the room's main row holds at the cell.
int RoomCountAt(int room, int cell) {
  // The counts lie room after room, one per cell of the week: with 30 cells, cell 5 of room 2 is
  // at index 65. The index is used only after the range checks, and a place outside the table
  // reads as 0.
  const WorkingTimetable& w = Working();
  const std::size_t index = static_cast<std::size_t>(room) * w.cellsPerWeek + cell;
  if (room < 0 || cell < 0 || cell >= w.cellsPerWeek || index >= w.base.matrix[2].size()) return 0;
  return w.base.matrix[2][index];
}
int PositiveCountAt(int room, int cell) { return std::max(0, RoomCountAt(room, cell)); }

// The step bound ends the walk when the links form a loop that never reaches the room.
bool IsSmallerInWorking(int multiple, int room) {
  int s = multiple;
  for (int steps = 0; steps < Rooms(); ++steps) {
    s = SmallerRoomOf(s);
    if (s <= 0) return false;
    if (s == room) return true;
  }
  return false;
}

// Counts of the linked periods of the cell's period, on the cell's day.
PeriodValues DayCounts(int room, int cell, bool positive) {
  PeriodValues values{};
  const int periods = PeriodsPerDay();
  // Rounds down to the first cell of the day: with 10 periods a day, cell 23 gives 20. All periods
  // of the day are filled, and those beyond the day's length stay 0, so a link to one of them adds
  // nothing.
  const int dayStart = periods > 0 ? cell - cell % periods : 0;
  for (int q = 0; q < periods; ++q) {
    values[q] = positive ? PositiveCountAt(room, dayStart + q) : RoomCountAt(room, dayStart + q);
  }
  return values;
}

// Mode 2 compares times, so a period without a time range is handled as in mode 1, one linked
// period at a time.
bool IsPeriodModeOne(int mode, int period) { return mode == 1 || (mode == 2 && !PeriodHasTimeRange(period)); }

}  // namespace

// An entry counts at most once, even if it reaches the room in several ways. For example, an entry
// in ordinary room 3, associated with multiple room 8 whose smaller room is 7, counts for each of
// the rooms 3, 8 and 7 when asked, provided that room 8 has part rows.
int CountUnitRoomUsesInWorkingTimetable(int room, int unit) {
  int count = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(unit, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int r = EntryRoom(e);
    if (r == 0) continue;
    if (r == room) {
      ++count;
      continue;
    }
    const int associated = RoomHasPartRows(r) ? 0 : AssociatedMultipleRoomOf(r);
    if (associated != 0 && associated == room) {
      ++count;
      continue;
    }
    // The walk to smaller rooms starts at the entry's own room when that has part rows, otherwise
    // at its associated multiple room.
    const int chainRoom = RoomHasPartRows(r) ? r : associated;
    if (chainRoom != 0 && RoomHasPartRows(chainRoom) && IsSmallerInWorking(chainRoom, room)) ++count;
  }
  return count;
}

// Lowers the given chain capacity by the places still free in each shared larger room. With
// capacity 5 and one shared larger room for 2 classes that holds 1, the result is 4. Units A and
// B, where given, first use up free places with their own entries, so those places are not taken
// off. A capacity of 0 or less comes back unchanged.
int CountMultipleRoomUse(int capacity, int room, int cell, int unitA, int unitB) {
  if (capacity <= 0) return capacity;
  int r = room;
  for (int steps = 0; steps < Rooms(); ++steps) {
    r = LargerRoomOf(r);
    if (r <= 0) break;
    if (!IsMultipleRoomShared(r)) continue;
    // Taking off the count of the next larger room leaves what this room holds beyond it: counts
    // of 5 and 3 make 2.
    const int own = std::max(0, PositiveCountAt(r, cell) - PositiveCountAt(LargerRoomOf(r), cell));
    int free = GetRoomMaxClasses(r) - own;
    if (free <= 0) continue;
    for (int unit : {unitA, unitB}) {
      if (unit <= 0 || !IsValidUnit(unit)) continue;
      // The loop stops at 0 free places, so surplus entries of a unit cannot raise the capacity.
      for (ConstWords e = EntriesOfUnitOrBlock(unit, 6); WordAt(e, 0) != kEndWord && free > 0; e = NextEntry(e)) {
        if (WordAt(e, 0) == r) --free;
      }
    }
    capacity -= free;
  }
  return capacity;
}

// Returns the largest load that the sharing mode finds around the cell; no capacity is taken off
// here, unlike in GetRoomExcessAtDayPeriod. If the period holds 2 classes and its linked periods 1
// and 3, mode 1 gives 5, the best single pair, while mode 3 gives at least 6, the sum of all.
int GetRoomExcessAtCell(int room, int cell) {
  if (room < 0 || room >= Rooms() || !RoomHasPartRows(room)) {
    services::Checkpoint(kRoomWithoutRowsCheck);
    return 0;
  }
  const int periods = PeriodsPerDay();
  if (periods <= 0) return 0;
  const int p = cell % periods;
  const PeriodValues counts = DayCounts(room, cell, true);
  const int f = counts[p];
  const int mode = GetRoomSharingMode(room);
  if (mode == 0) return f;
  int largest = f;
  if (IsPeriodModeOne(mode, p)) {
    for (int q : LinkedPeriods(p)) {
      if (counts[q] > 0) largest = std::max(largest, f + counts[q]);
    }
  } else if (mode == 2) {
    // Slices cover only periods with a time range, so linked periods without one are added singly
    // afterwards.
    for (int sum : SliceLoads(p, counts)) largest = std::max(largest, sum);
    for (int q : LinkedPeriods(p)) {
      if (!PeriodHasTimeRange(q)) largest = std::max(largest, f + counts[q]);
    }
  } else {
    std::vector<int> heads = {p};
    // Each linked period also serves as a centre, because its own links may reach periods that the
    // cell's period is not linked to.
    for (int q : LinkedPeriods(p)) heads.push_back(q);
    for (int h : heads) {
      int sum = counts[h];
      for (int q : LinkedPeriods(h)) sum += counts[q];
      largest = std::max(largest, sum);
    }
  }
  return largest;
}

// Works out the load by sharing mode and takes off the capacity left by CountMultipleRoomUse. With
// 2 classes here, 2 in a linked period and capacity 3, mode 1 gives 1. An unused capacity makes
// the difference negative, and the last step turns that into 0.
int GetRoomExcessAtDayPeriod(int room, int day, int period) {
  if (room < 0 || room >= Rooms() || !RoomHasPartRows(room)) return 0;
  const int periods = PeriodsPerDay();
  if (period < 0 || period >= periods || day < 0 || day >= DayCount()) return 0;
  const int cell = day * periods + period;
  // Units 0 and 0 name no unit, so every free place of a shared larger room is taken off.
  const int d = CountMultipleRoomUse(TableValue(Working().base.roomChainCapacity, room, 0), room, cell, 0, 0);
  const PeriodValues counts = DayCounts(room, cell, false);
  const int f = std::max(0, counts[period]);
  const int mode = GetRoomSharingMode(room);
  int largest = f - d;
  if (IsPeriodModeOne(mode, period)) {
    for (int q : LinkedPeriods(period)) {
      if (counts[q] >= 0 && f + counts[q] > d) largest = std::max(largest, f - d + counts[q]);
    }
  } else if (mode == 3) {
    int sum = f;
    for (int q : LinkedPeriods(period)) sum += std::max(0, counts[q]);
    largest = std::max(largest, sum - d);
  } else if (mode == 2) {
    PeriodValues positive{};
    for (int q = 0; q < periods; ++q) positive[q] = std::max(0, counts[q]);
    for (int sum : SliceLoads(period, positive)) largest = std::max(largest, sum - d);
    for (int q : LinkedPeriods(period)) {
      if (!PeriodHasTimeRange(q) && f > 0 && counts[q] > 0) largest = std::max(largest, f + counts[q] - d);
    }
  }
  return std::max(0, largest);
}

// Each period is tested together with its linked ones, so one overload across linked periods can
// enter the sum more than once.
int SumRoomExcess(int room) {
  int sum = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) sum += GetRoomExcessAtDayPeriod(room, d, p);
  }
  return sum;
}

int SumRoomChainCount(int room) {
  const ByteTable& rows = Working().base.roomRowsNeeded;
  int count = TableValue(rows, room, 0);
  // The range test comes first, so that no record outside the rooms is read; such a room, like one
  // with the bit set, counts only its own rows.
  if (room <= 0 || room >= Rooms() || (RoomSharing(RoomRecord(room)) & kOutOfChainSums)) return count;
  for (int r = LargerRoomOf(room), steps = 0; r > 0 && r < Rooms() && steps < Rooms(); r = LargerRoomOf(r), ++steps) {
    count += TableValue(rows, r, 0);
  }
  return count;
}

// Counts the classes of the placed units per cell for each group and room, then sizes the rows by
// the fullest cell of the week. Tables grow when needed but never shrink. A return of 0 in the
// final loops leaves the sizes already written for earlier groups and rooms in place.
int CheckGroupRoomOccupancy() {
  const int cells = CellsPerWeek();
  const int groups = ElementCount(kCountGroups);
  const int rooms = Rooms();
  std::vector<std::uint16_t> groupCounts;
  std::vector<std::uint16_t> roomCounts;
  try {
    groupCounts.assign(static_cast<std::size_t>(std::max(groups, 0)) * cells, 0);
    roomCounts.assign(static_cast<std::size_t>(std::max(rooms, 0)) * cells, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  auto addRoom = [&](int r, int cell) {
    if (r >= 0 && r < rooms) ++roomCounts[static_cast<std::size_t>(r) * cells + cell];
  };
  for (int u = 1; u <= UnitCount(); ++u) {
    const ConstWords header = UnitEntryListAt(u);
    const int word = WordAt(header, 0);
    if ((word & kUnitInvalidBit) != 0 || !IsPlacedHeader(word)) continue;
    const int cell = CellOfPlacementWord(PlacementOfHeader(word));
    if (cell < 0 || cell >= cells) continue;
    for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      int r = EntryRoom(e);
      if (r != 0) addRoom(r, cell);
      // An ordinary room hands the class on to its associated multiple room, and the walk below
      // continues from there.
      if (GetRoomMaxClasses(r) == 0) {
        r = AssociatedMultipleRoomOf(r);
        if (r != 0) addRoom(r, cell);
      }
      // A class in a room also counts in each smaller room of the chain, so a small room's count
      // includes the load of the larger ones.
      for (int steps = 0; steps < rooms; ++steps) {
        r = SmallerRoomOf(r);
        if (r <= 0) break;
        addRoom(r, cell);
      }
      for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
        const int group = WordAt(g, 0);
        if (group < groups) ++groupCounts[static_cast<std::size_t>(group) * cells + cell];
      }
    }
  }
  auto largestOf = [cells](const std::vector<std::uint16_t>& counts, int row) {
    const auto first = counts.begin() + static_cast<std::ptrdiff_t>(row) * cells;
    return cells > 0 ? static_cast<int>(*std::max_element(first, first + cells)) : 0;
  };
  BaseTables& base = Working().base;
  if (base.multipleGroupRowCount.size() < static_cast<std::size_t>(groups)) base.multipleGroupRowCount.resize(groups);
  for (int g = 0; g < groups; ++g) {
    const int parts = GroupMultiple(GroupRecord(g));
    if (parts == 0) continue;
    const int most = largestOf(groupCounts, g);
    if (most > kMaxRowCount) {
      services::ShowErrorById(kTooManyMultipleGroupClassesMessage);
      return 0;
    }
    // The group's own number is the least, and a fuller timetable raises it: 3 allowed and 4
    // placed at one cell give 4 rows.
    base.multipleGroupRowCount[g] = static_cast<std::uint8_t>(std::max(most, parts));
  }
  if (base.roomChainCapacity.size() < static_cast<std::size_t>(rooms)) base.roomChainCapacity.resize(rooms);
  if (base.roomRowsNeeded.size() < static_cast<std::size_t>(rooms)) base.roomRowsNeeded.resize(rooms);
  for (int r = 0; r < rooms; ++r) {
    const int capacity = SumRoomMaxClassesOverChain(r);
    const int most = capacity > 0 ? largestOf(roomCounts, r) : 0;
    // Both numbers are tested before they are narrowed to bytes below.
    if (capacity > kMaxRowCount || most > kMaxRowCount) {
      services::ShowErrorById(kChainSumTooLargeMessage);
      return 0;
    }
    base.roomChainCapacity[r] = static_cast<std::uint8_t>(capacity);
    // Overfilled rooms get rows for all their classes: capacity 4 with 6 classes at one cell keeps
    // capacity 4 but needs 6 rows.
    base.roomRowsNeeded[r] = static_cast<std::uint8_t>(std::max(most, capacity));
  }
  return 1;
}

}  // namespace model
