#pragma once
// A kind's sort state as a dialog with its own "Ordenar" may change it: the
// eight sort keys, the sort-mode and descending bytes of the model header and
// the order word of each element. SaveSortState keeps it before such a dialog
// and RestoreSortState puts it back after, so the data windows and the saved
// timetable see the order they had. The ten header bytes live in one save
// area (one kind at a time); the order words go to a spare slot of each record
// (subjects +180, groups +176, rooms +170, teachers +220; groups and rooms
// keep only the low byte). Neither call marks the data as modified.

namespace model {

// Saves the sort state of the kind (taken modulo 4).
void SaveSortState(int kind);
// Puts back the state last saved for the kind; elements added since the save
// keep their order words. Returns the number of elements restored.
int RestoreSortState(int kind);

}  // namespace model
