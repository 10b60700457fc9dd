// Blocks deleted and groups, classes and incompatibilities taken out of the
// listed blocks: the runs of entries that share a group list keep or lose
// that list as a whole, a block left without entries goes with every
// reference to it, and the closing notice counts each block with generated
// units once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/blocks_window_state.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "units/units.h"
#include "blocks_window_fixture.h"

namespace blockstest::removal {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kYes = platform::kAnswerYes;
constexpr int kNo = platform::kAnswerNo;
constexpr int kGroupList = 200;
constexpr int kSubjectList = 102;
constexpr int kTeacherList = 402;
constexpr int kAccept = 1;
constexpr int kCancel = 2;
// The tail of the closing notice. The tests put the expected number of blocks in front of it, as
// in "1" or "2" + kDeletedNotice.
const std::string kDeletedNotice =
    " de los bloques borrados o modificados tienen unidades generadas.\nPuede modificarlas desde Unidades.";

// An entry with room and teacher 0. Without groups it belongs to the run closed by the next entry
// that has some: E(1), E(2, {7}) is one run of two classes sharing group 7.
units::EntryWords E(int subject, std::vector<int> groups = {}) { return {0, subject, 0, std::move(groups)}; }

std::vector<int> Subjects(const units::UnitWords& w) {
  std::vector<int> out;
  for (const units::EntryWords& e : w.entries) out.push_back(e.subject);
  return out;
}
std::vector<std::vector<int>> Groups(const units::UnitWords& w) {
  std::vector<std::vector<int>> out;
  for (const units::EntryWords& e : w.entries) out.push_back(e.groups);
  return out;
}

// The predicate takes out group 7 in each case. The flag wholeRuns decides what happens to a run
// whose list becomes empty: with true all its entries go, so E(1), E(2, {7}), E(3, {8}) leaves
// only 3; with false the three entries stay and only the list of 2 is emptied.
TEST(BlockRuns, GroupsLeaveRunsAndARunWithoutGroupsGoesOnlyWhenAsked) {
  struct Case {
    const char* what;
    std::vector<units::EntryWords> entries;
    bool wholeRuns;
    std::vector<int> subjects;
    std::vector<std::vector<int>> groups;
  };
  const std::vector<Case> cases = {
      {"a shared group leaves the run in place", {E(1), E(2, {7, 8})}, true, {1, 2}, {{}, {8}}},
      {"a run losing its last group goes", {E(1), E(2, {7}), E(3, {8})}, true, {3}, {{8}}},
      {"without whole runs the entries stay", {E(1), E(2, {7}), E(3, {8})}, false, {1, 2, 3}, {{}, {}, {8}}},
      {"every occurrence of the group goes", {E(1, {7, 8, 7})}, true, {1}, {{8}}},
      {"the only run going leaves nothing", {E(1), E(2, {7})}, true, {}, {}},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, since the call edits the entries in place. Subjects and
    // groups are compared separately to show both which entries are left and which of them carries
    // the list.
    units::UnitWords w{5, c.entries};
    EXPECT_TRUE(units::RemoveGroupsFromRuns(w, [](int g) { return g == 7; }, c.wholeRuns)) << c.what;
    EXPECT_EQ(Subjects(w), c.subjects) << c.what;
    EXPECT_EQ(Groups(w), c.groups) << c.what;
  }
}

// The list of a run stands on its last entry, so removing that entry must pass the list to the one
// before: from E(1), E(2), E(3, {7}) without 3, entry 2 receives {7}. The list may move only
// within its run. When 2 is alone with {8} after E(1, {7}), the {8} disappears and 1 keeps {7}.
TEST(BlockRuns, ARemovedClassLeavesItsRunsListWithTheClassesLeft) {
  struct Case {
    const char* what;
    std::vector<units::EntryWords> entries;
    int subject;  // the class taken out
    std::vector<int> subjects;
    std::vector<std::vector<int>> groups;
  };
  const std::vector<Case> cases = {
      {"first of a run of three", {E(1), E(2), E(3, {7})}, 1, {2, 3}, {{}, {7}}},
      {"last of a run hands the list back", {E(1), E(2), E(3, {7})}, 3, {1, 2}, {{}, {7}}},
      {"alone in a later run: its list goes with it", {E(1, {7}), E(2, {8}), E(3, {9})}, 2, {1, 3}, {{7}, {9}}},
      {"twice in one run", {E(4), E(1), E(1, {7}), E(5, {8})}, 1, {4, 5}, {{7}, {8}}},
      {"the only class", {E(1, {7})}, 1, {}, {}},
  };
  for (const Case& c : cases) {
    units::UnitWords w{5, c.entries};
    EXPECT_TRUE(units::RemoveEntriesFromRuns(w, [&c](const units::EntryWords& e) { return e.subject == c.subject; })) << c.what;
    EXPECT_EQ(Subjects(w), c.subjects) << c.what;
    EXPECT_EQ(Groups(w), c.groups) << c.what;
  }
}

class BlockRemovalTest : public BlockEditingTest {
 protected:
  static int LastUndoAction() { return model::UndoSlot(model::UndoSlotOfAge(0)).action; }
  // Rows follow the display order, hence the conversion from group number to position. The first
  // click starts the selection and the later ones, with the last argument true, extend it. The
  // groups are captured by value because the handler runs when a later command opens the dialog,
  // after this method has returned.
  void ChooseGroups(std::vector<int> groups) {
    OnDialog("HazSelImpresion", [this, groups](DialogDriver& d) {
      for (std::size_t i = 0; i < groups.size(); ++i) {
        d.ClickRow(kGroupList, model::OrderPositionOf(model::kGroups, groups[i]), i > 0);
      }
      d.Click(kAccept);
    });
  }
};

TEST_F(BlockRemovalTest, ChosenGroupsLeaveTheListedBlocksAndABlockLeftEmptyIsDeleted) {
  // Unit 1 comes from block 2 and unit 2 from block 3, so the two checks of GeneratingBlockOf
  // below follow one block that is changed and one that is deleted.
  SetGeneratedUnits({2, 3});
  ASSERT_TRUE(Open());
  ChooseGroups({s_.g1b, s_.g2a});
  // Yes lets the entries go with their last group. Block 2 loses its entry with 2A and keeps the
  // one with 1A; block 1 only loses 1B, as 1A still holds its entry.
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1397);
  EXPECT_EQ(LastUndoAction(), 102);
  ASSERT_EQ(model::BlockCount(), 2) << "blocks 3 and 4 had only the chosen groups";
  EXPECT_EQ(BlockEntries(1), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g1a}}}));
  EXPECT_EQ(BlockEntries(2), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
  EXPECT_EQ(model::IncompatibleBlocksOf(2), std::vector<int>{1});
  EXPECT_EQ(model::GeneratingBlockOf(1), 2);
  EXPECT_EQ(model::GeneratingBlockOf(2), 0) << "the unit of the deleted block lost its block";
  // Block 2 was changed and block 3 deleted, and both had units, so the notice says 2. Blocks 1
  // and 4 were affected too but had none, and are not counted.
  EXPECT_TRUE(Shown("2" + kDeletedNotice));
  Close();

  // With No the entries stay without their groups; block 1, which loses
  // both of its groups, counts once.
  BuildSchool();
  SetGeneratedUnits({1});
  ASSERT_TRUE(Open());
  ChooseGroups({s_.g1a, s_.g1b});
  platform::driver::ScriptMessageBoxAnswers({kNo});
  Command(1397);
  // With No, even block 3, which had only group 1B, stays with an empty group list, so no block is
  // renumbered.
  ASSERT_EQ(model::BlockCount(), 4);
  EXPECT_EQ(BlockEntries(1), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mat, s_.ana, {}}}));
  EXPECT_EQ(BlockEntries(3), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.lui, {}}}));
  // Two groups leave block 1, but it is counted by block and not by removal. Block 3 changes too,
  // without units, and adds nothing.
  EXPECT_TRUE(Shown("1" + kDeletedNotice));
  EXPECT_FALSE(Shown("2" + kDeletedNotice));
}

