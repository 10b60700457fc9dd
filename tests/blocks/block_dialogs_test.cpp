// The block dialogs of the blocks window: new blocks built in "AnadeBloque"
// and "AnadeBloquePr" and stored one after another, the common days of
// "Días comunes bloque", a room given to the listed blocks, and the
// possible errors of blocks highlighted and shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/common_days_dialog.h"
#include "blocks/pending_block.h"
#include "blocks/possible_errors.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The ids up to kCursorErrors are window commands for Command(); those from kSubjectList to
// kLayout are dialog controls for the DialogDriver. A script is registered with OnDialog before
// the command is sent, since the dialog runs while the command is carried out.
constexpr int kAdd = 1311;
constexpr int kInsert = 1312;
constexpr int kAddWithTeachers = 1319;
constexpr int kAssignRoom = 1321;
constexpr int kHighlightErrors = 1968;
constexpr int kCursorErrors = 1969;
constexpr int kSubjectList = 100;
constexpr int kGroupList = 101;
constexpr int kEntryRows = 102;
constexpr int kTeacherList = 103;
constexpr int kDaysEdit = 104;
constexpr int kRemoveLast = 402;
constexpr int kCodeBox = 700;
constexpr int kStore = 25;
constexpr int kLeave = 2;
constexpr int kLayout = 11000;
constexpr int kEnd = 0xFFFF;

class BlockDialogsTest : public BlocksWindowTest {
 protected:
  void SetUp() override {
    // The base comes first because the school is built on it. Scripts are cleared last, so one
    // left over can't answer a dialog of this test.
    BlocksWindowTest::SetUp();
    BuildSchool();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    BlocksWindowTest::TearDown();
  }
  // Lists are addressed by row, and the row of an element is its place in the model's order, not
  // its number. Element 0 goes through the same lookup.
  static void Choose(DialogDriver& d, int list, int kind, int element) {
    d.DoubleClickRow(list, model::OrderPositionOf(kind, element));
  }
  // The words of a block record up to the 0xFFFF that closes it.
  static std::vector<int> RecordWords(int block) {
    model::ConstWords w = model::BlockRecordAt(block);
    std::vector<int> words = {model::WordAt(w, 0)};
    // One 0xFFFF isn't enough to stop, because it also closes the group list of an entry. In {5,
    // 0, mat, 0, 0xFFFF, 0, len, 0, g1a, g1b, 0xFFFF, 0xFFFF} the loop passes the fifth word, as a
    // 0 follows it, and stops at the twelfth. The record must end with two such words in a row,
    // since nothing else ends the loop.
    for (int i = 1; words.size() < 2 || words.back() != kEnd || words[words.size() - 2] != kEnd; ++i) {
      words.push_back(model::WordAt(w, i));
    }
    return words;
  }
  // Word 0 tells through SecondRecordCount how many block numbers follow: {0} is a block without
  // incompatible ones, {1, 1} a block incompatible with block 1.
  static std::vector<int> SecondRecord(int block) {
    model::ConstWords w = model::BlockSecondRecordAt(block);
    std::vector<int> words = {model::WordAt(w, 0)};
    for (int i = 1; i <= model::SecondRecordCount(words[0]); ++i) words.push_back(model::WordAt(w, i));
    return words;
  }
  static int EntryRoom(int block, int entry) {
    // Skips the header word, then steps over one entry at a time, as their length varies with
    // their groups. The entry counts from 0 and must exist; the end of the record isn't checked.
    model::ConstWords e = model::BlockRecordAt(block) + model::kWordBytes;
    for (int i = 0; i < entry; ++i) e = model::NextEntry(e);
    return model::EntryRoom(e);
  }
};

