#pragma once
// The class table of the class room assignment: one record per class (an
// entry and one of its groups) of the blocks or units of the selection,
// sorted by chosen fields, with the room of each class and the search of
// the next class without room.
#include <array>
#include <cstdint>
#include <vector>

namespace units {

constexpr int kClassTableOfBlocks = 4;
constexpr int kClassTableOfUnits = 6;

// Record fields; 0, 1 and 3 are indexed by element kind.
constexpr int kFieldSubject = 0;
constexpr int kFieldGroup = 1;
constexpr int kFieldRoom = 2;
constexpr int kFieldTeacher = 3;
constexpr int kFieldPlacement = 4;  // units: placement + 1 (0 not placed); blocks: the header word
constexpr int kFieldNumber = 5;
constexpr int kFieldOffset = 6;     // of the entry, in words from the record's start
constexpr int kClassFields = 7;
using ClassRecord = std::array<std::int16_t, kClassFields>;

struct ClassRoomTable {
  int source = kClassTableOfUnits;
  std::vector<ClassRecord> records;
  std::vector<std::int32_t> order;  // record indexes in sorted order
};
ClassRoomTable& ClassRooms();

// Builds the table over the SelectionList of the source. A room criterion
// first in the selection, for room 0 or a multiple room, asks whether only
// the classes in that room are wanted. 1 when built, 0 when memory ran out.
int BuildClassRoomTable(int source, bool firstGroupOnly);
void FreeClassRoomTable();
// Insertion sort by halving: fields k1 to k5 ascending, equal records in
// table order.
void SortClassRoomTable(int k1, int k2, int k3, int k4, int k5);
// Field 2 of every record read again from its entry.
void RefreshClassRooms();
// The entry a record stands for.
std::uint8_t* EntryOfClass(const ClassRecord& record);
// Whether the room of a class counts as without room.
bool ClassWithoutRoom(const ClassRecord& record);
// Whether a class of a unit with several groups or teachers takes a group's
// room: both options, the group in fewer than two classes of the unit with
// a teacher, or as many real groups as real teachers ("dobles") or fewer
// ("mixtas").
bool ClassMayTakeGroupRoom(bool doubles, bool mixed, int groupClasses, int realGroups, int realTeachers);

}  // namespace units