TEST_F(BlockRemovalTest, ChosenClassesLeaveTheListedBlocks) {
  ASSERT_TRUE(Open());
  OnDialog("ElijaAPABorrar", [this](DialogDriver& d) {
    d.ClickRow(kTeacherList, model::OrderPositionOf(model::kTeachers, s_.lui));
    d.Click(kAccept);
  });
  Command(1398);
  EXPECT_EQ(LastUndoAction(), 103);
  ASSERT_EQ(model::BlockCount(), 3) << "block 3 was Lui's only";
  // Block 2 loses Lui's entry and keeps Ana's. The former block 4 moves down to number 3 once
  // block 3 is gone.
  EXPECT_EQ(BlockEntries(2), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
  EXPECT_EQ(BlockEntries(3), (std::vector<fixtures::EntryWords>{{s_.a2, s_.mat, s_.ana, {s_.g2a}}}));

  // A subject and any teacher.
  OnDialog("ElijaAPABorrar", [this](DialogDriver& d) {
    d.ClickRow(kSubjectList, model::OrderPositionOf(model::kSubjects, s_.mat));
    d.Click(kAccept);
  });
  Command(1398);
  // Blocks 1 and 3 held nothing but MAT and are deleted, so the former block 2 becomes block 1.
  ASSERT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(BlockEntries(1), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
}

// Lui is fictitious and offered chosen; the user adds room A2 and group 1B.
// Block 3 was Lui's only; block 4's subject word keeps its flag with the room.
TEST_F(BlockRemovalTest, ChosenFictitiousElementsLeaveTheListedBlocks) {
  constexpr int kTeacherByHand = 0x2000;
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}},
             {5, {{s_.a2, s_.mat | kTeacherByHand, s_.ana, {s_.g2a}}}}});
  model::SetLevel(model::ElementRecordAt(model::kTeachers, s_.lui), model::kFictitiousLevel);
  SetGeneratedUnits({1, 3});
  ASSERT_TRUE(Open());
  // The words of all blocks are kept to show that a cancelled dialog leaves every one of them as
  // it was.
  const std::vector<int> before = AllBlockWords();
  OnDialog("ElijaFicticios", [](DialogDriver& d) { d.Click(kCancel); });
  Command(1402);
  EXPECT_EQ(AllBlockWords(), before) << "cancelled";

  const School s = s_;
  std::vector<int> preselected;
  OnDialog("ElijaFicticios", [&](DialogDriver& d) {
    // Read before any click, so that it holds what the dialog itself offered and not what the test
    // adds.
    preselected = d.SelectedRows(kTeacherList);
    d.ClickRow(302, model::OrderPositionOf(model::kRooms, s.a2));
    d.ClickRow(202, model::OrderPositionOf(model::kGroups, s.g1b));
    d.Click(kAccept);
  });
  Command(1402);
  EXPECT_EQ(preselected, std::vector<int>{model::OrderPositionOf(model::kTeachers, s_.lui)});
  EXPECT_EQ(LastUndoAction(), 109);
  // A removed teacher takes the whole entry along, while a removed room is only set to 0. So block
  // 3 disappears and block 2 loses its first entry, but the former block 4 keeps its class without
  // a room and becomes block 3.
  ASSERT_EQ(model::BlockCount(), 3);
  EXPECT_EQ(BlockEntries(1), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g1a}}}));
  EXPECT_EQ(BlockEntries(2), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
  EXPECT_EQ(BlockEntries(3), (std::vector<fixtures::EntryWords>{{0, s_.mat | kTeacherByHand, s_.ana, {s_.g2a}}}));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Shown("2" + kDeletedNotice)) << "blocks 1 and 3 had units; block 4 had none";
}

