// The commands of the substitutions window on records: the fixed mark, the
// exchange of substitutes, duplicating, deleting and undoing.
#include <gtest/gtest.h>

#include <functional>

#include "model/model.h"
#include "model/undo/undo.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"
#include "ui/notifications.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdExchange = 3349;
constexpr int kCmdCancelMode = 3350;
constexpr int kCmdFixed = 1304;
constexpr int kCmdEditCell = 3341;
constexpr int kAnswerYesButton = 6;
// With the subject column shown, a period's substitute is its second cell.
constexpr int kFirstSubstituteColumn = 4;

// Sends commands and mouse input to an open substitutions window and reads back the records they
// change. Word(record, period) counts records from 1 while CursorTo counts rows from 0, so row 0
// shows record 1. A word holds the substitute in its low bits and the fixed mark in 0x8000. An
// exchange is a mode: the first F9 or the start of a drag sets the source cell, and a second F9,
// the edit command or the drop applies it to the target.
class SubstitutionCommandsTest : public SubstitutionsWindowTest {
 protected:
  // T1 and T2 both teach at periods 0 and 1 on Monday and Tuesday.
  void TwoAbsentTeachers() {
    // The one Tuesday class gives T1 a substitute cell on a second date, which the exchange test
    // needs as a target that does not match.
    SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.maths, T(1), {G(0)}),
                Class(0, 0, s_.language, T(2), {G(1)}), Class(0, 1, s_.language, T(2), {G(1)}),
                Class(1, 0, s_.maths, T(1), {G(0)})});
  }
};

TEST_F(SubstitutionCommandsTest, F5TogglesTheFixedMarkOfASubstitute) {
  TwoAbsentTeachers();
  fixtures::AddAbsence(kMonday, T(1), {T(3)});
  ASSERT_TRUE(Open());
  CursorTo(0, kFirstSubstituteColumn);
  Command(kCmdFixed);
  // The toggle leaves the teacher alone: T(3) becomes 0x8000 | T(3) and then T(3) again.
  EXPECT_EQ(Word(1, 0), 0x8000 | T(3));
  EXPECT_EQ(substitutions::PaneText(6), "p");
  Command(kCmdFixed);
  EXPECT_EQ(Word(1, 0), T(3));
}

// Editing an excursion's group offers the groups from the groups' current
// element; a group chosen replaces the record's.
TEST_F(SubstitutionCommandsTest, AnExcursionsGroupIsChosenFromTheGroupsCurrentElement) {
  TwoAbsentTeachers();
  fixtures::AddExcursion(kMonday, G(1), {0});
  // The record holds G(1) and the list cursor stands on G(3), so the starting row shows which of
  // the two the dialog used. Accepting without a click on a row then takes G(3).
  model::SetListCursorOf(model::kGroups, model::OrderPositionOf(model::kGroups, G(3)));
  ASSERT_TRUE(Open());
  CursorTo(0, 1);
  ASSERT_EQ(substitutions::CursorCell().kind, substitutions::kCellExcursionGroup);
  const int start = model::OrderPositionOf(model::kGroups, G(3));
  OnDialog("ElijaDato", [start](DialogDriver& d) {
    EXPECT_EQ(platform::ListCurrent(platform::DialogItem(d.Handle(), 200)), start);
    d.Click(1);
  });
  Command(kCmdEditCell);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(model::RecordElement(model::GetSubstitutionRecord(1)), G(3));
}

TEST_F(SubstitutionCommandsTest, F9ExchangesSubstitutesOfOneDateAndPeriodOnly) {
  TwoAbsentTeachers();
  fixtures::AddAbsence(kMonday, T(1), {T(3), T(4)});
  fixtures::AddAbsence(kMonday, T(2), {T(5)});
  fixtures::AddAbsence(kTuesday, T(1), {T(6)});
  ASSERT_TRUE(Open());
  CursorTo(0, kFirstSubstituteColumn);
  Command(kCmdExchange);
  CursorTo(1, kFirstSubstituteColumn);
  Command(kCmdExchange);
  // The two substitutes change places and both gain the fixed mark, though neither had it before.
  EXPECT_EQ(Word(1, 0), 0x8000 | T(5));
  EXPECT_EQ(Word(2, 0), 0x8000 | T(3));
  EXPECT_FALSE(substitutions::InExchange());

  CursorTo(0, kFirstSubstituteColumn);
  Command(kCmdExchange);
  // Row 2 is the Tuesday record. The mode ends with both words as they were, and T(6) does not
  // even gain the fixed mark.
  CursorTo(2, kFirstSubstituteColumn);
  Command(kCmdExchange);
  EXPECT_FALSE(substitutions::InExchange()) << "another date ends the exchange";
  EXPECT_EQ(Word(3, 0), T(6));
  EXPECT_EQ(Word(1, 0), 0x8000 | T(5));
}

