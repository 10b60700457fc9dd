#pragma once
// The fill of the working timetable from the model and the checks that go
// with it: the consistency of the stored placements and the teacher
// condition warnings.
namespace model {

// 0x1000 in a unit header word: the unit is not valid.
constexpr int kInvalidUnitBit = 0x1000;

int ClearGapModeIfDisabled();
void CheckTeacherConditions();
// The classes a teacher misses against a minimum of classes per day (the
// classes of non-complementary subjects of both shifts; days without classes
// are forgiven up to the days the teacher may have free), and against the
// minimum of shift h (MnCM, MnCT; word 19 chooses whether complementary
// classes count).
int TeacherDayShortfall(int teacher, int minimum);
int TeacherShiftShortfall(int teacher, int h);
bool IsChainTiedToSplit(int unit);
// The chain member after which the placements of the chain stop fitting; 0
// when the chain is consistent.
int FindChainPlacementError(int unit);

}  // namespace model
