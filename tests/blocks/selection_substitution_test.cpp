// "&Sustituir dato..." (Alt+Return): the element chosen for the cursor cell
// replaces the old one in the whole selection after one question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The tests put the cursor on a cell of block 1, script the chooser and the answer to the
// question, and then send the command. The chooser changes the cursor's own cell first; the answer
// decides only whether the other blocks of the selection follow. Results are read back from the
// block entries, so the blocks must be listed before the command is sent.
constexpr int kCmdSubstitute = 1308;
constexpr int kCmdAllBlocks = 1271;
constexpr int kElementChooserList = 200;
constexpr int kMaxClassesByte = 150;  // a multiple room takes that many classes at once
constexpr int kLinkMarks = 0x3000;    // teacher word bits 12-13

class SelectionSubstitutionTest : public BlockEditingTest {
 protected:
  // Blocks 1 and 2 with two entries each in the multiple room A1; block 3
  // without it.
  void SetUp() override {
    BlockEditingTest::SetUp();
    multiple_ = fixtures::AddElement(model::kRooms, "M2", "Multiple 2");
    // Both the old room A1 and the new M2 take 4 classes, so the tests differ only in the kind of
    // room that replaces A1.
    for (int room : {s_.a1, multiple_}) model::ElementRecordAt(model::kRooms, room)[kMaxClassesByte] = 4;
    const auto twoInA1 = [&](int teacherWord) {
      return fixtures::BlockSpec{5, {{s_.a1, s_.mat, teacherWord, {s_.g1a}}, {s_.a1, s_.len, teacherWord, {s_.g1b}}}};
    };
    // The marks share the word with the teacher number, so adding them with an OR keeps ANA's
    // number intact.
    SetBlocks({twoInA1(s_.ana | kLinkMarks), twoInA1(s_.ana | kLinkMarks), {2, {{s_.a2, s_.mus, s_.lui, {s_.g2a}}}}});
  }
  static std::string Code(int kind, int element) {
    char text[16] = {};
    // The expected question has no space between the code and "en toda", so the 12 characters are
    // kept whole, trailing blanks included.
    model::FormatCodeSpaceLevel(kind, element, text);
    return platform::Utf8From1252(std::string(text, 12));
  }
  void ReplaceRoomAtCursor(int room) {
    CursorAt(1, blocks::kFieldRoom);
    // The chooser lists rooms in display order, so the row is the room's order position and not
    // its element number. The dialog and the answer are scripted first because the command runs
    // both before it returns.
    OnDialog("ElijaDato", [=](DialogDriver& d) { d.DoubleClickRow(kElementChooserList, model::OrderPositionOf(model::kRooms, room)); });
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    Command(kCmdSubstitute);
  }
  static std::vector<int> Rooms(int block) {
    std::vector<int> rooms;
    // Only the low byte is compared; higher bits of the room word play no part in these tests.
    for (const EntryWords& e : BlockEntries(block)) rooms.push_back(e.room & 0xFF);
    return rooms;
  }
  void OpenOnAllBlocks() {
    ASSERT_TRUE(Open());
    Command(kCmdAllBlocks);
    ASSERT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  }
  int multiple_ = 0;
};

TEST_F(SelectionSubstitutionTest, AnOrdinaryRoomReplacesOnlyTheFirstOldRoomOfEachOtherBlock) {
  OpenOnAllBlocks();
  ReplaceRoomAtCursor(s_.a2);
  EXPECT_TRUE(Shown("No se darán avisos, pero se comprobarán errores de horario.\n¿Sustituir " + Code(model::kRooms, s_.a1) +
                    "en toda la selección por " + Code(model::kRooms, s_.a2) + "?"));
  EXPECT_EQ(Rooms(1), (std::vector<int>{s_.a2, s_.a1})) << "the cursor's block holds the new room: skipped";
  // An ordinary room is put in one entry only: {A1, A1} becomes {A2, A1}, so A2 is not used twice
  // in the block.
  EXPECT_EQ(Rooms(2), (std::vector<int>{s_.a2, s_.a1}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 5);
}

TEST_F(SelectionSubstitutionTest, AMultipleRoomReplacesEveryOldRoom) {
  OpenOnAllBlocks();
  ReplaceRoomAtCursor(multiple_);
  EXPECT_EQ(Rooms(1), (std::vector<int>{multiple_, s_.a1})) << "the cursor's block holds the new room: skipped";
  // A multiple room can hold both classes of the block, so {A1, A1} becomes {M2, M2}.
  EXPECT_EQ(Rooms(2), (std::vector<int>{multiple_, multiple_}));
  EXPECT_EQ(Rooms(3), std::vector<int>{s_.a2});
}

TEST_F(SelectionSubstitutionTest, NoKeepsTheSelectionAsItWas) {
  OpenOnAllBlocks();
  CursorAt(1, blocks::kFieldRoom);
  const int a2 = s_.a2;
  OnDialog("ElijaDato", [=](DialogDriver& d) { d.DoubleClickRow(kElementChooserList, model::OrderPositionOf(model::kRooms, a2)); });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(kCmdSubstitute);
  EXPECT_EQ(Rooms(1), (std::vector<int>{s_.a2, s_.a1})) << "the cursor's cell took the room";
  // Answering No does not take back the chooser's change in block 1; it only keeps the replacement
  // from reaching block 2.
  EXPECT_EQ(Rooms(2), (std::vector<int>{s_.a1, s_.a1}));
}

TEST_F(SelectionSubstitutionTest, ATeacherReplacedByNoneIsClearedEverywhereWithItsMarks) {
  OpenOnAllBlocks();
  CursorAt(1, blocks::kFieldTeacher);
  OnDialog("ElijaProfBl", [](DialogDriver& d) {
    // Row 0 is the choice of no teacher, which gives the teacher word 0 expected below.
    d.ClickRow(kElementChooserList, 0);
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdSubstitute);
  for (int block : {1, 2}) {
    for (const EntryWords& e : BlockEntries(block)) {
      EXPECT_EQ(e.teacher, 0) << "block " << block;
      // The top four bits of the subject word must go as well, since they would otherwise outlive
      // the teacher they belong to.
      EXPECT_EQ(e.subject & 0xF000, 0) << "block " << block;
    }
  }
  // Block 3 is in the selection too, but its teacher is LUI and not the replaced ANA.
  EXPECT_EQ(BlockEntries(3)[0].teacher, s_.lui);
}

}  // namespace
}  // namespace blockstest
