#pragma once
// A teacher's days with classes against the required number and the day
// pattern of the teacher.
namespace generator {

// DaysWithClassesExcess: the days with classes beyond the required number;
// 128 when they are as many as required but break the day pattern (days
// apart, days together, days together across the week's end); else 0.
// Callers read the low 7 bits as the excess.
int DaysWithClassesExcess(int teacher);

}  // namespace generator
