// The elements recorded for each broken condition while a view is open.
#include <algorithm>

#include "generator/condition_account.h"
#include "tests/generator/condition_week.h"

using namespace model;
using generator::RecordConditionElement;

// Records elements for single condition bits and reads back the count and the slots of each bit
// from the base tables. Nothing is stored until the editor flag is set.
class ConditionAccount : public condition_test::ConditionWeek {};

TEST_F(ConditionAccount, ListsEightDistinctElementsPerBitWhileAViewIsOpen) {
  NewWeek(5, 6, 7);
  Place({{0, 0}});
  const BaseTables& b = Working().base;
  auto codes = [&](int bit) {
    // The slots of all bits lie in one array, so bit 17 starts at 17 * kConditionElementSlots.
    const auto first = b.conditionElementCodes.begin() + bit * kConditionElementSlots;
    return std::vector<std::uint16_t>(first, first + kConditionElementSlots);
  };
  RecordConditionElement(17, kTeachers, 5);  // editor flag off: nothing
  EXPECT_EQ(b.conditionElementCounts[17], 0);
  EXPECT_EQ(codes(17), std::vector<std::uint16_t>(8, kNoConditionElement));

  CurrentRunOptions().editorFlag = true;
  RecordConditionElement(17, kTeachers, 5);
  RecordConditionElement(17, kTeachers, 5);
  EXPECT_EQ(b.conditionElementCounts[17], 1);
  // The kind stands in the top four bits above the element's number: teacher 5 gives 0x3005, group
  // 1 gives 0x1001.
  EXPECT_EQ(codes(17)[0], 0x3005);
  for (int i = 1; i <= 8; ++i) RecordConditionElement(95, kGroups, i);
  EXPECT_EQ(b.conditionElementCounts[95], 8);
  EXPECT_EQ(codes(95), (std::vector<std::uint16_t>{0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1008}));
  EXPECT_EQ(b.conditionElementCounts[94], 0);
}
