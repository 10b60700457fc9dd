// The editor's menu offers a command exactly when the command can run, and
// choosing an offered item through the menu reaches its action: the period
// exchange, the unmet preferences dialog, the units window and the number
// of afternoons.
#include <gtest/gtest.h>

#include <string>

#include "app/command_table.h"
#include "editor_fixture.h"
#include "services/program_preferences.h"
#include "views/editor_menu_states.h"
#include "views/editor_options.h"

namespace {

using apptest::At;
using apptest::EntryWords;
using apptest::UnitSpec;

constexpr int kSwapPeriods = 1596;
constexpr int kUnmetPreferencesDialog = 2572;
constexpr int kGoToUnits = 1723;
constexpr int kOpenUnitsWindow = 1109;
constexpr int kAfternoonCount = 1635;
constexpr int kHighlightBold = 2626;
constexpr int kHighlightUnderline = 6722;

class EditorMenuRulesTest : public apptest::EditorTest {
 protected:
  void TearDown() override {
    app::RegisterCommandAction(kOpenUnitsWindow, nullptr);
    EditorTest::TearDown();
  }
  static bool Choose(int id) { return platform::driver::ChooseMenuItem(Editor(), id); }
};

TEST_F(EditorMenuRulesTest, CtrlF9ExchangesTheClassesOfTheCursorPeriodWithAnotherOfItsDay) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(0, 3), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  ClickCell(0, 1);
  EXPECT_EQ(SwapCursorPeriodWith(4), "Intercambiar horas");
  EXPECT_EQ(CellOf(1), Cell(0, 3));
  EXPECT_EQ(CellOf(2), Cell(0, 1));
  EXPECT_EQ(NewestUndoAction(), 237);
  UndoNewestChange();
  ASSERT_NE(Editor(), platform::kNoWindow);
  EXPECT_EQ(CellOf(1), Cell(0, 1));
  EXPECT_EQ(CellOf(2), Cell(0, 3));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(EditorMenuRulesTest, ThePeriodExchangeIsOfferedOnAClassCellOnly) {
  model::SetCellTableEntry(0, 2, -1);  // no class on Monday, period 3
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ClickCell(0, 2);
  EXPECT_FALSE(Choose(kSwapPeriods));
  ClickCell(0, 1);
  platform::driver::OnDialog("PideHorInter", [](platform::driver::DialogDriver& d) { d.Click(2); });
  EXPECT_TRUE(Choose(kSwapPeriods));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// "Intercambiar horas" opens centred on the editor it was asked from, wherever
// the user left the editor.
TEST_F(EditorMenuRulesTest, ThePeriodExchangeOpensCentredOnTheEditor) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  const platform::WindowHandle editor = services::ShellState().workWindow;
  platform::MoveWindowTo(editor, {20, 30, 620, 500});
  platform::DispatchPending();
  ClickCell(0, 1);
  platform::Rect shown{};
  platform::driver::OnDialog("PideHorInter", [&](platform::driver::DialogDriver& d) {
    shown = platform::WindowRect(d.Handle());
    d.Click(2);
  });
  Key(platform::key::kF9, platform::mod::kControl);
  const platform::Rect frame = platform::WindowRect(editor);
  EXPECT_NEAR((shown.left + shown.right) / 2, (frame.left + frame.right) / 2, 1);
  EXPECT_NEAR((shown.top + shown.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
}

TEST_F(EditorMenuRulesTest, TheUnmetPreferencesDialogIsOfferedOutsideAMove) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  platform::driver::ClearShownMessageBoxes();
  ASSERT_TRUE(Choose(kUnmetPreferencesDialog));
  EXPECT_EQ(Boxes().size(), 1u);  // nothing unmet: said so
  ClickCell(0, 1);
  Key(platform::key::kF9);
  EXPECT_FALSE(Choose(kUnmetPreferencesDialog));
  Key(platform::key::kEscape);
}

TEST_F(EditorMenuRulesTest, GoingToTheUnitsIsOfferedOnlyWhileTheUnitsWindowCanOpen) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  app::RegisterCommandAction(kOpenUnitsWindow, nullptr);
  EXPECT_FALSE(Choose(kGoToUnits));
  int opened = 0;
  app::RegisterCommandAction(kOpenUnitsWindow, [&opened](int) { ++opened; });
  EXPECT_TRUE(Choose(kGoToUnits));
  EXPECT_EQ(opened, 1);
}

TEST_F(EditorMenuRulesTest, TheNumberOfAfternoonsNeedsTwoShifts) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  EXPECT_FALSE(Choose(kAfternoonCount));
  CloseEditor();

  w_ = apptest::NewWeek(4);  // periods 4 to 6 are afternoon periods
  Open({UnitSpec(At(0, 4), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  platform::driver::OnDialog("PideNumeroEntre", [](platform::driver::DialogDriver& d) { d.Click(2); });
  EXPECT_TRUE(Choose(kAfternoonCount));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// Bold and underline mark the groups like the cursor's one at a time; a
// choice keeps the other option bits of the byte they share.
TEST_F(EditorMenuRulesTest, BoldAndUnderlineOfTheSameGroupsExcludeEachOtherAndKeepTheOtherOptions) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  const auto byte = [] { return services::pref::Byte(views::kPrefHighlightSameGroups); };
  services::pref::SetByte(views::kPrefHighlightSameGroups, 0x9F);
  ASSERT_TRUE(Choose(kHighlightBold));
  EXPECT_EQ(byte(), 0x9F | views::kHighlightBold);
  ASSERT_TRUE(Choose(kHighlightUnderline));
  EXPECT_EQ(byte(), 0x9F | views::kHighlightUnderline);
  ASSERT_TRUE(Choose(kHighlightUnderline));
  EXPECT_EQ(byte(), 0x9F);
}

// The list's width and height and the bar between the lists and the grids
// are offered only while they can still change.
TEST_F(EditorMenuRulesTest, TheListSizeAndTheBarAreOfferedWhileTheyCanChange) {
  Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  for (const int command : {1532, 1533, 1534, 1535, 1703}) {
    const int opposite = command == 1703 ? 1704 : (command % 2 == 0 ? command + 1 : command - 1);
    int steps = 0;
    while (Choose(command) && ++steps < 1000) views::UpdateEditorMenuStates();
    EXPECT_LT(steps, 1000) << command << " is offered without end";
    views::UpdateEditorMenuStates();
    EXPECT_FALSE(ItemOffered(command)) << command;
    EXPECT_TRUE(ItemOffered(opposite)) << opposite;
  }
}

}  // namespace
