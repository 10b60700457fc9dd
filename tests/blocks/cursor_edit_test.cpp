// Editing at the cursor of the blocks window as the user does it: Return on
// a cell, the two-block operations with their questions, the teacher
// assignment walk, the room chain, the side-list drop, deleting, inserting
// and splitting at the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/tutorship_requests.h"
#include "units/units.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Places the cursor on a cell, sends the window a command by number, then compares the block
// records, the window's state, the message boxes shown and the newest undo slot. Answers and
// dialog scripts have to be queued before the command that asks for them, since the dialogs run
// inside it. Two-block operations keep their first block in pairBlock and the teacher walk keeps
// its teacher in assignTeacher, so the tests read both to see whether an operation is still
// pending. Tests that need particular blocks replace the school's own ones before opening the
// window.
constexpr int kChooserList = 200;
constexpr int kYes = platform::kAnswerYes;
constexpr int kNo = platform::kAnswerNo;

class CursorEditTest : public BlockEditingTest {
 protected:
  // Copies the whole record out of the model, so the bytes can still be compared after a command
  // has had the chance to edit the block.
  static std::vector<std::uint8_t> Record(int block) {
    const std::uint8_t* at = model::BlockRecordAt(block);
    return {at, at + units::BlockRecordBytes(block)};
  }
  // The chooser picks the element at its display row.
  static void Choose(int kind, int element) {
    // The script runs only when the chooser opens, after this function has returned, so kind and
    // element are captured by value. Scripts for the same dialog are used up in the order they
    // were queued, one for each opening.
    OnDialog("ElijaDato", [=](DialogDriver& d) { d.DoubleClickRow(kChooserList, model::OrderPositionOf(kind, element)); });
  }
};

TEST_F(CursorEditTest, IncompatibleBlocksArePairedWithTheQuestionAndEndedByEscape) {
  ASSERT_TRUE(Open());
  blocks::BlocksWindowState& w = blocks::BlocksWindow();
  // Blocks 3 (MUS LUI) and 4 (MAT ANA) share neither subject nor teacher.
  CursorAt(3, blocks::kFieldSubject);
  // Command 2496 makes the cursor's block the pending one, and Return (1310) on a different block
  // completes the pair. Zero in pairBlock means that nothing is pending.
  Command(2496);
  EXPECT_EQ(w.pairBlock, 3);
  Command(1310);
  EXPECT_EQ(w.pairBlock, 3) << "Return on the pending block keeps it pending";
  CursorAt(4, blocks::kFieldSubject);
  platform::driver::ScriptMessageBoxAnswers({kNo});
  Command(1310);
  EXPECT_TRUE(Shown("Los bloques no tienen asignaturas ni profesores comunes. ¿Continuar?"));
  EXPECT_EQ(w.pairBlock, 0) << "No ends the operation";
  EXPECT_TRUE(model::IncompatibleBlocksOf(4).empty());

  CursorAt(3, blocks::kFieldSubject);
  // The No has ended the operation, so it must be started again from block 3 before Yes can be
  // tried.
  Command(2496);
  CursorAt(4, blocks::kFieldSubject);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1310);
  EXPECT_EQ(model::IncompatibleBlocksOf(3), std::vector<int>{4});
  EXPECT_EQ(model::IncompatibleBlocksOf(4), std::vector<int>{3});
  platform::driver::ClearShownMessageBoxes();
  CursorAt(4, blocks::kFieldSubject);
  // The pair is now tried from block 4 towards block 3. The relation is stored in both blocks, so
  // it is found from either side.
  Command(2496);
  CursorAt(3, blocks::kFieldSubject);
  Command(1310);
  EXPECT_TRUE(Shown("Los bloques son incompatibles"));
  EXPECT_EQ(w.pairBlock, 0) << "an attempt that shows an error ends the operation too";

  // Escape ends the assignment walk first, then the pending operation.
  CursorAt(1, blocks::kFieldSubject);
  // Command 1912, which starts a join, uses the same pairBlock field as the incompatibility
  // commands.
  Command(1912);
  ASSERT_EQ(w.pairBlock, 1);
  // The teacher is set directly, without the walk's choosers, so that both states are pending at
  // once. Each Escape (132) must end just one of them. The empty value of assignTeacher is -1, not
  // 0 as for pairBlock.
  w.assignTeacher = s_.ana;
  Command(132);
  EXPECT_EQ(w.assignTeacher, -1);
  EXPECT_EQ(w.pairBlock, 1);
  Command(132);
  EXPECT_EQ(w.pairBlock, 0);
}

