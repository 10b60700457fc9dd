/*
 * Counts, for each cell of the week, the teachers in classes, guards, meetings and other work,
 * plus the free ones and the weight of the groups. Each entry is first sorted into a category from
 * the traits of its unit; both the counted and the averaged figures build on that, and so do the
 * lists of units and elements behind a cell. The results are returned by value, but they are read
 * from the model's placement and timetable tables, which must be built beforehand.
 */
#include "reports/cell_occupation_figures.h"

#include <algorithm>
#include <vector>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "reports/period_day_pane.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace reports {
namespace {

constexpr int kStrFirstLineLabel = 4985;  // "Clase: " ...
constexpr int kStrOccupationTotals = 4013;  // "Totales"
constexpr int kNegativeFreeCheck = 30204;
constexpr int kNoCategory = -1;
// Added before truncation, so an exact half goes down: 2.5 gives 2, while 2.6 gives 3.
constexpr double kRounding = 0.49;
// Start value for a minimum: the largest 16-bit number, which any real figure replaces or equals.
constexpr std::int16_t kNoSmallest = 0x7FFF;

// What the category of a unit's entries depends on.
struct UnitTraits {
  bool realGroup = false;
  bool multipleGroup = false;
  bool meeting = false;
  std::vector<int> realGroups;  // distinct, in order of appearance
};

// Fictitious groups are ignored, and a multiple group only sets its flag. A group named by several
// entries is kept once, because the number of real groups later divides the unit's load.
UnitTraits TraitsOf(int unit) {
  UnitTraits t;
  model::ForEachUnitGroup(unit, [&t](model::ConstWords, int g) {
    if (model::IsFictitiousElement(model::kGroups, g) != 0) return;
    if (model::IsMultipleGroup(g) != 0) {
      t.multipleGroup = true;
    } else if (std::find(t.realGroups.begin(), t.realGroups.end(), g) == t.realGroups.end()) {
      t.realGroups.push_back(g);
    }
  });
  t.realGroup = !t.realGroups.empty();
  t.meeting = model::CountMeetingEntries(unit, model::kCountMeetings) != 0;
  return t;
}

// The line an entry counts on, or kNoCategory when it does not count.
int EntryCategory(const UnitTraits& t, const model::UnpackedUnitEntry& e) {
  if (e.teacher == 0 || model::IsFictitiousElement(model::kTeachers, e.teacher) != 0 ||
      model::IsFictitiousElement(model::kSubjects, e.subject) != 0) {
    return kNoCategory;
  }
  // The order of the tests decides: a real group makes the entry a class even in a meeting unit,
  // and so does a subject without the flag. Only what is left can be a meeting, then a guard if
  // the unit has a multiple group.
  if (t.realGroup || model::SubjectFlag04(e.subject) == 0) return kClassLine;
  if (t.meeting) return kMeetingLine;
  if (t.multipleGroup) return kGuardLine;
  return kOtherLine;
}

// Calls visit(entry, category) for every counting entry of the unit.
template <typename Visit>
void ForEachCountingEntry(int unit, const UnitTraits& t, Visit visit) {
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    const int category = EntryCategory(t, e);
    if (category != kNoCategory) visit(entry, e, category);
  });
}

// Gives -1 for a unit that is invalid, unplaced or placed outside the current days and periods.
// With 6 periods a day, day 2 and period 3 give cell 15.
int PlacedCell(int unit) {
  const int header = model::GetUnitPlacementWord(unit);
  if ((header & model::kUnitInvalidBit) != 0 || !model::IsPlacedHeader(header)) return -1;
  const int placement = model::PlacementOfHeader(header);
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  if (day >= model::DayCount() || period >= model::PeriodsPerDay()) return -1;
  return day * model::PeriodsPerDay() + period;
}

// Capped before the cast, since a larger value would not fit in 16 bits.
std::int16_t Rounded(double value) { return static_cast<std::int16_t>(std::min(value + kRounding, 32767.0)); }

OccupationFigures EmptyFigures() {
  OccupationFigures f;
  f.cells = model::CellsPerWeek();
  // Four rows follow the cells: the largest figures of shifts 0 and 1, then the smallest. With 30
  // cells these are rows 30, 31, 32 and 33.
  f.rows.assign(static_cast<std::size_t>(f.cells + 4), OccupationRow{});
  return f;
}

std::int16_t ElementAt(int kind, int element, int cell) {
  return model::GetElementTimetableRow(kind, element)[cell];
}

