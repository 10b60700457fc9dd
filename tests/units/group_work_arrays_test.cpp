// The units of each group and the classes of units that several groups
// share.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"

namespace {

class GroupWorkArraysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    a = fixtures::AddGroup("1A");
    b = fixtures::AddGroup("1B");
    c = fixtures::AddGroup("1C");
  }
  fixtures::UnitSpec Unit(std::vector<fixtures::EntryWords> entries) const { return {model::kNotPlaced, std::move(entries)}; }
  fixtures::EntryWords Entry(std::vector<int> groups) const { return {0, subject, 0, std::move(groups)}; }
  int subject = 0, a = 0, b = 0, c = 0;
};

TEST_F(GroupWorkArraysTest, EachGroupListsItsValidUnitsOnce) {
  fixtures::SetUnits({Unit({Entry({a, b}), Entry({a})}), Unit({Entry({b})}), Unit({Entry({a})}), Unit({Entry({c})})});
  model::SetWordAt(model::UnitEntryListAt(3), 0, model::kNotPlaced | model::kUnitInvalidBit);
  EXPECT_EQ(units::BuildGroupWorkArrays(), (units::GroupUnitLists{{1}, {1, 2}, {4}}));
  const std::vector<std::uint8_t> filter = {0, 0, 1, 1, 0};
  EXPECT_EQ(units::BuildGroupWorkArrays(filter), (units::GroupUnitLists{{}, {2}, {}}));
}

TEST_F(GroupWorkArraysTest, UnitsOfOneGroupEachFormNoCommonClass) {
  fixtures::SetUnits({Unit({Entry({a})}), Unit({Entry({b})}), Unit({Entry({a})})});
  std::vector<int> leaders;
  int largest = -1;
  EXPECT_EQ(units::FindCommonUnitClasses(units::BuildGroupWorkArrays(), leaders, largest), 0);
  EXPECT_EQ(leaders, (std::vector<int>{-1, 0, 0, 0}));
  EXPECT_EQ(largest, 0);
}

TEST_F(GroupWorkArraysTest, AClassIsLedByItsFirstUnitAndTakesTheUnitsOfTheSameGroups) {
  // 1 and 2 share {a, b}; 3 has a alone; 4 adds c, so it leads a class of
  // its own; 5 has {b, a}; 6 has {a, c}, a smaller set than 4's, left for
  // later: it leads a class of its own.
  fixtures::SetUnits({Unit({Entry({a, b})}), Unit({Entry({b}), Entry({a})}), Unit({Entry({a})}),
                      Unit({Entry({a, b, c})}), Unit({Entry({b, a})}), Unit({Entry({c, a})})});
  std::vector<int> leaders;
  int largest = 0;
  EXPECT_EQ(units::FindCommonUnitClasses(units::BuildGroupWorkArrays(), leaders, largest), 3);
  EXPECT_EQ(leaders, (std::vector<int>{-1, 1, 1, 0, 4, 1, 6}));
  EXPECT_EQ(largest, 3);
}

}  // namespace
