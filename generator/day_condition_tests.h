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
// ComputeGapBalanceOtherShift: the same, counting the midday as a gap by
// bit 0 of the teacher's byte 145 when the school has two shifts.
int ComputeGapBalanceOtherShift(int teacher);
// ComputeGapBalanceByOptions: the same with the choices of the classes plus
// gaps search: optionByte bits 0-1 the gap mode (0 the teacher's own two
// shifts flag, 1 one session of gaps, 2 or 3 two), bit 7 use `number` as
// the maximum in place of byte 165 (which must still be 2 or more).
int ComputeGapBalanceByOptions(int teacher, int optionByte, int number);
// CountOptionBitsPerDay: 1 when a teacher or group has, later in the same
// day, a unit of another chain in a period of one of its incompatible-hour
// sets of the period (teachers: both units within the set's scope).
int CountOptionBitsPerDay(int kind, int element, int day, int period);
// MaxOfDays: the largest of the day values (0 when all are 0).
int MaxOfDays(const std::uint8_t* perDay);
// SumExcessOverDays: the sum over the days of the amount by which the day's
// value passes the limit.
int SumExcessOverDays(int limit, const std::uint8_t* perDay);
// CountTeacherClassCells: the cells of the week where the teacher has a
// unit; with "No contar en Máximas Clases más huecos clases en recreos" the
// cells of periods without classes are left out.
int CountTeacherClassCells(int teacher);
// ExceedsDailyMaximum: bit 0 when the teacher's weekly limit (the run's
// copy) is below the total; bit 1 when some day's value passes the
// teacher's daily maximum (record byte 206).
int ExceedsDailyMaximum(int teacher, int total, const std::uint8_t* perDay);

}  // namespace generator
