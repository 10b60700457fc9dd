// Moving or copying an element of the blocks window as the user does it: F9
// on a cell picks its element, F9 (with Ctrl or Shift as wanted) on another
// cell drops it there; the mouse drags it the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using fixtures::EntryWords;
constexpr int kByHand = model::kEntryRoomFixed;  // subject word bit 13: a teacher put in by hand
constexpr int kUndoDrop = 115;
constexpr int kCmdMoveOrCopy = 1436;

// Walks through the two steps of a move with the command itself. While an element is picked up,
// pairBlock holds its block and moveElement its number; 0 and -1 mean that no move is under way.
class BlockFieldMoveTest : public BlockEditingTest {
 protected:
  // "Mover o copiar as-pr-au o gr..." on the cursor cell with Ctrl or Shift
  // held (or neither), as the keyboard tells them.
  void F9(unsigned modifiers = 0) {
    const platform::WindowHandle window = blocks::BlocksWindowHandle();
    if (modifiers == 0) {
      Command(kCmdMoveOrCopy);
      return;
    }
    // The key press is dispatched before the command so that the modifier counts as held, and the
    // release after it so that later commands run without it. If both modifiers are given, Shift
    // is the key sent.
    const int key = (modifiers & platform::mod::kShift) != 0 ? platform::key::kShift : platform::key::kControl;
    platform::driver::QueueKeyDown(window, key, modifiers);
    platform::DispatchPending();
    Command(kCmdMoveOrCopy);
    platform::driver::QueueKeyUp(window, key, 0);
    platform::DispatchPending();
  }
  // The first F9 goes without modifiers, as they are meant for the drop. Entries count from 1,
  // groups in an entry from 0. A failed ASSERT leaves this helper only, and the calling test runs
  // on.
  void Move(int fromBlock, int fromKind, int toBlock, int toKind, unsigned modifiers = 0, int toEntry = 1, int toNth = 0) {
    CursorAt(fromBlock, fromKind);
    F9();
    ASSERT_EQ(blocks::BlocksWindow().pairBlock, fromBlock);
    CursorAt(toBlock, toKind, toEntry, toNth);
    F9(modifiers);
    EXPECT_EQ(blocks::BlocksWindow().pairBlock, 0) << "every drop ends the move";
    EXPECT_EQ(blocks::BlocksWindow().moveElement, -1);
  }
};

TEST_F(BlockFieldMoveTest, AnElementDroppedOnItsKindInAnotherBlockReplacesIt) {
  ASSERT_TRUE(Open());
  Move(3, blocks::kFieldTeacher, 4, blocks::kFieldTeacher);
  // Before the drop the entry was {a2, mat, ana, {g2a}}: the teacher changes and the subject word
  // gains the by-hand mark.
  EXPECT_EQ(BlockEntries(4), (std::vector<EntryWords>{{s_.a2, s_.mat | kByHand, s_.lui, {s_.g2a}}}));
  EXPECT_EQ(BlockEntries(3)[0].teacher, s_.lui) << "the block it came from keeps it";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoDrop);

  Move(4, blocks::kFieldRoom, 3, blocks::kFieldRoom);
  EXPECT_EQ(BlockEntries(3)[0].room, s_.a2);
}

// Ctrl, the block the element came from, a field of another kind or Shift
// with a subject make the drop add the element to the target block.
TEST_F(BlockFieldMoveTest, OtherDropsAddTheElementNextToTheTarget) {
  struct Case {
    const char* what;
    int fromBlock, fromKind, toBlock, toKind;
    unsigned modifiers;
    int block;
    std::vector<EntryWords> after;
  };
  const School& s = s_;
  // A new entry placed after the target takes over its groups and leaves the target with an empty
  // list, which stands for sharing them. Dropping len on the room of {a1, mat, ana, {g1a, g1b}}
  // gives {a1, mat, ana, {}} and {0, len, 0, {g1a, g1b}}. With Shift the new entry goes in front
  // and has the empty list itself.
  const std::vector<Case> cases = {
      {"a group with Ctrl joins the list after the target group", 4, blocks::kFieldGroup, 1, blocks::kFieldGroup,
       platform::mod::kControl, 1, {{s.a1, s.mat, s.ana, {s.g1a, s.g2a, s.g1b}}}},
      {"a subject on a room is a new entry after it that shares its groups", 2, blocks::kFieldSubject, 1, blocks::kFieldRoom, 0, 1,
       {{s.a1, s.mat, s.ana, {}}, {0, s.len, 0, {s.g1a, s.g1b}}}},
      {"a room with Ctrl is a new entry with that room", 3, blocks::kFieldRoom, 4, blocks::kFieldRoom, platform::mod::kControl, 4,
       {{s.a2, s.mat, s.ana, {}}, {s.a1, 0, 0, {s.g2a}}}},
      {"a subject with Shift is a new entry before the target", 3, blocks::kFieldSubject, 4, blocks::kFieldTeacher,
       platform::mod::kShift, 4, {{0, s.mus, 0, {}}, {s.a2, s.mat, s.ana, {s.g2a}}}},
      {"a teacher with Ctrl on a teacher of another block", 3, blocks::kFieldTeacher, 4, blocks::kFieldTeacher,
       platform::mod::kControl, 4, {{s.a2, s.mat, s.ana, {}}, {0, kByHand, s.lui, {s.g2a}}}},
  };
  ASSERT_TRUE(Open());
  for (const Case& c : cases) {
    // Each case gets the four blocks afresh, because a drop changes them and later cases count on
    // these contents. The list is then refreshed, as the blocks were replaced while the window was
    // open.
    SetBlocks({{5, {{s.a1, s.mat, s.ana, {s.g1a, s.g1b}}}},
               {3, {{s.a2, s.len, s.lui, {s.g2a}}, {s.a1, s.mus, s.ana, {s.g1a}}}, 0, {1}},
               {2, {{s.a1, s.mus, s.lui, {s.g1b}}}},
               {5, {{s.a2, s.mat, s.ana, {s.g2a}}}}});
    blocks::RefreshBlockList();
    Move(c.fromBlock, c.fromKind, c.toBlock, c.toKind, c.modifiers);
    EXPECT_EQ(BlockEntries(c.block), c.after) << c.what;
  }
}