TEST_F(BlockRemovalTest, BlocksAndIncompatibilitiesAreDeletedAfterTheQuestions) {
  SetGeneratedUnits({4});
  ASSERT_TRUE(Open());
  CursorAt(4, blocks::kFieldSubject, 1);
  // The answers are queued before each command, as many as it has questions: one for the cursor's
  // block, two for the incompatibilities and two for the whole list.
  platform::driver::ScriptMessageBoxAnswers({kNo});
  Command(1262);
  EXPECT_EQ(model::BlockCount(), 4) << "No keeps the block";
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1262);
  EXPECT_TRUE(Shown("¿Borrar el bloque del cursor?"));
  EXPECT_EQ(LastUndoAction(), 100);
  ASSERT_EQ(model::BlockCount(), 3);
  EXPECT_TRUE(Shown("1" + kDeletedNotice));
  // The unit itself remains; only its reference to the deleted block becomes 0.
  EXPECT_EQ(model::GeneratingBlockOf(1), 0);

  // Every incompatibility of the list goes from both sides.
  platform::driver::ScriptMessageBoxAnswers({kYes, kYes});
  Command(1497);
  EXPECT_EQ(LastUndoAction(), 151);
  // Checking blocks 1 and 2 covers both ends of their pair: clearing one side only would leave the
  // other pointing at a block that no longer lists it.
  EXPECT_TRUE(model::IncompatibleBlocksOf(1).empty());
  EXPECT_TRUE(model::IncompatibleBlocksOf(2).empty());

  // Every listed block: asked twice.
  platform::driver::ScriptMessageBoxAnswers({kYes, kNo});
  // Yes to the first question is not enough: No to the second must leave all three blocks in
  // place.
  Command(1263);
  EXPECT_EQ(model::BlockCount(), 3);
  platform::driver::ScriptMessageBoxAnswers({kYes, kYes});
  Command(1263);
  EXPECT_TRUE(Shown("¿Borrar todos los bloques seleccionados?"));
  EXPECT_EQ(LastUndoAction(), 101);
  EXPECT_EQ(model::BlockCount(), 0);
}

}  // namespace
}  // namespace blockstest::removal
