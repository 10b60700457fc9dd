/*
 * Counts the free cells of an element's week, marks the cells without class and works out an even
 * daily load. The plain counts scan the grid once; the counts with options take free cells
 * greedily in a working copy, where a taken cell blocks those that may not be used with it. Days
 * and periods are 0-based and a cell is day * periods per day + period. The shape of the week, the
 * period labels and the non-simultaneous sets come from shared model tables, which must be loaded
 * before a call.
 */
#include "model/fields/free_cells.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/cell_grids.h"
#include "model/records/condition_access.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/working/option_scope.h"

namespace model {
namespace {

constexpr int kCellArraySize = 256;
// Separate bits, so that a cell blocked from both halves holds 8 + 16 = 24 and can be told from
// one blocked by the morning alone.
constexpr int kBlockedByMorning = 8;
constexpr int kBlockedByAfternoon = 16;
// Set 3 lies between the group sets and the teacher sets. It is applied whatever the element's
// options are, so the option loop passes over it.
constexpr int kGeneralSet = 3;
constexpr int kBandHoursOffset = 8730;
constexpr int kMaxRun = 7;

// firstAfternoonPeriod counts from 1 and period from 0: with a value of 5, periods 4 and later are
// afternoon.
bool IsAfternoon(int period) { return period >= DayTables().firstAfternoonPeriod - 1; }

bool IsNoClassPeriodMark(int period) { return Parameters()[kPeriodLabel2Offset + period] == '-'; }

// The halves are zeroed before counting, so the caller's old values do not matter, and they add up
// to the returned count.
int CountMarks(const std::uint8_t* grid, Halves* halves, bool classPeriodsOnly) {
  if (halves != nullptr) *halves = {0, 0};
  int count = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (classPeriodsOnly && IsNoClassPeriodMark(p)) continue;
      if (GetGridMark(grid, d, p) != kMarkBlank) continue;
      ++count;
      if (halves != nullptr) ++(*halves)[IsAfternoon(p) ? 1 : 0];
    }
  }
  return count;
}

// The half-day option bits that select the element's sets: groups sets
// 0..2, teachers sets 4..6; 0 for the other kinds and multiple groups.
int OptionSets(int kind, int element) {
  if (kind == kGroups) return GetGroupGapModeMasked(element);
  if (kind == kTeachers) return GetTeacherGapModeMasked(element) << kFirstTeacherSet;
  return 0;
}

// Blocks in the work array the cells that a class at (day, p) keeps out.
void BlockSetCells(std::uint8_t* work, int day, int p, int kind, int options) {
  const int periods = PeriodsPerDay();
  const std::uint8_t blocked = IsAfternoon(p) ? kBlockedByAfternoon : kBlockedByMorning;
  const int usage = DayTables().periodSetFlags;
  auto cellOf = [&](int e) { return day * periods + e; };
  if (usage & 2) {
    // The general set needs only its usage bit. Its marks are ORed in, so a cell that is already
    // taken stays non-zero and bits from both halves can pile up.
    for (int i = kPeriodClassStart[kGeneralSet]; i < kPeriodClassStart[kGeneralSet + 1]; ++i) {
      const int e = NonSimultaneousEntry(p, i);
      // Entries outside the day are skipped, since they would land in another day's cells or
      // outside the array. Blocking therefore stays within the day of the class.
      if (e >= 0 && e < periods) work[cellOf(e)] |= blocked;
    }
  }
  const int usageBit = kind == kGroups ? 1 : 4;
  if (!(usage & usageBit)) return;
  for (int s = 0; s < 7; ++s) {
    if (s == kGeneralSet || !(options & (1 << s))) continue;
    for (int i = kPeriodClassStart[s]; i < kPeriodClassStart[s + 1]; ++i) {
      const int e = NonSimultaneousEntry(p, i);
      if (e >= 0 && e < periods) work[cellOf(e)] = blocked;
    }
  }
}

