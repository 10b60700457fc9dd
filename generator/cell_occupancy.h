#pragma once
// The per-cell tests of the possible-cell evaluation: the unit's chain laid
// out from the cell, unit by unit at the next free period of the day, meets
// free or displaceable rooms, teachers and groups, room for it in the shared
// capacities, and no recess it may not cross.
#include "generator/evaluation.h"

namespace generator {

void TestChainAtCell(Evaluation& e, int cell);

}  // namespace generator
