#pragma once
// Small questions about units and a teacher's week in the working
// timetable, shared by the views, the editors and the reports.
#include <cstdint>

namespace model {

// 1 when the unit has an entry that needs a room and has none: a teacher, a
// subject without flag 0x04 and an ordinary group, but room 0.
int HasEntryWithoutRoom(int unit);
// 1 when both units are valid and name the same set of groups.
int HaveSameGroups(int a, int b);
// 1 for a valid unit alone in its chain, without relation words, with one
// class that has no group, or at most one group and a subject with flag 0x04.
int IsLoneSingleClassUnit(int unit);
// The rank of the period's hour type among the hour types met from period 0
// on (0 for the first type met, 1 for the next new one, ...).
int FirstEarlierPeriodChar(int period);
// Marks, in one byte per cell of the week that the caller cleared, the cells
// where the teacher has a class (2), the periods that may not be taken at
// the same time as one of them (3), and the periods of the teacher's sets
// linked to one of them (5, where nothing else is marked).
void MarkTeacherColumnCells(int teacher, std::uint8_t* cells);

}  // namespace model
