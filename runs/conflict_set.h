#pragma once
// The largest set of flagged units that can never share a cell: units that
// pairwise share a group, a plain room or a teacher need pairwise different
// cells, so the weight of such a set is a lower bound on the cells the
// flagged units need. Identical units (the same counted elements) are one
// class weighted by their number.
#include <cstdint>
#include <vector>

namespace runs {

// Unit flag bytes (indexed from 1): bit 0 in, bit 1 the set found.
constexpr std::uint8_t kConflictFlagged = 0x01;
constexpr std::uint8_t kConflictInSet = 0x02;

// wanted 0 (the trial): 1 when a set was found and marked, 0 when none or
// when the analysis was abandoned. wanted above 0: the number of best sets
// found, the marked one being the wanted-th. The best weight goes to
// *weight in every case. A confirmed stop in the poll leaves through the
// run's stop unless the user chose to skip this analysis.
int FindLargestConflictSet(std::vector<std::uint8_t>& flags, int wanted, int* weight);

// Sets the mark bit of the placement word of every unit whose flag has bit
// 1, clears it for the others, and marks the data changed.
void StoreUnitMarkBits(const std::vector<std::uint8_t>& flags);

// The run clock on line 21 of the panel while a long analysis works, in
// every kind of run; drawn only when its second changed.
void DrawTrialRunClock();

}  // namespace runs