TEST_F(CursorEditTest, TheKeysOfTheWindowReachTheirCommands) {
  ASSERT_TRUE(Open());
  const platform::AcceleratorHandle table = platform::LoadAcceleratorResource("ProgHorBlo");
  // Sends one key through the loaded accelerator table to the blocks window and then delivers what
  // is pending, so the checks after a press see the finished command.
  const auto press = [table](int key, unsigned modifiers) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    platform::ApplyAccelerator(blocks::BlocksWindowHandle(), table, down);
    platform::DispatchPending();
  };
  CursorAt(3, blocks::kFieldSubject);
  press('I', platform::mod::kControl);
  EXPECT_EQ(blocks::BlocksWindow().pairBlock, 3);
  press(platform::key::kEscape, 0);
  EXPECT_EQ(blocks::BlocksWindow().pairBlock, 0);
  const std::vector<std::uint8_t> before = Record(1);
  const int changed = model::Model().modifiedFlags;
  // Both the record bytes and the model's modified flags are compared, because a command could
  // mark the model as changed without altering block 1.
  for (int key : {'L', 'K'}) press(key, platform::mod::kControl);
  EXPECT_EQ(Record(1), before);
  EXPECT_EQ(model::Model().modifiedFlags, changed) << "Ctrl+L and Ctrl+K do nothing";
  platform::driver::ScriptMessageBoxAnswers({kNo});
  press('U', platform::mod::kControl);
  EXPECT_TRUE(Shown("¿Generar unidades del bloque del cursor?")) << "Ctrl+U generates at the cursor";
  // Shift+F12: the meeting finder of the tutorships for the cursor's block 3
  // (MUS LUI 1B).
  std::vector<std::pair<platform::WindowHandle, int>> finders;
  ui::TutorshipWindows().meetingFinderForBlock = [&finders](platform::WindowHandle owner, int block) {
    finders.emplace_back(owner, block);
    return 0;
  };
  press(platform::key::kF12, platform::mod::kShift);
  // The hook is shared state that outlives the test, and its lambda holds a reference to the local
  // vector. Left in place, a later call would write to a vector that no longer exists.
  ui::TutorshipWindows().meetingFinderForBlock = nullptr;
  EXPECT_EQ(finders, (std::vector<std::pair<platform::WindowHandle, int>>{{blocks::BlocksWindowHandle(), 3}}));
  ASSERT_NE(blocks::BlocksWindowHandle(), platform::kNoWindow);
  blocks::BlocksWindow().checkOnClose = false;
  // This key has to come last, as each press is addressed to the window's handle, and that is
  // kNoWindow once the window has closed.
  press(platform::key::kF7, platform::mod::kAlt);
  EXPECT_EQ(blocks::BlocksWindowHandle(), platform::kNoWindow) << "Alt+F7 closes the window";
  platform::DestroyAcceleratorTable(table);
}