// The middle of a cell of the pane.
platform::Point CellCentre(int column, int row) {
  // Rows are counted from the top of the pane. With a left margin of 10, a column width of 60 and
  // a row height of 20, column 4 of row 1 gives x = 10 + 240 + 20 = 270, a third of the way into
  // the cell, and y = 20 + 10 = 30.
  const ui::ListViewState& v = substitutions::SubstitutionsWindow().view;
  return {v.leftMargin + column * v.columnWidth + v.columnWidth / 3, row * v.rowHeight + v.rowHeight / 2};
}

TEST_F(SubstitutionCommandsTest, ASubstituteDraggedOntoAnotherOfThePeriodExchangesThem) {
  TwoAbsentTeachers();
  fixtures::AddAbsence(kMonday, T(1), {T(3)});
  fixtures::AddAbsence(kMonday, T(2), {T(5)});
  ASSERT_TRUE(Open());
  const platform::WindowHandle pane = substitutions::SubstitutionsWindow().pane;
  platform::driver::MouseDown(pane, CellCentre(kFirstSubstituteColumn, 0));
  platform::driver::MoveMouse(pane, CellCentre(kFirstSubstituteColumn, 1), platform::mod::kLeftButton);
  EXPECT_TRUE(substitutions::InExchange()) << "the drag starts the exchange";
  EXPECT_TRUE(platform::WindowVisible(substitutions::SubstitutionsWindow().dragWindow));
  platform::driver::MouseUp(pane, CellCentre(kFirstSubstituteColumn, 1));
  // Messages still waiting after the drop are handled here, before the mode, the drag window and
  // the words are checked.
  platform::DispatchPending();
  EXPECT_FALSE(substitutions::InExchange());
  EXPECT_FALSE(platform::WindowVisible(substitutions::SubstitutionsWindow().dragWindow));
  EXPECT_EQ(Word(1, 0), 0x8000 | T(5));
  EXPECT_EQ(Word(2, 0), 0x8000 | T(3));
  EXPECT_EQ(substitutions::CursorRecord(), 2) << "the cursor follows the drop";
}

// Every way an exchange ends (Escape, F9 again on the source cell, a drag
// dropped where no cell is) leaves the strip of panes above the list as a
// fresh paint shows it: the fixed mark of the source stays on the screen.
TEST_F(SubstitutionCommandsTest, EndingAnExchangeLeavesThePanesShownAsTheyArePainted) {
  TwoAbsentTeachers();
  // The substitute starts out fixed, so pane 6 must read "p" after each ending; a mark wiped along
  // with the mode would show. As the only record it also leaves row 3 without a cell for the drag
  // to land on.
  fixtures::AddAbsence(kMonday, T(1), {T(3) | 0x8000});
  ASSERT_TRUE(Open());
  const substitutions::SubstitutionsWindowState& w = substitutions::SubstitutionsWindow();
  const auto strip = [&w] {
    platform::Rect area = platform::driver::ContentsArea(w.window);
    area.bottom = area.top + w.stripHeight;
    return area;
  };
  const platform::Point source = CellCentre(kFirstSubstituteColumn, 0);
  const platform::Point emptyList = CellCentre(kFirstSubstituteColumn, 3);
  const struct {
    const char* ending;
    std::function<void()> start;
    std::function<void()> end;
  } exchanges[] = {
      {"F9 then Escape", [this] { Command(kCmdExchange); }, [this] { Command(kCmdCancelMode); }},
      {"F9 twice", [this] { Command(kCmdExchange); }, [this] { Command(kCmdExchange); }},
      {"a drag dropped on the empty list",
       [&] {
         platform::driver::MouseDown(w.pane, source);
         platform::driver::MoveMouse(w.pane, emptyList, platform::mod::kLeftButton);
       },
       [&] { platform::driver::MouseUp(w.pane, emptyList); }},
  };
  // The exchanges run one after another in the same window, so the cursor goes back to the source
  // cell before each start.
  for (const auto& e : exchanges) {
    SCOPED_TRACE(e.ending);
    CursorTo(0, kFirstSubstituteColumn);
    e.start();
    ASSERT_TRUE(substitutions::InExchange());
    e.end();
    platform::DispatchPending();
    EXPECT_FALSE(substitutions::InExchange());
    EXPECT_EQ(substitutions::PaneText(6), "p");
    // The first capture holds what is on the screen and the second a fresh paint; a pixel that an
    // ending left out of date makes them differ.
    const platform::driver::ScreenCapture shown = platform::driver::Crop(platform::driver::CaptureShown(w.window), strip());
    const platform::driver::ScreenCapture fresh = platform::driver::Crop(platform::driver::CaptureRendered(w.window), strip());
    EXPECT_EQ(platform::driver::DifferingPixels(shown, fresh), 0);
  }
}

