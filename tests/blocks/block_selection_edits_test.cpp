// The commands of the blocks window that reshape the selected blocks, add
// simple blocks for a group, clear rooms and teachers, set marks, check the
// blocks for errors and write the blocks out as text and read them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "files/files.h"
#include "files/notifications.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/records/table_registry.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "ui/comma_import_dialog.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the window's commands by number on a small school and compares what they leave in the block
// table with the expected entries. A dialog or message box opens inside the command, so its script
// or answer is queued before Command is called. The school's codes come from s_, while the blocks,
// undo buffers and active selection are global model state that the commands change in place.
// Blocks and the cursor's entries count from 1, the vector from BlockEntries from 0.
constexpr int kListControl = 200;
constexpr int kAccept = 1;
constexpr int kAllRows = 150;

class BlockSelectionEditsTest : public BlockEditingTest {
 protected:
  // Copies the table from its start to one word past the offset of slot BlockCount() + 1, the one
  // after the last block; with 4 blocks that is blockRecords[5]. The result is a copy, so it still
  // holds the old bytes after later commands change the table.
  static std::vector<std::uint8_t> BlockTable() {
    const std::uint8_t* data = model::TableData(model::kBlockTable);
    const int used = model::OffsetTables().blockRecords[static_cast<std::size_t>(model::BlockCount() + 1)] + model::kWordBytes;
    return {data, data + used};
  }
};

TEST_F(BlockSelectionEditsTest, SimpleBlocksOfAGroupOrOfNoGroupAreAppended) {
  ASSERT_TRUE(Open());
  OnDialog("ElijaDato", [](DialogDriver& d) { d.DoubleClickRow(kListControl, model::ElementCountOfKind(model::kGroups)); });  // "Sin grupo"
  std::string title;
  OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    title = d.Text(-1);
    d.ClickRow(kListControl, model::OrderPositionOf(model::kSubjects, s_.len));
    d.ClickRow(kListControl, model::OrderPositionOf(model::kSubjects, s_.mus), true);
    d.Click(kAccept);
  });
  Command(1313);
  ASSERT_EQ(model::BlockCount(), 6);
  EXPECT_EQ(BlockEntries(5), (std::vector<fixtures::EntryWords>{{0, s_.len, 0, {}}}));
  EXPECT_EQ(BlockEntries(6), (std::vector<fixtures::EntryWords>{{0, s_.mus, 0, {}}}));
  EXPECT_EQ(model::WordAt(model::BlockRecordAt(5), 0), model::DayCount()) << "the header holds the days of the week";
  EXPECT_EQ(Listed().size(), 6u);
}

// "Cancelar" in the element choice ends the command, whatever rows were
// clicked: no block added, no teacher fixed, no group removed, no question,
// no undo snapshot.
TEST_F(BlockSelectionEditsTest, CancellingTheElementChoiceChangesNothing) {
  constexpr int kGroupBlocks = 1313;
  constexpr int kFixTeachers = 1302;
  constexpr int kDeleteGroups = 1397;
  ASSERT_TRUE(Open());
  const std::vector<int> before = AllBlockWords();
  for (const int command : {kGroupBlocks, kFixTeachers, kDeleteGroups}) {
    SCOPED_TRACE(command);
    // Buffers left from before this pass are dropped, so that a snapshot found afterwards can come
    // from this command alone.
    model::FreeUndoBuffers();
    platform::driver::ClearShownMessageBoxes();
    // Command 1313 asks for the group first. That dialog is accepted, so the cancel under test
    // falls on the second one.
    if (command == kGroupBlocks) {
      OnDialog("ElijaDato", [](DialogDriver& d) { d.DoubleClickRow(kListControl, model::ElementCountOfKind(model::kGroups)); });
    }
    const int row = command == kDeleteGroups ? model::OrderPositionOf(model::kGroups, s_.g1a)
                                             : model::OrderPositionOf(model::kSubjects, s_.mat);
    OnDialog("HazSelImpresion", [row](DialogDriver& d) {
      d.ClickRow(kListControl, row);
      d.Click(2);
    });
    Command(command);
    EXPECT_EQ(AllBlockWords(), before);
    EXPECT_LT(model::UndoSlotOfAge(0), 0);
    EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  }
}

