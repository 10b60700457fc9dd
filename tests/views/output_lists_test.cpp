// The day and period lists of the output option dialogs, driven in a
// window that holds their controls: the lists filled, the buttons enabled
// only while something can be output, the days marked on the period rows
// (one row, or a Shift+click range) and the choice read back.
#include <gtest/gtest.h>

#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/input.h"
#include "platform/testing/test_windows.h"
#include "print/output_lists.h"
#include "print/print_state.h"
#include "services/check_boxes.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace {

using namespace print;
using platform::WindowHandle;

// Drives the day and period lists through a real test window whose procedure reacts to list
// selections as a dialog would. A click on a row notifies the window, which first writes the
// checked days to the selected periods if the period list changed, and then enables or disables
// the output buttons. The choice is finally read back into print marks. Print marks, period fills
// and the Shift selection are shared global state, so the fixture clears them before each test.
constexpr int kOutputElementList = 100;
// The update function receives only the id of the element list, and the test finds the count
// written in this control, so the distance of 3 has to be kept.
constexpr int kOutputElementCount = kOutputElementList + 3;
// The window procedure receives nothing but the message, so each test that clicks puts its mode
// here first.
int gOutputListsMode = kPeriodRowsDayMarks;

std::intptr_t OutputListsProcedure(const platform::Message& m) {
  if (m.id == platform::Msg::Command && m.notifyCode == platform::notify::kListSelChange) {
    // The marks are written before the state is updated, because in day-mark mode the buttons
    // depend on them.
    if (m.commandId == kPeriodList) SelectPeriodRowsWithDayMarks(m.window, platform::ListCaret(m.control), kPeriodList);
    UpdateOutputSelectionState(m.window, kOutputElementList, gOutputListsMode);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

class OutputListsTest : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewMathSchool(4);  // five days of six periods, the afternoon from the fourth
    // One bit per hour type: 0x01 in the first period puts type 1 in use and 0x04 in the second
    // puts type 3 in use, while type 2 stays unused.
    model::Parameters()[model::kPeriodOptionOffset + 0] = 0x01;
    model::Parameters()[model::kPeriodOptionOffset + 1] = 0x04;
    model::BuildDayTables();
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    for (int day = 0; day < model::kMaxDays; ++day) {
      // Bit 0x80 of a fill marks the day for that period, so a leftover value would make output
      // possible without a click.
      for (int p = 0; p < model::kMaxPeriods; ++p) files::PeriodFill(day, p) = 0;
    }
    PrintState() = TimetablePrintState{};
    ui::ElementLists().shift = ui::ShiftSelection{};
    // Starts at zero so that the flags checked after a click can only come from that click.
    model::Model().modifiedFlags = 0;
    window_ = platform::driver::CreateTestWindow("PruebaOpcionesSalida", {10, 10, 700, 500}, OutputListsProcedure);
    const std::uint32_t list = platform::kListMultipleSel | platform::kListNotify;
    Make(platform::ControlKind::ListBox, list, kOutputElementList, {0, 0, 100, 200});
    Make(platform::ControlKind::Static, 0, kOutputElementCount, {0, 210, 100, 230});
    Make(platform::ControlKind::ListBox, list, kDayList, {110, 0, 210, 200});
    Make(platform::ControlKind::ListBox, list, kPeriodList, {220, 0, 420, 300});
    // These controls may overlap, since the tests click only on list rows and reach the buttons
    // and boxes by id.
    for (int id : {1, kDefaultsButton, kHtmlButton}) Make(platform::ControlKind::Button, platform::kButtonPush, id, {430, 0, 500, 20});
    for (int id : {kSelectYes, kSelectNo}) Make(platform::ControlKind::Button, platform::kButtonAutoCheckBox, id, {430, 30, 500, 50});
    // Creates the whole run of ids from the morning button to the eighth hour-type button, which
    // relies on their being consecutive.
    for (int id = kMorningButton; id < kFirstHourTypeButton + 8; ++id) {
      Make(platform::ControlKind::Button, platform::kButtonPush, id, {510, 0, 560, 20});
    }
    for (int day = 0; day < model::kMaxDays; ++day) {
      Make(platform::ControlKind::Button, platform::kButtonAutoCheckBox, kFirstDayMarkBox + day, {570, 0, 600, 20});
    }
  }
  void TearDown() override {
    // The window goes first, while the model and print state it works with are still in place.
    platform::DestroyAppWindow(window_);
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    PrintState() = TimetablePrintState{};
    KeptModelTest::TearDown();
  }
  void Make(platform::ControlKind kind, std::uint32_t style, int id, const platform::Rect& rect) {
    platform::ControlTemplate t;
    t.kind = kind;
    t.id = id;
    t.style = style | platform::kStyleChild | platform::kStyleVisible;
    platform::CreateControl(window_, t, rect);
  }
  WindowHandle Item(int id) const { return platform::DialogItem(window_, id); }
  // Clicks just inside the left edge at half the height of the row. The lists allow several
  // selections, so a plain click adds a row without clearing the others.
  void ClickRow(int id, int row, unsigned modifiers = 0) const {
    const platform::Rect r = platform::ListItemRect(Item(id), row);
    platform::driver::Click(Item(id), {r.left + 2, (r.top + r.bottom) / 2}, platform::driver::Button::Left, modifiers);
  }
  // True needs both buttons enabled; one disabled button is enough for false.
  bool OutputPossible() const { return platform::ItemEnabled(window_, 1) && platform::ItemEnabled(window_, kHtmlButton); }

  WindowHandle window_ = platform::kNoWindow;
};

