// Moves changing the format (Shift+F9): the moved unit leaves its chain of
// consecutive units, the rest of the chain stays one chain or splits in two,
// the related units stay apart from every part, and a refused move puts the
// chain back from the undo snapshot of its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"
#include "views/editor_state.h"

namespace {

using apptest::At;
using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kActionFormatMove = 250;
using apptest::kLeadingMark;

std::vector<int> RelatedUnits(int unit) {
  std::vector<int> units;
  const model::Words words = model::GetUnitRelationWords(unit);
  for (int i = 0; i < model::CountUnitRelations(unit); ++i) units.push_back(model::WordAt(words, 1 + i) & 0x7FFF);
  return units;
}

class EditorFormatMovesTest : public apptest::EditorTest {
 protected:
  // Group 1B has a chain of four classes on Monday, units 1-4 with the last
  // mark on unit 4; unit 5 (1A, Wednesday) is incompatible with unit 1.
  void OpenChainOfFour() {
    const EntryWords c{w_.room, w_.mat, w_.pep, {w_.groupB}};
    Open({UnitSpec(At(0, 0), {c}, 0, 2, {5}), UnitSpec(At(0, 1), {c}, 0, 3), UnitSpec(At(0, 2), {c}, 0, 4),
          UnitSpec(At(0, 3), {c}, 0, 1 | kLeadingMark),
          UnitSpec(At(2, 0), {EntryWords{0, w_.len, w_.ana, {w_.groupA}}}, 0, -1, {1})},
         w_.groupB);
    model::Model().modifiedFlags = model::kModifiedNewUndoSlot;
  }
  void ShiftF9() { Key(platform::key::kF9, platform::mod::kShift); }
};

TEST_F(EditorFormatMovesTest, AUnitMovedOutOfTheMiddleOfAChainLeavesTwoChainsApartFromItsRelatedUnits) {
  OpenChainOfFour();
  ClickCell(0, 1);
  ShiftF9();
  views::EditorState& e = views::Editor();
  ASSERT_EQ(e.movedUnit, 2);
  EXPECT_EQ(e.chainLengthShown, 1);
  EXPECT_EQ(NewestUndoAction(), kActionFormatMove);
  // Unit 2 stood between units 1 and 3 in time: unit 1 stays alone and 3-4
  // keep the last mark; the related unit 5 is now incompatible with both.
  EXPECT_EQ(model::GetUnitChainLink(2), 2);
  EXPECT_EQ(model::GetUnitChainLink(1), 1);
  EXPECT_EQ(model::GetUnitChainLink(3), 4);
  EXPECT_EQ(model::GetUnitChainLink(4), 3 | kLeadingMark);
  EXPECT_EQ(RelatedUnits(5), (std::vector<int>{1, 3}));

  ClickCell(3, 4);
  Key(platform::key::kF9);
  EXPECT_EQ(e.moveMode, 0);
  EXPECT_EQ(CellOf(2), Cell(3, 4));
  EXPECT_EQ(NewestUndoAction(), kActionFormatMove);  // the start's snapshot serves the whole move
  // On another day the unit is incompatible with the parts of its old chain
  // (one word for the chain 3-4) and with the related unit.
  EXPECT_EQ(RelatedUnits(2), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(CellOf(1), Cell(0, 0));
  EXPECT_EQ(CellOf(3), Cell(0, 2));
}

TEST_F(EditorFormatMovesTest, AUnitMovedNextToAnotherOfItsDayJoinsItsChain) {
  OpenChainOfFour();
  ClickCell(0, 3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ShiftF9();
  ASSERT_EQ(views::Editor().movedUnit, 4);
  // The last unit of the chain: the last mark went with the answer Yes, and
  // the rest of the chain stays one chain.
  EXPECT_EQ(model::GetUnitChainLink(3), 1);
  EXPECT_EQ(model::GetUnitChainLink(4), 4);
  // Put right after unit 5 on Wednesday, it joins unit 5's chain.
  ClickCell(2, 1);
  Key(platform::key::kF9);
  EXPECT_EQ(CellOf(4), Cell(2, 1));
  EXPECT_EQ(model::NextUnitInChain(5), 4);
  EXPECT_EQ(model::NextUnitInChain(4), 5);
}

TEST_F(EditorFormatMovesTest, TheLastMarkQuestionAnsweredNoLeavesEverythingAndAnAbandonedMovePutsTheChainBack) {
  OpenChainOfFour();
  ClickCell(0, 3);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ShiftF9();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"¿Quitar condición de última seguida?"});
  EXPECT_EQ(views::Editor().moveMode, 0);
  EXPECT_EQ(model::GetUnitChainLink(4), 1 | kLeadingMark);
  EXPECT_EQ(model::GetUnitChainLink(3), 4);

  // An abandoned move puts the chain back as the undo snapshot of its
  // start had it.
  ClickCell(0, 1);
  ShiftF9();
  ASSERT_EQ(model::GetUnitChainLink(1), 1);
  Key(platform::key::kEscape);
  EXPECT_EQ(views::Editor().moveMode, 0);
  EXPECT_EQ(model::GetUnitChainLink(1), 2);
  EXPECT_EQ(model::GetUnitChainLink(2), 3);
  EXPECT_EQ(model::GetUnitChainLink(4), 1 | kLeadingMark);
  EXPECT_EQ(RelatedUnits(5), std::vector<int>{1});
  EXPECT_EQ(CellOf(2), Cell(0, 1));
}

}  // namespace
