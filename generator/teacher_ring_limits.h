#pragma once
// The limits a ring of teachers keeps together (teacher word 186 names the
// next one): free mornings and afternoons at least bytes 188 and 189,
// complete days at most byte 190, and per shift a number of its teachers
// free in the cells of a type (bytes 150 and 154, the type in byte 185).
namespace generator {

// The fewest teachers of the ring without a class in the cells of their own
// type of rule `which` (0, 1): day by day when the rule counts per day, else
// over the week; 65535 when the week has no days.
int MinRingTeachersFreeInBand(int teacher, int which);
// The teachers of the ring that rule `which` wants free (low 5 bits of byte
// 150 or 154).
int GetTeacherBandFreeRequired(int teacher, int which);
// 1 when one of the ring's limits is broken: the free mornings or afternoons
// below their minimum, the complete days above their maximum, or too few of
// its teachers free in the cells of either rule; else 0.
int IsTeacherOverLimits(int teacher);

}  // namespace generator
