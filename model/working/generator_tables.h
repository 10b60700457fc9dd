#pragma once
// The generator half of the working timetable: built on the base tables for
// the runs, the views, the editor and the reports.
#include <vector>

namespace model {

// Run counts kept for the drivers after the sort.
struct RunCounts {
  int unitsToPlace = 0;
  int unitsToPlaceMarked = 0;
  int firstPlaced = 1;
  int firstUnplaced = 1;
};

// 0 on success, -1 on failure (every table of both halves is then freed).
int BuildPlacementTables(int mode, int flags);
void SortUnitsForPlacement();
bool MoreUnplacedRunUnitsThan(int n);
// The teacher occurrence index: per teacher every valid unit it teaches in,
// placed or not (the readers test the unit's cell themselves).
void BuildTeacherOccurrenceIndex();
const RunCounts& PlacementRunCounts();
// The unit at a position of the pending part of the placing order leaves the
// run: it moves to the end of the part the run leaves alone (the units
// between shift one place on) and no longer counts among the units to place.
// False when the position is not in the pending part.
bool SetPendingUnitAside(int position);
// Room-type capacities per cell and the meeting loads (flags 0x40: always).
void FillRoomTypeCapacities();
void FillMeetingLoads(int flags);
// The half-day plan of a placing run: which halves each teacher keeps free.
void PlanTeacherHalfDays();
// Marks visited, in the plan's set of visited chain leaders, the unit's
// chain and the chains of its unplaced, unfixed incompatible units (a split
// relation is no incompatibility), so that the plan counts them once, with
// the unit; the number of chains newly marked.
int MarkIncompatibleSetVisited(int unit, std::vector<bool>& visited);

}  // namespace model