// Two subjects chosen in a row make two entries. Groups chosen afterwards go to the last one, so
// the first entry keeps an empty group list.
TEST_F(BlockDialogsTest, BlocksAreBuiltFromSubjectsAndGroupsAndStoredAtTheEnd) {
  SetBlocks({});
  ASSERT_TRUE(Open());
  const School s = s_;
  std::vector<std::string> rowsAfterStoring;
  OnDialog("AnadeBloque", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(kDaysEdit), "5");
    EXPECT_EQ(d.Text(kCodeBox), "  ");
    EXPECT_FALSE(d.Enabled(kStore));
    EXPECT_FALSE(d.Enabled(kGroupList)) << "groups wait for a subject";
    Choose(d, kSubjectList, model::kSubjects, s.mat);
    Choose(d, kSubjectList, model::kSubjects, s.len);
    Choose(d, kGroupList, model::kGroups, s.g1a);
    Choose(d, kGroupList, model::kGroups, s.g1b);
    EXPECT_EQ(d.Rows(kEntryRows).size(), 4u);
    d.Click(kStore);
    // Read inside the script, while the dialog is open. Storing empties the rows and sets the days
    // back to 5, but leaves the dialog ready for the next block.
    rowsAfterStoring = d.Rows(kEntryRows);
    EXPECT_EQ(d.Text(kDaysEdit), "5");
    EXPECT_FALSE(d.Enabled(kStore));
    d.Click(kLeave);
  });
  Command(kAdd);
  ASSERT_EQ(model::BlockCount(), 1);
  // The header word, then room, subject, teacher and groups of each entry. Room and teacher are 0
  // because neither was chosen here.
  EXPECT_EQ(RecordWords(1), (std::vector<int>{5, 0, s.mat, 0, kEnd, 0, s.len, 0, s.g1a, s.g1b, kEnd, kEnd}));
  EXPECT_EQ(SecondRecord(1), std::vector<int>{0});
  EXPECT_TRUE(rowsAfterStoring.empty());
  EXPECT_EQ(Listed(), std::vector<int>{1});
  EXPECT_EQ(blocks::BlocksWindow().view.cursorRow, 0);
  // 0x3FB leaves out bit 2, so a change flagged there alone wouldn't pass; one of the other bits
  // in the mask is enough.
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
}

// Measures one row by sending the dialog a draw message with a recording canvas in place of the
// screen, then compares the positions of the texts drawn.
TEST_F(BlockDialogsTest, AnEntryRowIsFiveQuartersOfALineHighWithTheLevelFiveAndAHalfCharactersOn) {
  ASSERT_TRUE(Open());
  const School s = s_;
  const int cw = std::max(ui::ElementLists().charWidth, 1);
  int height = 0;
  std::vector<platform::driver::DrawnText> texts;
  OnDialog("AnadeBloque", [&](DialogDriver& d) {
    Choose(d, kSubjectList, model::kSubjects, s.mat);
    const platform::WindowHandle rows = platform::DialogItem(d.Handle(), kEntryRows);
    height = platform::ListItemHeight(rows, 0);
    platform::driver::RecordingCanvas canvas(300, 40);
    platform::DrawItemInfo item;
    item.controlId = kEntryRows;
    item.control = rows;
    item.item = 0;
    item.action = 1;
    item.rect = {0, 0, 200, height};
    item.canvas = &canvas.canvas();
    platform::Message draw;
    draw.id = platform::Msg::DrawItem;
    draw.drawItem = &item;
    platform::SendMsg(d.Handle(), draw);
    texts = canvas.Texts();
    d.Click(kLeave);
  });
  Command(kAdd);
  EXPECT_EQ(height, ui::ElementLists().textHeight * 5 / 4);
  ASSERT_EQ(texts.size(), 2u) << "the abbreviation and the level";
  // Comparing the two left edges cancels whatever margin the row has. With a character width of 7
  // the distance is 77 / 2 = 38.
  EXPECT_EQ(texts[1].rect.left - texts[0].rect.left, 11 * cw / 2);
}

