// The headings of the columns and the labels of the rows of a printed
// timetable: day names, period times or label characters, row numbers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "print/timetable_labels.h"
#include "print/title_step.h"
#include "services/byte_fields.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Pins the exact strings that head the columns and label the rows of a printed timetable. The
// fixture builds a small school whose period 0 has times and whose period 1 has only a label
// character, and the tests reach both cases by period index and width. The school must exist
// before the periods are set, because they are written straight into the model's parameters.
class TimetableLabelsTest : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    // Minutes after midnight: 540 prints as 9:00 and 590 as 9:50.
    SetPeriod(0, 9 * 60, 9 * 60 + 50, '1');
    SetPeriod(1, 0, 0, 'R');
  }
  static void SetPeriod(int period, int start, int end, char label) {
    services::WriteU16(model::Parameters() + model::kPeriodStartOffset + 2 * period, start);
    services::WriteU16(model::Parameters() + model::kPeriodEndOffset + 2 * period, end);
    model::Parameters()[model::kPeriodLabelOffset + period] = static_cast<std::uint8_t>(label);
  }
};

TEST_F(TimetableLabelsTest, ColumnsAreHeadedByTheDayOrByThePeriodTimesThatFit) {
  EXPECT_EQ(print::ColumnHeading(0, false, 3), "Lunes");
  EXPECT_EQ(print::ColumnHeading(2, false, 12), "Miérc.");
  // A start time takes five characters with its leading blank, so width 4 falls back to the label
  // character.
  EXPECT_EQ(print::ColumnHeading(0, true, 4), "1") << "no room for the time";
  EXPECT_EQ(print::ColumnHeading(0, true, 5), " 9:00");
  EXPECT_EQ(print::ColumnHeading(0, true, 11), " 9:00- 9:50");
  EXPECT_EQ(print::ColumnHeading(1, true, 11), "R") << "a period without times";
}

TEST_F(TimetableLabelsTest, TheSubstitutionsTitleNamesTheDay) {
  // Month and day count from 0, so 11 is December and 13 the 14th.
  const std::uint32_t date = 2026u << 16 | 11u << 8 | 13u;  // 14 December 2026
  EXPECT_EQ(print::BuildSubstitutionDayTitle(date), "Sustituciones. Día: 14-12-2026 (Lunes)");
}

TEST_F(TimetableLabelsTest, RowsAreLabelledByTimesDaysOrNumbers) {
  using Label = std::array<std::string, 2>;
  EXPECT_EQ(print::RowLabel(0, false, false), (Label{" 9:00", " 9:50"}));
  // The label is set right within the five characters a time would take.
  EXPECT_EQ(print::RowLabel(1, false, false), (Label{"    R", ""}));
  EXPECT_EQ(print::RowLabel(4, true, false), (Label{"Viernes", ""}));
  EXPECT_EQ(print::RowLabel(2, false, true), (Label{"    3", ""}));
}

TEST_F(TimetableLabelsTest, ATeacherPrintsItsPostsWithoutTheirCodes) {
  int flag = 0;
  const int posts = 4 * model::kLabelsPerKind + model::kPostLabelSlot;
  // The code and its blanks fill the first five characters, which the printed line drops.
  model::SetLabel(posts + 2, "DIR  Director", &flag);
  model::SetLabel(posts + 4, "JE   Jefe de estudios", &flag);
  model::SetLabel(posts + 5, "TUT", &flag);
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  // Byte 216 holds the slot itself, so 2 reads posts + 2; a 0 in byte 217 means no second post.
  model::TeacherRecord(ana)[216] = 2;
  model::TeacherRecord(ana)[217] = 0;
  EXPECT_EQ(print::TeacherPostLines(ana), (std::vector<std::string>{"Cargo: Director"}));
  model::TeacherRecord(ana)[217] = 5;
  EXPECT_EQ(print::TeacherPostLines(ana), (std::vector<std::string>{"Cargo: Director", "Jefe de estudios"}))
      << "the second post is stored one above its slot";
  model::TeacherRecord(ana)[216] = 5;
  EXPECT_EQ(print::TeacherPostLines(ana)[0], "Cargo: TUT") << "a short label prints whole";
}

}  // namespace