TEST_F(CursorEditTest, ABlockWithTheMostIncompatiblesStartsNoOtherAndRemovingNeedsOne) {
  // With 256 blocks, block 1 can list the 255 others, numbers 2 to 256. Only block 1 gets a list,
  // which leaves block 2 without incompatibles for the second half of the test.
  std::vector<fixtures::BlockSpec> blocks(256, fixtures::BlockSpec{5, {{0, s_.mat, s_.ana, {s_.g1a}}}});
  for (int b = 2; b <= 256; ++b) blocks[0].incompatibles.push_back(b);
  SetBlocks(blocks);
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldSubject);
  // The refusal comes at the start, before a second block is chosen, so no pending block may
  // remain.
  Command(2496);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Demasiadas incompatibilidades"});
  EXPECT_EQ(blocks::BlocksWindow().pairBlock, 0);
  platform::driver::ClearShownMessageBoxes();
  CursorAt(2, blocks::kFieldSubject);
  Command(2497);
  EXPECT_EQ(Texts(), std::vector<std::string>{"El bloque del cursor no tiene incompatibles"});
  EXPECT_EQ(blocks::BlocksWindow().pairBlock, 0);
}

TEST_F(CursorEditTest, TheTeacherWalkPutsTheTeacherInAndAsksBeforeReplacingAFixedOne) {
  // Block 3's teacher LUI is fixed (P).
  SetBlocks({{5, {{s_.a1, s_.mat, s_.lui, {s_.g1a}}}},
             {2, {{s_.a1, s_.mus | model::kEntryTeacherFixed, s_.lui, {s_.g1a}}}},
             {3, {{s_.a2, s_.len, 0, {s_.g2a}}}}});
  ASSERT_TRUE(Open());
  // The walk asks for the teacher first and for the group second, so the scripts are queued in
  // that order. Choosing 1A then limits the list to blocks 1 and 2, since block 3 has only 2A.
  Choose(model::kTeachers, s_.ana);
  Choose(model::kGroups, s_.g1a);
  Command(1322);
  blocks::BlocksWindowState& w = blocks::BlocksWindow();
  ASSERT_EQ(w.assignTeacher, s_.ana);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));

  // Each assignment posts the next walk step, whose choosers are cancelled here.
  CursorAt(1, blocks::kFieldTeacher);
  // No chooser script is left for the step that follows the assignment, and this is what ends the
  // walk. The teacher's number is the low nine bits of its word, hence the 0x1FF mask in the
  // check.
  Command(1310);
  EXPECT_EQ(BlockEntries(1)[0].teacher & 0x1FF, s_.ana);
  EXPECT_NE(BlockEntries(1)[0].subject & model::kEntryRoomFixed, 0) << "a teacher put in sets bit 13 of the subject word";
  EXPECT_EQ(w.assignTeacher, -1) << "cancelling the next choice ends the walk";

  // The walk ended after block 1, so it is started afresh to reach block 2. That entry carries the
  // fixed mark in its subject word, not in its teacher word.
  Choose(model::kTeachers, s_.ana);
  Choose(model::kGroups, s_.g1a);
  Command(1322);
  CursorAt(2, blocks::kFieldTeacher);
  platform::driver::ScriptMessageBoxAnswers({kNo});
  Command(1310);
  EXPECT_TRUE(Shown("¿Quitar profesor fijo?"));
  EXPECT_EQ(BlockEntries(2)[0].teacher & 0x1FF, s_.lui) << "No keeps the fixed teacher";
}

