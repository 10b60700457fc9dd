#pragma once
// What the group trials of "Probar horario" ask of groups: the units of
// each group, how the free or available cells of two groups compare, how
// many meeting classes of a unit must be held in a group's free cells, and
// the trial mark a stop leaves on the groups it found, so that the group
// lists can show them afterwards.
#include <cstdint>
#include <vector>

#include "units/units.h"

namespace runs {

using units::BuildGroupWorkArrays;
using units::GroupUnitLists;

// Over the rows of the working timetable (a cell holding a class counts as
// available): -1 when at some cell one group is available and the other is
// not, else the number of cells available to a.
int CompareGroupAvailableCells(int a, int b);
// The meeting classes of the unit (complementary subject with a teacher)
// when there are at least two and every cell the unit can be held in (for
// a fixed unit, its own cell) is free for the group; 0 or 1 as counted
// otherwise, and 0 when some such cell is not free for the group.
int CountMeetingsInGroupBlanks(int unit, int group);

// Bit 0 of byte 168 of the group records.
void ClearGroupTrialMarks();
void MarkGroup(int group);
bool IsGroupTrialMarked(int group);

}  // namespace runs
