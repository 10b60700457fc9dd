#pragma once
// The periods of a day as the sharing modes of multiple rooms see them:
// time ranges, the linked (non-simultaneous) periods and the slices of a
// period cut at every period boundary.
#include <array>
#include <vector>

#include "model/records/parameter_block.h"

namespace model {

using PeriodValues = std::array<int, kMaxPeriods>;

int PeriodStartMinute(int period);
int PeriodEndMinute(int period);
// 1 when the period's start minute is below its end minute.
int PeriodHasTimeRange(int period);
// The periods linked to p: entries 16 to 39 of its non-simultaneous row.
std::vector<int> LinkedPeriods(int period);
// For each slice of a period with a time range, the sum of the values of the
// periods with a time range that cover the whole slice.
std::vector<int> SliceLoads(int period, const PeriodValues& values);

}  // namespace model
