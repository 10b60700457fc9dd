// The preference grid pane of the data window: marks and counts set with
// keys, clicks and the period and day buttons on the pane's copy, stored
// into the element when the pane loses the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "model/records/element_patterns.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/hover_tips.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::WindowHandle;
namespace key = platform::key;
namespace mod = platform::mod;

// Marks live in two places: the pane's copy, which keys and clicks change, and the element's
// record, which receives it later. Mark and Count read the first and StoredMark the second, so a
// test can tell an edit from a stored edit.
class PreferencePaneTest : public DataWindowTest {
 protected:
  WindowHandle Pane() const { return platform::ChildById(window_, data::kGridPaneId); }

  // The element is chosen before the pane gets the keyboard, because taking the focus is what
  // makes the pane editable or, for room 1 and teacher 1, refuses it. The pending messages are
  // dispatched so that this has happened on return.
  void OpenOn(int kind, int element) {
    ASSERT_TRUE(Open(kind));
    data::SetCurrentElement(element);
    platform::GiveFocus(Pane());
    platform::DispatchPending();
  }

  void Key(int k, unsigned modifiers = 0) { platform::driver::PressKey(Pane(), k, modifiers); }

  // The middle of a cell, in the pane's coordinates. With left 40 and width 20, day 2 gives 40 +
  // 40 + 10 = 90. The row counts from the first one shown, so it equals the period only while the
  // grid is not scrolled.
  platform::Point CellPoint(int day, int row) const {
    const data::GridCells& c = data::DataWindow().cells;
    return {c.left + day * c.width + c.width / 2, c.top + row * c.height + c.height / 2};
  }

  // The pane's copy of the marks, and of a multiple group's counts.
  int Mark(int day, int period) const { return model::GetGridMark(data::DataWindow().paneGrid.data(), day, period); }
  int Count(int day, int period) const {
    return model::GetGridCount(data::DataWindow().paneCounts.data(), day, period);
  }
  // Reads the record itself and not the pane's copy, so it shows an edit only once it has been
  // stored.
  int StoredMark(int kind, int element, int day, int period) const {
    return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period);
  }
  // The (day, period) of the pane's cursor.
  std::pair<int, int> CursorCell() const {
    const data::DataWindowState& w = data::DataWindow();
    // The cursor row is relative to the first period shown: row 3 with first period 2 is period 5.
    // Tests that scroll compare this sum, not the row.
    return {w.gridCursorColumn, w.gridFirstPeriod + w.gridCursorRow};
  }
};

TEST_F(PreferencePaneTest, SpaceCyclesTheMarkAndTheEditReachesTheElementWhenTheFocusLeaves) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  OpenOn(model::kGroups, 0);
  // The cell starts blank, so four presses go once round the cycle and end at blank again. The "N"
  // below then makes a difference that can be seen in the record.
  const int expected[] = {model::kMarkQuestion, model::kMarkBang, model::kMarkNo, model::kMarkBlank};
  for (const int mark : expected) {
    Key(key::kSpace);
    EXPECT_EQ(Mark(0, 0), mark);
  }
  Key('N');
  EXPECT_EQ(StoredMark(model::kGroups, 0, 0, 0), model::kMarkBlank);  // still on the pane's copy
  // Giving the keyboard to the list is what stores the copy. The message that tells the pane has
  // to be dispatched before the record is read.
  platform::GiveFocus(data::ListPaneHandle());
  platform::DispatchPending();
  EXPECT_EQ(StoredMark(model::kGroups, 0, 0, 0), model::kMarkNo);
}

