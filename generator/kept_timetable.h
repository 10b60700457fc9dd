#pragma once
// Whether the timetable differs from a best timetable the run keeps.
namespace generator {

// DiffersFromKeptTimetable: 0 when the run saves no result files; else
// non-zero when the UnitCellTable differs from timetable snapshot k.
int DiffersFromKeptTimetable(int k);

}  // namespace generator
