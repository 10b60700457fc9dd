#pragma once
// The cells of a group's printed timetable whose class is an optional one:
// the group's unit there gives it more subjects than the threshold of the
// group print options, and the cell prints the optional-subject label with
// the unit's number instead of its classes.
#include <vector>

namespace print {

// One code per cell of the week (0: an ordinary cell). The optional units
// are numbered 1, 2, ... in cell order; every cell of one unit has its
// number.
std::vector<int> NumberManySubjectCells(int group, int threshold);

}  // namespace print