TEST_F(PreferencePaneTest, SpaceOnAMultipleGroupsBlankCellStepsItsCountAndWrapsAfterItsParts) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  // Group 1 gets three parts, so a blank cell of it can carry a count from 0 to 3.
  fixtures::MakeMultipleGroup(1, 3);
  OpenOn(model::kGroups, 1);
  // The window has to treat the group as a multiple one. For a plain group Space would step the
  // mark, and the counts below would mean nothing.
  ASSERT_GT(data::DataWindow().currentExtraRecord, 0);
  for (const int count : {1, 2, 3, 0}) {
    Key(key::kSpace);
    EXPECT_EQ(Count(0, 0), count);
    EXPECT_EQ(Mark(0, 0), model::kMarkBlank);
  }
  // Ctrl steps backwards. The loop ended at 0, so one step back wraps to the highest count, 3.
  Key(key::kSpace, mod::kControl);
  EXPECT_EQ(Count(0, 0), 3);
  Key('9');  // capped at the parts
  EXPECT_EQ(Count(0, 0), 3);
  // A count belongs to a blank cell: setting a mark takes the count of 3 back to 0.
  Key('N');
  EXPECT_EQ(Mark(0, 0), model::kMarkNo);
  EXPECT_EQ(Count(0, 0), 0);
}

TEST_F(PreferencePaneTest, AnHourBandFreesItsPeriodsAndOnAnEmptyGridForbidsTheOthers) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  // Periods 1 and 2 (0-based) are in band 3.
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x04;
  // Band b is bit b - 1 of a period's option byte, so 0x04, bit 2, puts the period in band 3.
  model::Parameters()[model::kPeriodOptionOffset + 2] = 0x04;
  OpenOn(model::kGroups, 0);
  // The grid is still empty, so the key both leaves the band's periods blank and forbids the
  // others on each day.
  Key('3');
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      EXPECT_EQ(Mark(d, p), p == 1 || p == 2 ? model::kMarkBlank : model::kMarkNo) << d << " " << p;
    }
  }
  // With marks on the grid the band is only cleared.
  Key(key::kDelete);
  // After Delete the cursor is still on the first cell. "I" puts a question mark there, outside
  // the band, and "A" works on the cell below, period 1, inside it.
  Key('I');
  Key(key::kDown);
  Key('A');
  Key('3');
  EXPECT_EQ(Mark(0, 0), model::kMarkQuestion);
  EXPECT_EQ(Mark(0, 1), model::kMarkBlank);
  // This cell is neither in the band nor marked. On an empty grid it would have been forbidden;
  // here it stays blank because the grid had marks.
  EXPECT_EQ(Mark(1, 3), model::kMarkBlank);
  Key('5');  // a band without periods
  EXPECT_EQ(Mark(0, 0), model::kMarkQuestion);
}

TEST_F(PreferencePaneTest, ShiftDeleteTakesTheKindsPatternAndDeleteClearsAll) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  // The pattern is taken from the grid of group 0 as it stands, so the mark has to be set before
  // TakeElementPattern. Group 1 gets its own mark before the window opens, because the pane works
  // on a copy.
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(0)), 0, 0, model::kMarkBang);
  model::TakeElementPattern(model::kGroups, 0);
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(1)), 2, 2, model::kMarkQuestion);
  OpenOn(model::kGroups, 1);
  Key(key::kDelete, mod::kShift);
  EXPECT_EQ(Mark(0, 0), model::kMarkBang);
  // The pattern replaces the whole grid and is not added to it: the group's own mark at day 2,
  // period 2 is gone.
  EXPECT_EQ(Mark(2, 2), model::kMarkBlank);
  Key(key::kDelete);
  EXPECT_EQ(Mark(0, 0), model::kMarkBlank);
}

TEST_F(PreferencePaneTest, TWithoutAfternoonForbidsTheWholeWeekAndCtrlMThenDoesNothing) {
  // The third argument is the first afternoon period, counted from one. With 7 and only six
  // periods a day there is no afternoon.
  fixtures::NewSchool(5, 6, 7);
  fixtures::AddGroup("1A");
  OpenOn(model::kGroups, 0);
  // "T" forbids what is not afternoon, which here is the whole week. The three keys after it must
  // not free a cell again, so the loop expects each one forbidden.
  Key('T');
  Key('M', mod::kControl);
  Key('M');
  Key('T', mod::kControl);
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 6; ++p) EXPECT_EQ(Mark(d, p), model::kMarkNo);
  }
}

