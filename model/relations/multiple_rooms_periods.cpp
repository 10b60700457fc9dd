#include "model/relations/multiple_rooms_periods.h"

#include <algorithm>

#include "model/relations/multiple_rooms.h"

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
    const int q = NonSimultaneousEntry(period, i);
    if (q >= 0 && q < kMaxPeriods) linked.push_back(q);
  }
  return linked;
}

std::vector<int> SliceLoads(int period, const PeriodValues& values) {
  std::vector<int> sums;
  if (!PeriodHasTimeRange(period)) return sums;
  const int end = PeriodEndMinute(period);
  for (int t = PeriodStartMinute(period); t < end;) {
    const int next = std::min(FindNextPeriodStart(t), end);
    if (next <= t) break;
    int sum = 0;
    for (int q = 0; q < PeriodsPerDay(); ++q) {
      if (PeriodHasTimeRange(q) && PeriodStartMinute(q) <= t && PeriodEndMinute(q) >= next) sum += values[q];
    }
    sums.push_back(sum);
    t = next;
  }
  return sums;
}

}  // namespace model
