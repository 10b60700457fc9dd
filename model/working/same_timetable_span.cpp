// RecomputeSameTimetableSpan: the span of period classes that a set of
// teachers with the same timetable occupies each day, and the free-cell
// budget it leaves the set.
#include <algorithm>

#include "model/working/generation_prep.h"
#include "model/model.h"

namespace model {
namespace {

constexpr int kPeriodClassOffset = 584;  // ModelHeader byte per period
constexpr int kSetBudgetByte = 159;      // teacher record
constexpr int kSpanBytesPerSet = 32;     // per day and shift: first and last class
constexpr std::uint8_t kNoFirst = 255;
constexpr std::uint8_t kNoLast = 254;

int PeriodClass(int period) { return Model().header[kPeriodClassOffset + period]; }

// A class counts for the budget unless every period of that class is a
// period without classes.
bool ClassCounts(int periodClass) {
  bool any = false;
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    if (PeriodClass(p) != periodClass) continue;
    if (!IsNoClassPeriod(p)) return true;
    any = true;
  }
  return !any;
}

}  // namespace

int RecomputeSameTimetableSpan(int teacher, int set, int oneZone) {
  WorkingTimetable& w = Working();
  BaseTables& t = w.base;
  const int periods = PeriodsPerDay();
  const std::size_t setCells = static_cast<std::size_t>(set) * w.cellsPerWeek;
  if (set < 0 || set >= w.ringCount || setCells + w.cellsPerWeek > t.ringCellCounts.size() ||
      static_cast<std::size_t>(set + 1) * kSpanBytesPerSet > t.ringWork.size() || periods == 0) {
    return 0;
  }
  const int firstAfternoon = std::clamp(DayTables().firstAfternoonPeriod - 1, 1, periods);
  // The shifts in period classes: [first, last] of each.
  const int bounds[2][2] = {{PeriodClass(0), PeriodClass(firstAfternoon - 1)},
                            {PeriodClass(std::min(firstAfternoon, periods - 1)), PeriodClass(periods - 1)}};
  const int shifts = oneZone != 0 || firstAfternoon >= periods ? 1 : 2;
  int used = 0;
  for (int d = 0; d < DayCount(); ++d) {
    const std::int16_t* counts = t.ringCellCounts.data() + setCells + d * periods;
    for (int s = 0; s < shifts; ++s) {
      const int from = bounds[s][0];
      const int to = oneZone != 0 ? bounds[1][1] : bounds[s][1];
      int first = -1;
      int last = -1;
      for (int c = from; c <= to && c < periods; ++c) {
        if (counts[c] <= 0) continue;
        if (first < 0) first = c;
        last = c;
      }
      std::uint8_t* span = t.ringWork.data() + set * kSpanBytesPerSet + 4 * d + 2 * s;
      if (first < 0) {
        span[0] = kNoFirst;
        span[1] = kNoLast;
        continue;
      }
      span[0] = static_cast<std::uint8_t>(first);
      span[1] = static_cast<std::uint8_t>(last);
      for (int c = first; c <= last; ++c) used += ClassCounts(c) ? 1 : 0;
    }
  }
  const int budget = TeacherRecord(teacher)[kSetBudgetByte] - used;
  t.ringFreeSlots[set] = static_cast<std::int16_t>(budget);
  return budget;
}

}  // namespace model
