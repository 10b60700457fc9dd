#pragma once
// The condition phases of the evaluation of possible cells: the whole-week
// phase (the rooms, subjects, teachers and groups of every class of the
// chain) at the first open cell, and the teacher phase (the day loads and
// gap limits of every teacher of the chain) at the first open cell of each
// day. Their marks stay in the code buffer for every cell visited later.
#include "generator/evaluation.h"

namespace generator {

// Runs the phases due at the cell. False when a test refused the whole unit:
// every cell is then impossible and the evaluation ends.
bool RunConditionPhases(Evaluation& e, int cell);

}  // namespace generator
