#pragma once
// Runs of marked cells in a teacher's availability grid within a half of the
// day, whole marked half-days, and the repair of course links out of range.

namespace model {

// How far a run of marked cells extends around cell (day, period) of the
// teacher's grid within the period's half of the day: 0 when the cell, a
// neighbour or a run bound is blank; otherwise the longer side's run (negative
// when the left side is the longer one). The run bound tables must exist.
int IsCellRunAllowed(int teacher, int day, int period);

// 1 when every period of the half (0 morning, 1 afternoon) of the day is
// marked in the teacher's grid, 0 as soon as one is blank.
int IsCellRangeFree(int teacher, int day, int half);

// Subjects and groups whose course link is not below the number of course
// records get that number minus 1.
void ClampDepartmentLinks();

}  // namespace model
