#pragma once
// How many units of a chain a teacher can take, counted once per chain.

namespace generator {

// For the lowest unit of the chain that names the teacher: the members of
// the chain that name the teacher, at most the teacher's daily maximum of
// the working timetable (in a school of two shifts, raised to the larger
// half of teacher byte 164 when that exceeds it). 0 for the chain's other
// units and for a chain without the teacher.
int CappedTeacherUnitsInChain(int unit, int teacher);

}  // namespace generator
