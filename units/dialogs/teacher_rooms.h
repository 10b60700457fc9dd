#pragma once
// How many rooms the classes of the current selection put each teacher in,
// which rooms and how often, and, for units, how many extra rooms a teacher
// needs inside the groups of linked units (chosen rooms only).
#include <cstdint>
#include <vector>

namespace units {

constexpr int kTeacherRoomsOfBlocks = 4;
constexpr int kTeacherRoomsOfUnits = 6;
constexpr int kMostRoomCount = 255;

struct TeacherRooms {
  int source = kTeacherRoomsOfUnits;
  std::vector<std::uint8_t> inSelection;  // per unit or block
  std::vector<std::int16_t> clusters;     // per unit, units only
  std::vector<std::uint8_t> chosenRooms;  // per room: counts for the extra rooms
  std::vector<int> roomCount;             // per teacher, distinct rooms (at most 255)
  std::vector<int> extraRooms;            // per teacher, units only
  int pairs = 0;                          // (teacher, room) pairs
  int extraSum = 0;
  int largest = 0;                        // most rooms of one teacher
};

// Counts every teacher over the current units (valid ones) or blocks
// selection; chosenRooms has a byte per room, not 0 for the chosen ones.
TeacherRooms CountTeacherRooms(int source, std::vector<std::uint8_t> chosenRooms);
// The same over the units or blocks whose byte in the map is not 0.
TeacherRooms CountTeacherRoomsOver(int source, std::vector<std::uint8_t> inSelection, std::vector<std::uint8_t> chosenRooms);
// Per room, the uses of the teacher's classes of the selection: 1 a unit,
// the weekly sessions of the entry's subject a block; at most 255.
std::vector<int> CountTeacherRoomUses(const TeacherRooms& t, int teacher);
// The rooms with a use, in their display order, and their counts.
struct RoomUse {
  int room = 0;
  int count = 0;
};
std::vector<RoomUse> TeacherRoomUsesInOrder(const TeacherRooms& t, int teacher);

}  // namespace units
