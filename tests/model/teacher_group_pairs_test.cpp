// The pairs of classes a teacher gives to one group in different clusters
// of units or in different blocks.
#include <gtest/gtest.h>

#include <vector>

#include "model/lists/teacher_group_pairs.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

std::vector<std::vector<int>> Rows(const std::vector<TeacherGroupPair>& pairs) {
  std::vector<std::vector<int>> rows;
  for (const TeacherGroupPair& p : pairs) rows.push_back({p.record, p.group, p.teacher});
  return rows;
}

// Teacher 1 gives group 0 classes in units 1, 2 and 4 (units 2 and 3 are
// one cluster) and group 1 only in unit 3; group 2 is multiple. Teacher 2
// gives group 0 classes in units 3 and 4.
TEST(TeacherGroupPairs, OneRowPerLaterClusterAndNoneForAGroupOfOneCluster) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int l = AddElement(kSubjects, "LEN", "Lengua");
  AddNumbered(kGroups, 3, "G", "Grupo");
  AddNumbered(kTeachers, 2, "T", "Profesor", 1);
  MakeMultipleGroup(2, 2);
  SetUnits({UnitSpec(kNotPlaced, {{0, s, 1, {0, 2}}}), UnitSpec(kNotPlaced, {{0, l, 1, {0}}}, 0, -1, {3}),
            UnitSpec(kNotPlaced, {{0, s, 1, {1}}, {0, l, 2, {0}}}, 0, -1, {2}),
            UnitSpec(kNotPlaced, {{0, s, 2, {0}}, {0, l, 1, {0}}})});
  EXPECT_EQ(Rows(BuildTeacherGroupPairs(1, true)), (std::vector<std::vector<int>>{{1, 0, 1}, {2, 0, 1}, {4, 0, 1}}));
  EXPECT_EQ(Rows(BuildTeacherGroupPairs(2, true)), (std::vector<std::vector<int>>{{3, 0, 2}, {4, 0, 2}}));
}

TEST(TeacherGroupPairs, BlockRunsCountTheirTeachersWhenTheyHoldTeacherAndGroup) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddNumbered(kGroups, 2, "G", "Grupo");
  AddNumbered(kTeachers, 3, "T", "Profesor", 1);
  SetBlocks({BlockSpec{1, {{0, s, 1, {}}, {0, s, 2, {0}}, {0, s, 3, {1}}}}});
  struct Case {
    int teacher, group, count;
  };
  const Case cases[] = {{1, 0, 2}, {2, 0, 2}, {3, 0, 0}, {1, 1, 0}, {3, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(FindTeacherGroupInBlock(c.teacher, c.group, 1), c.count) << c.teacher << " " << c.group;
}

}  // namespace