TEST_F(BlockDialogsTest, InsertedBlockTakesTheNumberAfterTheCursorBlockAndEndsTheDialog) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(blocks::CursorBlock(), 1);
  const School s = s_;
  std::vector<int> firstBefore = SecondRecord(1);
  // The new block takes number 2, so partner numbers from 2 up have to grow by one: {1, 2} becomes
  // {1, 3}. The loop starts at 1 because word 0 gives the count and stays as it is.
  for (std::size_t i = 1; i < firstBefore.size(); ++i) firstBefore[i] += firstBefore[i] >= 2 ? 1 : 0;
  // Starts as true so that a script that never ran fails the check below.
  bool openAfterStoring = true;
  OnDialog("AnadeBloque", [&](DialogDriver& d) {
    Choose(d, kSubjectList, model::kSubjects, s.mus);
    Choose(d, kGroupList, model::kGroups, s.g2a);
    d.Click(kStore);
    openAfterStoring = d.IsOpen();
  });
  Command(kInsert);
  EXPECT_FALSE(openAfterStoring);
  ASSERT_EQ(model::BlockCount(), 5);
  EXPECT_EQ(RecordWords(2), (std::vector<int>{5, 0, s.mus, 0, s.g2a, kEnd, kEnd}));
  // The old block 2, incompatible with block 1, is block 3 now on both sides.
  EXPECT_EQ(SecondRecord(1), firstBefore);
  EXPECT_EQ(SecondRecord(2), std::vector<int>{0});
  EXPECT_EQ(SecondRecord(3), (std::vector<int>{1, 1}));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Number and place differ: the new block gets the number after the last, 61, while the list shows
// it right below the cursor block 4.
TEST_F(BlockDialogsTest, AnAddedBlockStandsAfterTheCursorBlockWithTheCursorOnIt) {
  SetBlocks(std::vector<fixtures::BlockSpec>(60, fixtures::BlockSpec{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}));
  ASSERT_TRUE(Open());
  CursorAt(4, blocks::kFieldSubject, 1);
  const School s = s_;
  OnDialog("AnadeBloque", [&](DialogDriver& d) {
    Choose(d, kSubjectList, model::kSubjects, s.mus);
    Choose(d, kGroupList, model::kGroups, s.g2a);
    d.Click(kStore);
    d.Click(kLeave);
  });
  Command(kAdd);
  ASSERT_EQ(model::BlockCount(), 61);
  const std::vector<int> listed = Listed();
  EXPECT_EQ(std::vector<int>(listed.begin(), listed.begin() + 6), (std::vector<int>{1, 2, 3, 4, 61, 5}));
  EXPECT_EQ(blocks::CursorBlock(), 61);
  EXPECT_EQ(blocks::BlockStatusFieldText(14), "5") << "Nº:";
  EXPECT_EQ(blocks::BlockStatusFieldText(15), "61") << "NB:";
  EXPECT_EQ(blocks::BlocksWindow().view.firstRow, 0) << "block 4 stays in view";
}

// The dialog works in turns: a subject opens the teacher list and shuts the others until a teacher
// is chosen or the subject is taken back.
TEST_F(BlockDialogsTest, WithTeachersEachSubjectWaitsForItsTeacher) {
  SetBlocks({});
  ASSERT_TRUE(Open());
  const School s = s_;
  OnDialog("AnadeBloquePr", [&](DialogDriver& d) {
    Choose(d, kSubjectList, model::kSubjects, s.mat);
    EXPECT_TRUE(d.Enabled(kTeacherList));
    EXPECT_FALSE(d.Enabled(kSubjectList));
    EXPECT_FALSE(d.Enabled(kGroupList));
    EXPECT_FALSE(d.Enabled(kStore)) << "the subject has no teacher yet";
    d.Click(kRemoveLast);
    EXPECT_TRUE(d.Rows(kEntryRows).empty());
    EXPECT_FALSE(d.Enabled(kGroupList));
    EXPECT_TRUE(d.Enabled(kSubjectList));
    Choose(d, kSubjectList, model::kSubjects, s.mat);
    Choose(d, kTeacherList, model::kTeachers, 0);
    Choose(d, kGroupList, model::kGroups, s.g1a);
    Choose(d, kSubjectList, model::kSubjects, s.len);
    Choose(d, kTeacherList, model::kTeachers, s.lui);
    EXPECT_TRUE(d.Enabled(kStore));
    d.Click(kStore);
    d.Click(kLeave);
  });
  Command(kAddWithTeachers);
  ASSERT_EQ(model::BlockCount(), 1);
  EXPECT_EQ(RecordWords(1), (std::vector<int>{5, 0, s.mat, 0, s.g1a, kEnd, 0, s.len | 0x2000, s.lui, kEnd, kEnd}))
      << "teacher 0 leaves the mark p clear, any other sets it";
}

