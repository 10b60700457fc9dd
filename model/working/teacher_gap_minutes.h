#pragma once
// A teacher's gaps measured in minutes from the period times, for runs and
// views that count gaps in minutes.
#include <cstdint>

namespace model {

// TeacherGapMinutesByDay: fills the gap minutes of each day (one 16-bit
// value per day) and returns the week's total. Within a shift the minutes
// between consecutive classes (and marked cells between the shift's first
// and last class) count; a teacher working two shifts with classes in both
// also counts the minutes from the last morning class to the end of the
// morning and from the start of the afternoon to its first class.
int TeacherGapMinutesByDay(int teacher, std::uint16_t* perDay);

}  // namespace model
