#pragma once
// The limitation of a multiple room for double mixed units: the groups that
// attend classes in the room, their values against the room's classes, the
// rooms whose whole groups the room takes, and the limitation numbers
// (1..8) of the limited rooms.
#include <cstdint>
#include <vector>

namespace model {

constexpr int kMaxRoomLimits = 8;
constexpr int kNoRoomLimit = 255;

// Room byte 153 bits 0-3 (0 none) and byte 154.
int RoomLimitNumber(int room);
void SetRoomLimitNumber(int room, int number);
int RoomLimit(int room);
void SetRoomLimit(int room, int limit);

// 1 when the room is the multiple room, is associated with it, or it or its
// associated room stands in the multiple room's chain of larger rooms.
int RoomBelongsToMultipleRoom(int room, int multiple);

// Per group, the valid units (at most 255) in which it attends a class in a
// room of the multiple room, multiple and fictitious groups left out; the
// result is the sum of the values of the counted groups.
float GroupsValueOfMultipleRoom(int multiple, std::vector<std::uint8_t>& units);

// Per room, the valid units whose groups that attend the multiple room are
// worth more than the unit's classes in it (plus 0.95) and that also put
// classes into that room (an associated room counting as its multiple
// room); at most 255.
std::vector<std::uint8_t> CountRoomsWithWholeGroups(int multiple, const std::vector<std::uint8_t>& units);

// One unit against the multiple room: its entries in a room of the multiple
// room, less the values of the groups of their entry runs and of the unit's
// groups that attend the room (each group once).
struct UnitRoomBalance {
  int entries = 0;
  float values = 0;
  float excess() const { return static_cast<float>(entries) - values; }
};
UnitRoomBalance UnitRoomClassesLessGroupValues(int multiple, int unit, const std::vector<std::uint8_t>& units);

// The units whose excess passes 0.1, in two lists: simple mixed units and
// double (large, CountUnitGroups) ones, each by decreasing excess, with
// their sums.
struct MixedUnitList {
  std::vector<int> units;
  int entries = 0;
  float values = 0;
};
struct MixedUnitLists {
  MixedUnitList simple;
  MixedUnitList doubled;
  int longestEntryList = 0;  // in words
};
MixedUnitLists FillMultipleRoomUnitLists(int multiple, const std::vector<std::uint8_t>& units);

// Compacts the limitation numbers of the multiple rooms so that 1..n are
// used; the highest after compacting.
int CompactMultipleRoomLimitNumbers();
// The first multiple room with limitation number `from` gets `to`, when
// 0 < to < from < 9.
void RenumberMultipleRoomLimit(int from, int to);

}  // namespace model
