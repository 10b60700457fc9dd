#pragma once
// The teachers' day-condition flags that the engine reads while it places
// (which minima of classes per day, per morning or afternoon, per band set,
// and which required half days the teacher still misses), computed again
// from the working timetable before a change search of a complete
// timetable.
#include <cstdint>

namespace runs {

constexpr std::uint8_t kDayFlagMinimumPerDay = 0x01;
constexpr std::uint8_t kDayFlagMinimumMorning = 0x02;
constexpr std::uint8_t kDayFlagMinimumAfternoon = 0x04;
constexpr std::uint8_t kDayFlagOccupiedHalfDay = 0x08;
constexpr std::uint8_t kDayFlagFirstBandMinimum = 0x10;  // 0x10 << k for the band sets k = 0..3

// The flag byte of one teacher.
std::uint8_t TeacherDayFlags(int teacher);
// ComputeTeacherDayFlags: every teacher's flag byte, while no unit of the
// run is unplaced; nothing otherwise.
void ComputeTeacherDayFlags();

}  // namespace runs
