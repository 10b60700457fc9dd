#pragma once
// The fill of the working timetable from the model and the checks that go
// with it: the consistency of the stored placements and the teacher
// condition warnings.
namespace model {

// 0x1000 in a unit header word: the unit is not valid.
constexpr int kInvalidUnitBit = 0x1000;

int ClearGapModeIfDisabled();
void CheckTeacherConditions();
bool IsChainTiedToSplit(int unit);
// The chain member after which the placements of the chain stop fitting; 0
// when the chain is consistent.
int FindChainPlacementError(int unit);

}  // namespace model
