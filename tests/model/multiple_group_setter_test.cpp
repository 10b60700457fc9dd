// Groups made multiple or ordinary, with their extra group records.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/relations/multiple_group_setter.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Extra records are numbered from 1; 0 means that the group owns none.
int ExtraNumber(int group) { return GroupExtraRecordNumber(GroupRecord(group)); }
// The extra records follow the ordinary group records, so with 8 groups number 1 is record 8 and
// number 2 is record 9. Number 0 would give the last ordinary group.
std::uint8_t* Extra(int number) { return GroupRecord(ElementCount(kCountGroups) + number - 1); }

TEST(MultipleGroupSetter, OrdinaryGroupGetsAClearedExtraRecordAtTheEnd) {
  NewSchool(5, 6, 7);
  AddNumbered(kGroups, 8, "G", "Grupo");
  MakeMultipleGroup(5, 2);
  // Marks group 5's record, to show that appending another one leaves it alone.
  Extra(1)[0] = 0x77;
  EXPECT_EQ(SetMultipleGroup(7, 3), 1);
  EXPECT_EQ(ElementCount(kCountExtraGroups), 2);
  EXPECT_EQ(ExtraNumber(7), 2);
  EXPECT_EQ(GroupMultiple(GroupRecord(7)), 3);
  EXPECT_EQ(Extra(2)[0], 0);
  EXPECT_EQ(Extra(1)[0], 0x77);
  // The groups are 0 to 7, so these two lie just outside either end.
  for (int refused : {-1, 8}) EXPECT_EQ(SetMultipleGroup(refused, 1), 0);
  // 256 is the first value that a byte cannot hold.
  EXPECT_EQ(SetMultipleGroup(0, 256), 0);
}

TEST(MultipleGroupSetter, MakingAGroupOrdinaryMovesTheLaterExtraRecordsDown) {
  NewSchool(5, 6, 7);
  AddNumbered(kGroups, 8, "G", "Grupo");
  MakeMultipleGroup(5, 2);
  MakeMultipleGroup(7, 2);
  // Marks group 7's record, which has to turn up as number 1 once group 5's is gone.
  Extra(2)[0] = 0x33;
  EXPECT_EQ(SetMultipleGroup(3, 0), 1);  // owns none: nothing moves
  EXPECT_EQ(ElementCount(kCountExtraGroups), 2);
  EXPECT_EQ(ExtraNumber(5), 1);
  EXPECT_EQ(ExtraNumber(7), 2);
  EXPECT_EQ(SetMultipleGroup(5, 0), 1);
  EXPECT_EQ(ElementCount(kCountExtraGroups), 1);
  EXPECT_EQ(ExtraNumber(5), 0);
  EXPECT_EQ(GroupMultiple(GroupRecord(5)), 0);
  EXPECT_EQ(ExtraNumber(7), 1);
  EXPECT_EQ(Extra(1)[0], 0x33);
}

TEST(MultipleGroupSetter, AMultipleGroupKeepsItsRecordWithTheCountsCapped) {
  NewSchool(5, 6, 7);
  AddNumbered(kGroups, 2, "G", "Grupo");
  MakeMultipleGroup(1, 20);
  // 15 is allowed under the old value 20 but is cut to 3 below; the count 2 already fits and
  // stays.
  SetGridCount(Extra(1), 0, 0, 15);
  SetGridCount(Extra(1), 1, 2, 2);
  EXPECT_EQ(SetMultipleGroup(1, 3), 1);
  EXPECT_EQ(ElementCount(kCountExtraGroups), 1);
  EXPECT_EQ(GetGridCount(Extra(1), 0, 0), 3);
  EXPECT_EQ(GetGridCount(Extra(1), 1, 2), 2);
}

}  // namespace
