/*
 * Answers output queries by reading the working timetable and the output filter without changing
 * either, so both must be set up before a call. The hour-type queries cut a unit's entries into
 * runs, each closed by the entry with a real group. The cell query finds units by placement and
 * passes them to the unit query, which tests each run through the run matcher; the listing form
 * shares the same run shape but takes its item from the caller. The class counts and period
 * lookups ignore the hour-type filter and read matrix rows directly.
 */
#include "model/working/hour_type_queries.h"

#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/hour_type_masks.h"
#include "model/relations/multiple_rooms.h"
#include "model/working/output_filter.h"
#include "model/working/working_timetable.h"
#include "model/records/model_header.h"

namespace model {
namespace {

// The low six bits of a placement are the period, the part that PeriodHourTypes needs.
constexpr int kPeriodBitsOfPlacement = 0x3F;

bool IsRealGroupOfRun(int group) { return IsFictitiousElement(kGroups, group) == 0; }

// What a run holds: its first room that is not 0, and its first real group
// (the word and the entry that has it; none when the run reaches the unit's
// end without one).
struct HourTypeRunShape {
  int firstRoom = 0;
  ConstWords realGroupEntry = nullptr;
  ConstWords firstRealGroup = nullptr;
};

// The room is noted before the entry's groups are looked at, so the entry that closes the run can
// still supply it. The walk ends at the first real group and does not reach the next run.
HourTypeRunShape ShapeOfHourTypeRun(ConstWords runStart) {
  HourTypeRunShape shape;
  ForEachEntry(runStart, [&](ConstWords e, const UnpackedUnitEntry& u) {
    if (shape.firstRoom == 0) shape.firstRoom = u.room;
    ForEachGroupOfEntry(e, [&](ConstWords at, int group) {
      if (shape.firstRealGroup == nullptr && IsRealGroupOfRun(group)) {
        shape.firstRealGroup = at;
        shape.realGroupEntry = e;
      }
    });
    return shape.firstRealGroup == nullptr;
  });
  return shape;
}

bool EntryMeetsHourTypeFilter(const UnpackedUnitEntry& entry) { return (EntryHourTypeMask(entry) & Output().hourTypeFilter) != 0; }

// An output entry, read with the run's room where it has none, meets the
// filter with its own first group.
bool OutputEntryMeetsFilter(ConstWords entry, const HourTypeRunShape& shape) {
  UnpackedUnitEntry u;
  if (!UnpackUnitEntry(entry, &u) || !EntryIsPrintable(entry)) return false;
  // The room may come from any entry of the run: if the first has none and the second has room 12,
  // the first is tested with room 12.
  if (u.room == 0) u.room = shape.firstRoom;
  return EntryMeetsHourTypeFilter(u);
}

// The item with each real group of the run, from the first one on, in the
// group list that holds it; once without a group when the run has none.
int ItemMeetsFilterWithRunGroups(ConstWords item, const HourTypeRunShape& shape, bool realGroupNeeded) {
  UnpackedUnitEntry u;
  if (!UnpackUnitEntry(item, &u)) return 0;
  if (shape.firstRealGroup == nullptr) {
    u.firstGroup = kEndWord;
    return !realGroupNeeded && EntryMeetsHourTypeFilter(u) ? 1 : 0;
  }
  bool met = false;
  ForEachGroupOfEntry(shape.realGroupEntry, [&](ConstWords at, int group) {
    // Once one group has met the filter, the rest are passed over; fictitious groups are never
    // tried.
    if (met || at < shape.firstRealGroup || !IsRealGroupOfRun(group)) return;
    u.firstGroup = group;
    met = EntryMeetsHourTypeFilter(u);
  });
  return met ? 1 : 0;
}

bool UnitStandsInChosenHourType(int unit) {
  if (!IsValidUnit(unit)) return false;
  const int header = WordAt(UnitEntryListAt(unit), 0);
  const int placement = PlacementOfHeader(header);
  if ((header & kUnitInvalidBit) != 0 || placement == kNotPlaced) return false;
  return (PeriodHourTypes(placement & kPeriodBitsOfPlacement) & Output().hourTypeFilter) != 0;
}

// Groups give false here because an entry can list several; UnitHasElementInHourTypes compares
// them in its own group walk.
bool EntryNamesElementInHourTypes(ConstWords entry, int kind, int element) {
  switch (kind) {
    case kSubjects: return EntrySubject(entry) == element;
    case kTeachers: return EntryTeacher(entry) == element;
    case kRooms: return EntryNamesRoomForOutput(entry, element);
    default: return false;
  }
}

// `row` may be an element number or one of the extra rows of a multiple group or room, as both lie
// in the same matrix.
int UnitInElementRowCell(int kind, int row, int cell) {
  const WorkingTimetable& w = Working();
  return TableValue(w.base.matrix[static_cast<std::size_t>(kind & 3)], row * w.cellsPerWeek + cell);
}

int CountOutputClassesInRows(int kind, int element, int firstRow, int rows, int day, int period) {
  // A first row of 0 means the element has no extra rows.
  if (firstRow <= 0) return 0;
  const int cell = day * PeriodsPerDay() + period;
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    const int unit = UnitInElementRowCell(kind, firstRow + r, cell);
    if (unit > 0 && UnitHasElementForOutput(kind, element, unit)) ++count;
  }
  return count;
}

bool IsGroupIndexInRange(int group) { return group >= 0 && group < ElementCountOfKind(kGroups); }

}  // namespace

