// The choice of periods of the day, as the user drives it.
#include "ui/period_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "school_fixture.h"
#include "services/byte_fields.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "ui/notifications.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Scripts the period dialogs and checks which rows are selected, what the call returns and where
// the choice is left. The periods to show are written as a list of numbers in the model header,
// while the other choices leave one mark per period in the shared element mark array. The helpers
// prepare and read these places: afternoon start and period times go into the parameters, and the
// shown periods into the header. A script is set with OnDialog before the call that opens its
// dialog, and its checks run while that call is waiting.
class PeriodSelectionTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    SetShownPeriods({});
  }
  // The day tables are rebuilt after the parameter is set, so that they match the new afternoon
  // start. The value counts from 1: 4 makes index 3 the first afternoon period.
  static void SetAfternoonFrom(int firstAfternoon) {
    model::SetParameterWord(model::kFirstAfternoonOffset, firstAfternoon);
    model::BuildDayTables();
  }
  // The count takes a single byte and each period a 32-bit number, stored one after the other from
  // kShownPeriodsOffset.
  static void SetShownPeriods(const std::vector<int>& periods) {
    auto& header = model::Model().header;
    header[model::kShownPeriodCountOffset] = static_cast<std::uint8_t>(periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
      services::WriteI32(&header[model::kShownPeriodsOffset + 4 * i], periods[i]);
    }
  }
  // The count is passed in and not read from the header, because ChoosePeriods writes the numbers
  // but leaves the stored count to its caller.
  static std::vector<int> ShownPeriods(int count) {
    std::vector<int> periods;
    for (int i = 0; i < count; ++i) {
      periods.push_back(services::ReadI32(&model::Model().header[model::kShownPeriodsOffset + 4 * i]));
    }
    return periods;
  }
  // Copies one mark per period of the day, so the result does not change when the shared array is
  // used again.
  static std::vector<int> Marks() {
    return {model::ElementMarkArray(), model::ElementMarkArray() + model::PeriodsPerDay()};
  }
  // Times are minutes from midnight: 540 is 9:00 and 630 is 10:30.
  static void SetTimes(int period, int start, int end) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * period, start);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * period, end);
  }
};

TEST_F(PeriodSelectionTest, PeriodsToShowStartEmptyAndAreWrittenInOrder) {
  ASSERT_EQ(model::PeriodsPerDay(), 6);
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Seleccione las horas a visualizar");
    EXPECT_EQ(d.Rows(200).size(), 6u);
    EXPECT_TRUE(d.SelectedRows(200).empty());
    EXPECT_FALSE(d.Enabled(1));
    EXPECT_FALSE(d.Shown(205));
    EXPECT_FALSE(d.Shown(603));
    d.PressKey(platform::key::kEnter);  // nothing chosen: Enter does nothing
    EXPECT_TRUE(d.IsOpen());
    // Clicked as 3 and then 1, but stored as 1 and 3: the list follows the rows, not the order of
    // the clicks.
    d.ClickRow(200, 3);
    d.ClickRow(200, 1);
    EXPECT_TRUE(d.Enabled(1));
    EXPECT_EQ(d.Text(204), "2");
    EXPECT_EQ(d.Text(201), "2");
    d.Click(1);
  });
  EXPECT_EQ(ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow), 2);
  EXPECT_EQ(ShownPeriods(2), (std::vector<int>{1, 3}));
  model::Model().header[model::kShownPeriodCountOffset] = 2;  // the caller keeps the count

  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{1, 3}));
    d.Click(2);
  });
  EXPECT_EQ(ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow), -1);
}

