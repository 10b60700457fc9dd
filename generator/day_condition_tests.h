#pragma once
// Small tests over one element's days in the working timetable, shared by
// placing (the conditions a placement breaks), the editor and the reports:
// classes kept apart, classes plus gaps, and gaps per day against limits.
#include <cstdint>

namespace generator {

// CountDayRunExcess: 1 when, for an ordinary room or a group that is not
// multiple, another unit (not of the same chain) stands within the
// element's separation distance of the unit at (day, period); the level of
// the separation setting decides whether the walk crosses the recess, the
// midday, the night and the week's end. forwardOnly skips the walk back.
int CountDayRunExcess(int kind, int element, int day, int period, bool forwardOnly);
// ComputeGapBalance: the teacher's classes plus gaps of the week minus its
// maximum of classes plus gaps (record byte 165); 0 when that is below 2.
int ComputeGapBalance(int teacher);
// SumExcessOverDays: the sum over the days of the amount by which the day's
// value passes the limit.
int SumExcessOverDays(int limit, const std::uint8_t* perDay);
// ExceedsDailyMaximum: bit 0 when the teacher's weekly limit (the run's
// copy) is below the total; bit 1 when some day's value passes the
// teacher's daily maximum (record byte 206).
int ExceedsDailyMaximum(int teacher, int total, const std::uint8_t* perDay);

}  // namespace generator
