#pragma once
// The gap limits of a teacher of the chain in the evaluation of possible
// cells: around the teacher's classes of each shift, the cells farther away
// than the gaps the run still allows the teacher are marked. The first test
// serves the gap-removal routines (an allowance of extra gaps), the second
// every run that respects the maximum gaps per week and per day.
#include "generator/evaluation.h"

namespace generator {

void TestTeacherGapLimits(Evaluation& e, const Evaluation::ChainTeacher& t, int cell);

}  // namespace generator