TEST_F(PeriodSelectionTest, AllToggledByTheCaretRowAndHalvesByTheirFirstPeriod) {
  // With six periods a day, an afternoon from the seventh leaves all of them in the morning, so
  // both half buttons are disabled.
  SetAfternoonFrom(7);  // one half only
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(601));
    EXPECT_FALSE(d.Enabled(602));
    d.Click(2);
  });
  ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow);

  SetAfternoonFrom(4);  // periods 0-2 the morning, 3-5 the afternoon
  SetShownPeriods({0, 2});
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(601));
    // Periods 0 and 2 come selected from the header, and this click adds 4 and puts the caret
    // there. Button 600 looks only at the caret row: selected, it clears all rows; not selected,
    // it selects them all.
    d.ClickRow(200, 4);  // the caret on a selected row
    d.Click(600);
    EXPECT_TRUE(d.SelectedRows(200).empty());
    EXPECT_FALSE(d.Enabled(1));
    d.Click(600);  // the caret row is not selected now
    EXPECT_EQ(d.SelectedRows(200).size(), 6u);
    d.Click(601);  // the morning's first period is selected: the morning goes
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{3, 4, 5}));
    // Period 3 is selected, so the afternoon goes and nothing is left. The next click finds period
    // 0 not selected and so brings the morning back.
    d.Click(602);
    d.Click(601);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 1, 2}));
    d.Click(1);
  });
  EXPECT_EQ(ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow), 3);
  EXPECT_EQ(ShownPeriods(3), (std::vector<int>{0, 1, 2}));
}

TEST_F(PeriodSelectionTest, OtherModesStartWithAllAndMarkTheChosenPeriods) {
  // Filled with 7, a value the dialog does not write, so that a mark it failed to set would show
  // up in the final comparison.
  std::fill_n(model::ElementMarkArray(), 48, std::uint8_t{7});
  // Type n is bit n - 1 of the period's option byte: 0x02 is type 2, and 0x82 has bits 1 and 7,
  // types 2 and 8.
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x02;  // period 1 has type 2
  model::Parameters()[model::kPeriodOptionOffset + 4] = 0x82;  // period 4 types 2 and 8
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Seleccione horas a sustituir");
    EXPECT_TRUE(d.Shown(205));
    EXPECT_EQ(d.Text(205), "Sólo se sustituirán clases\nno complementarias con grupo");
    EXPECT_EQ(d.SelectedRows(200).size(), 6u);
    EXPECT_FALSE(d.Enabled(500));
    d.ClickRow(300, 1);  // type 2
    EXPECT_TRUE(d.Enabled(500));
    // Takes the periods of the chosen types out of the selection: type 2 belongs to periods 1 and
    // 4, so 0, 2, 3 and 5 remain. The type list is cleared as well.
    d.Click(501);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 2, 3, 5}));
    EXPECT_TRUE(d.SelectedRows(300).empty());
    for (int type = 0; type < 8; ++type) {
      // Rows count from 0, so rows 1 and 7 are types 2 and 8, the two that periods 1 and 4 have.
      if (type != 1 && type != 7) d.ClickRow(300, type);  // types no period has
    }
    d.Click(501);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 2, 3, 5}));
    d.Click(1);
  });
  EXPECT_EQ(ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToSubstitute), 4);
  // A chosen period is marked 2 and one left out 0, and the return value is the number chosen.
  EXPECT_EQ(Marks(), (std::vector<int>{2, 0, 2, 2, 0, 2}));
}

// "&Dato actual" shows only with the single-element data window open and
// chooses the periods its element can take on some day.
TEST_F(PeriodSelectionTest, CurrentElementChoosesThePeriodsItIsAvailableIn) {
  const int teacher = 1;
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher));
  for (int day = 0; day < model::DayCount(); ++day) {
    // Period 2 is barred on all days and must drop out. Period 4 is barred too, until day 1 is
    // opened again below.
    model::SetGridMark(grid, day, 2, model::kMarkNo);
    model::SetGridMark(grid, day, 4, model::kMarkNo);
  }
  model::SetGridMark(grid, 1, 4, model::kMarkBang);  // one day is enough
  // The destructor removes the callback however the test body ends, so it cannot reach a later
  // test.
  struct ClearHook {
    ~ClearHook() { ui::Notifications().singleElementCurrent = nullptr; }
  } clearHook;
  ui::Notifications().singleElementCurrent = [teacher](int& kind, int& element) {
    kind = model::kTeachers;
    element = teacher;
    return true;
  };
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    ASSERT_TRUE(d.Shown(603));
    EXPECT_EQ(d.Text(603), "&Dato actual");
    // Selects the barred period first, to show that the button replaces the selection and does not
    // add to it.
    d.ClickRow(200, 2);
    d.Click(603);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(d.Text(204), "5");
    d.Click(1);
  });
  EXPECT_EQ(ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow), 5);
  // Returning false means there is no current element, and the button is then hidden.
  ui::Notifications().singleElementCurrent = [](int&, int&) { return false; };
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_FALSE(d.Shown(603));
    d.Click(2);
  });
  ui::ChoosePeriods(platform::kNoWindow, ui::kPeriodsToShow);
}

