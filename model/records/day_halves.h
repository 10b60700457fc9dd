#pragma once
// The halves of the day: the morning, and the afternoon when the day has two.

namespace model {

// 1 for an afternoon period of a day with two halves, else 0.
int DayHalfOfPeriod(int period);

}  // namespace model
