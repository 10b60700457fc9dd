#pragma once
// The review of the rooms that belong to no group or teacher, and of the
// multiple rooms in use: the units (or blocks) that use a room and those
// that may be in the wrong room, with the elements that make them suspect.
#include <cstdint>
#include <vector>

namespace units {

constexpr int kRoomReviewOfBlocks = 4;
constexpr int kRoomReviewOfUnits = 6;
// Error flags, one bit per kind, on the byte of an element's index.
constexpr std::uint8_t kErrorSubject = 1;
constexpr std::uint8_t kErrorGroup = 2;
constexpr std::uint8_t kErrorRoom = 4;
constexpr std::uint8_t kErrorTeacher = 8;

struct RoomReview {
  int source = kRoomReviewOfUnits;
  int room = -1;                         // the room at the cursor
  std::vector<int> roomRecords;          // the units or blocks using it
  std::vector<int> errorRecords;         // the possible errors
  std::vector<std::uint8_t> errorFlags;  // per element index
};

// The rooms listed, in display order after the first: multiple rooms with
// classes, ordinary rooms that no group or teacher claims.
std::vector<int> ReviewedRooms(int source);
// Whether a class in room r uses the room: the room itself, one of its ring
// of equivalent rooms, its associated multiple room, or, for a multiple
// room, one of its chain of smaller rooms.
bool RoomUsesRoom(int r, int room);
// The classes of an element in the units (or the blocks' units).
int ClassTotal(int source, int kind, int element);
// The units or blocks using the room, and with errors the possible errors.
void FillRoomRecords(RoomReview& review, int room, bool withErrors);
// The possible errors become the units or blocks with a class of an element
// chosen in the ElementMarkArray (bit 1); the chosen elements get their
// kind's flag.
void ListRecordsOfChosenElements(RoomReview& review, int kind);

}  // namespace units