TEST_F(OutputListsTest, TheListsStartWithEveryDayAndPeriodAndTheButtonsOfTheTypesInUse) {
  FillDayPeriodLists(window_, kPeriodRowsPlain);
  EXPECT_EQ(platform::ListCount(Item(kDayList)), 5);
  EXPECT_EQ(platform::ListItemText(Item(kDayList), 2), "Miércoles");
  EXPECT_EQ(platform::ListSelectedCount(Item(kDayList)), 5);
  EXPECT_EQ(platform::ListSelectedCount(Item(kPeriodList)), 6);
  EXPECT_TRUE(platform::ItemEnabled(window_, kFirstHourTypeButton));       // type 1
  EXPECT_FALSE(platform::ItemEnabled(window_, kFirstHourTypeButton + 1));  // type 2
  EXPECT_TRUE(platform::ItemEnabled(window_, kFirstHourTypeButton + 2));   // type 3
  EXPECT_TRUE(platform::ItemEnabled(window_, kAfternoonButton));
  EXPECT_TRUE(services::IsItemChecked(window_, kSelectNo));

  // Reopened after a failed check: only the days and periods chosen before.
  platform::ListReset(Item(kDayList));
  platform::ListReset(Item(kPeriodList));
  // One mark holds separate bits for a day and a period of the same index: 1 stands for both day 1
  // and period 1 here, while 3 is only a period.
  PrintMark(1) = kMarkDayPrinted | kMarkPeriodPrinted;
  PrintMark(3) = kMarkPeriodPrinted;
  // With this flag the lists are selected from the marks; without it everything is selected, as in
  // the first half.
  PrintState().dialogReentry = true;
  FillDayPeriodLists(window_, kPeriodRowsPlain);
  EXPECT_EQ(platform::ListSelectedItems(Item(kDayList)), (std::vector<int>{1}));
  EXPECT_EQ(platform::ListSelectedItems(Item(kPeriodList)), (std::vector<int>{1, 3}));
}

