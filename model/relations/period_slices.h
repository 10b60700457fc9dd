#pragma once
// The slices of a period with a time range, cut at every period start that
// falls inside it, with the periods that cover each slice whole.
#include <algorithm>
#include <vector>

#include "model/relations/multiple_rooms.h"
#include "model/relations/multiple_rooms_periods.h"

namespace model {

// Calls visit(covering) for each slice of the period, in time order, with
// the periods with a time range that cover the slice; nothing for a period
// without a time range.
template <typename Visit>
void ForEachPeriodSlice(int period, int periodsPerDay, Visit visit) {
  if (!PeriodHasTimeRange(period)) return;
  const int end = PeriodEndMinute(period);
  for (int t = PeriodStartMinute(period); t < end;) {
    const int next = std::min(FindNextPeriodStart(t), end);
    if (next <= t) break;
    std::vector<int> covering;
    for (int q = 0; q < periodsPerDay; ++q) {
      if (PeriodHasTimeRange(q) && PeriodStartMinute(q) <= t && PeriodEndMinute(q) >= next) covering.push_back(q);
    }
    visit(covering);
    t = next;
  }
}

}  // namespace model
