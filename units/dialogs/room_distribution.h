#pragma once
// How the rooms are used at one cell of the week: for a room the group (or
// subject) of the class in it, or for a multiple room how many classes it
// holds; the groups in a room; the classes of the cell that lack a room.
#include <vector>

namespace units {

constexpr int kRoomFree = -1;
constexpr int kSubjectUse = 65536;  // (subject + 1) times this: a class without groups

// The use of the room at the cell (day * 256 + period): for a multiple room
// the number of entries using it; for an ordinary room the first real group
// of the first run of entries using it (a multiple or fictitious group only
// when no real one is found), (subject + 1) * 65536 for a run without
// groups, or kRoomFree. The real groups of the runs using it are marked in
// the ElementMarkArray (1), which is cleared first.
int RoomUseAtCell(int room, int cell);
// The entries (unit, entry index) of the units placed at the cell that need
// a room and have none: a teacher that is not fictitious, a subject that is
// not a meeting subject and a group that is neither multiple nor missing.
struct EntryAtCell {
  int unit = 0;
  int entry = 0;
};
std::vector<EntryAtCell> EntriesWithoutRoomAtCell(int cell);
// After RoomUseAtCell: the marked groups in display order.
std::vector<int> MarkedGroupsInOrder();

}  // namespace units
