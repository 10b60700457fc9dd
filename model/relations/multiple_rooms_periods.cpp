/*
 * Reads the times and links of a day's periods from the parameter block and turns them into the
 * figures that the sharing modes of multiple rooms work with.
 */
#include "model/relations/multiple_rooms_periods.h"

#include <algorithm>

#include "model/relations/multiple_rooms.h"
#include "model/relations/period_slices.h"

namespace model {
namespace {

constexpr int kFirstLinkedEntry = 16;
constexpr int kLastLinkedEntry = 39;

}  // namespace

int PeriodStartMinute(int period) { return ParameterWord(kPeriodStartOffset + 2 * period); }
int PeriodEndMinute(int period) { return ParameterWord(kPeriodEndOffset + 2 * period); }

int PeriodHasTimeRange(int period) {
  if (period < 0 || period >= kMaxPeriods) return 0;
  return PeriodStartMinute(period) < PeriodEndMinute(period) ? 1 : 0;
}

std::vector<int> LinkedPeriods(int period) {
  std::vector<int> linked;
  if (period < 0 || period >= kMaxPeriods) return linked;
  for (int i = kFirstLinkedEntry; i <= kLastLinkedEntry; ++i) {
    // Entries outside the period range count as no link, so callers may index a PeriodValues with
    // the results.
    const int q = NonSimultaneousEntry(period, i);
    if (q >= 0 && q < kMaxPeriods) linked.push_back(q);
  }
  return linked;
}

// With value 2 for a period from minute 480 to 540 and 1 for one from 510 to 570, the first period
// gives the sums 2 and 3.
std::vector<int> SliceLoads(int period, const PeriodValues& values) {
  std::vector<int> sums;
  ForEachPeriodSlice(period, PeriodsPerDay(), [&](const std::vector<int>& covering) {
    int sum = 0;
    for (int q : covering) sum += values[static_cast<std::size_t>(q)];
    sums.push_back(sum);
  });
  return sums;
}

}  // namespace model