TEST_F(OutputListsTest, TheButtonsNeedElementsPeriodsAndDays) {
  gOutputListsMode = kPeriodRowsPlain;
  FillDayPeriodLists(window_, kPeriodRowsPlain);
  platform::ListAddItem(Item(kOutputElementList), "A");
  platform::ListAddItem(Item(kOutputElementList), "B");
  UpdateOutputSelectionState(window_, kOutputElementList, kPeriodRowsPlain);
  EXPECT_FALSE(OutputPossible()) << "no element chosen";
  ClickRow(kOutputElementList, 1);
  EXPECT_TRUE(OutputPossible());
  EXPECT_EQ(platform::ItemText(window_, kOutputElementCount), "1");
  // Clears the days in code and not by a click, so the state is updated explicitly on the next
  // line.
  platform::SelectListRange(Item(kDayList), 0, 4, false);
  UpdateOutputSelectionState(window_, kOutputElementList, kPeriodRowsPlain);
  EXPECT_FALSE(OutputPossible()) << "no day chosen";
  // With the days from the marks of the periods, the day list does not count.
  UpdateOutputSelectionState(window_, kOutputElementList, kPeriodRowsDayMarks);
  EXPECT_FALSE(OutputPossible()) << "no period marks a day";
  // Marks day 2 on period 3, which is still selected from the filling of the list; that alone
  // makes output possible in this mode.
  files::PeriodFill(2, 3) = 0x80;
  UpdateOutputSelectionState(window_, kOutputElementList, kPeriodRowsDayMarks);
  EXPECT_TRUE(OutputPossible());
  // The same selection fails in plain mode, where the day list is empty, and succeeds with day
  // marks, which yield day 2 only.
  EXPECT_EQ(ReadDayPeriodSelection(window_, kPeriodRowsPlain), 0);
  EXPECT_EQ(ReadDayPeriodSelection(window_, kPeriodRowsDayMarks), 1);
  EXPECT_EQ(PrintMark(2) & kMarkDayPrinted, kMarkDayPrinted);
  EXPECT_EQ(PrintMark(0) & kMarkDayPrinted, 0);
}

TEST_F(OutputListsTest, SelectedPeriodRowsTakeTheCheckedDays) {
  gOutputListsMode = kPeriodRowsDayMarks;
  FillDayPeriodLists(window_, kPeriodRowsDayMarks);
  // The list starts with every period selected; clearing it makes the click below select row 1
  // alone.
  platform::SelectListRange(Item(kPeriodList), 0, 5, false);
  services::SetItemChecked(window_, kFirstDayMarkBox + 0, true);
  services::SetItemChecked(window_, kFirstDayMarkBox + 2, true);
  ClickRow(kPeriodList, 1);
  EXPECT_NE(files::PeriodFill(0, 1) & 0x80, 0);
  EXPECT_EQ(files::PeriodFill(1, 1) & 0x80, 0);
  EXPECT_NE(files::PeriodFill(2, 1) & 0x80, 0);
  // The day letters start at character 19 of the row, one place per day with a blank for an
  // unmarked one: days 0 and 2 give L and X.
  EXPECT_EQ(platform::ListItemText(Item(kPeriodList), 1).substr(19), "L X  ");
  EXPECT_TRUE(platform::ListSelected(Item(kPeriodList), 1)) << "the row written again stays selected";
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);

  // Shift+click three rows below: the rows between take the marks too.
  services::SetItemChecked(window_, kFirstDayMarkBox + 0, false);
  // The range runs from row 1, clicked before, to row 4. Only day 2 is still checked, so rows 2 to
  // 4 take that day alone.
  ClickRow(kPeriodList, 4, platform::mod::kShift);
  EXPECT_EQ(platform::ListSelectedItems(Item(kPeriodList)), (std::vector<int>{1, 2, 3, 4}));
  for (int p : {2, 3, 4}) {
    EXPECT_EQ(files::PeriodFill(0, p) & 0x80, 0) << p;
    EXPECT_NE(files::PeriodFill(2, p) & 0x80, 0) << p;
  }
  EXPECT_NE(files::PeriodFill(0, 1) & 0x80, 0) << "a row already applied keeps its marks";
  EXPECT_EQ(ReadDayPeriodSelection(window_, kPeriodRowsDayMarks), 1);
  // Day 0 is printed because row 1 still marks it, although its box is no longer checked; the days
  // come from the selected rows, not from the boxes.
  EXPECT_EQ(PrintMark(0) & kMarkDayPrinted, kMarkDayPrinted);
  EXPECT_EQ(PrintMark(1) & kMarkDayPrinted, 0);
  EXPECT_EQ(PrintMark(5) & kMarkPeriodPrinted, 0);
  EXPECT_EQ(PrintMark(4) & kMarkPeriodPrinted, kMarkPeriodPrinted);
}

}  // namespace
