// The question for one day of the week, as the user answers it.
#include "ui/ask_day.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Scripts the day dialog and checks what AskDay returns for its start parameter, a chosen row and
// a cancel. Each script is registered before the call that opens the dialog, and the result is the
// row's index.
constexpr int kDayRows = 200;

class AskDayTest : public uitest::SchoolTest {};

TEST_F(AskDayTest, TheRowOfNoDayComesFirstUnlessLeftOut) {
  ASSERT_EQ(model::DayCount(), 5);
  OnDialog("PideDia", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(kDayRows).size(), 6u);
    EXPECT_EQ(d.Rows(kDayRows)[0], "Día 0");
    EXPECT_EQ(d.Rows(kDayRows)[1], "Lunes");
    EXPECT_EQ(d.SelectedRows(kDayRows), std::vector<int>{0});
    d.Click(1);
  });
  EXPECT_EQ(ui::AskDay(platform::kNoWindow, 0), 0);
  OnDialog("PideDia", [](DialogDriver& d) {
    ASSERT_EQ(d.Rows(kDayRows).size(), 5u);
    EXPECT_EQ(d.Rows(kDayRows)[0], "Lunes");
    d.Click(1);
  });
  // Row 0 is now Monday, so the same result 0 means "Día 0" in the call above and Monday here.
  EXPECT_EQ(ui::AskDay(platform::kNoWindow, ui::kAskDayWithoutDayZero), 0);
}

TEST_F(AskDayTest, TheStartRowTheChoiceAndCancel) {
  // With five days, 3 selects row 3, while 7 lies beyond the last row and falls back to row 0.
  for (const auto& [parameter, start] : {std::pair{3, 3}, std::pair{7, 0}}) {
    OnDialog("PideDia", [&](DialogDriver& d) {
      EXPECT_EQ(d.SelectedRows(kDayRows), std::vector<int>{start}) << parameter;
      d.Click(1);
    });
    EXPECT_EQ(ui::AskDay(platform::kNoWindow, parameter), start);
  }
  OnDialog("PideDia", [](DialogDriver& d) { d.DoubleClickRow(kDayRows, 2); });
  EXPECT_EQ(ui::AskDay(platform::kNoWindow, 0), 2);
  OnDialog("PideDia", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(ui::AskDay(platform::kNoWindow, 0), -1);
}

}  // namespace