TEST_F(CursorEditTest, ReturnOnATeacherCellOutsideTheWalkOpensTheBlockTeacherChoice) {
  SetBlocks({{5, {{s_.a1, s_.mat, 0, {s_.g1a}}}}, {2, {{s_.a1, s_.len, s_.lui, {s_.g1b}}}}});
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldTeacher);
  EXPECT_FALSE(Greyed(1310));
  OnDialog("ElijaProfBl", [&](DialogDriver& d) {
    // The row is given as the teacher's number itself here, whereas Choose converts an element to
    // its display position.
    d.ClickRow(200, s_.ana);
    d.Click(1);
  });
  Command(1310);
  EXPECT_EQ(BlockEntries(1)[0].teacher & 0x1FF, s_.ana);
  EXPECT_NE(BlockEntries(1)[0].subject & model::kEntryRoomFixed, 0);

  CursorAt(2, blocks::kFieldTeacher);
  OnDialog("ElijaProfBl", [&](DialogDriver& d) { d.Click(2); });
  Command(1310);
  EXPECT_EQ(BlockEntries(2)[0].teacher & 0x1FF, s_.lui) << "Cancelar keeps the teacher";
  // An empty list shows that both dialogs opened by Return were the scripted ones, and that no
  // other chooser came up on the way.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(CursorEditTest, ASideListDropIsUndoableAndMarksTheBlockChanged) {
  // Block 3 made unit 1; its teacher word carries v and z (bits 12-13).
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana | 0x3000, {s_.g1a}}}},
             {5, {{s_.a1, s_.mat, s_.ana, {s_.g1b}}}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}}});
  SetGeneratedUnits({3});
  ASSERT_TRUE(Open());
  CursorAt(3, blocks::kFieldTeacher);
  // A drop acts on the cell under the cursor and takes the element directly, so no dialog is
  // scripted.
  blocks::EditFromSideList(model::kTeachers, s_.ana);
  EXPECT_EQ(BlockEntries(3)[0].teacher & 0x1FF, s_.ana);
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(3), 0) & model::kBlockMarkM, 0) << "changed after generation";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 5) << "an undo snapshot was taken";

  // Teacher 0 clears bits 12-13 of the teacher word.
  CursorAt(1, blocks::kFieldTeacher);
  blocks::EditFromSideList(model::kTeachers, 0);
  // The whole word is compared, without the 0x1FF mask, because the flag bits 0x3000 must go
  // together with the number.
  EXPECT_EQ(BlockEntries(1)[0].teacher, 0);
  // A teacher already in the block at the same time is refused.
  CursorAt(2, blocks::kFieldTeacher);
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}, {s_.a2, s_.len, s_.lui, {s_.g1b}}}}});
  // The blocks were replaced while the window was open. The list has to be rebuilt before the
  // cursor can be put on the second entry of the new block 1.
  blocks::RefreshBlockList();
  CursorAt(1, blocks::kFieldTeacher, 2);
  platform::driver::ClearShownMessageBoxes();
  blocks::EditFromSideList(model::kTeachers, s_.ana);
  EXPECT_TRUE(Shown("El bloque tiene ya al profesor\nNúmero de bloque 1"));
  // The unmasked comparison shows that the refusal left the entry's teacher word exactly as it
  // was.
  EXPECT_EQ(BlockEntries(1)[1].teacher, s_.lui);
}

TEST_F(CursorEditTest, ReturnOnTheHeaderSetsTheCommonDaysAndKeepsTheHighBits) {
  // Block 1 made unit 1 and has flag bits 12-15 of its own.
  SetBlocks({{0x3005, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}});
  SetGeneratedUnits({1});
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldHeader, 0);
  OnDialog("PideDiasComunes", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "5");
    d.SetText(31, "3");
    // Button 701 accounts for bit 0x20. From 0x3005 the dialog keeps 0x3000 and replaces the 5
    // with 3, giving 0x3000 + 0x20 + 3 = 0x3023.
    d.Click(701);
    d.Click(1);
  });
  Command(1310);
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(1), 0), 0x3023) << "A with 3 common days under the kept bits";
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(1), 0) & model::kBlockMarkM, 0) << "changed after generation";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 5);

  // "Cancelar" leaves the block as it was.
  OnDialog("PideDiasComunes", [](DialogDriver& d) { d.Click(2); });
  // This run must start from the value just stored, so an unchanged 0x3023 proves that cancelling
  // writes nothing.
  Command(1310);
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(1), 0), 0x3023);
}

