// The generation of units from the blocks window and from the main menu:
// the questions before it, GeneraUnidades and what it does to the units
// already there, and the units window on the new units afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "units/units.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The first two ids are commands sent to the blocks window through Command; the last two are
// buttons inside the GeneraUnidades dialog.
constexpr int kGenerateCursor = 1329;
constexpr int kGenerateSelection = 1373;
constexpr int kAcceptButton = 1;
constexpr int kGenerationCancelButton = 2;

class UnitGenerationWindowTest : public BlocksWindowTest {
 protected:
  // Tests that run a table of cases call this again for each case, so it also has to empty the
  // scripts: an answer or dialog left over from one case would otherwise be used up by the next.
  void SetUp() override {
    BlocksWindowTest::SetUp();
    BuildSchool();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
  }
  // A finished generation leaves the units window open in place of the blocks window. It is closed
  // here, and its messages dispatched, before the base fixture takes down its own part.
  void TearDown() override {
    if (units::UnitsWindowHandle() != platform::kNoWindow) {
      platform::SendMsg(units::UnitsWindowHandle(), platform::CloseMessage());
      platform::DispatchPending();
    }
    platform::driver::ClearDialogScripts();
    BlocksWindowTest::TearDown();
  }
  // Units are numbered from 1, so entry i is the maker of unit i + 1. Comparing the whole vector
  // checks the number of units, their order and their blocks at once.
  static std::vector<int> Makers() {
    std::vector<int> makers;
    for (int unit = 1; unit <= model::UnitCount(); ++unit) makers.push_back(model::GeneratingBlockOf(unit));
    return makers;
  }
  // The periods the block's units stand for, one unit each.
  static int Periods(int block) {
    // The callback ignores the words it is given; just the number of calls matters.
    int n = 0;
    model::ForEachBlockPeriod(model::BlockRecordAt(block), model::kSessionMaskClearFlags, true, [&n](model::ConstWords) { ++n; });
    return n;
  }
  static bool BlocksOpen() { return blocks::BlocksWindowHandle() != platform::kNoWindow; }
  static bool UnitsOpen() { return units::UnitsWindowHandle() != platform::kNoWindow; }
};