TEST_F(BlockSelectionEditsTest, GuardBlocksAreAddedBesideTheTeachersBlocks) {
  // These are control numbers of the dialog; the model:: constants of the same spelling are
  // element kinds, so the prefix decides which is meant.
  constexpr int kSubjects = 100;
  constexpr int kGroups = 101;
  constexpr int kTeachers = 103;
  constexpr int kClasses = 210;
  ASSERT_TRUE(Open());
  const School s = s_;
  OnDialog("AnadeUnidadSimple", [&s](DialogDriver& d) {
    d.ClickRow(kSubjects, model::OrderPositionOf(model::kSubjects, s.mus));
    d.ClickRow(kGroups, model::OrderPositionOf(model::kGroups, s.g2a));
    d.ClickRow(kTeachers, model::OrderPositionOf(model::kTeachers, s.lui));
    EXPECT_EQ(d.Rows(kClasses).size(), 2u) << "LUI's classes in blocks 2 and 3";
    // The double click adds the block while the dialog stays open, and LUI's classes go from 2 to
    // 3. The click on 2 then closes it without adding another, hence 5 blocks from 4.
    d.DoubleClickRow(kTeachers, model::OrderPositionOf(model::kTeachers, s.lui));
    EXPECT_EQ(d.Rows(kClasses).size(), 3u);
    d.Click(2);
  });
  Command(1911);
  ASSERT_EQ(model::BlockCount(), 5);
  EXPECT_EQ(BlockEntries(5), (std::vector<fixtures::EntryWords>{{0, s_.mus | model::kEntryRoomFixed, s_.lui, {s_.g2a}}}));
  EXPECT_EQ(Listed().size(), 5u);
}

TEST_F(BlockSelectionEditsTest, ReshapingTheSelectedBlocks) {
  ASSERT_TRUE(Open());
  // The cursor takes LEN LUI A2 of block 2; adding it to every block that
  // lacks it and taking it out again leaves the blocks as they were.
  const std::vector<std::uint8_t> before = BlockTable();
  CursorAt(2, blocks::kFieldSubject, 1);
  Command(1317);
  EXPECT_EQ(BlockEntries(1).back(), (fixtures::EntryWords{s_.a2, s_.len, s_.lui, {}}));
  EXPECT_EQ(BlockEntries(4).back(), (fixtures::EntryWords{s_.a2, s_.len, s_.lui, {}}));
  EXPECT_EQ(BlockEntries(2).size(), 2u) << "a block with the entry takes no other";
  // 1318 takes out the entry under the cursor, so the cursor is put on LEN LUI A2 again first.
  // Block 2 held that entry before 1317 and keeps it, as the byte comparison shows.
  CursorAt(2, blocks::kFieldSubject, 1);
  Command(1318);
  EXPECT_EQ(BlockTable(), before);

  // Entries sharing a group list get their own; groups of two levels part.
  model::SetLevel(model::GroupRecord(s_.g1a), 1);
  model::SetLevel(model::GroupRecord(s_.g2a), 2);
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {}}, {s_.a2, s_.len, s_.lui, {s_.g1a, s_.g1b}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g1a, s_.g2a}}}}});
  // SetBlocks changes the model behind the open window, which was listing four blocks where two
  // remain; the list is rebuilt before a command works on it.
  blocks::RefreshBlockList();
  Command(1326);
  // MAT's empty list stands for the groups of the entry after it, LEN with 1A and 1B. 1326 writes
  // both groups into both entries.
  EXPECT_EQ(BlockEntries(1), (std::vector<fixtures::EntryWords>{{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}},
                                                           {s_.a2, s_.len, s_.lui, {s_.g1a, s_.g1b}}}));
  // Block 2 has one entry for 1A of level 1 and 2A of level 2; it becomes two entries with the
  // same room, subject and teacher, one group in each.
  Command(1289);
  EXPECT_EQ(BlockEntries(2), (std::vector<fixtures::EntryWords>{{s_.a2, s_.len, s_.lui, {s_.g1a}}, {s_.a2, s_.len, s_.lui, {s_.g2a}}}));
}

