#pragma once
// The week's gaps of each teacher, kept from one scoring to the next: a
// teacher's gaps are counted again only when what the count reads of it (its
// row of the timetable, its conditions and day counts) or the week's
// parameters changed since the last count.
#include <vector>

namespace generator {

// The gaps of every teacher (index 1 .. teachers - 1), as CountTeacherDayGaps
// counts them with the teacher's two-shift flag. The last teacher is always
// counted, so the list of gap cells is left as a count of every teacher in
// turn leaves it.
const std::vector<int>& GapsOfEveryTeacher();

}  // namespace generator
