// The units and teachers of each group that the choice of a group reads:
// taken from the units' entries, and built again once the entries change.
#include <gtest/gtest.h>

#include <vector>

#include "runs/group_units.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class GroupUnitsTest : public fixtures::KeptModelTest {};

TEST_F(GroupUnitsTest, ListsFollowTheUnitsEntries) {
  SearchWeek week;
  const int a1 = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  const int both = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA, week.groupB})}});
  week.Add({{SearchWeek::Class(0, {week.groupB})}});
  const int b2 = week.NextUnit() - 1;
  {
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    const auto lists = runs::UnitsOfGroups();
    EXPECT_EQ(lists->units[static_cast<std::size_t>(week.groupA)], (std::vector<int>{a1, both}));
    EXPECT_EQ(lists->units[static_cast<std::size_t>(week.groupB)], (std::vector<int>{both, b2}));
    EXPECT_EQ(lists->teachers[static_cast<std::size_t>(week.groupA)], (std::vector<int>{week.teacher1, week.teacher2}));
    EXPECT_EQ(lists->teachers[static_cast<std::size_t>(week.groupB)], (std::vector<int>{week.teacher1}));
  }
  const int b3 = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const auto lists = runs::UnitsOfGroups();
  EXPECT_EQ(lists->units[static_cast<std::size_t>(week.groupB)], (std::vector<int>{both, b2, b3}));
  EXPECT_EQ(lists->teachers[static_cast<std::size_t>(week.groupB)], (std::vector<int>{week.teacher1, week.teacher3}));
}

// A class without a group list of its own shares the groups of the next
// class of its unit that has one; a class after the last list has none.
TEST_F(GroupUnitsTest, AClassWithoutGroupsTeachesTheGroupsOfTheNextClass) {
  SearchWeek week;
  const int shared = week.Add({{SearchWeek::Class(week.teacher4, {}), SearchWeek::Class(week.teacher2, {week.groupA}),
                                SearchWeek::Class(week.teacher3, {})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const auto lists = runs::UnitsOfGroups();
  EXPECT_EQ(lists->units[static_cast<std::size_t>(week.groupA)], (std::vector<int>{shared}));
  EXPECT_EQ(lists->teachers[static_cast<std::size_t>(week.groupA)], (std::vector<int>{week.teacher2, week.teacher4}));
  EXPECT_TRUE(lists->teachers[static_cast<std::size_t>(week.groupB)].empty());
}

}  // namespace