int IsElementBusyAtCellOfHourTypes(int kind, int element, int day, int period) {
  if (!IsElementPrintable(kind, element)) return 0;
  const int placement = MakePlacement(day, period);
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    const int header = WordAt(UnitEntryListAt(unit), 0);
    // Comparing placements in the unit headers, not matrix cells, finds the unit whichever row it
    // stands in.
    if ((header & kUnitInvalidBit) || PlacementOfHeader(header) != placement) continue;
    if (UnitHasElementInHourTypes(kind, element, unit)) return 1;
  }
  return 0;
}

int UnitHasElementInHourTypes(int kind, int element, int unit) {
  // Without a filter the answer here is 0, while ListingRunMatchesHourTypes answers 1.
  if (!IsElementPrintable(kind, element) || Output().hourTypeFilter == 0 || !UnitStandsInChosenHourType(unit)) return 0;
  ConstWords runStart = nullptr;
  bool runOutput = false;
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords e, const UnpackedUnitEntry&) {
    // A null runStart means the previous run has closed, so this entry opens a new one and the
    // printable state starts afresh.
    if (runStart == nullptr) {
      runStart = e;
      runOutput = false;
    }
    if (EntryIsPrintable(e)) {
      runOutput = true;
      // Plain assignment cannot lose an earlier match, because the walk stops as soon as `found`
      // is true.
      found = EntryNamesElementInHourTypes(e, kind, element) && RunMatchesHourTypes(runStart, e, kind, element);
    }
    bool runEnds = false;
    ForEachGroupOfEntry(e, [&](ConstWords, int group) {
      // A group counts only once its run has had a printable entry, this one included. All groups
      // of the entry are compared before the run closes, so a match may be the second or a later
      // one.
      if (!found && kind == kGroups && group == element && runOutput) found = RunMatchesHourTypes(runStart, e, kGroups, element);
      runEnds = runEnds || IsRealGroupOfRun(group);
    });
    if (runEnds) runStart = nullptr;
    return !found;
  });
  return found ? 1 : 0;
}

int RunMatchesHourTypes(ConstWords runStart, ConstWords item, int kind, int element) {
  (void)element;
  const HourTypeRunShape shape = ShapeOfHourTypeRun(runStart);
  if (kind != kGroups) {
    // The flag affects teachers alone: with it set, a run without a real group cannot match for
    // them.
    const bool realGroupNeeded = kind == kTeachers && (Output().hourTypeFilter & kTeachersThroughRealGroups) != 0;
    return ItemMeetsFilterWithRunGroups(item, shape, realGroupNeeded);
  }
  bool met = false;
  ForEachEntry(runStart, [&](ConstWords e, const UnpackedUnitEntry&) {
    met = OutputEntryMeetsFilter(e, shape);
    // Stops after the closing entry so that the next run is not tested. In a run without a real
    // group realGroupEntry is null, and the walk goes on to the unit's end.
    return !met && e != shape.realGroupEntry;
  });
  return met ? 1 : 0;
}

