#include "model/relations/period_overlaps.h"

#include <cstdint>

#include "model/records/parameter_block.h"
#include "model/relations/multiple_rooms_periods.h"

namespace model {
namespace {

// Minutes compared as unsigned numbers.
std::uint16_t Start(int period) { return static_cast<std::uint16_t>(PeriodStartMinute(period)); }
std::uint16_t End(int period) { return static_cast<std::uint16_t>(PeriodEndMinute(period)); }

}  // namespace

int PeriodOverlapsAnother(int p) {
  if (p < 0 || p >= PeriodsPerDay() || !PeriodHasTimeRange(p)) return 0;
  for (int i = 0; i < PeriodsPerDay(); ++i) {
    if (i == p || !PeriodHasTimeRange(i)) continue;
    if ((Start(p) < Start(i) && Start(i) < End(p)) || (Start(p) < End(i) && End(i) < End(p))) return 1;
  }
  return 0;
}

}  // namespace model
