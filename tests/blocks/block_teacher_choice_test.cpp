// The teacher of a block entry chosen in ElijaProfBl, driven as the user
// does: the counts of the subject's teachers, the classes of the teacher
// under the cursor with the block shown row by row, the exchange of two
// entries' teachers, and the room and teacher changes of a block's row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_choice_panel.h"
#include "blocks/block_teacher_choice.h"
#include "blocks/blocks.h"
#include "model/lists/block_column_fields.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"

namespace {

using fixtures::EntryWords;
using platform::driver::DialogDriver;

// Opens the dialogs that set the teacher or room of a block entry and has a script act inside
// them. Values read there are copied into locals captured by reference and checked after the call
// returns, next to its result and the words of the block table. The teacher choice shows classes
// from two sources, the blocks and the teachers' class lists, and a test fills the lists itself
// where it needs them. Fixed marks sit in the subject word beside the subject's code.
constexpr const char* kDialog = "ElijaProfBl";
constexpr int kTeacherRows = 200;
constexpr int kClassRows = 210;
constexpr int kSwap = 998;
constexpr int kAccept = 1;
constexpr int kCancel = 2;
constexpr int kPanelBar = 1698;

class BlockTeacherChoiceTest : public fixtures::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A fatal failure in the base SetUp leaves just that function, so it is checked here before
    // the school is built on top of it.
    if (HasFatalFailure()) return;
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddSubject("MAT", {1});
    len = fixtures::AddSubject("LEN", {1});
    for (const char* g : {"1A", "1B"}) groups.push_back(fixtures::AddGroup(g));
    room = fixtures::AddElement(model::kRooms, "AU1", "Aula 1");
    // Teachers are created in the order the dialog shows them, behind a row 0 for no teacher, so
    // ana and lui serve as row numbers too.
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  }

  // Looks the entry up again at each call, so the checks read the table as it stands after the
  // choice and not through an older pointer.
  static model::Words Entry(int block) { return model::EntriesOfUnitOrBlock(block, model::kBlockTable); }
  static int Choose(int block) { return blocks::ChooseBlockEntryTeacher(platform::kNoWindow, block, Entry(block) + 4); }

  // MAT of ANA for 1A in block 1 (fixed "P" when asked), MAT of LUI for 1B
  // in block 2.
  void TwoClasses(int firstSubjectMarks) {
    fixtures::SetBlocks({{0, {{0, mat | firstSubjectMarks, ana, {groups[0]}}}}, {0, {{0, mat, lui, {groups[1]}}}}});
  }

  int mat = 0, len = 0, room = 0, ana = 0, lui = 0;
  std::vector<int> groups;
};

TEST_F(BlockTeacherChoiceTest, ASubjectTaughtByNobodyShowsNoClassesAndAcceptsTheChosenTeacher) {
  fixtures::SetBlocks({{0, {{0, len, 0, {groups[0]}}}}, {0, {{0, mat, ana, {groups[1]}}}}});
  std::string blocksTotal;
  std::string listsTotal;
  std::vector<std::string> anaClasses;
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    // The totals count the classes of LEN, the entry's subject, which nobody teaches. ANA's class
    // row is her MAT in block 2, another subject.
    blocksTotal = d.Text(104);
    listsTotal = d.Text(105);
    d.ClickRow(kTeacherRows, ana);
    anaClasses = d.Rows(kClassRows);
    d.Click(kAccept);
  });
  EXPECT_EQ(Choose(1), ana);
  EXPECT_EQ(blocksTotal, "Total Bloques: 0");
  EXPECT_EQ(listsTotal, "Total Clas.prof.: 0");
  EXPECT_EQ(anaClasses, (std::vector<std::string>{"MAT"}));
  EXPECT_EQ(model::EntryTeacher(Entry(1)), ana);
  EXPECT_EQ(model::WordAt(Entry(1), 1), len | model::kEntryRoomFixed);  // the small fixed mark "p"
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(BlockTeacherChoiceTest, AClassOfTheListsThatABlockHoldsIsListedOnce) {
  TwoClasses(0);
  struct Case {
    std::vector<std::pair<int, int>> anaList;
    std::size_t rows;
    std::string onlyInLists;
  };
  // ANA's MAT in block 1 matches {mat, 1}, so the first case shows one row and nothing left over
  // in the lists. The added {mat, 0} has no block, gives a second row and turns "0-0" into "1-0".
  const std::vector<Case> cases = {{{{mat, 1}}, 1, "0-0"}, {{{mat, 1}, {mat, 0}}, 2, "1-0"}};
  for (const Case& c : cases) {
    // The lists are indexed by teacher code, hence a size of ana + 1 with index 0 left empty.
    std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(ana + 1));
    lists[static_cast<std::size_t>(ana)] = c.anaList;
    fixtures::SetTeacherClassLists(lists);
    std::vector<std::string> rows;
    std::string listPeriods;
    platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
      d.ClickRow(kTeacherRows, ana);
      rows = d.Rows(kClassRows);
      listPeriods = d.Text(119);
      d.Click(kCancel);
    });
    EXPECT_EQ(Choose(2), blocks::kBlockTeacherNotChosen);
    EXPECT_EQ(rows.size(), c.rows) << c.anaList.size();
    EXPECT_EQ(listPeriods, c.onlyInLists) << c.anaList.size();
  }
}

