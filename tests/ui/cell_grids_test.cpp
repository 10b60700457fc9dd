// The week-grid dialogs as the user works them: the cells where mixed
// classes are avoided, the cells chosen for a criterion, and one element's
// preference marks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/week_grid_cells.h"
#include "ui/cell_choice_dialog.h"
#include "ui/cell_grid.h"
#include "ui/element_preference_grid.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
namespace key = platform::key;

// Drives the week-grid dialogs through scripts and checks both what they return and what they
// leave in the model. A test registers its script with OnDialog before the blocking Run call; the
// script works the open dialog, and the assertions after Run read the outcome. The mixed-class
// dialog writes accepted marks into the model's header, the chosen-cells dialog fills a buffer of
// its own, and the preference grid edits work copies that StoreElementPreferenceGrid then writes
// to the element. Controls 1 and 111 accept, 2 cancels, and the keyboard scripts count on the
// cursor starting at day 0, period 0.
constexpr int kGrid = 621;
constexpr std::string_view kAbandon = "¿Abandonar los cambios?";

// Points into the live model header, so a write through it sets up the marks the next dialog
// finds, and a read after the dialog sees what was really saved.
std::uint8_t* CellTable() { return model::Model().header.data() + model::kCellChoiceMarksOffset; }
// Cells run day by day: with six periods a day, day 2, period 1 is 2 * 6 + 1 = 13.
int Cell(int day, int period) { return day * model::PeriodsPerDay() + period; }
bool Marked(int day, int period) { return (CellTable()[Cell(day, period)] & ui::kMarkedCell) != 0; }

// A cell without class is recorded in two places, the cell table and the day's block of the
// parameters, and both are set here so that they agree.
void MakeNoClassCell(int day, int period) {
  model::SetCellTableEntry(day, period, -1);
  model::Parameters()[model::kDayCellTablesOffset + model::kDayCellTablesStride * day +
                      model::kSecondCellTableOffset + 2 * period] = 0xFF;
}

// The afternoon from the fourth period on.
void SplitDayAfterThirdPeriod() {
  // The stored period counts from 1, so 4 makes the zero-based periods 0 to 2 the morning. The day
  // tables are derived from this word and have to be rebuilt after it changes.
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  model::BuildDayTables();
}

// Searches the log of boxes shown so far for the exact question. The log keeps growing until it is
// cleared, so a test that runs several dialogs must clear it between them.
bool AbandonAsked() {
  for (const auto& box : platform::driver::ShownMessageBoxes()) {
    if (box.text == kAbandon) return true;
  }
  return false;
}

platform::Point CellCentre(DialogDriver& d, int day, int period) {
  return fixtures::WeekGridCellCentre(d, kGrid, day, period);
}

class CellChoiceTest : public uitest::SchoolTest {};

// Every click moves the cursor, not only the first one (the grid is one
// row of its list, selected from the first click on).
TEST_F(CellChoiceTest, EachClickMovesTheCursorToTheCellClicked) {
  std::memset(CellTable(), 0, 256);
  OnDialog("ElijaPrefMixtas", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    for (const auto& [day, period] : {std::pair{1, 1}, std::pair{3, 2}}) {
      platform::driver::Click(platform::DialogItem(d.Handle(), kGrid), CellCentre(d, day, period));
      // Two different cells are needed here: if the second click left the cursor at (1, 1), the
      // second Enter would flip that cell back to blank and (3, 2) would stay unmarked.
      d.PressKey(key::kEnter);  // flips the cursor's cell
    }
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kMixedClassCells), 2);
  EXPECT_TRUE(Marked(1, 1));
  EXPECT_TRUE(Marked(3, 2));
}

TEST_F(CellChoiceTest, CancellingTheMixedClassCellsAfterChangesAsksFirst) {
  struct Case {
    int answer;
    bool kept;
  };
  for (const Case c : {Case{platform::kAnswerNo, true}, Case{platform::kAnswerYes, false}}) {
    // The "No" case leaves a mark and a modified flag behind; without this reset the "Yes" case
    // would find them and fail.
    std::memset(CellTable(), 0, 256);
    model::Model().modifiedFlags = 0;
    platform::driver::ClearShownMessageBoxes();
    OnDialog("ElijaPrefMixtas", [](DialogDriver& d) {
      d.Focus(kGrid);
      d.PressKey(key::kRight);
      d.PressKey('N');
      d.Click(2);
    });
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    // The result is -1 whether the changes are kept or abandoned, so only the marks and the
    // modified flags tell the two answers apart.
    EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kMixedClassCells), -1);
    EXPECT_TRUE(AbandonAsked());
    EXPECT_EQ(Marked(1, 0), c.kept) << c.answer;
    EXPECT_EQ(model::Model().modifiedFlags != 0, c.kept) << c.answer;
  }
}

