#pragma once
// A teacher's free bands ("franjas"): the days on which the teacher has no
// class in the periods of a band, the days busy in two paired bands, and
// which of the teacher's band conditions the timetable breaks.
#include <array>
#include <cstdint>

namespace generator {

constexpr int kFreeBands = 6;
constexpr int kDoubleBandPairs = 3;
// Per band 0..5 the days (bit d) on which the teacher has a class in it.
using BandDayMasks = std::array<std::uint8_t, kFreeBands>;

// The days without a class of the teacher in the periods of the band (0..5);
// `busyDays` gets bit d for each day with such a class.
int CountTeacherFreeBandDays(int teacher, int band, std::uint8_t& busyDays);
// The days set in the busy masks of both bands.
int CountDaysInBothBands(int bandA, int bandB, const BandDayMasks& masks);
// How far the teacher's timetable breaks each band condition: per band
// (0..5) the free days missing, per double pair (6..8) the days busy in both
// bands beyond those allowed.
using FreeBandAmounts = std::array<int, kFreeBands + kDoubleBandPairs>;
FreeBandAmounts TeacherFreeBandAmounts(int teacher);
// The band conditions the teacher breaks: bit b (0..5) when the free days of
// band b are fewer than the teacher asks, bit 6 + i when the days busy in
// both bands of double pair i are more than the teacher allows.
int CheckTeacherFreeBands(int teacher);
// The teacher's limits of distance between its classes with one group in a
// shift: the low nibble between classes at the first entry of both units,
// the high nibble otherwise; 0 none.
int GetDistClassesGroupSessionLimit(int teacher);

}  // namespace generator