// Three dialogs take part. The click on the code box opens PideDiasComunes from inside the first
// script, and kLayout swaps AnadeBloque for AnadeBloque1, which must carry over rows, days and
// code.
TEST_F(BlockDialogsTest, TheOtherLayoutShowsTheSameBlockAndCommonDays) {
  const School s = s_;
  std::vector<std::string> rows;
  OnDialog("AnadeBloque", [&](DialogDriver& d) {
    Choose(d, kSubjectList, model::kSubjects, s.mat);
    Choose(d, kGroupList, model::kGroups, s.g1a);
    rows = d.Rows(kEntryRows);
    d.SetText(kDaysEdit, "25");
    // The limit is checked after the edit loses the focus, so that notice is sent by hand once the
    // text is set; 25 comes back as 16.
    platform::SendMsg(d.Handle(), platform::CommandMessage(kDaysEdit, platform::notify::kEditKillFocus, platform::DialogItem(d.Handle(), kDaysEdit)));
    EXPECT_EQ(d.Text(kDaysEdit), "16");
    d.Click(kCodeBox);
    EXPECT_EQ(d.Text(kCodeBox), "NT");
    d.Click(kLayout);
  });
  OnDialog("PideDiasComunes", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "16");
    d.Click(702);
    d.Click(1);
  });
  OnDialog("AnadeBloque1", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kEntryRows), rows);
    EXPECT_EQ(d.Text(kDaysEdit), "16");
    EXPECT_EQ(d.Text(kCodeBox), "NT");
    d.Click(kStore);
    d.Click(kLeave);
  });
  ASSERT_TRUE(Open());
  Command(kAdd);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_EQ(model::BlockCount(), 5);
  // 16 days plus the 0x80 that button 702 sets give the header 0x90.
  EXPECT_EQ(RecordWords(5), (std::vector<int>{16 | 0x80, 0, s.mat, 0, s.g1a, kEnd, kEnd}));
}

