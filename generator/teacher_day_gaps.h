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
// The gaps the run's scores count. When the week has no incompatible
// periods for teachers (neither common sets nor teachers' sets), a cell that
// a move holds between the morning and the afternoon is not a gap there (it
// is inside a shift), and those gaps are listed before the afternoon's own;
// otherwise the same as CountTeacherDayGaps.
int CountScoredTeacherGaps(int teacher, std::uint8_t* dayGaps, int midday);
// PickEdgeClassToDisplace: with the cell taken in the work copy of the
// teacher's row (the one CountTeacherDayGaps made with `pending`), one of the
// teacher's units at the first or the last class of a shift where the work
// copy and the timetable agree, at random, units without multiple-room loads
// first; 0 when there is none.
int PickEdgeClassToDisplace(int teacher, int cell);

}  // namespace generator
