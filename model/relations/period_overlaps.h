#pragma once
// Periods of the day whose times overlap another period's.

namespace model {

// 1 when the time range of period p strictly contains the start or the end
// of another period with a time range; 0 otherwise (also for a p out of
// range or without a time range).
int PeriodOverlapsAnother(int p);

}  // namespace model