TEST_F(CursorEditTest, RoomChoicesChainToTheNextEntryWithoutRoomAndTryRoomsOnACopy) {
  SetBlocks({{5, {{0, s_.mat, s_.ana, {s_.g1a}}}}, {3, {{0, s_.len, s_.lui, {s_.g2a}}}}, {2, {{0, s_.mus, s_.ana, {s_.g1b}}}}});
  // One bit moves the cursor on to the next entry without a room and the other opens the chooser
  // there. With both set, a single Return leads through all three blocks.
  services::pref::SetByte(blocks::pref::kRoomChaining, blocks::kChainToNextRoomBit | blocks::kChainOpensChooserBit);
  ASSERT_TRUE(Open());
  const std::vector<std::uint8_t> before = Record(1);
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    // This check runs while the chooser is still open, the only moment at which a trial room
    // written into the real block would show.
    EXPECT_EQ(Record(1), before) << "the rooms are tried on a copy of the block";
    d.DoubleClickRow(kChooserList, model::OrderPositionOf(model::kRooms, s_.a1));
  });
  Choose(model::kRooms, s_.a2);
  Choose(model::kRooms, s_.a1);
  CursorAt(1, blocks::kFieldRoom);
  Command(1310);
  EXPECT_EQ(BlockEntries(1)[0].room, s_.a1);
  EXPECT_EQ(BlockEntries(2)[0].room, s_.a2);
  EXPECT_EQ(BlockEntries(3)[0].room, s_.a1);
  // After the third choice no entry has room 0 any more, so the search for the next one fails and
  // reports it, which ends the chain.
  EXPECT_TRUE(Shown("No se ha encontrado el dato"));
}

TEST_F(CursorEditTest, DeletingAtTheCursor) {
  struct Case {
    const char* what;
    // Entries count from 1, but nth counts from 0 within the entry. In the first case nth 1 is
    // therefore 1B, and 1A is left.
    int block, kind, entry, nth;
    std::vector<int> answers;
    std::vector<fixtures::EntryWords> after;
  };
  // Block 2: LEN LUI A2 [2A], MUS ANA A1 [1A]; block 1: MAT ANA A1 [1A 1B].
  const std::vector<Case> cases = {
      {"a group leaves its list", 1, blocks::kFieldGroup, 1, 1, {kYes}, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
      {"the only entry stays", 3, blocks::kFieldSubject, 1, 0, {kYes}, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}},
      {"the first entry goes with its groups", 2, blocks::kFieldSubject, 1, 0, {kYes}, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}},
      {"No keeps it", 2, blocks::kFieldTeacher, 2, 0, {kNo},
       {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}},
  };
  for (const Case& c : cases) {
    // Each case gets the school's blocks anew, because a deletion by the case before would shift
    // the entries the cursor is meant to hit.
    BuildSchool();
    ASSERT_TRUE(Open());
    CursorAt(c.block, c.kind, c.entry, c.nth);
    platform::driver::ScriptMessageBoxAnswers(c.answers);
    Command(1261);
    EXPECT_EQ(BlockEntries(c.block), c.after) << c.what;
    Close();
  }
  // An incompatibility goes from both blocks.
  ASSERT_TRUE(Open());
  // The last case was answered No, so the school's blocks are still complete here. The deletion is
  // made from block 2 and must also clear the entry that block 1 holds for it.
  CursorAt(2, blocks::kFieldIncompatible, 0);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1261);
  EXPECT_TRUE(model::IncompatibleBlocksOf(1).empty());
  EXPECT_TRUE(model::IncompatibleBlocksOf(2).empty());
}