int ListingRunMatchesHourTypes(ConstWords runStart, ConstWords item, int kind, int element) {
  (void)element;
  if (Output().hourTypeFilter == 0) return 1;
  const HourTypeRunShape shape = ShapeOfHourTypeRun(runStart);
  if (kind == kGroups) return OutputEntryMeetsFilter(item, shape) ? 1 : 0;
  return ItemMeetsFilterWithRunGroups(item, shape, false);
}

int CountGroupClassesInExtraRows(int group, int day, int period) {
  const BaseTables& b = Working().base;
  if (!IsGroupIndexInRange(group)) return 0;
  return CountOutputClassesInRows(kGroups, group, TableValue(b.multipleGroupRowStart, group),
                            TableValue(b.multipleGroupRowCount, group), day, period);
}

int CountRoomClassesInExtraRows(int room, int day, int period) {
  if (room < 0 || room >= ElementCountOfKind(kRooms)) return 0;
  // The rows counted start at the room's own first row; the chain sum sets how many follow.
  return CountOutputClassesInRows(kRooms, room, TableValue(Working().base.roomRowStart, room), SumRoomChainCount(room), day,
                            period);
}

int GroupPeriodOfNthClass(int group, int day, int n) {
  if (!IsGroupIndexInRange(group)) return n;
  const int periods = PeriodsPerDay();
  const int dayStart = day * periods;
  int seen = 0;
  for (int p = 0; p < periods; ++p) {
    // `seen` advances only on periods with a class. With classes in periods 1, 4 and 5, n = 0
    // gives 1 and n = 1 gives 4.
    if (UnitInElementRowCell(kGroups, group, dayStart + p) > 0 && seen++ == n) return p;
  }
  // Reached when the day has too few classes. In a day of 6 periods with classes in 1, 4 and 5, n
  // = 3 steps back from 5 to 3, the latest one free.
  int p = periods - 1;
  while (p > 0 && UnitInElementRowCell(kGroups, group, dayStart + p) > 0) --p;
  return p < 0 ? 0 : p;
}

int MaxGroupClassesPerDay(int group) {
  if (!IsGroupIndexInRange(group)) return 0;
  const int periods = PeriodsPerDay();
  int most = 0;
  for (int day = 0; day < DayCount(); ++day) {
    int classes = 0;
    // Reads the group's own row alone, so several classes in one period count as one; cells
    // holding 0 or a negative value do not count.
    for (int p = 0; p < periods; ++p) classes += UnitInElementRowCell(kGroups, group, day * periods + p) > 0 ? 1 : 0;
    most = classes > most ? classes : most;
  }
  return most;
}

int AllGroupsOfLevelInList(ConstWords groups, int level) {
  const int count = ElementCountOfKind(kGroups);
  std::vector<bool> listed(static_cast<std::size_t>(count > 0 ? count : 0), false);
  const std::uint8_t* end = ListTableEnd(groups);
  for (ConstWords at = groups; BoundedWord(at, end) != kEndWord; at += kWordBytes) {
    const int group = WordAt(at, 0);
    // Numbers past the last group are ignored, which keeps the index inside `listed`.
    if (group < count) listed[static_cast<std::size_t>(group)] = true;
  }
  int ofLevel = 0;
  for (int g = 0; g < count; ++g) {
    if (Level(ElementRecordAt(kGroups, g)) != level) continue;
    // One missing group settles the answer, while listed groups of other levels do no harm. If a
    // level consists of groups 3 and 7, the list 3, 7, 9 gives 1 and the list 3, 9 gives 0.
    if (!listed[static_cast<std::size_t>(g)]) return 0;
    ++ofLevel;
  }
  return ofLevel >= 2 ? 1 : 0;
}

}  // namespace model
