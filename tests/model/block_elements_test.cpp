// The elements the entries of a block name.
#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace model;

TEST(BlockElements, BlockHasTheElementsOfItsEntries) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  // The blocks of group 1A: 1 is Lengua in room 1 with tutor TU1 (teacher 1);
  // 11 is Religión in room 1 with RE1 (teacher 18) beside Valores without a
  // room with VA1 (teacher 19), both for the group.
  struct Case {
    int block;
    int kind;
    int element;
    bool has;
  };
  const Case cases[] = {
      {1, kSubjects, 0, true},   {1, kSubjects, 1, false}, {1, kGroups, 0, true},   {1, kGroups, 1, false},
      {1, kRooms, 1, true},      {1, kRooms, 2, false},    {1, kTeachers, 1, true}, {1, kTeachers, 2, false},
      {11, kSubjects, 8, true},  {11, kSubjects, 9, true}, {11, kTeachers, 19, true}, {11, kRooms, 0, true},
      {11, kSubjects, 0, false}, {0, kGroups, 0, false},   {100000, kGroups, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockHasElement(c.block, c.kind, c.element), c.has) << c.block << " " << c.kind << " " << c.element;
  }
}

}  // namespace