// Makes one greedy walk per starting period and keeps the best total, because the cell taken first
// decides which others are lost. Example: one day of 4 free periods, afternoon from period 2,
// periods 1 and 2 excluding each other in the general set. The walk from 0 takes 0 and 1, finds 2
// blocked and takes 3: free is 3 and the halves are {2, 2}.
int CountWithOptions(const std::uint8_t* cells, int kind, int element, Halves* halves, bool classPeriodsOnly) {
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  const int cellCount = days * periods;
  assert(cellCount <= kCellArraySize);
  if (cellCount > kCellArraySize || periods == 0) return 0;
  // Subjects and multiple groups block nothing, so their walks all count the same cells. Rooms do
  // use sets but have no option bits, which leaves them the general set alone.
  const bool usesSets = kind != kSubjects && !(kind == kGroups && GroupMultiple(GroupRecord(element)) != 0);
  const int options = usesSets ? OptionSets(kind, element) : 0;
  if (halves != nullptr) *halves = {0, 0};
  int best = 0;
  std::uint8_t work[kCellArraySize];
  for (int r = 0; r < periods; ++r) {
    // Each walk starts from the caller's marks again; blocks left by the walk before would lower
    // its count.
    std::memcpy(work, cells, static_cast<std::size_t>(cellCount));
    int free = 0;
    Halves counted = {0, 0};
    for (int d = 0; d < days; ++d) {
      for (int j = 0; j < periods; ++j) {
        // The order wraps within the day: from r = 4 with 6 periods it is 4, 5, 0, 1, 2, 3.
        const int p = (r + j) % periods;
        if (classPeriodsOnly && IsNoClassPeriodMark(p)) continue;
        const int cell = d * periods + p;
        if (work[cell] == 0) {
          ++free;
          ++counted[IsAfternoon(p) ? 1 : 0];
          if (usesSets) BlockSetCells(work, d, p, kind, options);
        } else if (IsAfternoon(p) && work[cell] == kBlockedByMorning) {
          // An afternoon cell lost only to morning classes still counts for the afternoon half, as
          // it would be usable if the morning were left empty. It does not count in the total.
          ++counted[1];
        }
      }
    }
    // Each half keeps its own maximum, possibly from different walks, so the halves can add up to
    // more than the returned total.
    if (halves != nullptr) {
      (*halves)[0] = std::max((*halves)[0], counted[0]);
      (*halves)[1] = std::max((*halves)[1], counted[1]);
    }
    best = std::max(best, free);
  }
  return best;
}

int CountGridWithOptions(const std::uint8_t* grid, int kind, int element, Halves* halves, bool classPeriodsOnly) {
  if (element < 0 || grid == nullptr) return 0;
  const int periods = PeriodsPerDay();
  // The copy is limited to the array size; CountWithOptions makes the same test on the full week
  // and rejects a longer one.
  const int cellCount = std::min(DayCount() * periods, kCellArraySize);
  std::uint8_t cells[kCellArraySize];
  for (int cell = 0; cell < cellCount; ++cell) {
    cells[cell] = static_cast<std::uint8_t>(GetGridMark(grid, cell / periods, cell % periods));
  }
  return CountWithOptions(cells, kind, element, halves, classPeriodsOnly);
}

int AnyPeriodByteInSet(int offset, int mask) {
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (Parameters()[offset + p] & mask) return 1;
  }
  return 0;
}

}  // namespace

int CountFreeCells(const std::uint8_t* grid, Halves* halves) { return CountMarks(grid, halves, false); }

int CountFreeClassCells(const std::uint8_t* grid, Halves* halves) { return CountMarks(grid, halves, true); }

int CountNoClassCells() {
  int count = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) count += IsNoClassCell(d, p) ? 1 : 0;
  }
  return count;
}

int CountFreeCellsWithOptions(const std::uint8_t* cells, int kind, int element, Halves* halves) {
  return CountWithOptions(cells, kind, element, halves, false);
}

int CountFreeClassCellsWithOptions(const std::uint8_t* cells, int kind, int element, Halves* halves) {
  return CountWithOptions(cells, kind, element, halves, true);
}

int CountGridFreeCellsWithOptions(const std::uint8_t* grid, int kind, int element, Halves* halves) {
  return CountGridWithOptions(grid, kind, element, halves, false);
}

int CountGridFreeClassCellsWithOptions(const std::uint8_t* grid, int kind, int element, Halves* halves) {
  return CountGridWithOptions(grid, kind, element, halves, true);
}