// Each case goes from a given header to the one the dialog returns. Setting 4 days puts 4 in the
// low bits: button 701 adds 0x20 to give 0x0024, 702 adds 0x80, and 801 adds 0x40, which turns
// 0x0A84 into 0x0AC4.
TEST_F(BlockDialogsTest, CommonDaysDialogBuildsTheHeaderBits) {
  struct Case {
    const char* what;
    int header;
    std::vector<int> clicks;  // after the split of 2 was chosen, when it is
    bool split;
    int result;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"N, split 2 and double split", 0, {702}, true, 0x0A84, "2t"},
      {"the same, own days with the same subject", 0, {702, 801}, true, 0x0AC4, "2a"},
      {"T after N clears the split", 0x0A84, {700}, false, 0x0004, "  "},
      {"A", 0, {701}, false, 0x0024, "AT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool splitCleared = false;
    OnDialog("PideDiasComunes", [&](DialogDriver& d) {
      d.SetText(31, "4");
      for (int id : c.clicks) d.Click(id);
      if (c.split) {
        d.Click(706);
        EXPECT_EQ(d.Text(706), "2");
        EXPECT_TRUE(d.Enabled(707));
        d.Click(707);
      } else {
        // Recorded here and checked after the call. The third case starts with a split in its
        // header and must lose it.
        splitCleared = d.Text(706).empty() && !d.Checked(707) && !d.Enabled(707);
      }
      d.Click(1);
    });
    // Scripted for the split cases alone; the others don't open this dialog, and the script would
    // be left waiting.
    if (c.split) {
      OnDialog("PideDiasDesdoble", [](DialogDriver& d) {
        d.Click(1002);
        d.Click(1);
      });
    }
    const int result = blocks::AskBlockCommonDays(main_, c.header);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(blocks::BlockCommonDaysCode(result), c.code);
    if (!c.split) {
      EXPECT_TRUE(splitCleared);
    }
  }
  // Cancelling gives -1, which can't be taken for a header, not even for the empty header 0.
  OnDialog("PideDiasComunes", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(blocks::AskBlockCommonDays(main_, 0x0A84), -1);
}

TEST_F(BlockDialogsTest, PendingBlockRefusesWhatIsOutOfTurnOrTooLong) {
  blocks::PendingBlock b;
  blocks::ResetPendingBlock(b, 1);
  EXPECT_FALSE(blocks::AddToPendingBlock(b, false, model::kGroups, s_.g1a)) << "a group before any subject";
  EXPECT_TRUE(b.words.empty());
  ASSERT_TRUE(blocks::AddToPendingBlock(b, false, model::kSubjects, s_.mat));
  // Groups up to the last that leaves room for the two closing words.
  while (blocks::PendingLength(b) + 2 + 4 <= 8000) ASSERT_TRUE(blocks::AddToPendingBlock(b, false, model::kGroups, s_.g1a));
  const std::vector<int> full = b.words;
  platform::driver::ClearShownMessageBoxes();
  EXPECT_FALSE(blocks::AddToPendingBlock(b, false, model::kGroups, s_.g1a));
  EXPECT_FALSE(blocks::AddToPendingBlock(b, false, model::kSubjects, s_.len));
  EXPECT_EQ(b.words, full);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Bloque demasiado largo", "Bloque demasiado largo"}));
  // Lengths are in bytes: the last group accepted brought the length to 7996, and the two closing
  // words need the other 4. One more group would need 7998 + 4 = 8002.
  EXPECT_EQ(blocks::PendingLength(b) + 4, 8000);
  blocks::RemoveLastFromPendingBlock(b, false);
  EXPECT_EQ(b.words.size(), full.size() - 1);
}

TEST_F(BlockDialogsTest, PossibleErrorsAreShownForTheCursorBlockAndChosenForTheHighlight) {
  SetBlocks({{0x1000 | 5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},
             {5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}, {s_.a2, s_.mat, s_.lui | fixtures::kS, {s_.g1b}}}}});
  // The mask 0x81 looks at bits 0 and 7 and ignores what else a block may report. Block 3 doesn't
  // exist and gives 0.
  EXPECT_EQ(blocks::BlockPossibleErrorMask(1) & 0x81, 0x01);
  EXPECT_EQ(blocks::BlockPossibleErrorMask(2) & 0x81, 0x80);
  EXPECT_EQ(blocks::BlockPossibleErrorMask(3), 0);
  ASSERT_TRUE(Open());
  std::vector<bool> ticks;
  OnDialog("MensajeDiasComunes", [&](DialogDriver& d) {
    for (int id = 100; id <= 107; ++id) ticks.push_back(d.Checked(id));
    d.Click(1);
  });
  Command(kCursorErrors);
  ASSERT_EQ(ticks.size(), 8u);
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(ticks[bit], (blocks::BlockPossibleErrorMask(1) >> bit & 1) != 0) << bit;

  // "Cancelar" keeps the old choice, "Aceptar" stores the boxes.
  services::pref::SetByte(blocks::pref::kPossibleErrorHighlight, 0x02);
  // Cancel goes first: if it stored the boxes, shownBefore would be false in the second round,
  // which expects those of 0x02 again. The clicks turn 101 off and 100 and 107 on, so accepting
  // gives 0x81; box 115 goes to a separate option bit.
  for (int answer : {2, 1}) {
    bool shownBefore = false;
    OnDialog("ResaltarDiasComunes", [&](DialogDriver& d) {
      shownBefore = d.Checked(101) && !d.Checked(100) && !d.Checked(115);
      for (int id : {101, 100, 107, 115}) d.Click(id);
      d.Click(answer);
    });
    Command(kHighlightErrors);
    EXPECT_TRUE(shownBefore);
  }
  EXPECT_EQ(services::pref::Byte(blocks::pref::kPossibleErrorHighlight), 0x81);
  EXPECT_TRUE(services::pref::AnyBit(blocks::pref::kBlockOptions, blocks::kNoHighlightedNoticesBit));
  EXPECT_TRUE(blocks::HasHighlightedPossibleError(1));
  EXPECT_FALSE(blocks::HasHighlightedPossibleError(3));
}

