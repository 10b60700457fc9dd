// Holes in the free cells of an element within a half day, found one by one
// or marked all at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/fields/availability_gaps.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::kSubjects;
using model::kTeachers;

// Day 1's morning (periods 1-4 of six, the afternoon from 5) as marks:
// "." free, "N" not.
void SetMorning(int kind, int element, const std::string& marks) {
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  for (int p = 0; p < static_cast<int>(marks.size()); ++p) {
    // Blanks are written as well as N, so a later call replaces the marks of an earlier one; the
    // case loop and the "...." call below depend on it.
    model::SetGridMark(grid, 0, p, marks[static_cast<std::size_t>(p)] == 'N' ? model::kMarkNo : model::kMarkBlank);
  }
}

class AvailabilityGaps : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 5);
    fixtures::AddNumbered(kSubjects, 6, "S", "Asignatura");
    fixtures::AddNumbered(kTeachers, 3, "P", "Profesor");
  }
};

// The expected counts are the free cells that come after a break in earlier free cells: ".N.." has
// two behind the N, while "N..." and "..NN" have one unbroken run and give 0.
TEST_F(AvailabilityGaps, HoleCellsOfOneMorning) {
  const struct {
    const char* morning;
    int holes;
  } cases[] = {{".N..", 2}, {"N...", 0}, {"..NN", 0}, {".N.N", 1}, {"N.N.", 1}, {"....", 0}};
  for (const auto& c : cases) {
    SetMorning(kSubjects, 2, c.morning);
    EXPECT_EQ(model::FindElementWithGapInAvailability(-1, kSubjects), c.holes) << c.morning;
    EXPECT_EQ(model::ElementMarkArray()[2], c.holes > 0 ? 2 : 0) << c.morning;
  }
}

// The dash goes on index 1, the same period as the N. With it passed over, three free cells stay
// side by side and the 2 counted for these marks above becomes 0.
TEST_F(AvailabilityGaps, APeriodMarkedWithADashIsPassedOver) {
  SetMorning(kSubjects, 1, ".N..");
  model::Parameters()[1136 + 1] = '-';
  EXPECT_EQ(model::FindElementWithGapInAvailability(-1, kSubjects), 0);
}

TEST_F(AvailabilityGaps, MarkingSubjectsLeavesNoStaleMarkBeyondTheTeachers) {
  // Fills the array with a value no result uses, so an entry left unwritten shows up as 7.
  // Subjects 3 to 5 matter most, as SetUp adds only three teachers.
  std::memset(model::ElementMarkArray(), 7, 16);
  SetMorning(kSubjects, 4, "N.N.");
  EXPECT_EQ(model::FindElementWithGapInAvailability(-1, kSubjects), 1);
  for (int s = 0; s < 6; ++s) EXPECT_EQ(model::ElementMarkArray()[s], s == 4 ? 2 : 0) << s;
}

TEST_F(AvailabilityGaps, TheSearchGoesRoundAndSkipsTheNoTeacherElement) {
  SetMorning(kTeachers, 0, ".N..");
  SetMorning(kTeachers, 1, ".N..");
  // The search begins after the given element and comes back to it last. Teacher 0 has the same
  // hole and would be met first if it were not skipped.
  EXPECT_EQ(model::FindElementWithGapInAvailability(1, kTeachers), 1) << "round past the end, not to teacher 0";
  EXPECT_EQ(model::FindElementWithGapInAvailability(0, kTeachers), 1);
  SetMorning(kTeachers, 1, "....");
  EXPECT_EQ(model::FindElementWithGapInAvailability(0, kTeachers), -1);
}

}  // namespace
