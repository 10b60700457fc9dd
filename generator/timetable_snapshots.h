#pragma once
// Timetable snapshots: numbered copies of the UnitCellTable. Restoring one
// takes out the units whose cell differs and places them again at their
// saved cells, so that every counter of the working timetable stays right.
namespace generator {

// The step snapshot, saved after every successful step of a run.
constexpr int kStepSnapshot = 3;

void SaveTimetableSnapshot(int k);
void RestoreTimetableSnapshot(int k);
// Snapshot `to` becomes a copy of snapshot `from`, cells and rooms.
void CopyTimetableSnapshot(int from, int to);

}  // namespace generator
