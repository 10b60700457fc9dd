#pragma once
// Tests of a teacher's day and week and of the incompatible hours of teachers
// and groups, made after a unit has been entered: placing with the editor
// flag folds their answers into the ViolatedConditionMask, and the placing
// of a run asks the movable surplus of the minimum classes per day.
#include <cstdint>

namespace generator {

// CheckTeacherDayConditions: bits 15 (MnCD), 16 (distance between days),
// 17 (incompatible hours), 28 and 29 (MnCM, MnCT) of word 0; sets bits 38,
// 39, 65, 66 (MnG1..MnG4) and 42 (shifts to occupy) itself; the teacher
// recorded with each.
std::uint32_t CheckTeacherDayConditions(int teacher, int cell);
// CheckGroupIncompatibleHours: bit 18 with the group recorded when a period
// of one of the group's incompatible-hour sets holds another class of it.
std::uint32_t CheckGroupIncompatibleHours(int group, int cell);
// CheckNonSimultaneousCellSets: bit 59 for each teacher of the chain with
// classes in both cell sets of one of its two pairs.
void CheckNonSimultaneousCellSets(int unit);
// The teacher's incompatible-hour sets in `sets` (bit j: set 4 + j): true
// when a period of one of them in the period's row holds a class of the
// teacher outside the unit's chain, both units affected by the set.
bool HasIncompatibleTeacherClass(int teacher, int unit, int dayStart, int period, int sets);
// HasMovableDailySurplus: some day holds enough of the teacher's classes
// (the kept ones, then its runs of one chain from the longest) to reach the
// minimum with a run left over to move.
bool HasMovableDailySurplus(int teacher, int minimum);

}  // namespace generator
