#pragma once
// Whole-model checks of multiple groups and multiple rooms (run after loading
// and editing, and before a working timetable is built), and the counts of
// groups that always meet together used when hours are given to the groups
// of a multiple group.
#include <cstdint>

namespace model {

constexpr int kMaxMultipleRows = 1280;
constexpr int kTooManyMultipleGroupsMessage = 96;
constexpr int kTooManyMultipleRoomsMessage = 176;
constexpr int kSmallerRoomLinkMessage = 451;

// Message flags shared by the checks of one run: a set bit means that message
// was already shown (the repairs are made whatever the flags say).
enum MultipleCheckFlags : int {
  kFlagGroupIncompatibleHours = 0x001,  // 97
  kFlagGroupDistance = 0x002,           // 396
  kFlagGroupDifficult = 0x004,          // 98
  kFlagRoomInRing = 0x001,              // 446 + 447 (ring)
  kFlagRoomSeparated = 0x002,           // 446 + 447 (separated rooms)
  kFlagRoomNotMultiple = 0x004,         // 449 + 450
  kFlagTooManyRooms = 0x010,            // 176
  kFlagChainSum = 0x020,                // 455
  kFlagChainCells = 0x040,              // 454
  kFlagChainLink = 0x080,               // 451
  kFlagRoomSharingNoSmaller = 0x100,    // 4420 + 4421
  kFlagChainSharing = 0x200,            // 4422
};
// Flags that make a working timetable build fail.
constexpr int kRoomCheckFailureFlags = 0x3F0;

// One group: repairs its multiple-group data; returns its rows (byte 148),
// 0 for an ordinary group.
int CheckMultipleGroup(int group, int* flags);
// One room: clears contradictory settings; returns its maximum simultaneous
// classes (byte 150), 0 for an ordinary room.
int CheckMultipleRoom(int room, int* flags);

// Number of groups plus the rows of every multiple group checked; message 96
// once the total passes 1,280, after which no further group is checked.
int CheckMultipleGroups(int* flags);
// Number of rooms plus the maxima of all rooms (the room rows), after the
// checks of every room and of the chains of larger rooms.
int CheckMultipleRooms(int* flags);
// Error 301 with the group's description for a multiple group with a
// disjoint group and a maximum of cells not below the week's cells, whose
// every cell is blank and asks for classes; 1 when it was shown.
int CheckDisjointMultipleGroup(int group);

// For group g, counts (one byte per group) receives for every group present
// in every unit of g its number of units (g's own too); other groups get 0.
// Returns the number of other groups present in every unit of g.
int CountGroupsInAllUnitsOf(int group, std::uint8_t* counts);
// For group g, counts receives for every other group that stands in at
// least one unit and only in units that also hold g the number of those
// units, 0 for the rest, and for g its number of units (at most 254).
// Returns the number of those other groups; 0 when g stands in no unit.
int CountGroupsOnlyWith(int group, std::uint8_t* counts);
// Cells where at least one of the two groups has a blank mark.
int CountCellsFreeForEither(int groupA, int groupB);
// The group's disjoint group when exactly one of its four is named, else -1.
int SingleDisjointPartner(int group);
// For a pair of groups: high 16 bits the weekly hours of both (the stored
// hours of a multiple group), low 16 bits the cells where either is blank
// plus the cells where each has a placed class under a mark; 0 for invalid
// numbers. Equal halves: their free and marked-busy cells cover their hours.
int CompareGroupPairHours(int groupA, int groupB);

// 1 when the hours given to a group of a multiple group do not add up; 0 when
// they do or the check does not apply. groupTotals: the classes of each group
// (index 0 of its totals), or null to count them from the list of listKind
// (6 units, other blocks).
int MultipleGroupHoursMismatch(int group, int hours, int assigned, const std::int16_t* groupTotals,
                               int listKind);

}  // namespace model