TEST_F(PeriodSelectionTest, OverlapChoiceOffersOnlyOverlappingPeriods) {
  // Each period lasts 50 minutes and starts an hour after the one before, so none overlap until
  // periods 1 and 2 are moved below.
  for (int p = 0; p < 6; ++p) SetTimes(p, 600 + 60 * p, 650 + 60 * p);
  SetTimes(1, 540, 600);   // 9:00-10:00
  SetTimes(2, 570, 630);   // 9:30-10:30 holds the end of period 1; period 1 holds its start
  EXPECT_EQ(model::PeriodOverlapsAnother(1), 1);
  EXPECT_EQ(model::PeriodOverlapsAnother(2), 1);
  EXPECT_EQ(model::PeriodOverlapsAnother(0), 1);  // 10:00-10:50 holds the end of period 2
  EXPECT_EQ(model::PeriodOverlapsAnother(3), 0);
  std::fill_n(model::ElementMarkArray(), 48, std::uint8_t{7});
  OnDialog("HazSelHoras", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Seleccione horas a partir");
    EXPECT_FALSE(d.Shown(205));
    // Period 4 overlaps nothing, so the click does not select it.
    d.ClickRow(200, 4);
    EXPECT_TRUE(d.SelectedRows(200).empty());
    d.Click(600);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 1, 2}));
    // Turns period 0 off again, which leaves 1 and 2 and a result of 2.
    d.ClickRow(200, 0);
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseOverlappingPeriods(platform::kNoWindow), 2);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 2, 2, 0, 0, 0}));
}

}  // namespace

namespace {

// "Elija horas a incluir": the period before the first, then each period.
TEST_F(PeriodSelectionTest, PeriodsToIncludeStartWithPeriodZero) {
  // One row more than the periods of the day, because row 0 stands for period 0: seven rows for
  // six periods.
  const int rows = model::PeriodsPerDay() + 1;
  std::fill_n(model::ElementMarkArray(), rows, std::uint8_t{9});
  // The old font set is kept and put back after the dialog, since the fonts created here replace
  // the shared ones.
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  OnDialog("PideHorasHorario", [rows](DialogDriver& d) {
    const std::vector<std::string> texts = d.Rows(300);
    ASSERT_EQ(static_cast<int>(texts.size()), rows);
    EXPECT_EQ(texts[0], "0  Hora 0");
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 300), services::ShellState().fonts.listFont));
    d.Click(150);  // "Todas"
    EXPECT_EQ(static_cast<int>(d.SelectedRows(300).size()), rows);
    d.ClickRow(300, 3);  // one row off again
    EXPECT_EQ(d.Text(99), "3");
    d.Click(1);
  });
  EXPECT_EQ(ui::RunPideHorasHorario(platform::kNoWindow), 1);
  services::ShellState().fonts = fonts;
  const std::uint8_t* chosen = model::ElementMarkArray();
  // All seven rows were chosen and row 3 then turned off, so each mark is 2 except mark 3, which
  // is 0.
  std::vector<int> expected(static_cast<std::size_t>(rows), 2);
  expected[3] = 0;
  EXPECT_EQ(std::vector<int>(chosen, chosen + rows), expected);

  OnDialog("PideHorasHorario", [](DialogDriver& d) {
    d.ClickRow(300, 1);
    d.Click(2);
  });
  EXPECT_EQ(ui::RunPideHorasHorario(platform::kNoWindow), -1);
  // Cancelling leaves all marks at 0: neither the row just clicked nor the marks of the first run
  // remain.
  EXPECT_EQ(std::vector<int>(chosen, chosen + rows), std::vector<int>(static_cast<std::size_t>(rows), 0));
}

}  // namespace