// The teachers with a class, on the cell's day, in a period that may not be
// simultaneous with the cell's.
std::vector<bool> TeachersBusyBeside(int day, int period) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int periods = model::PeriodsPerDay();
  // One flag per teacher, so somebody busy in several such periods is still counted once.
  std::vector<bool> busy(static_cast<std::size_t>(teachers), false);
  for (int q = 0; q < periods; ++q) {
    if (model::IsInNonSimultaneousSet(period, q) == 0) continue;
    for (int t = 1; t < teachers; ++t) {
      if (ElementAt(model::kTeachers, t, day * periods + q) > 0) busy[static_cast<std::size_t>(t)] = true;
    }
  }
  return busy;
}

// Adds group values rather than counting groups, so the sum may be fractional until the caller
// rounds it.
double PlacedGroupWeight(int cell) {
  double weight = 0;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (ElementAt(model::kGroups, g, cell) > 0) weight += model::GroupValue(g);
  }
  return weight;
}

// Needs the smallest rows preset to kNoSmallest; left at 0 they would win every comparison.
void TakeExtremes(OccupationFigures& f, int cell, int period) {
  const int shift = OccupationShiftOfPeriod(period);
  OccupationRow& largest = f.rows[static_cast<std::size_t>(f.cells + shift)];
  OccupationRow& smallest = f.rows[static_cast<std::size_t>(f.cells + 2 + shift)];
  const OccupationRow& row = f.Cell(cell);
  for (int i = 0; i < kOccupationLines; ++i) {
    largest[static_cast<std::size_t>(i)] = std::max(largest[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)]);
    smallest[static_cast<std::size_t>(i)] = std::min(smallest[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)]);
  }
}

// Counts entries, not people: a teacher with two counting entries in a unit adds 2 here, although
// the details list names that teacher once.
void CountPlacedEntries(OccupationFigures& f) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int cell = PlacedCell(unit);
    if (cell < 0) continue;
    ForEachCountingEntry(unit, TraitsOf(unit), [&](model::ConstWords, const model::UnpackedUnitEntry&, int category) {
      ++f.rows[static_cast<std::size_t>(cell)][static_cast<std::size_t>(category)];
      ++f.totals[static_cast<std::size_t>(category)];
    });
  }
}

// The load of class entries each real group carries over the week.
struct AverageCounts {
  // Indexed by group number.
  std::vector<double> load;
};

void CountAllEntries(OccupationFigures& f, AverageCounts& a) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    const UnitTraits t = TraitsOf(unit);
    int classes = 0;
    int meetingTeachers = 0;
    ForEachCountingEntry(unit, t, [&](model::ConstWords, const model::UnpackedUnitEntry&, int category) {
      ++f.totals[static_cast<std::size_t>(category)];
      if (category == kClassLine) ++classes;
      if (category == kMeetingLine) ++meetingTeachers;
    });
    // The unit's class entries are shared equally among its real groups: 6 entries and 4 groups
    // add 1.5 to each. Without real groups the loop does not run, so there is no division by 0.
    for (int g : t.realGroups) a.load[static_cast<std::size_t>(g)] += static_cast<double>(classes) / static_cast<double>(t.realGroups.size());
    // Only units with a blank code letter enter the meeting totals, so the largest meeting leaves
    // lettered units out.
    if (t.meeting && model::GetUnitCodeLetter(unit) == ' ') {
      f.totals[kMeetingTeachersTotal] += meetingTeachers;
      f.totals[kLargestMeetingTotal] = std::max(f.totals[kLargestMeetingTotal], meetingTeachers);
    }
  }
}

// Adds the element once.
void AddOnce(std::vector<int>& elements, int element) {
  if (std::find(elements.begin(), elements.end(), element) == elements.end()) elements.push_back(element);
}

// Walks the display positions instead of sorting, which gives the display order and drops
// duplicates in one pass.
std::vector<int> InDisplayOrder(int kind, const std::vector<int>& elements) {
  std::vector<int> ordered;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (std::find(elements.begin(), elements.end(), element) != elements.end()) ordered.push_back(element);
  }
  return ordered;
}

// The teachers free in the cell: not busy there nor beside it, not fictitious.
std::vector<int> FreeTeachers(const std::vector<int>& busyThere, int day, int period) {
  const std::vector<bool> beside = TeachersBusyBeside(day, period);
  std::vector<int> free;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (beside[static_cast<std::size_t>(t)] || model::IsFictitiousElement(model::kTeachers, t) != 0) continue;
    if (std::find(busyThere.begin(), busyThere.end(), t) == busyThere.end()) free.push_back(t);
  }
  return free;
}