TEST_F(SubstitutionCommandsTest, AnEmptySourceLeavesAFixedEmptyWordThatCanStillBeEdited) {
  TwoAbsentTeachers();
  fixtures::AddAbsence(kMonday, T(1), {0});
  fixtures::AddAbsence(kMonday, T(2), {T(5)});
  ASSERT_TRUE(Open());
  CursorTo(0, kFirstSubstituteColumn);
  Command(kCmdExchange);
  CursorTo(1, kFirstSubstituteColumn);
  Command(kCmdEditCell);  // Return applies the exchange
  // The empty source moves over as 0 | 0x8000, a word that is not zero and yet names no teacher.
  // Testing a word against zero therefore does not tell whether the cell has a substitute.
  EXPECT_EQ(Word(2, 0), 0x8000);
  EXPECT_EQ(Word(1, 0), 0x8000 | T(5));

  CursorTo(1, kFirstSubstituteColumn);
  EXPECT_FALSE(Greyed(kCmdEditCell));
  OnDialog("ElijaProfSus", [this](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kTeachers, T(6)));
    d.Click(1);
  });
  Command(kCmdEditCell);
  EXPECT_EQ(Word(2, 0), 0x8000 | T(6));
}

TEST_F(SubstitutionCommandsTest, DuplicatingDeletingAndUndoing) {
  TwoAbsentTeachers();
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  // The undo command reaches the model through this notification, so the test supplies one that
  // restores snapshot 0. It is shared state and goes back to nullptr at the end, so that later
  // tests do not call it.
  ui::Notifications().undoChanges = [](platform::WindowHandle) { model::RestoreUndoSnapshot(0);
    return 0;
  };
  for (int t = 1; t <= 4; ++t) fixtures::AddAbsence(kMonday, T(t), {T(5)});
  ASSERT_TRUE(Open());
  CursorTo(2, 0);
  platform::driver::ScriptMessageBoxAnswers({kAnswerYesButton});
  Command(3344);
  ASSERT_EQ(model::SubstitutionCount(), 5);
  EXPECT_EQ(model::RecordElement(model::GetSubstitutionRecord(3)), T(3));
  // The copy stands right after its original, as record 4, and not at the end of the list.
  EXPECT_EQ(model::RecordElement(model::GetSubstitutionRecord(4)), T(3));
  EXPECT_EQ(substitutions::SubstitutionListLength(), 5);

  CursorTo(4, 0);
  platform::driver::ScriptMessageBoxAnswers({kAnswerYesButton});
  Command(3311);
  ASSERT_EQ(model::SubstitutionCount(), 4);
  // Record 5 was the last row, so no row moves up into its place and the cursor steps back to
  // record 4.
  EXPECT_EQ(substitutions::CursorRecord(), 4) << "the previous row's record";

  Command(3313);
  EXPECT_EQ(model::SubstitutionCount(), 5) << "the undo gives the record back";
  EXPECT_NE(substitutions::SubstitutionsWindowHandle(), platform::kNoWindow) << "the window opened again";
  EXPECT_EQ(substitutions::SubstitutionListLength(), 5);

  platform::driver::ScriptMessageBoxAnswers({kAnswerYesButton, kAnswerYesButton});
  Command(3312);  // "Todas...", asked twice
  EXPECT_EQ(model::SubstitutionCount(), 0);
  // An empty list has no cursor row, given as -1.
  EXPECT_EQ(CursorRow(), -1);
  ui::Notifications().undoChanges = nullptr;
  model::FreeUndoBuffers();
}

}  // namespace
}  // namespace substitutiontest
