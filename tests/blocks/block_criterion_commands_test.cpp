// The criterion items of the blocks window's "Seleccionar" menu and its
// sub-selection, driven as the user drives them: the value dialog, the
// combination dialog, the criterion stored and the blocks listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "blocks_window_fixture.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Sends criterion commands to the open window with their dialog answers registered beforehand,
// then compares three things: the criteria in the active selection state, the marks on groups,
// subjects or blocks, and the list the window shows. A criterion is a code plus a value, and the
// value either packs the chosen elements or gives the number of a selection whose members are
// marked in the model. For that reason a check of the value alone is not enough when many elements
// are chosen. Rows count from 0 in display order, while blocks count from 1.
constexpr int kElementRows = 200;
constexpr int kStartButton = 100;
constexpr int kAndButton = 101;
constexpr int kOrButton = 102;
constexpr int kCmdGroupItem = 3516;
constexpr int kCmdCommonGroups = 3544;
constexpr int kCmdMissingClasses = 3549;
constexpr int kCmdSubselection = 1208;
constexpr int kFirstSelectionButton = 200;
constexpr int kSelectionOfGroups = 81;

// Fetched anew at each use, so no test holds a pointer across a command that changes the criteria.
const std::uint8_t* ActiveState() { return model::ActiveSelectionState().data(); }

int GroupAtRow(int row) { return model::ElementAtOrderPosition(model::kGroups, row); }
// The mark number is the number of the data selection; the row is turned into an element number
// because marks belong to elements, not to rows.
bool GroupInSelection(int mark, int row) { return model::TestElementMarkBit(mark, GroupAtRow(row), model::kGroups) != 0; }

TEST_F(BlockEditingTest, OneOrTwoGroupsAreOneValueAndThreeADataSelection) {
  fixtures::AddGroup("2B");
  ASSERT_TRUE(Open());
  ChooseRows({0, 2});
  AnswerKind(kStartButton);
  Command(kCmdGroupItem);
  ASSERT_EQ(model::CountCriteria(ActiveState()), 1);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), model::kGroups);
  // The first group sits in the low 16 bits and the second, plus one, in the high 16. Elements 1
  // and 3 would give 0x00040001. Thanks to the added one, a second element 0 still differs from an
  // empty upper half.
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), GroupAtRow(0) | ((GroupAtRow(2) + 1) << 16));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4})) << "blocks of 1A or 2A";

  // Puts a stale member into selection 0 before the command, which must replace the selection's
  // contents and not merely add to them.
  model::SetElementMarkBit(0, GroupAtRow(3), model::kGroups, 1);
  ChooseRows({0, 1, 2});
  AnswerKind(kStartButton);
  Command(kCmdGroupItem);
  ASSERT_EQ(model::CountCriteria(ActiveState()), 1);
  // Three groups no longer fit the packed value, so the code changes and the value becomes the
  // selection number, here 0.
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), kSelectionOfGroups);
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), 0);
  for (int row : {0, 1, 2}) EXPECT_TRUE(GroupInSelection(0, row)) << row;
  EXPECT_FALSE(GroupInSelection(0, 3)) << "an element not chosen leaves the selection";
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
}

