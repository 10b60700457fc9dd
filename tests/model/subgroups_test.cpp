// Groups that behave as subgroups of another, and the teachers who teach no
// real group.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/fields/subgroup_behaviour.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Groups 0 (half of a class), 1 (the whole class) and 2: every unit of
// group 0 holds group 1, which has one more; group 2 has a unit of its own.
void HalfClassSchool() {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddNumbered(kGroups, 3, "G", "Grupo");
  SetUnits({UnitSpec(kNotPlaced, {{0, s, 0, {0, 1}}}), UnitSpec(kNotPlaced, {{0, s, 0, {0}}, {0, s, 0, {1}}}),
            UnitSpec(kNotPlaced, {{0, s, 0, {1, 2}}}), UnitSpec(kNotPlaced, {{0, s, 0, {2}}})});
}

TEST(Subgroups, GroupSharingAllItsUnitsWithABiggerRealGroupBehavesAsItsSubgroup) {
  HalfClassSchool();
  EXPECT_EQ(CheckSubgroupsOfGroup(0), 1);
  EXPECT_EQ(CheckSubgroupsOfGroup(1), 0);  // no other group is in all its units
  EXPECT_EQ(CheckSubgroupsOfGroup(2), 0);
}

TEST(Subgroups, AMultipleOrFictitiousPartnerMakesNoSubgroup) {
  HalfClassSchool();
  SetGroupMultiple(GroupRecord(1), 2);
  EXPECT_EQ(CheckSubgroupsOfGroup(0), 0);
  SetGroupMultiple(GroupRecord(1), 0);
  SetLevel(GroupRecord(1), kFictitiousLevel);
  EXPECT_EQ(CheckSubgroupsOfGroup(0), 0);
}

TEST(Subgroups, TeachersOfUnitsWithoutRealGroupsAreMarked) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddNumbered(kGroups, 2, "G", "Grupo");
  AddNumbered(kTeachers, 5, "T", "Profesor", 1);  // teachers 1..5
  SetLevel(GroupRecord(1), kFictitiousLevel);
  SetLevel(TeacherRecord(5), kFictitiousLevel);
  constexpr int kWithoutGroups = 0x0400;
  SetUnits({UnitSpec(kNotPlaced, {{0, s, 1, {0}}, {0, s, 5, {}}}),       // real group: 1 (5 is fictitious)
            UnitSpec(kNotPlaced, {{0, s, 2, {1}}}),                      // fictitious group only
            UnitSpec(kNotPlaced, {{0, s, 3, {0}}}, kWithoutGroups),      // counted as without groups
            UnitSpec(kNotPlaced | kUnitInvalidBit, {{0, s, 4, {0}}})});  // invalid unit
  std::vector<std::uint8_t> teachers(6, 7);
  MarkTeachersWithoutGroupUnits(teachers.data());
  EXPECT_EQ(teachers, (std::vector<std::uint8_t>{0, 0, 128, 128, 128, 128}));
}

}  // namespace