TEST_F(BlockTeacherChoiceTest, SwappingAFixedTeacherAsksFirstAndLeavesBothEntriesWithTheSmallMark) {
  TwoClasses(model::kEntryTeacherFixed);
  bool firstRowSwaps = true;
  bool swaps = false;
  auto swapWithLuis = [&](DialogDriver& d) {
    // Row 0 stands for no teacher, so there is nobody to exchange with and the button stays off.
    d.ClickRow(kTeacherRows, 0);
    firstRowSwaps = d.Enabled(kSwap);
    d.ClickRow(kTeacherRows, lui);
    d.ClickRow(kClassRows, 0);
    swaps = d.Enabled(kSwap);
    d.Click(kSwap);
    // After Yes the dialog has closed itself; after No it is still open and has to be cancelled.
    if (d.IsOpen()) d.Click(kCancel);
  };
  platform::driver::OnDialog(kDialog, swapWithLuis);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(Choose(1), blocks::kBlockTeacherNotChosen);
  EXPECT_FALSE(firstRowSwaps);
  EXPECT_TRUE(swaps);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Quitar profesor fijo?");
  EXPECT_EQ(model::EntryTeacher(Entry(1)), ana);
  EXPECT_EQ(model::WordAt(Entry(1), 1), mat | model::kEntryTeacherFixed);

  platform::driver::OnDialog(kDialog, swapWithLuis);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(Choose(1), 0);  // the dialog exchanged the teachers itself
  EXPECT_EQ(model::EntryTeacher(Entry(1)), lui);
  EXPECT_EQ(model::EntryTeacher(Entry(2)), ana);
  // Block 1 loses the teacher's fixed mark and block 2 had none; both end with the small mark.
  for (int block : {1, 2}) EXPECT_EQ(model::WordAt(Entry(block), 1), mat | model::kEntryRoomFixed) << block;
}

TEST_F(BlockTeacherChoiceTest, ALongBlockScrollsItsRowsFiveAPage) {
  std::vector<int> many;
  for (int i = 0; i < 60; ++i) many.push_back(fixtures::AddGroup("G" + std::to_string(i)));
  fixtures::SetBlocks({{0, {{0, mat, ana, many}}}});  // 1 + 3 + 60 rows
  bool barEnabled = false;
  std::vector<int> firstRows;
  std::string shownBlock;
  platform::driver::OnDialog(kDialog, [&](DialogDriver& d) {
    d.ClickRow(kTeacherRows, ana);
    d.ClickRow(kClassRows, 0);
    barEnabled = d.Enabled(kPanelBar);
    shownBlock = d.Text(blocks::kChoicePanelBlockLabel);
    for (int page = 0; page < 4; ++page) {
      platform::Message m;
      m.window = d.Handle();
      m.id = platform::Msg::VScroll;
      // A page moves the rows by 5 until the end: 64 rows less the 48 shown gives 16 as the
      // highest first row, so the fourth page stops there and not at 20.
      m.scrollCode = platform::ScrollCode::PageDown;
      platform::SendMsg(d.Handle(), m);
      firstRows.push_back(blocks::ChoicePanel().firstRow);
    }
    d.Click(kCancel);
  });
  EXPECT_EQ(Choose(1), blocks::kBlockTeacherNotChosen);
  EXPECT_TRUE(barEnabled);
  EXPECT_EQ(shownBlock, "1");
  EXPECT_EQ(firstRows, (std::vector<int>{5, 10, 15, 16}));  // 64 rows, 48 shown
}