// A second data selection of groups joined to one that uses selection 0
// asks which selection to use; started afresh it takes selection 0 again.
TEST_F(BlockEditingTest, ASecondDataSelectionJoinedToTheFirstTakesAnotherSelection) {
  fixtures::AddGroup("2B");
  ASSERT_TRUE(Open());
  ChooseRows({0, 1, 2});
  AnswerKind(kStartButton);
  Command(kCmdGroupItem);

  ChooseRows({1, 2, 3});
  AnswerKind(kOrButton);
  bool asked = false;
  OnDialog("PideNumeroSelec", [&asked](DialogDriver& d) {
    asked = true;
    EXPECT_FALSE(d.Enabled(kFirstSelectionButton)) << "selection 0 is in use";
    // The button's offset from the first one is the selection number, so this picks selection 2,
    // which the second criterion must then store as its value.
    d.Click(kFirstSelectionButton + 2);
  });
  Command(kCmdGroupItem);
  EXPECT_TRUE(asked);
  ASSERT_EQ(model::CountCriteria(ActiveState()), 2);
  EXPECT_EQ(model::CriterionValue(ActiveState(), 1), 2);
  EXPECT_TRUE(GroupInSelection(2, 3));
  EXPECT_FALSE(GroupInSelection(2, 0));
  EXPECT_TRUE(GroupInSelection(0, 0)) << "the first criterion's selection is kept";

  // Starting afresh discards both criteria, so selection 0 is free again and no number dialog is
  // scripted. Row 3 was not in it before, which proves it was refilled.
  ChooseRows({0, 1, 3});
  AnswerKind(kStartButton);
  Command(kCmdGroupItem);
  ASSERT_EQ(model::CountCriteria(ActiveState()), 1);
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), 0);
  EXPECT_TRUE(GroupInSelection(0, 3));
}

TEST_F(BlockEditingTest, CommonGroupsPackUpToThreeAndStoreMoreAsSelectionZero) {
  fixtures::AddGroup("2B");
  ASSERT_TRUE(Open());
  // Chosen in descending order on purpose: the stored value must not depend on the order of the
  // clicks.
  ChooseRows({2, 0});
  AnswerKind(kStartButton);
  Command(kCmdCommonGroups);
  const int low = std::min(GroupAtRow(0), GroupAtRow(2));
  const int high = std::max(GroupAtRow(0), GroupAtRow(2));
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 29);
  // One byte per group, lowest element in the lowest byte, with 0xFF in the unused bytes: groups 1
  // and 3 would give 0xFFFF0301. The cast is needed because the value is a signed int and is
  // negative here.
  EXPECT_EQ(static_cast<std::uint32_t>(model::CriterionValue(ActiveState(), 0)), 0xFFFF0000u | low | (high << 8));

  ChooseRows({0, 1, 2, 3});
  AnswerKind(kStartButton);
  Command(kCmdCommonGroups);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 29);
  // Four groups leave all bytes at 0xFF, which reads as -1, and the members are found through the
  // marks of selection 0. The code stays 29, so only the value tells the two forms apart.
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), -1);
  for (int row : {0, 1, 2, 3}) EXPECT_TRUE(GroupInSelection(0, row)) << row;
}

// With no criterion, or with all five in use, a criterion can only start a
// new selection; a cancelled combination leaves the criteria as they were.
TEST_F(BlockEditingTest, TheCombinationOffersOnlyStartWithNoneOrFiveCriteria) {
  ASSERT_TRUE(Open());
  // Registers the answer for the next command only, so it is called before each one. It joins with
  // And where that is allowed and otherwise starts a new selection.
  const auto joinable = [](bool expected) {
    OnDialog("PideTipoSel", [expected](DialogDriver& d) {
      EXPECT_EQ(d.Enabled(kAndButton), expected);
      EXPECT_EQ(d.Enabled(kOrButton), expected);
      d.Click(expected ? kAndButton : kStartButton);
    });
  };
  constexpr int kCmdDoubleClasses = 3524;
  joinable(false);
  Command(kCmdDoubleClasses);
  // The first command left one criterion; four joined ones bring it to the limit of five.
  for (int n = 0; n < 4; ++n) {
    joinable(true);
    Command(kCmdDoubleClasses);
  }
  ASSERT_EQ(model::CountCriteria(ActiveState()), 5);
  joinable(false);
  Command(kCmdDoubleClasses);
  // Start replaces all five criteria with the new one.
  EXPECT_EQ(model::CountCriteria(ActiveState()), 1);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 9);

  // Button 2 cancels the dialog, so the count and code checked below must be those from before.
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(2); });
  Command(kCmdDoubleClasses);
  EXPECT_EQ(model::CountCriteria(ActiveState()), 1);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 9);

  // Taken before the negated criterion replaces this one, as the reference for the complement
  // check.
  const std::vector<int> doubleClasses = Listed();
  constexpr int kNegateBox = 103;
  OnDialog("PideTipoSel", [](DialogDriver& d) {
    // The box must be set before Start, which ends the dialog.
    d.Click(kNegateBox);
    d.Click(kStartButton);
  });
  Command(kCmdDoubleClasses);
  EXPECT_EQ(model::CountCriteria(ActiveState()), 1);
  // Bit n of the mask belongs to criterion n, so 1 means that criterion 0 is negated.
  EXPECT_EQ(model::NegationMask(ActiveState()), 1u) << "a new negated criterion";
  for (int block : Listed()) EXPECT_EQ(std::count(doubleClasses.begin(), doubleClasses.end(), block), 0) << block;
  // With no block in both lists, sizes that add up to the fixture's four blocks prove that the
  // negation lists exactly the rest.
  EXPECT_EQ(Listed().size() + doubleClasses.size(), 4u);
}

