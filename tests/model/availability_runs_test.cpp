// Runs of marked cells in a teacher's grid, whole marked half-days and the
// repair of course links.
#include "model/records/availability_runs.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

class AvailabilityRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);  // a morning of six periods
    fixtures::AddNumbered(model::kTeachers, 1, "P", "Profesor");
    model::CountGroupUnits();
  }
  void TearDown() override { model::FreeRunBoundTables(); }
  static void Mark(int day, int first, int last) {
    for (int p = first; p <= last; ++p) model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, 1)), day, p, 1);
  }
};

TEST_F(AvailabilityRunsTest, RunAroundACellWithinTheMorning) {
  Mark(0, 2, 4);
  EXPECT_EQ(model::IsCellRunAllowed(1, 0, 3), 2);
  EXPECT_EQ(model::IsCellRunAllowed(1, 0, 2), 0);  // its left neighbour is blank
  EXPECT_EQ(model::IsCellRunAllowed(1, 0, 1), 0);  // blank itself
  Mark(1, 0, 3);
  EXPECT_EQ(model::IsCellRunAllowed(1, 1, 1), 3);  // the left run reaches the start of the half
}

TEST_F(AvailabilityRunsTest, WholeHalfMarked) {
  EXPECT_EQ(model::IsCellRangeFree(1, 2, 0), 0);
  Mark(2, 0, 5);
  EXPECT_EQ(model::IsCellRangeFree(1, 2, 0), 1);
}

TEST(CourseLinksTest, LinksBeyondTheCoursesAreClamped) {
  fixtures::NewSchool(5, 6, 7);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  services::WriteU32(model::Model().header.data(), 3);
  services::WriteU16(model::ElementRecordAt(model::kSubjects, subject) + 166, 7);
  services::WriteU16(model::ElementRecordAt(model::kGroups, group) + 166, 1);
  model::ClampDepartmentLinks();
  EXPECT_EQ(services::ReadU16(model::ElementRecordAt(model::kSubjects, subject) + 166), 2);
  EXPECT_EQ(services::ReadU16(model::ElementRecordAt(model::kGroups, group) + 166), 1);
}

}  // namespace