TEST_F(BlockFieldMoveTest, CopiesPassTheTrialsOfAReplacement) {
  ASSERT_TRUE(Open());
  const std::vector<EntryWords> third = BlockEntries(3);
  // Dropping a teacher on its own cell has nothing to replace; it is handled as a copy and
  // refused, since the block has that teacher.
  Move(3, blocks::kFieldTeacher, 3, blocks::kFieldTeacher);
  EXPECT_TRUE(Shown("El bloque tiene ya al profesor\nNúmero de bloque 3")) << "a teacher on its own block's teacher is a copy";
  EXPECT_EQ(BlockEntries(3), third);

  platform::driver::ClearShownMessageBoxes();
  Move(4, blocks::kFieldGroup, 1, blocks::kFieldGroup, platform::mod::kControl, 1, 0);
  // Aims at position 1, where the first drop has just put g2a, and must change nothing.
  Move(4, blocks::kFieldGroup, 1, blocks::kFieldGroup, platform::mod::kControl, 1, 1);
  EXPECT_EQ(BlockEntries(1)[0].groups, (std::vector<int>{s_.g1a, s_.g2a, s_.g1b})) << "a list takes a group once";
}

TEST_F(BlockFieldMoveTest, TheMouseDragsAnElementOntoAnotherCell) {
  ASSERT_TRUE(Open());
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  // Finds the row and column of a cell by placing the cursor on it, so both points are worked out
  // before the button goes down. With a margin of 10 and columns 40 wide, column 2 has its centre
  // at 10 + 80 + 20 = 110.
  const auto centre = [&](int block, int kind) {
    CursorAt(block, kind);
    const ui::ListViewState& v = w.view;
    return platform::Point{v.leftMargin + v.cursorColumn * v.columnWidth + v.columnWidth / 2,
                           v.topMargin + v.cursorRow * v.rowHeight + v.rowHeight / 2};
  };
  const platform::Point from = centre(3, blocks::kFieldTeacher);
  const platform::Point to = centre(4, blocks::kFieldTeacher);
  platform::driver::MouseDown(w.pane, from);
  // This move stays on the press point; the next goes one column aside, far enough to begin the
  // drag before the target is reached.
  platform::driver::MoveMouse(w.pane, from, platform::mod::kLeftButton);
  platform::driver::MoveMouse(w.pane, {from.x + w.view.columnWidth, from.y}, platform::mod::kLeftButton);
  EXPECT_EQ(w.pairBlock, 3);
  EXPECT_TRUE(w.drag.active) << "the label shows the dragged teacher";
  platform::driver::MoveMouse(w.pane, to, platform::mod::kLeftButton);
  platform::driver::MouseUp(w.pane, to);
  EXPECT_EQ(BlockEntries(4)[0].teacher, s_.lui);
  EXPECT_EQ(blocks::CursorBlock(), 4) << "the cursor follows a handled drop";
  EXPECT_FALSE(w.drag.active);
  EXPECT_EQ(w.pairBlock, 0);
}

