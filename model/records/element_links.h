#pragma once
// Where the element records and the ModelHeader name other elements by
// number: the offsets the deletion walks (model/records/element_deletion.cpp).
namespace model {

constexpr int kSubjectPosteriorOffset = 158;        // word, bits 0-11 subject + 1
constexpr int kGroupLinkedOffset = 146;             // group, 254 and 255 none
constexpr int kGroupPartnerOffset = 150;            // group + 1
constexpr int kGroupJoinedOffset = 152;             // 4 groups + 1
constexpr int kGroupSubgroupsOffset = 156;          // 8 groups + 1
constexpr int kGroupSubgroupSlots = 8;
constexpr int kGroupRoomOffset = 165;               // room, 0 none
constexpr int kGroupComplementaryOffset = 177;      // next group of the ring
constexpr int kRoomEquivalentOffset = 146;          // next room of the ring, 255 none
constexpr int kRoomAssociatedMultipleOffset = 147;  // room, 0 none
constexpr int kRoomNextLargerOffset = 151;          // room, 0 none
constexpr int kTeacherTutorOffset = 146;            // group, 254 and 255 none
constexpr int kTeacherSameTimetableOffset = 162;    // word, teacher, 0 none
constexpr int kTeacherSeveralOffset = 186;          // word, teacher, 0 none

// ModelHeader lists: the groups searched for a room (a count, then up to 8
// groups) and the rooms taken as "sin aula" (a count, then up to 16 rooms).
constexpr int kRoomSearchGroupCountOffset = 638;
constexpr int kRoomSearchGroupsOffset = 640;
constexpr int kMaxRoomSearchGroups = 8;
constexpr int kNoRoomCountOffset = 639;
constexpr int kNoRoomRoomsOffset = 648;
constexpr int kMaxNoRoomRooms = 16;
static_assert(kRoomSearchGroupsOffset + kMaxRoomSearchGroups == kNoRoomRoomsOffset);

}  // namespace model