// Adds a third room that no block uses yet, so a room given by the command can be told from the
// ones already there.
class RoomToSelectionTest : public BlockDialogsTest {
 protected:
  void SetUp() override {
    BlockDialogsTest::SetUp();
    a3 = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }
  void AssignChoosing(int room) {
    OnDialog("ElijaDato", [room](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kRooms, room));
      d.Click(1);
    });
    Command(kAssignRoom);
  }
  // The room of every entry of blocks 1 to 4.
  std::vector<int> Rooms() const {
    return {EntryRoom(1, 0), EntryRoom(2, 0), EntryRoom(2, 1), EntryRoom(3, 0), EntryRoom(4, 0)};
  }
  int a3 = 0;
};

TEST_F(RoomToSelectionTest, ATeacherCriterionAsksOnceWhetherToReplaceRooms) {
  const School s = s_;
  struct Case {
    const char* what;
    int answer;
    std::vector<int> rooms;
  };
  // Rooms stand in the order of Rooms(). Ana has block 1, the second entry of block 2 and block 4;
  // the other two entries keep their rooms with every answer. The numbers are taken before the
  // loop, so rebuilding the school must give the elements the same numbers again.
  const std::vector<Case> cases = {
      {"Yes replaces every room of Ana's entries", platform::kAnswerYes, {a3, s.a2, a3, s.a1, a3}},
      {"No keeps them", platform::kAnswerNo, {s.a1, s.a2, s.a1, s.a1, s.a2}},
      {"Cancel ends the command", platform::kAnswerCancel, {s.a1, s.a2, s.a1, s.a1, s.a2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A Yes changes the rooms, so each case starts from a school built anew, and the criterion is
    // added after that.
    TearDown();
    SetUp();
    blocks::AddBlockCriterion(0, model::kTeachers, s_.ana);
    platform::driver::ScriptMessageBoxAnswers({c.answer});
    AssignChoosing(a3);
    EXPECT_EQ(Rooms(), c.rooms);
    EXPECT_EQ(Texts(), std::vector<std::string>{"¿Sustituir aulas anteriores?"});
  }
}

// Group g1b is in blocks 1 and 3, whose rooms become 0; the rest keep theirs.
TEST_F(RoomToSelectionTest, AGroupCriterionWithNoRoomEmptiesItsEntriesWithoutAsking) {
  blocks::AddBlockCriterion(0, model::kGroups, s_.g1b);
  AssignChoosing(0);
  EXPECT_EQ(Rooms(), (std::vector<int>{0, s_.a2, s_.a1, 0, s_.a2}));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(RoomToSelectionTest, WithoutAnElementCriterionNothingChanges) {
  const std::vector<int> before = Rooms();
  platform::driver::ClearShownMessageBoxes();
  Command(kAssignRoom);
  EXPECT_EQ(Rooms(), before);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Debe haber una selección que sea asignatura, grupo, aula o profesor"});
}

}  // namespace
}  // namespace blockstest