TEST_F(CursorEditTest, InsertingAtTheCursorSharesTheEntrysGroups) {
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldSubject, 2);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(kChooserList), std::vector<int>{model::OrderPositionOf(model::kSubjects, s_.mus)})
        << "the chooser starts on the subject the cursor stands on";
    d.DoubleClickRow(kChooserList, model::OrderPositionOf(model::kSubjects, s_.mat));
  });
  Command(1315);
  // The new entry takes the cursor's place with no room, no teacher and an empty group list of its
  // own, and the MUS entry moves from second to third.
  const std::vector<fixtures::EntryWords> entries = {
      {s_.a2, s_.len, s_.lui, {s_.g2a}}, {0, s_.mat, 0, {}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}};
  EXPECT_EQ(BlockEntries(2), entries);
  // A group right of the cursor's group.
  CursorAt(1, blocks::kFieldGroup, 1, 0);
  Choose(model::kGroups, s_.g2a);
  Command(2488);
  // The cursor stood on the first group, so 2A goes between 1A and 1B and not to the end of the
  // list.
  EXPECT_EQ(BlockEntries(1)[0].groups, (std::vector<int>{s_.g1a, s_.g2a, s_.g1b}));
}

TEST_F(CursorEditTest, SplittingMakesTheTailTheNextBlockAndRenumbersTheLaterOnes) {
  // Block 4 has two entries, the second linked S; block 5 is incompatible
  // with block 1 and made unit 1.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}, 0, {5}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}},
             {0x1023, {{s_.a2, s_.mat, s_.ana, {s_.g2a}}, {s_.a1, s_.mus, s_.lui | fixtures::kS, {s_.g1b}}}},
             {2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}, 0, {1}}});
  SetGeneratedUnits({5});
  ASSERT_TRUE(Open());
  // The entry under the cursor is the first one to leave, so entry 1 stays in block 4 and entry 2
  // becomes the new block.
  CursorAt(4, blocks::kFieldSubject, 2);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1960);
  ASSERT_EQ(model::BlockCount(), 6);
  EXPECT_EQ(BlockEntries(4), (std::vector<fixtures::EntryWords>{{s_.a2, s_.mat, s_.ana, {s_.g2a}}}));
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(5), 0), 0x1023) << "a copy of the header word";
  EXPECT_EQ(BlockEntries(5), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.lui, {s_.g1b}}})) << "no longer linked";
  EXPECT_EQ(BlockEntries(6), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
  // The former block 5 is now block 6, and what refers to it by number has to follow: the list in
  // block 1 and the block recorded for unit 1. Its own list still names block 1, which lies before
  // the split.
  EXPECT_EQ(model::IncompatibleBlocksOf(1), std::vector<int>{6});
  EXPECT_EQ(model::IncompatibleBlocksOf(6), std::vector<int>{1});
  EXPECT_EQ(model::GeneratingBlockOf(1), 6);
}

TEST_F(CursorEditTest, JoiningAppendsTheSecondBlockAndMergesItsIncompatibles) {
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}, 0, {5}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}}, 0, {4}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}, 0, {5}},
             {5, {{s_.a2, s_.mat, s_.ana, {s_.g2a}}}, 0, {2}},
             {2, {{s_.a1, s_.mus, s_.ana, {s_.g1a}}}, 0, {1, 3}}});
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldSubject);
  Command(1912);
  CursorAt(5, blocks::kFieldSubject);
  // Return on block 5 joins it to the pending block 2, so block 5 disappears and its entry comes
  // after the one already there.
  Command(1310);
  ASSERT_EQ(model::BlockCount(), 4);
  EXPECT_EQ(BlockEntries(2), (std::vector<fixtures::EntryWords>{{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}));
  // Block 2's own list {4} and block 5's {1, 3} are merged in ascending order. Blocks 1 and 3
  // referred to block 5, so their lists must now name block 2.
  EXPECT_EQ(model::IncompatibleBlocksOf(2), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(model::IncompatibleBlocksOf(1), std::vector<int>{2});
  EXPECT_EQ(model::IncompatibleBlocksOf(3), std::vector<int>{2});
  EXPECT_EQ(blocks::BlocksWindow().pairBlock, 0);
}

}  // namespace
}  // namespace blockstest
