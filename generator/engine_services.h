#pragma once
// The placement engine's first services, registered with the model so that
// the generator tables can take units out, weigh their possible cells and
// keep and restore timetable snapshots.
namespace generator {

void RegisterEngineServices();
// Takes the unit and its chain out of the working timetable.
void RemoveUnit(int unit);
// Snapshot 0 of the planning passes: saving starts a record of the removals
// that follow, restoring puts them back.
void SaveTimetableSnapshot(int k);
void RestoreTimetableSnapshot(int k);

}  // namespace generator
