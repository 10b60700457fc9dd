// The marks 0 to 3 of blocks: set, cleared or inverted on the listed blocks
// or on the cursor's block through the mark dialogs, with one undo snapshot
// for a change of the list and none for the cursor's block alone.
#include <gtest/gtest.h>

#include "blocks/block_marks.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "blocks_window_fixture.h"

namespace blockstest::marks {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kAccept = 1;
constexpr int kClearOthers = 111;
constexpr int kUndoMarks = 127;

bool HasMark(int block, int mark) { return (model::WordAt(model::BlockRecordAt(block), 0) & (1 << (12 + mark))) != 0; }

int Snapshots() {
  int n = 0;
  while (model::UndoSlotOfAge(n) >= 0) ++n;
  return n;
}

void Answer(const char* dialog, int button, bool clearOthers = false) {
  OnDialog(dialog, [button, clearOthers](DialogDriver& d) {
    d.Click(button);
    if (clearOthers) d.Click(kClearOthers);
    d.Click(kAccept);
  });
}

class BlockMarksTest : public BlockEditingTest {};

TEST_F(BlockMarksTest, SetBlockMarkTreatsOneBlockOrTheList) {
  ASSERT_TRUE(Open());
  blocks::SetBlockMark(2, blocks::kBlockMarkSet, 1);
  EXPECT_TRUE(HasMark(2, 1));
  blocks::SetBlockMark(2, blocks::kBlockMarkInvert, 1);
  EXPECT_TRUE(HasMark(2, 1)) << "inverting one block changes nothing";
  blocks::SetBlockMark(0, blocks::kBlockMarkInvert, 1);
  EXPECT_FALSE(HasMark(2, 1));
  EXPECT_TRUE(HasMark(1, 1) && HasMark(3, 1) && HasMark(4, 1));
  const int header = model::WordAt(model::BlockRecordAt(1), 0);
  blocks::SetBlockMark(0, blocks::kBlockMarkSet, 4);
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(1), 0), header) << "there is no mark 4";
}

TEST_F(BlockMarksTest, TheDialogsMarkTheCursorBlockOrTheList) {
  ASSERT_TRUE(Open());
  CursorAt(3, blocks::kFieldSubject, 1);
  const int before = Snapshots();
  Answer("PideTipoBloMarcar", 106);  // "Marcar bloque con" 2
  Command(1917);
  EXPECT_TRUE(HasMark(3, 2));
  EXPECT_FALSE(HasMark(1, 2));
  EXPECT_EQ(Snapshots(), before) << "the cursor's block alone takes no snapshot";

  // The whole list with "Desmarcar todos..." ticked: one snapshot.
  Answer("PideTipoBloMarcar", 101, true);
  Command(1917);
  for (int b = 1; b <= 4; ++b) EXPECT_TRUE(HasMark(b, 1)) << b;
  EXPECT_EQ(Snapshots(), before + 1);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoMarks);

  Answer("PideTipoBloDesmarcar", 101);
  Command(1918);
  EXPECT_FALSE(HasMark(1, 1));

  Answer("PideNumeroInvBloMarcar", 102);
  Command(1919);
  EXPECT_FALSE(HasMark(3, 2)) << "inverted";
  EXPECT_TRUE(HasMark(1, 2));
}

TEST_F(BlockMarksTest, WithAnEmptyListTheMarkCommandsOpenNoDialog) {
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, 15, 9);  // ">=: " past the last block: none listed
  ASSERT_TRUE(Listed().empty());
  const int before = Snapshots();
  platform::driver::ClearDialogScripts();
  for (int id : {1917, 1918, 1919}) Command(id);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(Snapshots(), before);
}

}  // namespace
}  // namespace blockstest::marks
