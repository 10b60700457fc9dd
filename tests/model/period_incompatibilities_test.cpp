// The incompatible periods kept symmetric, their bulk rules, the period line
// of the choosers and the reading of typed times.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "model/records/period_time_text.h"
#include "platform/resources.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Toggles incompatibilities between pairs of periods and checks that both rows of a pair change
// together, that a full set or a one-sided entry ends in a message box, and that the bulk rules
// fill and empty a set. Each fixture test starts from a fresh eight-period school with reset
// period tables and no recorded boxes, so the boxes it counts are its own. Reading typed times
// needs no school and is tested without the fixture.
constexpr int kTeacherSet1 = 4;

void SetTimes(int p, int start, int end) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
}

class PeriodIncompatibilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewSchool(5, 8, 5);
    model::ResetPeriodTables();
    platform::driver::ClearShownMessageBoxes();
  }
};

// Out-of-range parts are capped, not refused: "9:75" gives 9 * 60 + 59 = 599, and "24:30" and "30"
// both stop at 1440. A dot separates hours from minutes as a colon does, but a space ends the
// reading, so "8 30" is 480.
TEST(ParseTimeText, ReadsHoursAndMinutes) {
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"8:30", 510}, {"8", 480}, {"24:30", 1440}, {"8 30", 480}, {" 9:05", 545},
               {"", 0},       {"9:75", 599}, {"23:59", 1439}, {"30", 1440}, {"7.15", 435}};
  for (const auto& c : cases) EXPECT_EQ(model::ParseTimeTextToMinutes(c.text), c.minutes) << c.text;
}

TEST_F(PeriodIncompatibilitiesTest, TogglingKeepsBothRowsInStep) {
  ASSERT_EQ(model::TogglePeriodIncompatibility(1, 4, 2), 1);
  EXPECT_TRUE(model::PeriodsIncompatible(1, 4, 2));
  EXPECT_TRUE(model::PeriodsIncompatible(4, 1, 2));
  EXPECT_FALSE(model::PeriodsIncompatible(1, 4, 1));
  EXPECT_TRUE(model::HasPeriodIncompatibilities(2));
  EXPECT_FALSE(model::HasPeriodIncompatibilities(0));
  // The text counts periods from 1, so period 4 shows as 5.
  EXPECT_EQ(model::FormatIncompatibilitySet(1, 2), "5");
  ASSERT_EQ(model::TogglePeriodIncompatibility(4, 1, 2), 1);
  EXPECT_FALSE(model::PeriodsIncompatible(1, 4, 2));
  EXPECT_FALSE(model::PeriodsIncompatible(4, 1, 2));
  EXPECT_FALSE(model::HasPeriodIncompatibilities(-1));
}

TEST_F(PeriodIncompatibilitiesTest, AFullSetRefusesAndNamesThePeriod) {
  // Set 1 holds four periods: period 0 with 1 to 4 is full.
  for (int q = 1; q <= 4; ++q) ASSERT_EQ(model::TogglePeriodIncompatibility(0, q, 1), 1);
  // Period 5 still has room, but its mirror entry would not fit in the row of period 0. Nothing is
  // written to either row, and the message names period 0.
  EXPECT_EQ(model::TogglePeriodIncompatibility(5, 0, 1), 0);
  EXPECT_FALSE(model::PeriodsIncompatible(5, 0, 1));
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Demasiadas incompatibilidades hora:\n" + model::FormatPeriodLine(0, 5));
}

TEST_F(PeriodIncompatibilitiesTest, ABrokenMirrorIsReportedAndTheOwnSlotCleared) {
  model::SetNonSimultaneousEntry(2, model::IncompatibilitySetFirstSlot(3), 6);
  // Period 2 lists 6, but 6 does not list 2. The toggle takes the entry as set, clears it and
  // still returns 1 after reporting the missing mirror.
  EXPECT_EQ(model::TogglePeriodIncompatibility(2, 6, 3), 1);
  EXPECT_FALSE(model::PeriodsIncompatible(2, 6, 3));
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Error de datos");
}

TEST_F(PeriodIncompatibilitiesTest, PeriodLineHasItsColumns) {
  SetTimes(2, 9 * 60, 9 * 60 + 55);
  model::Parameters()[model::kPeriodLabelOffset + 2] = 'C';
  model::Parameters()[model::kPeriodOptionOffset + 2] = 0x05;
  // In the line, option bits 0 and 2 show as 1 and 3 in fixed columns, set 3 as "To" and set 6 as
  // "P3".
  model::TogglePeriodIncompatibility(0, 2, 3);
  model::TogglePeriodIncompatibility(0, 2, 6);
  const std::string line = model::FormatPeriodLine(2, 0);
  ASSERT_EQ(line.size(), 39u);
  EXPECT_EQ(line.substr(0, 17), " 3-C  9:00- 9:55 ");
  EXPECT_EQ(line.substr(17, 8), "1 3     ");
  EXPECT_EQ(line.substr(25), "      To    P3");
  EXPECT_EQ(model::FormatPeriodTimeText(2), "Hora:  3-C  9:00- 9:55");
}

TEST_F(PeriodIncompatibilitiesTest, OverlappingPeriodsGetTheirTotals) {
  SetTimes(0, 540, 600);
  SetTimes(1, 570, 630);
  SetTimes(2, 600, 660);  // touches period 0: no overlap
  EXPECT_EQ(model::SetOverlapIncompatibilities(0), 1);
  EXPECT_EQ(model::SetOverlapIncompatibilities(1), 1);
  EXPECT_TRUE(model::PeriodsIncompatible(0, 1, 3));
  EXPECT_TRUE(model::PeriodsIncompatible(1, 2, 3));
  EXPECT_FALSE(model::PeriodsIncompatible(0, 2, 3));
  // The same call gave 1 before the pairs were stored.
  EXPECT_EQ(model::SetOverlapIncompatibilities(0), 2);
  model::SetOverlapIncompatibilities(-1);
  EXPECT_FALSE(model::HasPeriodIncompatibilities(3));
}

TEST_F(PeriodIncompatibilitiesTest, PeriodsOfDifferentTypesCloseInTimeBindTeachers) {
  SetTimes(0, 540, 600);
  SetTimes(1, 605, 660);   // 5 minutes after period 0
  SetTimes(2, 700, 760);   // 40 minutes after period 1
  model::Parameters()[model::kPeriodOptionOffset + 0] = 0x01;
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x02;
  model::Parameters()[model::kPeriodOptionOffset + 2] = 0x03;  // two types: no single type
  // Types count from 0, so option byte 0x02 is type 1, while two bits at once give -1.
  EXPECT_EQ(model::HourTypeNumber(1), 1);
  EXPECT_EQ(model::HourTypeNumber(2), -1);
  EXPECT_EQ(model::SetTypeGapIncompatibilities(0, 0), 1);
  // With a limit of 10 minutes, the gap of 605 - 600 = 5 binds periods 0 and 1; the 40 minutes
  // before period 2 are too long.
  EXPECT_EQ(model::SetTypeGapIncompatibilities(1, 10), 1);
  EXPECT_TRUE(model::PeriodsIncompatible(0, 1, kTeacherSet1));
  EXPECT_FALSE(model::PeriodsIncompatible(1, 2, kTeacherSet1));
  model::SetTypeGapIncompatibilities(-1, 10);
  EXPECT_FALSE(model::HasPeriodIncompatibilities(kTeacherSet1));
}

}  // namespace
