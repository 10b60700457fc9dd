#pragma once
// The day loads of a teacher of the chain in the evaluation of possible
// cells: the days with classes, the modules per day, the global minima, the
// minimum classes per day and per shift, the maxima per day and per shift,
// the days with classes per shift, and the free shifts and free first or
// last periods the teacher keeps (codes 8 and 4).
#include "generator/evaluation.h"

namespace generator {

// The tests that run once per evaluation before the gap limits.
void TestTeacherLoadsBeforeGaps(Evaluation& e, const Evaluation::ChainTeacher& t, int cell);
// The tests that run once after the gap limits; false when a minimum
// refuses the whole unit (the buffer is then impossible everywhere).
bool TestTeacherMinima(Evaluation& e, const Evaluation::ChainTeacher& t);
// The tests of one day, run at the first open cell of that day.
void TestTeacherDay(Evaluation& e, const Evaluation::ChainTeacher& t, int day);

}  // namespace generator