TEST_F(CellChoiceTest, EnterOnTheGridFlipsTheCellAndAcceptingCountsTheMarks) {
  OnDialog("ElijaPrefMixtas", [](DialogDriver& d) {
    d.Focus(kGrid);
    // Marks (0, 0). Enter is handled by the grid here and must not reach the accept button, hence
    // the check that the dialog is still open.
    d.PressKey(key::kEnter);
    EXPECT_TRUE(d.IsOpen());
    d.PressKey(key::kDown);
    d.PressKey('F');  // the row takes the cursor cell's state: blank
    d.PressKey(key::kUp);
    d.PressKey('F');  // the first period on every day
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kMixedClassCells), model::DayCount());
  for (int day = 0; day < model::DayCount(); ++day) {
    EXPECT_TRUE(Marked(day, 0)) << day;
    EXPECT_FALSE(Marked(day, 1)) << day;
  }
  EXPECT_FALSE(AbandonAsked());
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(CellChoiceTest, ReturnOutsideTheGridAndAceptarLeavesTheDialogOpen) {
  // Without a typed period the list 300 would be disabled and could not take the focus or a
  // choice.
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x01;  // the second period is of type 1
  OnDialog("ElijaPrefMixtas", [](DialogDriver& d) {
    ASSERT_TRUE(d.Enabled(300));
    for (const int id : {300, 305}) {
      d.Focus(id);
      d.PressKey(key::kEnter);
      EXPECT_TRUE(d.IsOpen()) << id;
    }
    d.Focus(300);
    d.ClickRow(300, 0);
    d.Click(500);  // "Tipos": the periods of type 1 on every day
    d.Focus(1);
    EXPECT_TRUE(d.Focused(1));
    d.PressKey(key::kEnter);
    EXPECT_FALSE(d.IsOpen());
  });
  EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kMixedClassCells), model::DayCount());
  for (int day = 0; day < model::DayCount(); ++day) EXPECT_TRUE(Marked(day, 1)) << day;
}

TEST_F(CellChoiceTest, ChosenCellsLeaveTheSavedMarksAlone) {
  // The extra bit 0x04 shows that the whole byte survives, not only the mark; the chosen-cells
  // buffer must also start blank at this cell instead of copying it.
  CellTable()[Cell(0, 0)] = ui::kMarkedCell | 0x04;
  MakeNoClassCell(2, 1);
  OnDialog("ElijaCasillas", [](DialogDriver& d) {
    d.Focus(kGrid);
    d.PressKey('N');  // not the letter of this dialog
    d.PressKey(key::kRight);
    d.PressKey(key::kRight);
    d.PressKey('S');
    d.PressKey(key::kDown);
    d.PressKey('S');  // a no-class cell is marked all the same
    d.Focus(1);
    d.Click(1);
  });
  // Only the two cells marked with S count. The saved mark at (0, 0) is not among them, and the
  // ignored N adds nothing.
  EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kChosenCells), 2);
  const auto& chosen = ui::ChosenCellsBuffer();
  EXPECT_EQ(chosen[static_cast<std::size_t>(Cell(0, 0))], 0);
  EXPECT_EQ(chosen[static_cast<std::size_t>(Cell(2, 0))], ui::kMarkedCell);
  EXPECT_EQ(chosen[static_cast<std::size_t>(Cell(2, 1))], ui::kMarkedCell);
  EXPECT_EQ(CellTable()[Cell(0, 0)], ui::kMarkedCell | 0x04);
  EXPECT_FALSE(Marked(2, 0));
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(CellChoiceTest, BlockButtonsMarkOrClearByTheRadioChoice) {
  SplitDayAfterThirdPeriod();
  OnDialog("ElijaPrefMixtas", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(601));
    EXPECT_FALSE(d.Enabled(500));  // no type chosen
    EXPECT_FALSE(d.Enabled(300));  // no period has a type
    // Marks the whole week first, so that the morning button has something to clear once 306 has
    // switched the block buttons from marking to clearing.
    d.Click(600);                  // "Todas" with "Poner N"
    d.Click(306);                  // "Quitar N"
    d.Click(601);                  // "Mañana"
    d.Focus(kGrid);
    d.PressKey(key::kRight);
    d.PressKey(key::kDown);
    d.PressKey('N');
    d.PressKey('C');  // the cursor's column within the morning
    d.Focus(1);
    d.Click(1);
  });
  // The afternoon keeps three periods on five days, 15 marks, and C spreads the mark at (1, 1)
  // over the three morning periods of day 1, which gives 18. The numbers hold for a school of five
  // days with six periods.
  EXPECT_EQ(ui::RunCellChoiceDialog(platform::kNoWindow, ui::kMixedClassCells), 3 * 5 + 3);
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      EXPECT_EQ(Marked(day, period), period >= 3 || day == 1) << day << " " << period;
    }
  }
}