TEST_F(UnitGenerationWindowTest, CursorGenerationAsksWhatToDoWithTheBlocksUnits) {
  // The count is taken once and stays valid in the loop, because each SetUp builds the same
  // school. It must not be zero: "No" would then leave the same units as "Cancel" and the cases
  // could not be told apart.
  const int periods = Periods(1);
  ASSERT_GT(periods, 0);
  struct Case {
    const char* what;
    int answer;
    std::vector<int> makers;  // of the units afterwards
  };
  // Block 1's units come after the units there: 1 2 kept, or only 2 left.
  std::vector<int> kept = {1, 2};
  // With 3 periods, kept becomes 1 2 1 1 1 and replaced becomes 2 1 1 1.
  kept.insert(kept.end(), periods, 1);
  std::vector<int> replaced = {2};
  replaced.insert(replaced.end(), periods, 1);
  const std::vector<Case> cases = {
      {"Cancel stops", platform::kAnswerCancel, {1, 2}},
      {"No generates without deleting", platform::kAnswerNo, kept},
      {"Yes deletes them first", platform::kAnswerYes, replaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, so each case first tears that down and then builds
    // its own. The last case is torn down by the framework.
    TearDown();
    SetUp();
    SetGeneratedUnits({1, 2});
    ASSERT_TRUE(Open());
    ASSERT_EQ(blocks::CursorBlock(), 1);
    // The answer has to be queued before the command, since the question comes up while Command is
    // still running.
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    Command(kGenerateCursor);
    EXPECT_EQ(Makers(), c.makers);
    const bool generated = c.answer != platform::kAnswerCancel;
    EXPECT_EQ(BlocksOpen(), !generated);
    EXPECT_EQ(UnitsOpen(), generated);
  }
}

// With no units to delete there is a single plain question, and "No" to it leaves both the model
// and the blocks window as they were.
TEST_F(UnitGenerationWindowTest, CursorGenerationOfABlockWithoutUnitsAsksFirst) {
  ASSERT_TRUE(Open());
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(kGenerateCursor);
  EXPECT_EQ(model::UnitCount(), 0);
  EXPECT_TRUE(BlocksOpen());
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Generar unidades del bloque del cursor?");
}

TEST_F(UnitGenerationWindowTest, TheDialogShowsTheSelectionAndChoosesWhatHappensToTheUnits) {
  // The two units at the start are one of block 1 and one with maker 0. If block 1 had 3 of 10
  // periods, keeping would give 2 + 10 - 3 = 9 units, deleting the selected blocks' units 1 + 10 =
  // 11, because the unit with maker 0 stays, and deleting all of them 10.
  int periods = 0;
  for (int block = 1; block <= model::BlockCount(); ++block) periods += Periods(block);
  struct Case {
    const char* what;
    int option;
    int unitsAfter;
  };
  const std::vector<Case> cases = {
      {"keep: blocks with units are left alone", 300, 2 + periods - Periods(1)},
      {"delete the selected blocks' units", 301, 1 + periods},
      {"delete every unit", 302, periods},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    SetGeneratedUnits({1, 0});
    ASSERT_TRUE(Open());
    std::vector<std::string> figures;
    bool radiosEnabled = false;
    // The script runs while the dialog is open, so the figures and the state of the options are
    // copied out and compared after Command returns.
    OnDialog("GeneraUnidades", [&](DialogDriver& d) {
      for (int id : {200, 201, 206, 207, 208}) figures.push_back(d.Text(id));
      radiosEnabled = d.Enabled(300);
      d.Click(c.option);
      d.Click(kAcceptButton);
    });
    Command(kGenerateSelection);
    EXPECT_EQ(figures, (std::vector<std::string>{"4", "4", "1", "2", "1"}));
    EXPECT_TRUE(radiosEnabled);
    EXPECT_EQ(model::UnitCount(), c.unitsAfter);
    EXPECT_FALSE(BlocksOpen());
    EXPECT_TRUE(UnitsOpen());
  }
}

// The figures from "Bloques seleccionados:" to "Generadas por bloques
// seleccionados:" hand the focus on to "Cancelar"; the total and the S and W
// counts keep it.
TEST_F(UnitGenerationWindowTest, FocusOnTheSelectionFiguresMovesToCancel) {
  ASSERT_TRUE(Open());
  std::vector<int> handedOn;
  OnDialog("GeneraUnidades", [&handedOn](DialogDriver& d) {
    // The dialog is made active first so that the focus changes below take effect. Dispatching
    // after each one lets the control pass the focus on before it is looked at; an id that keeps
    // the focus, such as 200, is not recorded.
    platform::ActivateWindow(d.Handle());
    platform::DispatchPending();
    for (int id = 200; id <= 210; ++id) {
      d.Focus(id);
      platform::DispatchPending();
      if (d.Focused(kGenerationCancelButton)) handedOn.push_back(id);
    }
    d.Click(kGenerationCancelButton);
  });
  Command(kGenerateSelection);
  EXPECT_EQ(handedOn, (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208}));
}

// The return value tells a cancelled run from a finished one: a finished run gives the number of
// units before it, which is 0 here. The flag asked shows that the dialog was reached and that the
// cancelling happened there.
TEST_F(UnitGenerationWindowTest, TheMainMenuGenerationReturnsTheUnitsBeforeOrCancelled) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  bool asked = false;
  OnDialog("GeneraUnidades", [&asked](DialogDriver& d) {
    asked = true;
    d.Click(kGenerationCancelButton);
  });
  EXPECT_EQ(blocks::GenerateAllBlockUnits(), blocks::kGenerationCancelled);
  EXPECT_TRUE(asked);
  EXPECT_EQ(model::UnitCount(), 0);

  // The units window was the last work window: its criterion (units 10 to 20)
  // is still the active one and is not the blocks'.
  model::ResetSelectionState(model::ActiveSelectionState().data());
  model::ActiveSelectionState()[model::kCriterionCodesOffset] = 68;
  // Both limits share one value, the lower in the low 16 bits and the upper above them: 10 + 20 *
  // 65536 = 1310730.
  model::SetCriterionValue(model::ActiveSelectionState().data(), 0, 10 | (20 << 16));
  // Block 2 is incompatible with block 1: the check asks whether to go on.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Starts as true so that the check below also fails if the dialog never opens.
  bool radiosEnabled = true;
  OnDialog("GeneraUnidades", [&](DialogDriver& d) {
    radiosEnabled = d.Enabled(300) || d.Enabled(301) || d.Enabled(302);
    d.Click(kAcceptButton);
  });
  EXPECT_EQ(blocks::GenerateAllBlockUnits(), 0);
  EXPECT_FALSE(radiosEnabled);  // no units yet
  // Units are expected in block order, each block's number repeated once per period.
  std::vector<int> expected;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    expected.insert(expected.end(), Periods(block), block);
  }
  EXPECT_EQ(Makers(), expected);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_TRUE(Open());
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4})) << "the blocks' own selection";
}