TEST_F(BlockTeacherChoiceTest, ChoosingTheSameRoomAgainChangesNothing) {
  fixtures::SetBlocks({{0, {{room, mat, ana, {groups[0]}}}}});
  model::Model().modifiedFlags = 0;
  platform::driver::OnDialog("ElijaDato", [&](DialogDriver& d) { d.DoubleClickRow(200, room); });
  // -1 reports that nothing changed; it keeps this case apart from 0, which the call below returns
  // when the room is taken away.
  EXPECT_EQ(blocks::ChangeBlockEntryElement(platform::kNoWindow, 1, Entry(1), model::kColumnRoom), -1);
  EXPECT_EQ(model::WordAt(Entry(1), 0), room);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
  platform::driver::OnDialog("ElijaDato", [&](DialogDriver& d) { d.DoubleClickRow(200, 0); });
  EXPECT_EQ(blocks::ChangeBlockEntryElement(platform::kNoWindow, 1, Entry(1), model::kColumnRoom), 0);
  EXPECT_EQ(model::EntryRoom(Entry(1)), 0);
}

TEST_F(BlockTeacherChoiceTest, TheUserNamesWhoseUnassignedClassGoesWhenTheBlocksHaveTooFew) {
  fixtures::SetBlocks({{0, {{0, mat, 0, {groups[0]}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(lui + 1));
  lists[static_cast<std::size_t>(ana)] = {{mat, 0}};
  lists[static_cast<std::size_t>(lui)] = {{mat, 0}};
  fixtures::SetTeacherClassLists(lists);
  std::vector<std::string> shown;
  bool noneAccepts = true;
  platform::driver::OnDialog("ElijaProfError", [&](DialogDriver& d) {
    // Two unassigned MAT classes, ANA's and LUI's, stand against one block without a teacher, so 2
    // - 1 = 1 is left over and the user must say whose goes.
    shown = {d.Text(102), d.Text(104), d.Text(105)};
    d.ClickRow(kTeacherRows, 0);
    noneAccepts = d.Enabled(kAccept);
    d.DoubleClickRow(kTeacherRows, lui);
  });
  EXPECT_EQ(blocks::BuildTeacherClassListsAsking(platform::kNoWindow), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Sobran: 1", "Total Bloques: 1", "Total Clas.prof.: 2"}));
  EXPECT_FALSE(noneAccepts);
  EXPECT_EQ(model::WordAt(model::GetTeacherClassList(ana), 0), mat);
  EXPECT_EQ(model::WordAt(model::GetTeacherClassList(lui), 0), model::kEndWord);

  // "Cancelar" builds nothing and leaves the lists as they were.
  fixtures::SetTeacherClassLists(lists);
  // The first build took LUI's MAT out, which is why the lists were filled again. A cancel returns
  // 0, against 1 for lists that were built.
  platform::driver::OnDialog("ElijaProfError", [](DialogDriver& d) { d.Click(kCancel); });
  EXPECT_EQ(blocks::BuildTeacherClassListsAsking(platform::kNoWindow), 0);
  EXPECT_EQ(model::WordAt(model::GetTeacherClassList(lui), 0), mat);
  model::ReleaseClassTeacherTables(0);
}

}  // namespace
