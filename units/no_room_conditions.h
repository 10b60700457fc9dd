#pragma once
// The conditions of the search for classes without room, kept in the
// model's header (28 bytes from offset 636) and saved with the timetable:
// two options, a minimum of hours, up to 8 groups whose classes are
// searched and up to 16 rooms that count as "Sin aula".
#include <cstdint>
#include <vector>

namespace units {

constexpr int kConsiderPreviousTeacherRoom = 0x01;  // option bit 0
constexpr int kSwapSearchKeys = 0x02;               // option bit 1: F2 and F11 exchanged
constexpr int kMaxSearchGroups = 8;
constexpr int kMaxWithoutRoomRooms = 16;
constexpr int kMaxMinimumHours = 47;

struct NoRoomConditions {
  int options = 0;
  int minimumHours = 0;
  std::vector<int> groups;
  std::vector<int> rooms;
};

// Read with their counts and numbers checked against the data (a count
// beyond its maximum reads as the maximum, a number that names no element
// is left out).
NoRoomConditions ReadNoRoomConditions();
void WriteNoRoomConditions(const NoRoomConditions& conditions);

// The chosen rooms count as without room; with none chosen, room 0, the
// multiple rooms and the fictitious rooms do.
bool CountsAsWithoutRoom(int room, const NoRoomConditions& conditions);
// Whether the group is one whose classes are searched: a chosen group or,
// with none chosen, any group that is not multiple.
bool IsSearchedGroup(int group, const NoRoomConditions& conditions);

}  // namespace units
