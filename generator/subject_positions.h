#pragma once
// The positions subjects ask for inside a shift: for the teacher "PP:Primera
// profesor" (1), "UP:Última profesor" (2), "EP.Extrema profesor" (3),
// "CP:Central profesor" (4) and "NA:No aislada profesor" (5), read from the
// teacher position table; for the group "LG:Libre grupo" (6).
namespace generator {

// CheckTeacherSubjectPositionAtSlot: 1 when the teacher's class at the cell
// has a position type in `mask` (bit t - 1 for type t) and breaks it.
int CheckTeacherSubjectPositionAtSlot(int teacher, int cell, int mask);
// CheckTeacherShiftPositions: 1 when some class of the teacher in the
// cell's shift breaks its position.
int CheckTeacherShiftPositions(int teacher, int cell);
// CheckGroupSubjectPositionAtSlot: 1 when the group's "LG" class at the
// cell has classes of the group that are not "LG" on both sides.
int CheckGroupSubjectPositionAtSlot(int group, int cell);
// CheckGroupShiftPositions: 1 when some "LG" class of the group in the
// cell's shift breaks its position.
int CheckGroupShiftPositions(int group, int cell);

}  // namespace generator
