#pragma once
// Cell questions over the working timetable: which unit occupies a cell of an
// element row (also through the periods that may not hold a class at the same
// time, and through the gap-mode sets of groups and teachers), and which is
// the next or previous usable period of a day for a unit.
#include <cstdint>

namespace model {

// The unit in the cell (above 0), else the unit in the first linked period of
// the cell's sets, else the cell value (0 free, below 0 a mark).
std::int16_t GetCellOccupant(int kind, int row, int cell, int withGapSets);
// 1 when the period holds a unit in the day row; 0 when it is free but a
// period of its non-simultaneous set holds one; else 1.
int IsCellSetFree(int element, const std::int16_t* dayRow, int period);
// As IsCellSetFree, also through the gap-mode sets of the element's kind.
int IsCellFreeOfLinkedConflicts(int kind, int element, const std::int16_t* dayRow, int period);
// True when every group (without groups: every subject) of the unit has
// the "N" mark at that period of the day.
bool IsPeriodClosedForUnit(int day, int period, int unit);
// `count` steps to the next usable period of the shift; -1 when none.
int FindNextFreePeriod(int period, int day, int count, int unit);
// The nearest earlier usable period of the shift; -1 when none.
int FindPreviousFreePeriod(int period, int day, int unit);

}  // namespace model
