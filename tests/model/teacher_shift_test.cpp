// Whether a teacher works in the mornings, the afternoons or both.
#include <gtest/gtest.h>

#include "model/fields/fields_state.h"
#include "model/fields/teacher_shift.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// A school of two shifts (afternoon from period 4) whose teacher 1 has
// morning and indifferent units in the teachers' type table.
class TeacherShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 6, 4);
    AddElement(kTeachers, "ANA", "Ana");
    AddElement(kTeachers, "LUI", "Luis");
    SetDataWindowKind(kTeachers, true);
    // A fatal failure in SetUp keeps the test body from running, so SetTypes does not write to a
    // table that was not allocated.
    ASSERT_TRUE(AllocateTotalsBuffer());
  }
  void TearDown() override {
    FreeTotalsBuffer();
    SetDataWindowKind(0, false);
  }
  // Writes the counts straight into the teacher's table entry, so the tests need no units. Bytes
  // 4, 5 and 6 hold the morning, afternoon and indifferent units.
  static void SetTypes(int teacher, int morning, int afternoon, int either) {
    std::uint8_t* entry = TeacherTypeEntry(teacher);
    entry[4] = static_cast<std::uint8_t>(morning);
    entry[5] = static_cast<std::uint8_t>(afternoon);
    entry[6] = static_cast<std::uint8_t>(either);
  }
  static void CloseAfternoons(int teacher) {
    for (int d = 0; d < 5; ++d) {
      // Periods count from 0 here, so 3 to 5 are the afternoon and 0 to 2 stay free.
      for (int p = 3; p < 6; ++p) SetGridMark(AvailabilityGrid(TeacherRecord(teacher)), d, p, 3);
    }
  }
};

TEST_F(TeacherShiftTest, TheUnitsOfEachTypeDecide) {
  const struct {
    int morning, afternoon, either, kind;
  } cases[] = {
      {2, 1, 0, kMorningAndAfternoonTeacher},
      {2, 0, 0, kMorningTeacher},
      {0, 3, 0, kAfternoonTeacher},
      {0, 0, 0, kUndeterminedTeacher},  // free cells in both halves
  };
  for (const auto& c : cases) {
    SetTypes(1, c.morning, c.afternoon, c.either);
    EXPECT_EQ(TeacherShiftKind(1), c.kind) << c.morning << c.afternoon << c.either;
  }
}

TEST_F(TeacherShiftTest, MorningAndIndifferentUnitsLeaveItToTheFreeCells) {
  SetTypes(1, 2, 0, 1);
  EXPECT_EQ(TeacherShiftKind(1), kUndeterminedTeacher);
  // The indifferent unit could still go to a free afternoon cell; with all 15 closed, only the
  // morning is left.
  CloseAfternoons(1);
  EXPECT_EQ(TeacherShiftKind(1), kMorningTeacher);
}

TEST_F(TeacherShiftTest, OneShiftIsAlwaysMorning) {
  // The buffer was allocated for the school of SetUp, so it is freed before that school is
  // replaced and allocated again once the new teachers exist.
  FreeTotalsBuffer();
  NewSchool(5, 6, 7);  // no afternoon
  AddElement(kTeachers, "ANA", "Ana");
  AddElement(kTeachers, "LUI", "Luis");
  ASSERT_TRUE(AllocateTotalsBuffer());
  // With two shifts these same counts give an afternoon teacher.
  SetTypes(1, 0, 3, 0);
  EXPECT_EQ(TeacherShiftKind(1), kMorningTeacher);
}

}  // namespace