TEST_F(PreferencePaneTest, MAndTWithTwoPartsForbidTheOtherPartAndCtrlClearsIt) {
  // The afternoon starts at period 4, index 3. Index 2 is therefore the last morning period, and
  // the checks stand on both sides of that border.
  fixtures::NewSchool(5, 6, 4);
  fixtures::AddGroup("1A");
  OpenOn(model::kGroups, 0);
  Key('M');
  EXPECT_EQ(Mark(2, 2), model::kMarkBlank);
  EXPECT_EQ(Mark(2, 3), model::kMarkNo);
  // Ctrl+T frees the afternoon that "M" had forbidden. The plain "T" below then forbids the
  // morning instead, so the grid ends the other way round.
  Key('T', mod::kControl);
  EXPECT_EQ(Mark(2, 3), model::kMarkBlank);
  Key('T');
  EXPECT_EQ(Mark(4, 0), model::kMarkNo);
  EXPECT_EQ(Mark(4, 5), model::kMarkBlank);
}

TEST_F(PreferencePaneTest, AClickOnlyMovesTheCursorADoubleClickStepsAndShiftCopiesTheRows) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  OpenOn(model::kGroups, 0);
  // This mark at day 0 of the first row serves the end of the test, where the row is copied
  // downwards.
  Key('N');
  platform::driver::Click(Pane(), CellPoint(2, 1));
  EXPECT_EQ(CursorCell(), std::make_pair(2, 1));
  EXPECT_EQ(Mark(2, 1), model::kMarkBlank);
  platform::driver::DoubleClick(Pane(), CellPoint(2, 1));
  EXPECT_EQ(Mark(2, 1), model::kMarkQuestion);
  // With Ctrl the double click steps backwards, from the question mark to blank, as Ctrl+Space
  // does.
  platform::driver::DoubleClick(Pane(), CellPoint(2, 1), platform::driver::Button::Left, mod::kControl);
  EXPECT_EQ(Mark(2, 1), model::kMarkBlank);
  // Back on the first row, then Shift on the fourth: rows 2 to 4 take row 1.
  platform::driver::Click(Pane(), CellPoint(0, 0));
  // The click is on day 3 but the checks are on day 0: the column clicked does not matter, since
  // whole rows are copied. Row 4, below the click, has to stay blank.
  platform::driver::Click(Pane(), CellPoint(3, 3), platform::driver::Button::Left, mod::kShift);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(Mark(0, p), model::kMarkNo) << p;
  EXPECT_EQ(Mark(0, 4), model::kMarkBlank);
}

TEST_F(PreferencePaneTest, AButtonStepsItsWholeRowAndStoresItAtOnce) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  OpenOn(model::kGroups, 0);
  // Period buttons have consecutive ids, so the first id plus 2 is the button of period index 2.
  const WindowHandle button = platform::ChildById(Pane(), data::kFirstPeriodButtonId + 2);
  ASSERT_NE(button, platform::kNoWindow);
  // Sends the pane the command message for that button. The keyboard does not go to another pane
  // here, yet the marks are read from the record: a button does not wait for the focus to leave.
  platform::SendMsg(Pane(), platform::CommandMessage(data::kFirstPeriodButtonId + 2, 0, button));
  platform::DispatchPending();
  for (int d = 0; d < model::DayCount(); ++d) {
    EXPECT_EQ(StoredMark(model::kGroups, 0, d, 2), model::kMarkQuestion) << d;
  }
  EXPECT_EQ(StoredMark(model::kGroups, 0, 0, 3), model::kMarkBlank);
}

TEST_F(PreferencePaneTest, ARightClickOnACellShowsItsDayAndPeriodUnlessItOpensTheContextMenu) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  // With this preference at 0 the right button shows the tip and does not open the context menu.
  services::pref::SetInt16(data::kContextMenuPreference, 0);
  OpenOn(model::kGroups, 0);
  // Day 1 is the second day of the week, so the tip has to name "Martes".
  platform::driver::MouseDown(Pane(), CellPoint(1, 2), platform::driver::Button::Right);
  const std::string tip = ui::HoverTipShown();
  EXPECT_NE(tip.find("Martes"), std::string::npos) << tip;
  EXPECT_TRUE(data::DataWindow().suppressContextMenu);
}