// The periods' scroll bar: a period a line; a page, and the bar's two ends,
// move the rows shown, never past the first or last period.
TEST_F(CellChoiceTest, TheScrollBarMovesAPeriodALineAndThePageAtItsEnds) {
  ASSERT_EQ(model::PeriodsPerDay(), 6);
  ui::CellGrid grid;
  // With two of six periods in view, the highest valid top is 6 - 2 = 4.
  grid.visibleRows = 2;
  using platform::ScrollCode;
  struct Step {
    ScrollCode code;
    int thumb;
    // The top expected after the step, which starts from where the previous one ended. Bottom goes
    // 0, 2, 4 and then stays at 4; Top moves back one page, from 4 to 2, and does not jump to 0. A
    // thumb position of 9 is cut to 4.
    int top;
  } steps[] = {{ScrollCode::Bottom, 0, 2},   {ScrollCode::Bottom, 0, 4}, {ScrollCode::Bottom, 0, 4},
               {ScrollCode::Top, 0, 2},      {ScrollCode::PageUp, 0, 0}, {ScrollCode::LineDown, 0, 1},
               {ScrollCode::PageDown, 0, 3}, {ScrollCode::Top, 0, 1},    {ScrollCode::ThumbTrack, 9, 4}};
  for (const Step& step : steps) {
    platform::Message m;
    m.id = platform::Msg::VScroll;
    m.scrollCode = step.code;
    m.scrollPosition = step.thumb;
    ui::ScrollCellGrid(grid, m);
    EXPECT_EQ(grid.topPeriod, step.top) << static_cast<int>(step.code);
  }
}

class PreferenceGridTest : public uitest::SchoolTest {
 protected:
  void TearDown() override {
    // The enlarged layout is remembered in these flags, so a test that switches to it would
    // otherwise make the next one open the other dialog and miss its script.
    services::ShellState().programFlags = 0;
    uitest::SchoolTest::TearDown();
  }
  // The work copies outlive the dialog, which lets the tests read them after Run as well as from
  // inside a script.
  static const ui::ElementPreferenceWork& Work() { return ui::ElementPreferenceGridWork(); }
  static int WorkMark(int day, int period) { return model::GetGridMark(Work().marks.data(), day, period); }
  static int WorkCount(int day, int period) { return model::GetGridCount(Work().counts.data(), day, period); }
};

