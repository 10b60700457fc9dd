#pragma once
// A teacher's days with classes against the required number and the day
// pattern of the teacher.
#include <cstdint>

namespace generator {

// DaysWithClassesExcess: the days with classes beyond the required number;
// 128 when they are as many as required but break the day pattern (days
// apart, days together, days together across the week's end); else 0.
// Callers read the low 7 bits as the excess.
int DaysWithClassesExcess(int teacher);
// ORs 0x80 into the day codes of the days the teacher's days-with-classes
// limit (with the extra days word 156 allows at the level) and day pattern
// close; nothing when the limit is not below the days of the week.
void TeacherClassDayCodes(int teacher, std::uint8_t* dayCodes, int level);
// CountRingFreeAfternoons: the days on which no teacher of the teacher's
// same-timetable set has an afternoon class; `busyDays` gets bit d for the
// other days. 7 (and no busy day) when the test does not apply: one shift,
// no set in use or for the teacher, "Hor.Igual" switched off, or no common
// free afternoon asked for.
int CountRingFreeAfternoons(int teacher, int& busyDays);

}  // namespace generator
