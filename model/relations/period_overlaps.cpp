/*
 * Compares a period's time range with that of each other period of the day and stops at the first
 * overlap.
 */
#include "model/relations/period_overlaps.h"

#include <cstdint>

#include "model/records/parameter_block.h"
#include "model/records/period_minute_words.h"
#include "model/relations/multiple_rooms_periods.h"

namespace model {
namespace {

// Minutes compared as unsigned numbers.

}  // namespace

int PeriodOverlapsAnother(int p) {
  if (p < 0 || p >= PeriodsPerDay() || !PeriodHasTimeRange(p)) return 0;
  for (int i = 0; i < PeriodsPerDay(); ++i) {
    if (i == p || !PeriodHasTimeRange(i)) continue;
    // Periods that only touch, or have equal times, do not count. When one period lies strictly
    // inside another, this pair gives 1 for the outer period only.
    if ((PeriodStartWord(p) < PeriodStartWord(i) && PeriodStartWord(i) < PeriodEndWord(p)) || (PeriodStartWord(p) < PeriodEndWord(i) && PeriodEndWord(i) < PeriodEndWord(p))) return 1;
  }
  return 0;
}

}  // namespace model
