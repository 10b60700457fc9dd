// The teachers' day-shape criteria with a parameter: their conditions
// against the data window's totals and type entries of the teachers.
#include <gtest/gtest.h>

#include "model/fields/element_criteria.h"
#include "model/fields/fields_state.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

constexpr int kAnaTeacher = 1;

// Two shifts (afternoon from period 4), Ana and Luis, the teachers' tables
// of the data window in place.
class DayShapeCriteria : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 6, 4);
    AddElement(kTeachers, "ANA", "Ana");
    AddElement(kTeachers, "LUI", "Luis");
    SetDataWindowKind(kTeachers, true);
    ASSERT_TRUE(AllocateTotalsBuffer());
  }
  void TearDown() override {
    FreeTotalsBuffer();
    SetDataWindowKind(0, false);
  }
  // Ana's type entry: the recorded values of conditions 89, 91 and 87 in
  // the high nibbles of bytes 1 to 3, her morning and afternoon classes in
  // bytes 4 and 5.
  static void SetAnasTypes(int recorded89, int recorded91, int recorded87, int morning, int afternoon) {
    std::uint8_t* entry = TeacherTypeEntry(kAnaTeacher);
    entry[1] = static_cast<std::uint8_t>(recorded89 << 4);
    entry[2] = static_cast<std::uint8_t>(recorded91 << 4);
    entry[3] = static_cast<std::uint8_t>(recorded87 << 4);
    entry[4] = static_cast<std::uint8_t>(morning);
    entry[5] = static_cast<std::uint8_t>(afternoon);
  }
};

// Ana teaches in both halves: each of conditions 87, 89 and 91 that differs
// from its recorded value is one finding; Luis, with no classes, has none.
TEST_F(DayShapeCriteria, EachConditionThatDiffersFromItsRecordedValueCounts) {
  SetTeacherCondition(kAnaTeacher, 87, 2);
  SetTeacherCondition(kAnaTeacher, 89, 3);
  SetTeacherCondition(kAnaTeacher, 91, 4);
  const struct {
    int recorded89, recorded91, recorded87, findings;
  } cases[] = {{3, 4, 2, 0}, {0, 4, 2, 1}, {0, 0, 0, 3}};
  for (const auto& c : cases) {
    SetAnasTypes(c.recorded89, c.recorded91, c.recorded87, 2, 1);
    EXPECT_EQ(MarkElementsByCriterion(kTeachers, 87, 1, 0), c.findings) << c.recorded89 << c.recorded91;
    EXPECT_EQ(ElementMarkArray()[kAnaTeacher], c.findings > 0 ? 1 : 0);
    EXPECT_EQ(ElementMarkArray()[2], 0);
  }
  FreeTotalsBuffer();
  EXPECT_EQ(MarkElementsByCriterion(kTeachers, 87, 1, 0), 0);  // without the tables nothing is marked
}

// Codes 94 and 98: a value of at least the days, with classes of the
// morning (94) or of the afternoon (98) in the totals.
TEST_F(DayShapeCriteria, DaysOfAHalfCountWhenThatHalfHasClasses) {
  SetTeacherCondition(kAnaTeacher, 94, 5);
  SetTeacherCondition(kAnaTeacher, 98, 5);
  ASSERT_EQ(MarkElementsByCriterion(kTeachers, 94, 1, 0), 0);
  Fields().totals[kAnaTeacher].values[4] = 2;  // morning classes
  EXPECT_EQ(MarkElementsByCriterion(kTeachers, 94, 1, 0), 1);
  EXPECT_EQ(MarkElementsByCriterion(kTeachers, 98, 1, 0), 0);
  SetTeacherCondition(kAnaTeacher, 94, 4);
  EXPECT_EQ(MarkElementsByCriterion(kTeachers, 94, 1, 0), 0);
}

}  // namespace
