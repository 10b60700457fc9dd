// The question for one period of the day, as the user answers it.
#include "ui/ask_hour.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kRows = 300;
constexpr int kChosen = 99;

class AskHourTest : public uitest::SchoolTest {};

// The recess: its caption, the first break period chosen at the start.
TEST_F(AskHourTest, TheRecessStartsAtTheFirstBreak) {
  ASSERT_EQ(model::PeriodsPerDay(), 6);
  model::Parameters()[model::kPeriodLabel2Offset + 2] = '-';
  model::Parameters()[model::kPeriodLabel2Offset + 4] = '-';
  OnDialog("PideHora", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija hora de recreo");
    EXPECT_EQ(d.Rows(kRows).size(), 6u);
    EXPECT_EQ(d.Text(kChosen), "2");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskHour(platform::kNoWindow, ui::kAskRecess), 2);
  OnDialog("PideHora", [](DialogDriver& d) {
    d.DoubleClickRow(kRows, 5);
  });
  EXPECT_EQ(ui::AskHour(platform::kNoWindow, ui::kAskRecess), 5);
}

TEST_F(AskHourTest, NoRowChosenOrCancelledGivesMinusOne) {
  OnDialog("PideHora", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kChosen), "");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskHour(platform::kNoWindow, ui::kAskPeriodOnly), -1);
  OnDialog("PideHora", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija la primera hora del segundo turno");
    d.ClickRow(kRows, 3);
    EXPECT_EQ(d.Text(kChosen), "3");
    d.Click(2);
  });
  EXPECT_EQ(ui::AskHour(platform::kNoWindow, ui::kAskSecondShiftStart), -1);
}

// Another parameter puts "Hora 0" first and chooses that row; one beyond
// the periods chooses row 0.
TEST_F(AskHourTest, OtherParametersAddTheRowOfPeriodZero) {
  for (const auto& [parameter, row] : {std::pair{4, 4}, std::pair{7, 0}, std::pair{-1, 0}}) {
    OnDialog("PideHora", [&](DialogDriver& d) {
      ASSERT_EQ(d.Rows(kRows).size(), 7u);
      EXPECT_EQ(d.Rows(kRows)[0], "0  Hora 0");
      EXPECT_EQ(d.Text(kChosen), std::to_string(row));
      d.Click(1);
    });
    EXPECT_EQ(ui::AskHour(platform::kNoWindow, parameter), row) << parameter;
  }
}

// With the type: "=" checked at the start; "<=" adds bit 16, ">=" bit 17.
TEST_F(AskHourTest, TheTypeOfComparisonComesInTheHighBits) {
  constexpr int kAtMost = 500;
  constexpr int kEqual = 501;
  constexpr int kAtLeast = 502;
  for (const auto& [button, bits] : {std::pair{kAtMost, ui::kHourAtMost}, std::pair{kEqual, 0}, std::pair{kAtLeast, ui::kHourAtLeast}}) {
    OnDialog("PideHoramim", [&](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Elija hora y tipo");
      EXPECT_TRUE(d.Checked(kEqual));
      d.ClickRow(kRows, 3);
      d.Click(button);
      d.Click(1);
    });
    EXPECT_EQ(ui::AskHour(platform::kNoWindow, 1, true), 3 | bits) << button;
  }
}

}  // namespace
