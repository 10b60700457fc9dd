#pragma once
// A block or a unit of one class appended to its list.
namespace model {

// Appends a block of one entry: no room, the subject (marked as taught when a
// teacher is given), the teacher (0 none) and the group when it is a valid
// group; its header counts the subject's lessons and its second record is
// empty. 1 when added; 0 after "Demasiados bloques" or when memory runs out.
int AddBlockForSubject(int subject, int teacher, int group);
// Appends a unit of that one entry, not placed, alone in its chain and
// without relations. 1 when added; 0 after "Demasiadas unidades" or when
// memory runs out.
int AddUnitForSubject(int subject, int teacher, int group);

}  // namespace model