TEST_F(BlockFieldMoveTest, ADragBeginsPastHalfALineOfTheListFont) {
  ASSERT_TRUE(Open());
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  CursorAt(3, blocks::kFieldTeacher);
  const ui::ListViewState& v = w.view;
  const platform::Point from{v.leftMargin + v.cursorColumn * v.columnWidth + v.columnWidth / 2,
                             v.topMargin + v.cursorRow * v.rowHeight + 1};
  const int half = ui::ElementLists().textHeight / 2;
  // With half a row above half + 1, a drag that begins at half + 1 shows that the text height is
  // the measure, not the row height. For a text height of 16, 8 pixels down start nothing and 9
  // start the drag.
  ASSERT_GT(v.rowHeight / 2, half + 1) << "rows are taller than a line";
  platform::driver::MouseDown(w.pane, from);
  platform::driver::MoveMouse(w.pane, from, platform::mod::kLeftButton);
  platform::driver::MoveMouse(w.pane, {from.x, from.y + half}, platform::mod::kLeftButton);
  EXPECT_EQ(w.pairBlock, 0);
  platform::driver::MoveMouse(w.pane, {from.x, from.y + half + 1}, platform::mod::kLeftButton);
  EXPECT_EQ(w.pairBlock, 3);
  EXPECT_TRUE(w.drag.active);
  platform::driver::MouseUp(w.pane, {-5, -5});  // off the list: nothing dropped
  EXPECT_EQ(w.pairBlock, 0);
}

// The side list of teachers: an element dragged out of it drops on the
// cell of the row under the mouse as a move from no block (replacing a
// teacher, or copied with Ctrl); released outside the window, or with
// Escape pressed on the way, it changes nothing.
TEST_F(BlockFieldMoveTest, AnElementDraggedOutOfTheSideListDropsOnTheCellUnderTheMouse) {
  // Set before the window opens. The preference holds the element kind plus one.
  services::pref::SetByte(blocks::pref::kSideList, model::kTeachers + 1);
  ASSERT_TRUE(Open());
  const blocks::BlocksWindowState& w = blocks::BlocksWindow();
  const auto rowOf = [](int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); };
  // The centre of a cell in the window's client coordinates.
  const auto cell = [&](int block, int kind) {
    CursorAt(block, kind);
    const ui::ListViewState& v = w.view;
    const platform::Point inPane{v.leftMargin + v.cursorColumn * v.columnWidth + v.columnWidth / 2,
                                 v.topMargin + v.cursorRow * v.rowHeight + v.rowHeight / 2};
    // The drag ends on the window, not on its pane, so the point goes from pane to screen and from
    // there to window coordinates.
    return platform::ToClient(w.window, platform::ToScreen(w.pane, inPane));
  };

  const platform::Point teacherOf4 = cell(4, blocks::kFieldTeacher);
  // Takes the cursor away from block 4, where cell() left it, so that finding it there after the
  // drop proves that it followed.
  CursorAt(1, blocks::kFieldSubject);
  platform::driver::DragFromList(w.sideList, rowOf(s_.lui), w.window, teacherOf4);
  EXPECT_EQ(BlockEntries(4), (std::vector<EntryWords>{{s_.a2, s_.mat | kByHand, s_.lui, {s_.g2a}}}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoDrop);
  EXPECT_EQ(blocks::CursorBlock(), 4) << "the cursor follows a handled drop";
  EXPECT_FALSE(w.drag.active);
  EXPECT_EQ(w.pairBlock, 0);

  // No subject comes along: the subject word of the new entry has just the by-hand mark. The entry
  // takes over g1b, and the list of the first one becomes empty.
  platform::driver::DragFromList(w.sideList, rowOf(s_.ana), w.window, cell(3, blocks::kFieldTeacher), platform::mod::kControl);
  EXPECT_EQ(BlockEntries(3), (std::vector<EntryWords>{{s_.a1, s_.mus, s_.lui, {}}, {0, kByHand, s_.ana, {s_.g1b}}}))
      << "with Ctrl the teacher is copied next to the target";

  // Serves both trials below, neither of which may change a word.
  const std::vector<int> before = AllBlockWords();
  platform::driver::DragFromList(w.sideList, rowOf(s_.ana), w.window, {-10, teacherOf4.y});
  EXPECT_EQ(AllBlockWords(), before) << "released outside the window";
  EXPECT_EQ(w.moveElement, -1);

  const platform::Rect item = platform::ListItemRect(w.sideList, rowOf(s_.ana));
  const platform::Point press{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  platform::driver::MouseDown(w.sideList, press);
  platform::driver::MoveMouse(w.sideList, press, platform::mod::kLeftButton);
  // One row height down is enough to begin the drag, which then reports the special block number
  // of the side list as its origin.
  platform::driver::MoveMouse(w.sideList, {press.x, press.y + item.Height()}, platform::mod::kLeftButton);
  EXPECT_EQ(w.pairBlock, blocks::kSideListPairBlock);
  EXPECT_EQ(w.moveElement, s_.ana);
  EXPECT_TRUE(platform::WindowVisible(w.drag.label)) << "the label shows the dragged teacher";
  platform::driver::PressKey(w.sideList, platform::key::kEscape);
  EXPECT_EQ(w.pairBlock, 0) << "Escape ends the move";
  EXPECT_FALSE(platform::WindowVisible(w.drag.label));
  // The rest of the gesture after Escape: moving and releasing over a teacher cell finds no move
  // to finish.
  platform::driver::MoveMouse(w.window, teacherOf4, platform::mod::kLeftButton);
  platform::driver::MouseUp(w.window, teacherOf4);
  EXPECT_EQ(AllBlockWords(), before);
}

}  // namespace
}  // namespace blockstest
