#pragma once
// What a change search is about to move: the units it is freeing cells for,
// seen by the gap count of a teacher as if they already stood there.
namespace generator {

// Writes into the working timetable's teacher scratch row (a copy of the
// teacher's row) the chain units with the teacher of every unit of the
// search stack whose pending cell lies in the week, each at the period its
// chain would take from that cell; returns the number of cells written.
int AddPendingUnitsToTeacherRow(int teacher);

}  // namespace generator
