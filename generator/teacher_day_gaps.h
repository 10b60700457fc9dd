#pragma once
// The gaps of a teacher per day ("huecos": free periods between classes of a
// shift), the main score of every run, counted under the conditions of
// hours and the teacher's conditions.
#include <cstdint>

namespace generator {

// Fills one byte per day into dayGaps and returns the week's total; rewrites
// the working timetable's TeacherGapList. midday != 0 also counts the free
// periods between the last morning class and the first afternoon class.
// With `pending`, counts the row as it will stand once the change search
// has moved its units and writes their number through it. With shiftRanges
// (4 bytes per day, filled with 255 by the caller), writes the first and
// last class period of shift h at day * 4 + h * 2 and + 1.
int CountTeacherDayGaps(int teacher, std::uint8_t* dayGaps, int midday, int* pending, std::uint8_t* shiftRanges);
// PickEdgeClassToDisplace: with the cell taken in the work copy of the
// teacher's row (the one CountTeacherDayGaps made with `pending`), one of the
// teacher's units at the first or the last class of a shift where the work
// copy and the timetable agree, at random, units without multiple-room loads
// first; 0 when there is none.
int PickEdgeClassToDisplace(int teacher, int cell);

}  // namespace generator
