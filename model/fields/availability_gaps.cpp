/*
 * Looks for free cells cut off from earlier free cells of the same half day, working from an
 * element's availability grid. One scan counts the holes of a half day, and a second level adds
 * them up over the days and halves of the week. The public function uses that sum either to mark
 * and count over a whole kind or to step to the next element with a hole.
 */
#include "model/fields/availability_gaps.h"

#include <algorithm>
#include <cstring>

#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {
namespace {

constexpr int kPeriodMarksOffset = 1136;
constexpr std::uint8_t kHoleMark = 2;

bool PeriodPassedOver(int period) { return Parameters()[kPeriodMarksOffset + period] == '-'; }

// The hole cells of one half day of the element's grid.
int HoleCellsInHalf(const std::uint8_t* grid, int day, int first, int last) {
  bool freeSeen = false;
  bool closedAfterFree = false;
  int holes = 0;
  for (int p = first; p <= last; ++p) {
    if (PeriodPassedOver(p)) continue;
    const bool free = GetGridMark(grid, day, p) == kMarkBlank;
    if (free && (closedAfterFree || holes > 0)) {
      ++holes;
    } else if (free) {
      freeSeen = true;
    } else if (freeSeen) {
      closedAfterFree = true;
    }
  }
  return holes;
}

// The range table holds the first and last period of each half in turn, both included. Halves are
// scanned apart, so a break between them is no hole.
int HoleCells(int kind, int element) {
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
  const DerivedDayTables& t = DayTables();
  int holes = 0;
  for (int day = 0; day < DayCount(); ++day) {
    for (int half = 0; half < t.dayHalfCount; ++half) {
      holes += HoleCellsInHalf(grid, day, t.dayHalfRanges[static_cast<std::size_t>(2 * half)],
                               t.dayHalfRanges[static_cast<std::size_t>(2 * half + 1)]);
    }
  }
  return holes;
}

int FirstPosition(int kind) { return kind == kRooms || kind == kTeachers ? 1 : 0; }

}  // namespace

int FindElementWithGapInAvailability(int after, int kind) {
  kind &= 3;
  const int count = ElementCountOfKind(kind);
  if (after < 0) {
    // Only the kind's own marks: a clear sized by another kind would leave
    // stale marks behind or wipe more than asked.
    std::uint8_t* marks = ElementMarkArray();
    std::memset(marks, 0, static_cast<std::size_t>(std::min(count, kElementMarkArraySize)));
    int holes = 0;
    // Elements past the end of the mark array are neither marked nor counted.
    for (int e = FirstPosition(kind); e < count && e < kElementMarkArraySize; ++e) {
      const int found = HoleCells(kind, e);
      if (found > 0) marks[e] = kHoleMark;
      holes += found;
    }
    return holes;
  }
  // Runs to `count` itself, so the starting position is tried last: after 3 of 5 come 4, 0, 1, 2,
  // 3. An empty kind skips the loop and gives -1.
  for (int step = 1; step <= count; ++step) {
    const int p = (after + step) % count;
    if (p < FirstPosition(kind)) continue;
    if (HoleCells(kind, ElementAtOrderPosition(kind, p)) > 0) return p;
  }
  return -1;
}

}  // namespace model
