#pragma once
// The largest set of flagged units that can never share a cell: units that
// pairwise share a group, a plain room or a teacher need pairwise different
// cells, so the weight of such a set is a lower bound on the cells the
// flagged units need. Identical units (the same counted elements) are one
// class weighted by their number.
#include <cstdint>
#include <vector>

#include "setup/listed_unit_marks.h"

namespace runs {

// wanted 0 (the trial): 1 when a set was found and marked, 0 when none or
// when the analysis was abandoned. wanted above 0: the number of best sets
// found, the marked one being the wanted-th. The best weight goes to
// *weight in every case. A confirmed stop in the poll leaves through the
// run's stop unless the user chose to skip this analysis.
int FindLargestConflictSet(std::vector<std::uint8_t>& flags, int wanted, int* weight);

// The run clock on line 21 of the panel while a long analysis works, in
// every kind of run; drawn only when its second changed.
void DrawTrialRunClock();

}  // namespace runs