// Subjects with an entry without teacher that the teachers' class lists do
// not cover go into the chosen selection; the others leave it.
TEST_F(BlockEditingTest, SubjectsMissingFromTheClassListsFillTheChosenSelection) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}, {2, {{s_.a1, s_.mus, 0, {s_.g1b}}}}, {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}}});
  // MAT has its teacher in block 1, so this earlier mark must be removed; only MUS in block 2
  // lacks one.
  model::SetElementMarkBit(1, s_.mat, model::kSubjects, 1);
  ASSERT_TRUE(Open());
  OnDialog("PideNumeroSelec", [](DialogDriver& d) { d.Click(kFirstSelectionButton + 1); });
  AnswerKind(kStartButton);
  Command(kCmdMissingClasses);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 80);
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), 1);
  EXPECT_NE(model::TestElementMarkBit(1, s_.mus, model::kSubjects), 0);
  EXPECT_EQ(model::TestElementMarkBit(1, s_.mat, model::kSubjects), 0);
  EXPECT_EQ(model::TestElementMarkBit(1, s_.len, model::kSubjects), 0);
  EXPECT_EQ(Listed(), (std::vector<int>{2}));
}

TEST_F(BlockEditingTest, TheSubselectionNeedsABlockAndListsTheChosenOnesByMarkThree) {
  ASSERT_TRUE(Open());
  // Mark 3 of a block is bit 0x8000 of its record's first word. Setting it on block 4, which is
  // not chosen below, shows that the command clears old marks.
  model::SetWordAt(model::BlockRecordAt(4), 0, model::WordAt(model::BlockRecordAt(4), 0) | 0x8000);
  OnDialog("SeleccionBloques", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kElementRows).size(), 4u);
    EXPECT_FALSE(d.Enabled(1)) << "nothing chosen yet";
    d.ClickRow(kElementRows, 0);
    // Rows 0 and 2 are blocks 1 and 3; true keeps the first row chosen.
    d.ClickRow(kElementRows, 2, true);
    EXPECT_TRUE(d.Enabled(1));
    EXPECT_EQ(d.Text(202), "TS:2");
    d.Click(1);
  });
  Command(kCmdSubselection);
  ASSERT_EQ(model::CountCriteria(ActiveState()), 1);
  EXPECT_EQ(model::CriterionCode(ActiveState(), 0), 25);
  EXPECT_EQ(model::CriterionValue(ActiveState(), 0), 3);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3})) << "block 4 lost its old mark 3";

  // Cancelling must leave both the criterion and the block marks alone, so the same two blocks
  // stay listed.
  OnDialog("SeleccionBloques", [](DialogDriver& d) { d.Click(2); });
  Command(kCmdSubselection);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace blockstest
