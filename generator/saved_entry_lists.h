#pragma once
// The timetable editor may change the unit entries themselves (the rooms a
// move gives), so a working timetable built for editing keeps one copy of
// the whole unit entry list table beside its snapshots: every save takes the
// copy, and going back puts the entries back and rebuilds the room rows of
// the element timetable from them.
namespace generator {

// True while the working timetable was built for the editor.
bool KeepsEntryLists();
// The unit entry list table into the copy.
void SaveEntryLists();
// The copy back over the unit entry list table (nothing without a copy).
void RestoreEntryLists();
// Every room row from the rooms' availability marks and the rooms of the
// placed units' entries; the extra rows of rooms with a capacity above one
// and of their enclosing rooms count and hold the units as the load does.
void RebuildRoomRows();

}  // namespace generator