TEST_F(PreferenceGridTest, SpaceStepsTheCountsOfAMultipleGroupAndLeavesNoClassCells) {
  const int group = 0;
  fixtures::MakeMultipleGroup(group, 3);
  MakeNoClassCell(0, 1);
  std::string steps;
  OnDialog("ElijaPrefAgap0", [&steps](DialogDriver& d) {
    d.Focus(kGrid);
    for (int i = 0; i < 4; ++i) {
      d.PressKey(key::kSpace);
      // Read while the dialog is open, so each key must reach the work copy at once. For a group
      // of three the count goes 1, 2, 3 and then wraps to 0.
      steps += std::to_string(WorkCount(0, 0));
    }
    d.PressKey('I');
    d.PressKey(key::kDown);
    d.PressKey(key::kSpace);  // the no-class cell
    d.PressKey('B');
    d.Click(111);
  });
  EXPECT_EQ(ui::RunElementPreferenceGrid(platform::kNoWindow, model::kGroups, group), 1);
  EXPECT_EQ(steps, "1230");
  EXPECT_EQ(WorkMark(0, 0), model::kMarkQuestion);
  // Neither the space nor the B may touch the no-class cell, so its copy still equals the mark in
  // the group's own record.
  EXPECT_EQ(WorkMark(0, 1), model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, group)), 0, 1));
  EXPECT_FALSE(Work().closedWithEnter);
  // The caller keeps the copies.
  ui::StoreElementPreferenceGrid(model::kGroups, group);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, group)), 0, 0),
            model::kMarkQuestion);
}

TEST_F(PreferenceGridTest, TheOtherLayoutKeepsTheEditsAndEnterAccepts) {
  OnDialog("ElijaPrefAgap0", [](DialogDriver& d) {
    d.Focus(kGrid);
    d.PressKey('N');
    d.Click(110);  // "Agrandar"
  });
  // Both scripts are registered before the single Run call, because the button 110 closes the
  // first layout and opens the second inside that call.
  OnDialog("ElijaPrefAgap1", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(110), "Achicar");
    d.Focus(kGrid);
    d.PressKey(key::kRight);
    d.PressKey('A');
    d.PressKey(key::kEnter);
  });
  EXPECT_EQ(ui::RunElementPreferenceGrid(platform::kNoWindow, model::kTeachers, 1), 1);
  EXPECT_EQ(WorkMark(0, 0), model::kMarkNo);
  EXPECT_EQ(WorkMark(1, 0), model::kMarkBang);
  EXPECT_TRUE(Work().closedWithEnter);
  EXPECT_NE(services::ShellState().programFlags & services::kStateLargePreferenceGrid, 0u);
  EXPECT_EQ(model::Model().modifiedFlags, 0);  // the element itself is the caller's to change
}

TEST_F(PreferenceGridTest, CopiesAMarkDownItsHalfOfTheDayOnly) {
  SplitDayAfterThirdPeriod();
  OnDialog("ElijaPrefAgap0", [](DialogDriver& d) {
    d.Focus(kGrid);
    d.PressKey(key::kRight);
    d.PressKey(key::kDown);
    d.PressKey('A');
    // The cursor is at (1, 1), in the morning, so the copy fills periods 0 to 2 of day 1 and stops
    // before the afternoon.
    d.PressKey('C');
    d.Click(111);
  });
  EXPECT_EQ(ui::RunElementPreferenceGrid(platform::kNoWindow, model::kSubjects, 0), 1);
  for (int period = 0; period < model::PeriodsPerDay(); ++period) {
    EXPECT_EQ(WorkMark(1, period), period < 3 ? model::kMarkBang : model::kMarkBlank) << period;
    EXPECT_EQ(WorkMark(0, period), model::kMarkBlank) << period;
  }
}

TEST_F(PreferenceGridTest, CancellingAfterEditsAsksAndNoKeepsThem) {
  struct Case {
    int answer;
    int result;
  };
  // Unlike the cell choice, declining to abandon turns the cancel into an accept and returns 1.
  // The edits are never stored in the room, so the second case starts from the same marks as the
  // first.
  for (const Case c : {Case{platform::kAnswerNo, 1}, Case{platform::kAnswerYes, -1}}) {
    platform::driver::ClearShownMessageBoxes();
    OnDialog("ElijaPrefAgap0", [](DialogDriver& d) {
      d.Focus(kGrid);
      d.PressKey('T');  // "N" on the morning
      d.Click(2);
    });
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    EXPECT_EQ(ui::RunElementPreferenceGrid(platform::kNoWindow, model::kRooms, 1), c.result);
    EXPECT_TRUE(AbandonAsked());
  }
  // Nothing edited: no question, and accepting reports no change.
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ElijaPrefAgap0", [](DialogDriver& d) { d.Click(111); });
  EXPECT_EQ(ui::RunElementPreferenceGrid(platform::kNoWindow, model::kRooms, 1), 0);
  EXPECT_FALSE(AbandonAsked());
}

}  // namespace