TEST_F(BlockSelectionEditsTest, RoomsAndTeachersAreClearedInTheSelectedBlocks) {
  SetBlocks({{5, {{s_.a1, s_.mat | model::kEntryTeacherFixed, s_.ana, {s_.g1a}}, {s_.a2, s_.len | 0x2000, s_.lui, {s_.g1b}}}}});
  ASSERT_TRUE(Open());
  CursorAt(1, blocks::kFieldSubject, 1);
  OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    d.ClickRow(kListControl, model::OrderPositionOf(model::kRooms, s_.a1));
    d.Click(kAccept);
  });
  Command(1267);
  EXPECT_EQ(BlockEntries(1)[0].room, 0);
  EXPECT_EQ(BlockEntries(1)[1].room, s_.a2);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  Command(1265);
  EXPECT_TRUE(Shown("¿Borrar todos los profesores NO fijos?"));
  EXPECT_EQ(BlockEntries(1)[0].teacher, s_.ana) << "the fixed teacher stays";
  EXPECT_EQ(BlockEntries(1)[1].teacher, 0);
  EXPECT_EQ(BlockEntries(1)[1].subject, s_.len) << "bits 12-15 of the subject word go";
}

TEST_F(BlockSelectionEditsTest, MarksOfTheCursorEntryAndBlock) {
  ASSERT_TRUE(Open());
  CursorAt(2, blocks::kFieldTeacher, 2);
  // 1409 sets the S mark in the teacher word beside the code, and 1410 puts W in its place. 1410 a
  // second time takes W off again and leaves the bare code of ANA.
  Command(1409);
  EXPECT_EQ(BlockEntries(2)[1].teacher, s_.ana | fixtures::kS);
  Command(1410);
  EXPECT_EQ(BlockEntries(2)[1].teacher, s_.ana | fixtures::kW) << "W replaces S";
  Command(1410);
  EXPECT_EQ(BlockEntries(2)[1].teacher, s_.ana);
  Command(1301);
  EXPECT_EQ(BlockEntries(2)[1].subject, s_.mus | model::kEntryTeacherFixed);
  Command(2594);
  EXPECT_NE(model::WordAt(model::BlockSecondRecordAt(2), 0) & model::kBlockMarkM, 0);
  // The first entry takes no link.
  CursorAt(2, blocks::kFieldTeacher, 1);
  Command(1409);
  EXPECT_EQ(BlockEntries(2)[0].teacher, s_.lui);
}

TEST_F(BlockSelectionEditsTest, TheErrorCheckAnsweredNoListsTheSplitSubjectBlocks) {
  // Block 5 holds LEN and MUS without common days, with different teachers.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}}, {0, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1b}}}}});
  ASSERT_TRUE(Open());
  // Answering No turns the finding into the selection: criterion 23 with value 3, which leaves
  // block 2 listed, the one with two subjects under two teachers.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1330);
  EXPECT_TRUE(Shown("Existen bloques con posibles asignaturas partidas\ncon distinto profesor. ¿Continuar?"));
  const std::uint8_t* state = model::ActiveSelectionState().data();
  EXPECT_EQ(model::CriterionCode(state, 0), 23);
  EXPECT_EQ(model::CriterionValue(state, 0), 3);
  EXPECT_EQ(Listed(), std::vector<int>{2});
}

TEST_F(BlockSelectionEditsTest, TheBlocksWrittenAsTextComeBackTheSame) {
  // The hook is global and is set back to nullptr at the end, so that it does not reach later
  // tests.
  files::Notifications().currentSelection = blocks::ListedBlocks;
  ui::RegisterCommaSeparatedImporters();
  // Simple blocks as the program keeps them: a subject with a teacher given
  // carries bit 13.
  constexpr int kTaught = model::kEntryRoomFixed;
  SetBlocks({{5, {{s_.a1, s_.mat | kTaught, s_.ana, {s_.g1a, s_.g1b}}}}, {2, {{0, s_.mus, 0, {s_.g2a}}}}});
  ASSERT_TRUE(Open());
  const std::vector<std::uint8_t> before = BlockTable();
  const std::filesystem::path text = folder_ / "bloques.txt";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(text)});
  Command(1978);
  ASSERT_TRUE(std::filesystem::exists(text));
  // Counting down keeps the remaining numbers valid while the table shrinks; counting up from two
  // blocks, number 2 would be gone once block 1 was deleted.
  for (int block = model::BlockCount(); block >= 1; --block) blocks::DeleteBlock(block);
  blocks::RefreshBlockList();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(text)});
  OnDialog("ElijaImportarBlUn", [](DialogDriver& d) {
    if (d.SelectedRows(kListControl).size() != d.Rows(kListControl).size()) d.Click(kAllRows);
    d.Click(kAccept);
  });
  Command(1957);
  EXPECT_EQ(BlockTable(), before);
  files::Notifications().currentSelection = nullptr;
}

}  // namespace
}  // namespace blockstest