// For the free line it first gathers every teacher with a counting entry in the cell, then turns
// that into the teachers who are left. No entry has the free category, so that line lists no
// units.
OccupationDetails PlacedDetails(int day, int period, int line) {
  const int cell = day * model::PeriodsPerDay() + period;
  OccupationDetails d;
  std::vector<int> marked;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (PlacedCell(unit) != cell) continue;
    bool listed = false;
    ForEachCountingEntry(unit, TraitsOf(unit), [&](model::ConstWords, const model::UnpackedUnitEntry& e, int category) {
      if (line == kFreeLine || category == line) AddOnce(marked, e.teacher);
      listed = listed || category == line;
    });
    if (line == kGroupLine) {
      model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
        // A group of value 0 adds nothing to the cell's weight and is not named, but its unit is
        // still listed.
        if (model::GroupValue(g) != 0.0F) AddOnce(marked, g);
      });
      listed = true;
    }
    if (listed) d.units.push_back(unit);
  }
  if (line == kFreeLine) marked = FreeTeachers(marked, day, period);
  d.elements = InDisplayOrder(line == kGroupLine ? model::kGroups : model::kTeachers, marked);
  return d;
}

OccupationDetails ListAverageCellDetails(int day, int period, int line) {
  const int cell = day * model::PeriodsPerDay() + period;
  OccupationDetails d;
  std::vector<int> marked;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    // A unit with a code letter belongs only to the cell where it is placed. The others may be
    // listed in any cell where none of their elements has a mark.
    const bool fixed = model::GetUnitCodeLetter(unit) != ' ';
    if (fixed && PlacedCell(unit) != cell) continue;
    const bool relevant = fixed || IsUnitFreeOfMarksInCell(unit, day, period) != 0;
    const UnitTraits t = TraitsOf(unit);
    bool listed = false;
    ForEachCountingEntry(unit, t, [&](model::ConstWords, const model::UnpackedUnitEntry& e, int category) {
      // Meetings without a code letter are listed in every cell, whatever their marks, because the
      // average spreads them over the week.
      const bool openMeeting = !fixed && t.meeting && line == kMeetingLine;
      if (openMeeting || (relevant && category == line)) {
        AddOnce(marked, e.teacher);
        listed = true;
      }
    });
    if (line == kGroupLine && relevant) {
      model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
        if (model::IsMultipleGroup(g) != 0) return;
        AddOnce(marked, g);
        listed = true;
      });
    }
    if (listed) d.units.push_back(unit);
  }
  // Averages have no free figure, so that line names no elements.
  if (line != kFreeLine) d.elements = InDisplayOrder(line == kGroupLine ? model::kGroups : model::kTeachers, marked);
  return d;
}

}  // namespace

OccupationDetails CellOccupationDetails(bool averages, int day, int period, int line) {
  return averages ? ListAverageCellDetails(day, period, line) : PlacedDetails(day, period, line);
}

bool IsOccupationClassCell(int day, int period) { return model::CellTableEntry(day, period) >= 0; }

// The parameter counts periods from 1: with 5, period indexes from 4 up are shift 1. A value below
// 2 means no split, and the whole day is shift 0.
int OccupationShiftOfPeriod(int period) {
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  return afternoon >= 2 && period >= afternoon - 1 ? 1 : 0;
}

// Starts at 1 because teacher 0 means no teacher.
int CountOccupationTeachers() {
  int count = 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (model::IsFictitiousElement(model::kTeachers, t) == 0) ++count;
  }
  return count;
}

// The entries are counted first, because each cell's free figure is what remains after them.
OccupationFigures ComputeCellOccupations() {
  OccupationFigures f = EmptyFigures();
  CountPlacedEntries(f);
  for (int shift = 0; shift < 2; ++shift) f.rows[static_cast<std::size_t>(f.cells + 2 + shift)].fill(kNoSmallest);
  const int teachers = CountOccupationTeachers();
  const int periods = model::PeriodsPerDay();
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < periods; ++period) {
      const int cell = day * periods + period;
      OccupationRow& row = f.rows[static_cast<std::size_t>(cell)];
      row[kGroupLine] = Rounded(PlacedGroupWeight(cell));
      const std::vector<bool> busy = TeachersBusyBeside(day, period);
      const int marked = static_cast<int>(std::count(busy.begin(), busy.end(), true));
      // With 40 teachers, 20 in class, 3 on guard, 2 in meetings, 1 in other work and 4 busy
      // beside the cell, 10 are free.
      const int free = teachers - row[kClassLine] - row[kGuardLine] - row[kMeetingLine] - row[kOtherLine] - marked;
      // Somebody busy both here and beside the cell is subtracted twice, so the result can fall
      // below 0; it is reported and stored as 0.
      if (free < 0) services::Checkpoint(kNegativeFreeCheck);
      row[kFreeLine] = static_cast<std::int16_t>(std::max(free, 0));
      // No-class periods and cells outside the class week would distort the extremes, so they are
      // left out.
      if (!IsNoClassPeriod(period) && IsOccupationClassCell(day, period)) TakeExtremes(f, cell, period);
    }
  }
  return f;
}

