// Making groups multiple and ordinary again: the extra records that hold
// their cell counts come and go after the ordinary group records.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::kGroups;

int Extras() { return model::ElementCount(model::kCountExtraGroups); }
int ExtraNumber(int group) { return model::GroupExtraRecordNumber(model::GroupRecord(group)); }
// Looks the record up through the group at each call, so it still finds the right one after a
// removal has shifted the records and their numbers.
std::uint8_t* ExtraGrid(int group) {
  return model::ElementRecordAt(kGroups, model::ExtraRecordOfMultipleGroup(kGroups, group));
}

// Each test starts with groups 0 to 7, all ordinary, so the first group made multiple gets extra
// record 1.
class MultipleGroupSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    fixtures::AddNumbered(kGroups, 8, "G", "Grupo");
  }
};

TEST_F(MultipleGroupSetting, MakingAGroupOrdinaryMovesTheLaterExtraRecordsDown) {
  ASSERT_EQ(model::SetMultipleGroup(5, 2), 1);
  ASSERT_EQ(model::SetMultipleGroup(7, 3), 1);
  EXPECT_EQ(ExtraNumber(5), 1);
  EXPECT_EQ(ExtraNumber(7), 2);
  // Day 1, period 2 gets the count 3, which travels with group 7's record when that moves.
  model::SetGridCount(ExtraGrid(7), 1, 2, 3);

  EXPECT_EQ(model::SetMultipleGroup(3, 0), 1);  // owns none: nothing moves
  EXPECT_EQ(Extras(), 2);
  EXPECT_EQ(ExtraNumber(5), 1);
  EXPECT_EQ(ExtraNumber(7), 2);

  EXPECT_EQ(model::SetMultipleGroup(5, 0), 1);
  EXPECT_EQ(Extras(), 1);
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(5)), 0);
  EXPECT_EQ(ExtraNumber(5), 0);
  EXPECT_EQ(ExtraNumber(7), 1);
  // Read through the group, the count is right only if the record moved down and group 7's number
  // went from 2 to 1 with it.
  EXPECT_EQ(model::GetGroupCellCount(7, 1, 2), 3);
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(7)), 3);
}

TEST_F(MultipleGroupSetting, AnOrdinaryGroupGetsAClearedExtraRecordAfterTheOthers) {
  ASSERT_EQ(model::SetMultipleGroup(5, 2), 1);
  // A nonzero byte in the older record tells it apart from the new one, which has to start at
  // zero.
  ExtraGrid(5)[0] = 0x77;
  EXPECT_EQ(model::SetMultipleGroup(7, 3), 1);
  EXPECT_EQ(Extras(), 2);
  EXPECT_EQ(ExtraNumber(7), 2);
  EXPECT_EQ(ExtraGrid(7)[0], 0);
  EXPECT_EQ(ExtraGrid(5)[0], 0x77);
}

TEST_F(MultipleGroupSetting, ANewValueCapsTheCellCountsOfAMultipleGroup) {
  ASSERT_EQ(model::SetMultipleGroup(2, 4), 1);
  // One count at the old limit 4 and one below the new limit 2: only the first is cut.
  model::SetGridCount(ExtraGrid(2), 0, 0, 4);
  model::SetGridCount(ExtraGrid(2), 3, 5, 1);
  ASSERT_EQ(model::SetMultipleGroup(2, 2), 1);
  EXPECT_EQ(Extras(), 1);
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(2)), 2);
  EXPECT_EQ(model::GetGroupCellCount(2, 0, 0), 2);
  EXPECT_EQ(model::GetGroupCellCount(2, 3, 5), 1);
}

TEST_F(MultipleGroupSetting, OutOfRangeAndAFailedGrowthAreRefused) {
  EXPECT_EQ(model::SetMultipleGroup(-1, 1), 0);
  EXPECT_EQ(model::SetMultipleGroup(8, 1), 0);
  EXPECT_EQ(model::SetMultipleGroup(1, 256), 0);
  EXPECT_EQ(model::SetMultipleGroup(1, -1), 0);
  // An ordinary group needs a further record, so the table has to grow here. When that fails, the
  // group must stay ordinary and the number of extra records unchanged, or the two would disagree.
  model::InjectTableGrowthFault(kGroups);
  EXPECT_EQ(model::SetMultipleGroup(1, 3), 0);
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(1)), 0);
  EXPECT_EQ(Extras(), 0);
}

}  // namespace