int TallyElementInUnits(int kind, int element, Halves* halves) {
  if (kind == kSubjects || element < 0 || element >= ElementCountOfKind(kind)) return 0;
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
  const int periods = PeriodsPerDay();
  // Sized for the larger of the two week measures and indexed by cell; placements beyond it are
  // skipped below.
  std::vector<bool> counted(static_cast<std::size_t>(std::max(CellsPerWeek(), DayCount() * periods)), false);
  int total = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit)) continue;
    const int cell = CellOfPlacementWord(GetUnitPlacementWord(unit));
    if (cell == kNotPlaced || cell < 0 || cell >= static_cast<int>(counted.size())) continue;
    const int day = cell / periods;
    const int period = cell % periods;
    if (counted[static_cast<std::size_t>(cell)] || GetGridMark(grid, day, period) == kMarkBlank) continue;
    bool names = false;
    ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
      if (kind == kRooms) names = names || u.room == element;
      if (kind == kTeachers) names = names || u.teacher == element;
      if (kind == kGroups) ForEachGroupOfEntry(e, [&](ConstWords, int group) { names = names || group == element; });
    });
    if (!names) continue;
    // Marked only once a unit names the element, so an unrelated unit in the same cell does not
    // hide a later one that does.
    counted[static_cast<std::size_t>(cell)] = true;
    ++total;
    // The halves are added to and not zeroed here, so the caller must clear them first.
    if (halves != nullptr) ++(*halves)[period < DayTables().firstAfternoonPeriod - 1 ? 0 : 1];
  }
  return total;
}

void BlockOrClearInvalidCells(std::uint8_t* grid, int flag) {
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (!IsNoClassCell(d, p)) continue;
      if (flag == 0) SetGridMark(grid, d, p, kMarkNo);
      else SetGridCount(grid, d, p, 0);
    }
  }
}

void BlockInvalidCells(int kind, int element) {
  BlockOrClearInvalidCells(AvailabilityGrid(ElementRecordAt(kind, element)), 0);
  const int extra = ExtraRecordOfMultipleGroup(kind, element);
  // The extra record is treated as a grid of counts from its first byte, hence flag 1 and no
  // AvailabilityGrid. A negative number means there is none.
  if (extra >= 0) BlockOrClearInvalidCells(GroupRecord(extra), 1);
}

int HasFreePeriodEntry() {
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (Parameters()[kBandHoursOffset + p] == 0) return 1;
  }
  return 0;
}

int AnyBandHourInSet(int mask) { return AnyPeriodByteInSet(kBandHoursOffset, mask); }

int AnyMaxPartialHourInSet(int mask) { return AnyPeriodByteInSet(kPeriodValuesOffset, mask); }

// Tries loads from total / days downwards and returns the first that fills all the days, or 0.
// Runs longer than the load s are cut to s. Example: two runs of 3 and two of 2 over 3 days give
// 10 / 3 = 3; two days take a 3 each, the third takes both 2s, and 3 is returned.
int EvenDailyLoad(const std::array<int, 8>& runs, int total, int days) {
  if (total < 0) {
    total = 0;
    for (int l = 1; l <= kMaxRun; ++l) total += l * runs[l];
  }
  days = std::max(days, 1);
  for (int s = total / days; s > 0; --s) {
    std::array<int, 8> bins{};
    for (int l = 1; l <= kMaxRun; ++l) bins[std::min(l, s)] += runs[l];
    bool filled = true;
    for (int day = 0; day < days && filled; ++day) {
      int remaining = s;
      while (remaining > 0) {
        // The longest run that still fits is taken first, which keeps the short ones for closing
        // gaps.
        int q = std::min(remaining, kMaxRun);
        while (q >= 1 && bins[q] == 0) --q;
        if (q >= 1) {
          --bins[q];
          remaining -= q;
          continue;
        }
        // Nothing fits the gap, so the shortest longer run closes the day. Its surplus is lost,
        // remaining turns negative and the loop ends.
        q = remaining + 1;
        while (q <= kMaxRun && bins[q] == 0) ++q;
        if (q > kMaxRun) {
          filled = false;
          break;
        }
        --bins[q];
        remaining -= q;
      }
    }
    if (filled) return s;
  }
  return 0;
}

}  // namespace model
