#pragma once
// Rooms taken over from another timetable file into the classes of the open
// one: by equal numbers when both files hold the same data, or through the
// element correspondences and the units that match.
#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace files {

struct OtherTimetable;

// 1 when the room can take a class in the cell: the cell exists, the room's
// row of the working timetable is free there, and no period that may not
// run at the same time on that day holds a class of the room.
int RoomCellFree(int room, int cell);

// The other file's unit a current unit matches: the offsets (in the other
// file's unit section) of the classes matched, from the first one on.
struct UnitCounterpart {
  std::vector<std::size_t> classes;
  bool Matched() const { return !classes.empty(); }
};
// For each current unit (index = unit number; 0 unused) its counterpart:
// the same subjects, teachers and groups through the correspondences, class
// by class. Rooms and placements are not compared. Returns the number matched.
int MatchOtherUnits(OtherTimetable& other, std::vector<UnitCounterpart>& result);

// The commands: everything is reported to the user.
void TakeOverRoomsSameData(platform::WindowHandle owner);
void TakeOverRoomsMatched(platform::WindowHandle owner);

}  // namespace files
