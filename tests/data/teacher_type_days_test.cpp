// The teachers' estimate of days by timetable type.
#include <gtest/gtest.h>

#include <array>

#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"

namespace datatest {
namespace {

// Calls the estimate directly for one teacher whose limits, availability and totals are written by
// hand. Each case puts its totals and daily minimum into the model, clears the teacher's type
// entry, runs the estimate and compares the result and the first four bytes. The teachers' window
// must be open, since without it the estimate returns 0.
constexpr int kTeacher = 1;

struct Case {
  const char* what;
  std::array<int, 8> totals;
  int minClassesDay;
  int result;
  std::array<int, 4> entry;  // bytes 0-3 afterwards
};

TEST_F(DataWindowTest, TeacherTypeDaysFromTotalsAndDayLimits) {
  // Mornings of periods 1-3, afternoons of 4-6.
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  // The tables are built after the first afternoon period is set, so that they use the division at
  // period 4.
  model::BuildDayTables();
  std::uint8_t* record = model::TeacherRecord(kTeacher);
  std::fill_n(model::AvailabilityGrid(record), model::kAvailabilityGridSize, 0);
  const std::array<std::pair<int, int>, 5> conditions = {{{90, 5}, {103, 6}, {92, 3}, {96, 3}, {82, 5}}};
  for (const auto& [code, value] : conditions) model::ConditionValueByLetter(record, code, value);
  ASSERT_TRUE(Open(model::kTeachers));
  ASSERT_TRUE(model::HasTotalsBuffer(model::kTeachers));

  // The first two cases differ only in the daily minimum, 0 or 1, which turns byte 1 from 0x30
  // into 0x20. The third raises one total from 2 to 10, and the result falls from 1 to 0.
  const Case cases[] = {
      {"days by the day maxima", {12, 2, 0, 0, 6, 4, 2, 0}, 0, 1, {0x30, 0x30, 0x30, 0x00}},
      {"a daily minimum spreads the types over the class days", {12, 2, 0, 0, 6, 4, 2, 0}, 1, 1, {0x30, 0x20, 0x30, 0x00}},
      {"type 3 outweighs the others", {12, 2, 0, 0, 6, 4, 10, 0}, 0, 0, {0x30, 0x00, 0x00, 0x70}},
  };
  for (const Case& c : cases) {
    model::ConditionValueByLetter(record, 84, c.minClassesDay);
    std::copy(c.totals.begin(), c.totals.end(), model::Fields().totals[kTeacher].values.begin());
    std::uint8_t* entry = model::TeacherTypeEntry(kTeacher);
    ASSERT_NE(entry, nullptr);
    // Cleared for each case so that bytes left by the one before cannot make a comparison pass.
    std::fill_n(entry, 8, 0);
    EXPECT_EQ(data::EstimateTeacherTypeDays(kTeacher), c.result) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entry[i], c.entry[static_cast<std::size_t>(i)]) << c.what << " byte " << i;
  }
  EXPECT_EQ(data::EstimateTeacherTypeDays(0), 0) << "teacher 0 has no estimate";

  // Another kind's window: nothing is estimated.
  Close();
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_EQ(data::EstimateTeacherTypeDays(kTeacher), 0);
}

}  // namespace
}  // namespace datatest
