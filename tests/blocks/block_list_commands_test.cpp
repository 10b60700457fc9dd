// The commands of the blocks window that compare blocks or change the list
// without changing blocks: the comparisons, "Y tarde" and "Y mañana",
// "Quitar elemento cursor".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "model/lists/block_comparison.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/msgbox_record.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Marks sit in the top four bits of a block's word 0, mark n at bit 12 + n: mark 0 is 0x1000 and
// mark 3 is 0x8000.
constexpr int kMarkZero = 0x1000;
constexpr int kMarkThree = 0x8000;
constexpr int kCodeAfternoon = 11;
constexpr int kCodeMarked = 25;

class BlockListCommandsTest : public BlockEditingTest {
 protected:
  // Registers the answer to the aspects dialog, so it must come before the command that opens it.
  // Boxes 700 to 705 stand for bits 0 to 5 of the aspects. A click toggles a box, so only those
  // whose state differs from the wanted bit are clicked, whatever the dialog shows at its opening.
  static void AcceptAspects(int aspects) {
    OnDialog("PideCosasCompararBlo", [aspects](DialogDriver& d) {
      for (int i = 0; i < 6; ++i) {
        if (d.Checked(700 + i) != (((aspects >> i) & 1) != 0)) d.Click(700 + i);
      }
      d.Click(1);
    });
  }
  static int Header(int block) { return model::WordAt(model::BlockRecordAt(block), 0); }
  static const std::uint8_t* State() { return model::ActiveSelectionState().data(); }
};

TEST_F(BlockListCommandsTest, ASelectionComparedWithItselfHasNoDifferentBlocks) {
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kTeachers, s_.ana);
  // The command opens two dialogs, this one for the selection and then the one for the aspects;
  // both answers are registered before it runs.
  OnDialog("ElijaSeleccionBloUni", [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.Click(1);
  });
  AcceptAspects(0x3F);
  Command(1932);
  EXPECT_TRUE(Shown("Bloques distintos(1ª selección-actual): 0-0"));
  EXPECT_EQ(services::pref::Byte(services::pref::kBlockComparisonAspects), 0x3F) << "the aspects are kept";
}

TEST_F(BlockListCommandsTest, GroupsInAnotherOrderDifferOnlyWhenGroupsAreCompared) {
  // Blocks 1 and 2 share subject and teacher but differ in room, in the order of their groups and
  // in mark 0. Block 3 has one group where the others have two.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}},
             {5 | kMarkZero, {{s_.a2, s_.mat, s_.ana, {s_.g1b, s_.g1a}}}},
             {2 | kMarkThree, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}}});
  const int subjectsAndTeachers = model::kCompareBlockSubjects | model::kCompareBlockTeachers;
  EXPECT_TRUE(model::BlocksEqualUnder(1, 2, subjectsAndTeachers));
  EXPECT_FALSE(model::BlocksEqualUnder(1, 2, subjectsAndTeachers | model::kCompareBlockGroups));
  EXPECT_FALSE(model::BlocksEqualUnder(1, 2, model::kCompareBlockRooms));
  // With no aspect asked for, the number of groups still has to match: two against one is enough
  // to make the blocks different.
  EXPECT_FALSE(model::BlocksEqualUnder(1, 3, 0)) << "the group lists differ in length";

  ASSERT_TRUE(Open());
  AcceptAspects(subjectsAndTeachers | model::kCompareBlockGroups);
  Command(1924);
  // Blocks are compared across the two sides of mark 0. With groups compared nothing matches, so 1
  // and 3 count on the side without the mark and 2 on the side with it: 2-1.
  EXPECT_TRUE(Shown("Bloques distintos (sin 0-con 0): 2-1"));
  EXPECT_NE(Header(1) & kMarkThree, 0);
  EXPECT_NE(Header(2) & kMarkThree, 0);
  EXPECT_NE(Header(3) & kMarkThree, 0) << "block 3 has no equal";
  // The command adds its own criterion at the end, code 25 with value 3, so the list shows the
  // blocks that have just received mark 3.
  const int last = model::CountCriteria(State()) - 1;
  EXPECT_EQ(model::CriterionCode(State(), last), kCodeMarked);
  EXPECT_EQ(model::CriterionValue(State(), last), 3);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));

  // Forgets the first notice, so that the next check can only be met by the second run. That run
  // starts with mark 3 on all three blocks and has to take it off the pair that is now equal,
  // leaving block 3 alone: 1-0.
  platform::driver::ClearShownMessageBoxes();
  AcceptAspects(subjectsAndTeachers);
  Command(1924);
  EXPECT_TRUE(Shown("Bloques distintos (sin 0-con 0): 1-0"));
  EXPECT_EQ(Header(1) & kMarkThree, 0) << "the pair of equal blocks lost mark 3";
  EXPECT_EQ(Header(2) & kMarkThree, 0);
}

TEST_F(BlockListCommandsTest, TheCountNoticeComesBeforeTheListNarrowsToTheDifferentBlocks) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {5 | kMarkZero, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}}});
  ASSERT_TRUE(Open());
  std::vector<int> listedAtNotice;
  // This recorder takes the place of the usual one to read the list at the moment the notice
  // appears; checked after the command, the list would already be narrowed.
  platform::SetMessageBoxRecorder([&](const platform::MessageBoxSpec&) {
    listedAtNotice = Listed();
    return platform::kAnswerOk;
  });
  AcceptAspects(model::kCompareBlockSubjects | model::kCompareBlockTeachers);
  Command(1924);
  // The recorder above refers to a local vector, so the usual one is put back before the test
  // ends.
  platform::driver::InstallMessageBoxRecorder();
  EXPECT_EQ(listedAtNotice, (std::vector<int>{1, 2, 3}));
  // Blocks 1 and 2 differ only in mark 0, which is not an aspect, so they count as equal and block
  // 3 alone is left.
  EXPECT_EQ(Listed(), (std::vector<int>{3}));
}

TEST_F(BlockListCommandsTest, AfternoonTwiceLeavesOneShiftCriterionAndMorningReplacesIt) {
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kTeachers, s_.ana);
  Command(1949);
  Command(1949);
  // The teacher criterion stays at index 0 and the shift at index 1. A second 1949 adds nothing,
  // and 1950 rewrites the value from 1 to 0 instead of adding a third criterion, which would ask
  // for both shifts at once.
  ASSERT_EQ(model::CountCriteria(State()), 2);
  EXPECT_EQ(model::CriterionCode(State(), 1), kCodeAfternoon);
  EXPECT_EQ(model::CriterionValue(State(), 1), 1);
  Command(1950);
  ASSERT_EQ(model::CountCriteria(State()), 2);
  EXPECT_EQ(model::CriterionValue(State(), 1), 0);
}

TEST_F(BlockListCommandsTest, TheCursorsBlockLeavesTheListUntilTheNextRebuild) {
  ASSERT_TRUE(Open());
  CursorAt(4, blocks::kFieldSubject);
  Command(1269);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(blocks::CursorBlock(), 3) << "from the last row the cursor goes up";
  // The command takes the row out of the list only: the model still has four blocks, and as no
  // criterion excludes block 4, a rebuild lists it again.
  EXPECT_EQ(model::BlockCount(), 4);
  blocks::RefreshBlockList();
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace blockstest
