/*
 * Answers questions about groups that take several classes at once. Group and extra records supply
 * the number of parts, the availability marks and the count per cell; the unit entry lists supply
 * the classes that name a group; the working timetable supplies the built rows. Lookups into the
 * working tables check their index and give 0 outside them, so those queries can be asked before
 * the tables are built.
 */
#include "model/relations/multiple_groups.h"

#include <algorithm>
#include <cstddef>

#include "model/records/cell_grids.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

int BlankCells(ConstRecord record) {
  int count = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) count += GetGridMark(AvailabilityGrid(record), d, p) == kMarkBlank;
  }
  return count;
}

// The group's main row value at the cell in the working timetable (0 when
// not built).
int GroupMatrixValue(int group, int cell) {
  const WorkingTimetable& w = Working();
  // The index may wrap for a negative group or cell, but the test below rejects those before the
  // table is read.
  const std::size_t index = static_cast<std::size_t>(group) * w.cellsPerWeek + cell;
  if (group < 0 || cell < 0 || cell >= w.cellsPerWeek || index >= w.base.matrix[1].size()) return 0;
  return w.base.matrix[1][index];
}

bool HasPartRows(int group) {
  const WordTable& starts = Working().base.multipleGroupRowStart;
  return group >= 0 && static_cast<std::size_t>(group) < starts.size() && starts[group] != 0;
}

// Visits the group words entry by entry. A group named by two entries is visited twice, and the
// counting functions rely on that.
template <typename Visit>
void ForEachGroupWord(int unit, Visit visit) {
  for (ConstWords e = EntriesOfUnitOrBlock(unit, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) visit(WordAt(g, 0));
  }
}

}  // namespace

// Gives the number of parts and not just 0 or 1, so callers can compare class counts with it.
int IsMultipleGroup(int group) { return GroupMultiple(GroupRecord(group)); }

bool IsRealGroup(int group) {
  return group >= 0 && group < ElementCountOfKind(kGroups) && IsMultipleGroup(group) == 0 &&
         IsFictitiousElement(kGroups, group) == 0;
}

// Turns the stored number, counted from 1, into an index from 0; -1 means no extra record or a
// group out of range.
int GetGroupExtraIndex(int group) {
  if (group < 0 || group >= ElementCount(kCountGroups)) return -1;
  return GroupExtraRecordNumber(GroupRecord(group)) - 1;
}

// Gives a count only when the group's maximum of occupied cells is below its number of blank
// cells. It is then the count of the first blank cell, by day and then period; otherwise the
// result is -1.
int MultipleGroupFirstFreeCount(int group) {
  const ConstRecord record = GroupRecord(group);
  if (GroupMultiple(record) == 0) return -1;
  const int free = BlankCells(record);
  if (free == 0 || GroupMaxMultipleCells(record) >= free) return -1;
  const int extra = ExtraRecordOfMultipleGroup(1, group);
  if (extra < 0) return -1;
  const ConstRecord extraRecord = GroupRecord(extra);
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (GetGridMark(AvailabilityGrid(record), d, p) == kMarkBlank) return GetGridCount(extraRecord, d, p);
    }
  }
  return -1;
}

// With 3 parts, 30 blank cells, a maximum of 20 and a first free count of 2, least is 2 * 20 = 40
// and most is 3 * 20 = 60. With a maximum of 35 the first free count does not apply: least is the
// sum of the cell counts and most is 3 * 30 = 90.
MultipleGroupClassRange MultipleGroupClasses(int group) {
  MultipleGroupClassRange range;
  const ConstRecord record = GroupRecord(group);
  const int parts = GroupMultiple(record);
  if (parts == 0) return range;
  const int limit = GroupMaxMultipleCells(record);
  const int firstCount = MultipleGroupFirstFreeCount(group);
  if (firstCount >= 0) {
    range.least = firstCount * limit;
  } else {
    for (int d = 0; d < DayCount(); ++d) {
      for (int p = 0; p < PeriodsPerDay(); ++p) range.least += GetGroupCellCount(group, d, p);
    }
  }
  range.most = parts * std::min(BlankCells(record), limit);
  return range;
}

int GetGroupExtraCell(int group, int cell) {
  const WorkingTimetable& w = Working();
  const int extra = GetGroupExtraIndex(group);
  const std::size_t index = static_cast<std::size_t>(extra) * w.cellsPerWeek + cell;
  if (extra < 0 || cell < 0 || cell >= w.cellsPerWeek || index >= w.base.extraGroupCellCounts.size()) return 0;
  return w.base.extraGroupCellCounts[index];
}

// With part rows a matrix value of 3 is returned as 3; without them any positive value becomes 1.
int GetGroupCellOccupant(int group, int cell) {
  const int value = GroupMatrixValue(group, cell);
  if (value <= 0) return 0;
  return HasPartRows(group) ? value : 1;
}

// With 2 declared parts, cells holding 3, 1 and 4 give 1 + 0 + 2 = 3. A group missing from the
// declared table counts as having 0 parts.
int SumGroupRowExcess(int group) {
  if (!HasPartRows(group)) return 0;
  const ByteTable& declared = Working().base.multipleGroupDeclaredParts;
  const int parts = static_cast<std::size_t>(group) < declared.size() ? declared[group] : 0;
  int sum = 0;
  for (int c = 0; c < Working().cellsPerWeek; ++c) {
    const int value = GroupMatrixValue(group, c);
    if (value > parts) sum += value - parts;
  }
  return sum;
}

int CountGroupWordsInUnit(int unit, int group) {
  int count = 0;
  ForEachGroupWord(unit, [&](int g) { count += g == group; });
  return count;
}

// An unplaced unit is judged by its own entries alone. For a placed unit the classes of the valid
// units at the same placement are added up, so with 3 parts, units naming the group twice and once
// fill it.
int IsMultipleGroupFullAtCell(int unit, int group) {
  const int parts = IsMultipleGroup(group);
  if (parts == 0 || !IsValidUnit(unit)) return 0;
  const int placement = GetUnitPlacementWord(unit);
  if (placement == kNotPlaced) return CountGroupWordsInUnit(unit, group) >= parts ? 1 : 0;
  int classes = 0;
  for (int u = 1; u <= UnitCount(); ++u) {
    const int word = WordAt(UnitEntryListAt(u), 0);
    if ((word & kUnitInvalidBit) == 0 && PlacementOfHeader(word) == placement) {
      classes += CountGroupWordsInUnit(u, group);
    }
  }
  return classes >= parts ? 1 : 0;
}

int FirstSimpleGroupOfUnit(int unit, int keepLast) {
  if (!IsValidUnit(unit)) return kNoSimpleGroup;
  int first = -1;
  int last = kNoSimpleGroup;
  ForEachGroupWord(unit, [&](int g) {
    if (first < 0 && IsMultipleGroup(g) == 0) first = g;
    last = g;
  });
  if (first >= 0) return first;
  // Reached when the unit names no ordinary group, so with keepLast 1 the result is its last
  // multiple group, or kNoSimpleGroup if it names no group.
  return keepLast == 1 ? last : kNoSimpleGroup;
}

int UnitGroupKinds(int unit) {
  if (!IsValidUnit(unit)) return 0;
  int kinds = 0;
  ForEachGroupWord(unit, [&](int g) { kinds |= IsMultipleGroup(g) != 0 ? kUnitHasMultipleGroup : kUnitHasOrdinaryGroup; });
  return kinds;
}

}  // namespace model