TEST_F(PreferencePaneTest, TheWheelScrollsTheGridByOnePeriodWhenNotAllPeriodsShow) {
  fixtures::NewSchool(5, 40, 41);
  fixtures::AddNumbered(model::kSubjects, 1, "S", "Asignatura");
  OpenOn(model::kSubjects, 0);
  // The test needs a grid that cannot show all 40 periods. If they all fitted, the wheel would
  // have nothing to scroll.
  ASSERT_LT(data::DataWindow().gridRows, 40);
  platform::driver::Wheel(Pane(), CellPoint(0, 0), -120);
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 1);
  // Over the window, the wheel goes to the pane that has the keyboard.
  platform::driver::Wheel(window_, {5, 5}, -120);
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 2);
  // 240 is two notches of the wheel in one message, yet the grid goes back a single period, from 2
  // to 1. The step follows the direction of the turn, not its size.
  platform::driver::Wheel(Pane(), CellPoint(0, 0), 240);
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 1);
}

// The grid shows every day, so Ctrl adds no sideways step: the turn moves
// the periods as a plain one does.
TEST_F(PreferencePaneTest, WithCtrlAndEveryDayShownTheWheelStillMovesThePeriods) {
  fixtures::NewSchool(5, 40, 41);
  fixtures::AddNumbered(model::kSubjects, 1, "S", "Asignatura");
  OpenOn(model::kSubjects, 0);
  ASSERT_LT(data::DataWindow().gridRows, 40);
  // Each turn with the first period expected after it. The last two both give 0: at the top a
  // further turn upwards changes nothing.
  const struct {
    int delta;
    int first;
  } turns[] = {{-120, 1}, {-120, 2}, {120, 1}, {120, 0}, {120, 0}};
  for (const auto& t : turns) {
    platform::driver::Wheel(Pane(), CellPoint(0, 0), t.delta, platform::mod::kControl);
    EXPECT_EQ(data::DataWindow().gridFirstPeriod, t.first) << t.delta;
  }
}

TEST_F(PreferencePaneTest, AltUpAndDownScrollTheGridOnlyWhenNotAllPeriodsShow) {
  fixtures::NewSchool(5, 40, 41);
  fixtures::AddNumbered(model::kSubjects, 1, "S", "Asignatura");
  OpenOn(model::kSubjects, 0);
  ASSERT_LT(data::DataWindow().gridRows, 40);
  // 904 moves the grid one period down and 903 one up. They are sent as commands, so the test does
  // not depend on how the keys are translated.
  Command(904);
  Command(904);
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 2);
  Command(903);
  Command(903);
  Command(903);  // stops at the first period
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 0);
  Close();

  fixtures::NewSmallSchool("LEN", "Lengua");
  OpenOn(model::kSubjects, 0);
  // The opposite condition to the first half: all periods fit, so the same command must leave the
  // first period at 0.
  ASSERT_GE(data::DataWindow().gridRows, model::PeriodsPerDay());
  Command(904);
  EXPECT_EQ(data::DataWindow().gridFirstPeriod, 0);
}

