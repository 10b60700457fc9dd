#pragma once
// The free cells of a ring of teachers ("BLiTo"): per shift a number of the
// ring's teachers must keep free of classes the cells of a type (teacher
// bytes 150 and 154 the number, byte 185 a nibble per shift with the cell
// type in bits 0-2 and bit 3 "always"; byte 195 bits 6 and 7 count them per
// day).
namespace generator {

// The teachers of the ring that must stay free in the shift's cells: -1 when
// the rule does not apply (none asked, or neither considered nor always),
// one fewer when it applies by its level and word 130 + shift is 2.
int RingFreeTeachersRequired(int teacher, int shift, bool considered);
// The number of the ring's teachers the teacher asks to keep free in the
// shift, whatever the level (0 none).
int RingFreeTeachersAsked(int teacher, int shift);
// The cell type of the teacher's rule for the shift.
int RingCellType(int teacher, int shift);
// Whether the ring's free cells are counted day by day.
bool RingCountsPerDay(int teacher, int shift);
// Whether the teacher has a class in a cell of the type, on the day or, for
// day -1, in the whole week.
bool TeachesInCellType(int teacher, int type, int day);
// Whether the cell is of the type.
bool IsCellOfType(int cell, int type);
// The teachers of the teacher's ring without a class in the cells of the
// teacher's type for the shift (on the day when the rule counts per day,
// else in the whole week); -1 when the teacher asks for no free teachers.
int CountRingFreeTeachers(int teacher, int shift, int day);

}  // namespace generator
