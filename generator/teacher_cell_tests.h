#pragma once
// The tests of a teacher at the cell where a unit of the chain would stand,
// run before the teacher's occupancy: the budget of free cells of the
// teacher's same-timetable set, the changes of hour type in the shift, and
// the teacher's mark at the cell, which may be ignored, removed within the
// teacher's allowance, or refuse the cell.
#include "generator/evaluation.h"

namespace generator {

// Codes the evaluated cell; a mark that passes leaves the cell open, and the
// occupancy tests then treat the teacher's cell as free.
void TestTeacherAtCell(Evaluation& e, int cell, int unit, int unitCell, int teacher);

}  // namespace generator