// Block 1 (R mark) is incompatible with block 3 only; block 2 is plain. The
// links to block 3's units, made after block 1's units took their mark,
// must not take it away, and no new unit stays marked as changed.
TEST_F(UnitGenerationWindowTest, TheRMarkOfABlockSurvivesTheLinksToALaterIncompatibleBlock) {
  // Blocks 1 and 3 name each other, so the incompatibility is entered on both sides. The leading
  // 2, 2 and 3 come back below as the number of units of each block.
  SetBlocks({{2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}, model::kBlockMarkR, {3}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}, 0, {1}}});
  // Looks the units up afresh at each call, so it still holds after block 3's units have been made
  // again.
  const auto unitsOf = [](int block) {
    std::vector<int> found;
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (model::GeneratingBlockOf(unit) == block) found.push_back(unit);
    }
    return found;
  };
  const auto word0 = [](int unit) { return model::WordAt(model::UnitRelationRecordAt(unit), 0); };
  // Looks in one direction only, and for the bare unit number: a word with further bits set would
  // not match.
  const auto relates = [](int unit, int other) {
    const std::vector<int> words = model::RelationWords(unit);
    return std::find(words.begin(), words.end(), other) != words.end();
  };

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  OnDialog("GeneraUnidades", [](DialogDriver& d) { d.Click(kAcceptButton); });
  const int before = blocks::GenerateAllBlockUnits();
  ASSERT_EQ(before, 0);
  // With 0 units before the run, all seven are new. The marks are read after this call, not
  // straight after the generation.
  units::ShowGeneratedUnits(before);
  EXPECT_EQ(Makers(), (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));
  for (int unit : unitsOf(1)) {
    EXPECT_NE(word0(unit) & model::kUnitMarkR, 0) << "unit " << unit;
    for (int other : unitsOf(3)) {
      EXPECT_TRUE(relates(unit, other) && relates(other, unit)) << unit << " and " << other << ", plain";
    }
  }
  // Block 2 is the control: it has no incompatibility, so its units must link to neither of the
  // others.
  for (int unit : unitsOf(2)) {
    for (int other : unitsOf(1)) EXPECT_FALSE(relates(unit, other));
    for (int other : unitsOf(3)) EXPECT_FALSE(relates(unit, other));
  }
  for (int unit = 1; unit <= model::UnitCount(); ++unit) EXPECT_EQ(word0(unit) & model::kUnitMarkM, 0) << "unit " << unit;

  // Block 3 generated again alone, beside block 1's units.
  platform::SendMsg(units::UnitsWindowHandle(), platform::CloseMessage());
  platform::DispatchPending();
  ASSERT_TRUE(Open());
  CursorAt(3, blocks::kFieldHeader, 0);
  // The command works on the cursor's block, so a cursor left elsewhere would generate the wrong
  // units.
  ASSERT_EQ(blocks::CursorBlock(), 3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes});
  Command(kGenerateCursor);
  ASSERT_TRUE(UnitsOpen());
  // Block 3's units were the last three. They are deleted and three new ones are added at the end,
  // so the list looks the same as before.
  EXPECT_EQ(Makers(), (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));
  // Block 1's units were not made again, so their mark has to outlast both the removal of the old
  // links and the making of the new ones.
  for (int unit : unitsOf(1)) {
    EXPECT_NE(word0(unit) & model::kUnitMarkR, 0) << "unit " << unit;
    for (int other : unitsOf(3)) EXPECT_TRUE(relates(unit, other)) << unit << " and " << other;
  }
}

}  // namespace
}  // namespace blockstest
