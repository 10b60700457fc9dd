// The groups and units that a multiple room takes, and the limitation
// numbers of the limited multiple rooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/records/group_value.h"
#include "model/relations/multiple_room_limits.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Rooms 1 (multiple) < 2 (multiple), room 3 associated with 1, room 4
// ordinary; groups 0..3, group 2 multiple and group 3 fictitious.
int FourRoomSchool() {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddNumbered(kGroups, 4, "G", "Grupo");
  AddNumbered(kRooms, 4, "A", "Aula", 1);  // rooms 1..4 after room 0
  EXPECT_EQ(ElementCountOfKind(kRooms), 5);
  SetRoomMultiple(RoomRecord(1), 2);
  SetRoomMultiple(RoomRecord(2), 3);
  RoomRecord(1)[151] = 2;
  RoomRecord(3)[147] = 1;
  MakeMultipleGroup(2, 2);
  SetLevel(GroupRecord(3), kFictitiousLevel);
  for (int g = 0; g < 4; ++g) SetGroupValue(g, 0.5f);
  return s;
}

TEST(MultipleRoomLimits, RoomsOfAMultipleRoom) {
  FourRoomSchool();
  struct Case {
    int room, multiple, belongs;
  };
  const Case cases[] = {{1, 1, 1}, {3, 1, 1}, {2, 1, 1}, {4, 1, 0}, {0, 1, 0}, {1, 2, 0}, {3, 2, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoomBelongsToMultipleRoom(c.room, c.multiple), c.belongs) << c.room << " " << c.multiple;
}

TEST(MultipleRoomLimits, AGroupCountsOncePerUnitAndOnlyRealGroupsCount) {
  const int s = FourRoomSchool();
  SetUnits({UnitSpec(kNotPlaced, {{1, s, 0, {0}}, {3, s, 0, {0, 1}}}),  // group 0 twice in one unit
            UnitSpec(kNotPlaced, {{2, s, 0, {0, 2, 3}}}),               // multiple and fictitious groups
            UnitSpec(kNotPlaced, {{4, s, 0, {1}}}),                     // another room
            UnitSpec(kNotPlaced | kUnitInvalidBit, {{1, s, 0, {1}}})});
  std::vector<std::uint8_t> units;
  EXPECT_FLOAT_EQ(GroupsValueOfMultipleRoom(1, units), 1.0f);
  EXPECT_EQ(units, (std::vector<std::uint8_t>{2, 1, 0, 0}));
  // Unit 1: two classes in the room against groups 0 and 1.
  const UnitRoomBalance b = UnitRoomClassesLessGroupValues(1, 1, units);
  EXPECT_EQ(b.entries, 2);
  EXPECT_FLOAT_EQ(b.values, 1.0f);
  const MixedUnitLists lists = FillMultipleRoomUnitLists(1, units);
  EXPECT_EQ(lists.simple.units.size() + lists.doubled.units.size(), 2u);  // units 1 and 2
  // Unit 1's list: header, 3 words + 1 group + end, 3 words + 2 groups + end, end.
  EXPECT_EQ(lists.longestEntryList, 13);
}

TEST(MultipleRoomLimits, NumbersAreCompactedBeforeANewOne) {
  FourRoomSchool();
  AddNumbered(kRooms, 3, "M", "Múltiple", 5);  // rooms 5..7
  const int rooms[] = {1, 5, 6, 7};
  const int numbers[] = {1, 3, 4, 0};
  for (int i = 0; i < 4; ++i) {
    SetRoomMultiple(RoomRecord(rooms[i]), 2);
    RoomRecord(rooms[i])[153] = static_cast<std::uint8_t>(0x50 | numbers[i]);
  }
  EXPECT_EQ(CompactMultipleRoomLimitNumbers(), 3);
  EXPECT_EQ(RoomLimitNumber(6), 2);  // 4 takes the free 2
  EXPECT_EQ(RoomLimitNumber(5), 3);
  EXPECT_EQ(RoomLimitNumber(7), 0);
  EXPECT_EQ(RoomRecord(6)[153] & 0xF0, 0x50);
}

}  // namespace