// Works in two passes: the first finds how many cells each group can use, the second spreads its
// load over them. The free and other lines and the extreme rows stay at 0.
OccupationFigures ComputeOccupationAverages() {
  OccupationFigures f = EmptyFigures();
  const int groups = model::ElementCountOfKind(model::kGroups);
  AverageCounts a;
  a.load.assign(static_cast<std::size_t>(groups), 0.0);
  CountAllEntries(f, a);
  const int periods = model::PeriodsPerDay();
  int classCells = 0;
  int morningCells = 0;
  std::vector<int> available(static_cast<std::size_t>(groups), 0);
  for (int cell = 0; cell < f.cells; ++cell) {
    const int day = cell / periods;
    const int period = cell % periods;
    if (!IsOccupationClassCell(day, period)) continue;
    ++classCells;
    if (OccupationShiftOfPeriod(period) == 0) ++morningCells;
    for (int g = 0; g < groups; ++g) {
      // A negative timetable value means the group cannot use the cell.
      if (ElementAt(model::kGroups, g, cell) >= 0) ++available[static_cast<std::size_t>(g)];
    }
  }
  for (int cell = 0; cell < f.cells; ++cell) {
    double classes = 0;
    double weight = 0;
    for (int g = 0; g < groups; ++g) {
      const int cells = available[static_cast<std::size_t>(g)];
      // The test for no usable cells also guards the division below.
      if (model::IsMultipleGroup(g) != 0 || ElementAt(model::kGroups, g, cell) < 0 || cells <= 0) continue;
      // A group with a load of 24 and 30 usable cells adds 0.8 to each of them.
      classes += a.load[static_cast<std::size_t>(g)] / cells;
      weight += model::GroupValue(g);
    }
    OccupationRow& row = f.rows[static_cast<std::size_t>(cell)];
    row[kClassLine] = Rounded(classes);
    row[kGroupLine] = Rounded(weight);
    // Half the class cells, not half the morning cells, is added before the
    // division by the morning cells, as the averages were always rounded.
    if (classCells > 0) row[kGuardLine] = static_cast<std::int16_t>((classCells / 2 + f.totals[kGuardLine]) / classCells);
    if (morningCells > 0) row[kMeetingLine] = static_cast<std::int16_t>((classCells / 2 + f.totals[kMeetingLine]) / morningCells);
  }
  return f;
}

// A single mark on any subject, room, teacher or group of the unit's entries is enough to give 0.
int IsUnitFreeOfMarksInCell(int unit, int day, int period) {
  const auto marked = [day, period](int kind, int element) {
    // The range is tested first, so that no record is fetched for an element number outside its
    // kind.
    return element >= 0 && element < model::ElementCountOfKind(kind) &&
           model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period) != 0;
  };
  bool free = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    free = free && !marked(model::kSubjects, e.subject) && !marked(model::kRooms, e.room) && !marked(model::kTeachers, e.teacher);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { free = free && !marked(model::kGroups, g); });
  });
  return free ? 1 : 0;
}

// The step must not be negative; to go back, pass kOccupationLines - 1. If `line` is the only one
// shown, the search comes round and returns it.
int NextShownOccupationLine(int line, int step, int shown) {
  const int bits = shown == 0 ? kAllOccupationLines : shown;
  int next = line;
  for (int i = 0; i < kOccupationLines; ++i) {
    next = (next + step) % kOccupationLines;
    if ((bits & (1 << next)) != 0) return next;
  }
  return next;
}

// The labels must keep consecutive string ids in the order of the lines.
std::string OccupationLineLabel(int line) { return services::LoadResString(kStrFirstLineLabel + line); }

// Each label brings its own colon, so only the number is appended: "Totales: Clase: 120 - " and so
// on up to the other line.
std::string FormatOccupationTotals(const OccupationFigures& f) {
  std::string text = services::LoadResString(kStrOccupationTotals) + ": ";
  for (int i = kClassLine; i <= kOtherLine; ++i) {
    if (i > kClassLine) text += " - ";
    text += OccupationLineLabel(i) + std::to_string(f.totals[static_cast<std::size_t>(i)]);
  }
  return text;
}

}  // namespace reports
