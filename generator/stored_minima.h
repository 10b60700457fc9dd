#pragma once
// Whether the timetable differs from a best timetable the run keeps.
namespace generator {

// DiffersFromStoredMinimum: 0 when the run saves no result files; else
// non-zero when the UnitCellTable differs from timetable snapshot k.
int DiffersFromStoredMinimum(int k);

}  // namespace generator