// A window made lower or higher keeps the grid's cursor on its cell, in
// view, with no empty row under the last period.
TEST_F(PreferencePaneTest, ResizingKeepsTheCursorCellInViewAndNoRowBelowTheLastPeriod) {
  fixtures::NewSchool(5, 40, 41);
  fixtures::AddNumbered(model::kSubjects, 1, "S", "Asignatura");
  OpenOn(model::kSubjects, 0);
  // A reference to the window's state, so that the checks after each resize see the new values.
  // "rows" below is a copy and keeps the count of the original height.
  const data::DataWindowState& w = data::DataWindow();
  const platform::Rect outer = platform::WindowRect(window_);
  const int rows = w.gridRows;
  ASSERT_GT(rows, 3);
  ASSERT_LT(rows, 40);
  // One press fewer than there are rows puts the cursor on the last visible row without scrolling:
  // with 12 rows, 11 presses reach row 11.
  for (int i = 0; i + 1 < rows; ++i) Key(key::kDown);
  ASSERT_EQ(CursorCell(), std::make_pair(0, rows - 1));
  // Three cells less in height would leave the cursor's row below the edge. The grid has to scroll
  // so that the cursor keeps its period in a smaller row number.
  platform::ResizeWindow(window_, {outer.Width(), outer.Height() - 3 * w.cells.height});
  platform::DispatchPending();
  ASSERT_LT(w.gridRows, rows);
  EXPECT_LT(w.gridCursorRow, w.gridRows);
  EXPECT_EQ(CursorCell(), std::make_pair(0, rows - 1));

  // More presses than periods remain, so the cursor stops at the last period, index 39, with the
  // grid scrolled to its end.
  for (int i = 0; i < 40; ++i) Key(key::kDown);
  ASSERT_EQ(CursorCell().second, 39);
  platform::ResizeWindow(window_, {outer.Width(), outer.Height()});
  platform::DispatchPending();
  EXPECT_EQ(w.gridRows, rows);
  // With 12 rows the first period has to be 28, which fills the pane with periods 28 to 39.
  // Keeping the larger first period of the low window would leave empty rows at the bottom.
  EXPECT_EQ(w.gridFirstPeriod, 40 - rows);
  EXPECT_EQ(CursorCell().second, 39);
}

// A pane too narrow for the whole week hides the morning and afternoon
// buttons of the days whose column does not fit, and shows them again
// once it is wide enough.
TEST_F(PreferencePaneTest, DayButtonsOfDaysThatDoNotFitAreHidden) {
  fixtures::NewSchool(5, 6, 2);
  fixtures::AddNumbered(model::kSubjects, 1, "S", "Asignatura");
  // Without two halves of the day there would be no pair of morning and afternoon buttons to
  // compare.
  ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  OpenOn(model::kSubjects, 0);
  // Lists the days whose morning button is visible and checks on the way that the afternoon button
  // of the same day agrees with it.
  const auto shownDays = [this] {
    std::vector<int> days;
    for (int d = 0; d < 5; ++d) {
      const bool morning = platform::WindowVisible(platform::ChildById(Pane(), data::kFirstDayButtonId + d));
      EXPECT_EQ(platform::WindowVisible(platform::ChildById(Pane(), data::kFirstAfternoonButtonId + d)), morning) << d;
      if (morning) days.push_back(d);
    }
    return days;
  };
  EXPECT_EQ(shownDays(), (std::vector<int>{0, 1, 2, 3, 4}));
  const platform::Rect outer = platform::WindowRect(Pane());
  const platform::Rect inner = platform::ClientRect(Pane());
  const data::GridCells& c = data::DataWindow().cells;
  // Outer minus inner width is the pane's frame. To it come the left margin and three and a half
  // columns, so day 3 has only half of its column and must lose its buttons while days 0 to 2 keep
  // theirs.
  platform::ResizeWindow(Pane(), {outer.Width() - inner.Width() + c.left + 3 * c.width + c.width / 2, outer.Height()});
  platform::DispatchPending();
  EXPECT_EQ(shownDays(), (std::vector<int>{0, 1, 2}));
  platform::ResizeWindow(Pane(), {outer.Width(), outer.Height()});
  platform::DispatchPending();
  EXPECT_EQ(shownDays(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PreferencePaneTest, RoomOrTeacherOneIsRefusedWithItsError) {
  for (const int kind : {model::kRooms, model::kTeachers}) {
    platform::driver::ClearShownMessageBoxes();
    // Element 0 is the first room or teacher. The refusal comes when OpenOn gives the pane the
    // keyboard.
    OpenOn(kind, 0);
    EXPECT_EQ(LastMessageText(), "El aula 1 y el profesor 1 no son editables") << kind;
    // The pane must not keep the keyboard after the refusal, since keys would then still reach the
    // grid.
    EXPECT_NE(platform::FocusedWindow(), Pane());
    Close();
  }
}

}  // namespace
}  // namespace datatest
