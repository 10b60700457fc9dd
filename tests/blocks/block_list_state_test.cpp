// The blocks list's state beyond the opening: the sort order, the history of
// selections and its fit to deleted blocks, the commands that change the
// criteria, the saved selection, and the searches and go-to that move the
// cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "ui/element_chooser.h"
#include "ui/list_number_dialog.h"
#include "services/program_preferences.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kTeacherSearchList = 402;
constexpr int kMarkTwoButton = 702;
constexpr int kSearchBackwardsBox = 600;
constexpr int kNumberEdit = 31;

std::uint8_t* ActiveBlocksState() { return model::ActiveSelectionState().data(); }

TEST_F(BlocksWindowTest, TheCriteriaCommandsListAllDropTheLastOrNegateAndTheHistoryRecallsEarlierOnes) {
  BuildSchool();
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kTeachers, s_.lui);
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  blocks::AddBlockCriterion(1, model::kGroups, s_.g1b);
  EXPECT_EQ(Listed(), std::vector<int>{3});
  Command(1381);  // "Negar condición"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4}));
  Command(1381);
  Command(1272);  // "Quitar condición"
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  Command(1944);  // "Selección anterior": the two criteria
  EXPECT_EQ(Listed(), std::vector<int>{3});
  Command(1945);  // "Selección siguiente"
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  Command(1945);  // at the latest record: nothing
  EXPECT_EQ(model::BlockHistory().position, 0);
  Command(1271);  // "Todos"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(model::CountCriteria(ActiveBlocksState()), 0);

  model::BlockHistory().position = 49;
  Command(1944);
  EXPECT_EQ(model::BlockHistory().position, 49);

  // A criterion added to a recalled selection: that selection comes to the
  // front behind the new one, and the window stands on the latest record.
  model::BlockHistory().position = 0;
  Command(1944);  // "Todos" before it: LUI
  ASSERT_EQ(Listed(), (std::vector<int>{2, 3}));
  blocks::AddBlockCriterion(1, model::kGroups, s_.g2a);
  EXPECT_EQ(Listed(), std::vector<int>{2});
  EXPECT_EQ(model::BlockHistory().position, 0);
  EXPECT_TRUE(Greyed(1945));
  EXPECT_EQ(model::CountCriteria(model::HistoryRecord(model::BlockHistory(), 1).data()), 1) << "LUI alone";
  Command(1944);
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
}

TEST_F(BlocksWindowTest, TheSavedSelectionComesBackWithItsCursorBlock) {
  BuildSchool();
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kTeachers, s_.lui);
  blocks::MoveBlockCursorToCell(0, 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  Command(1374);  // "Guardar selección..."
  Command(1271);
  ASSERT_EQ(Listed().size(), 4u);
  Command(1375);  // "Recuperar selección..."
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  EXPECT_EQ(blocks::CursorBlock(), 3);
}

TEST_F(BlocksWindowTest, AHistoryFollowsADeletedBlock) {
  BuildSchool();
  std::vector<fixtures::BlockSpec> blocks;
  for (int b = 0; b < 8; ++b) blocks.push_back({1, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}});
  SetBlocks(blocks);
  ASSERT_TRUE(Open());
  model::SelectionHistoryBuffer& history = model::BlockHistory();
  std::uint8_t* record = model::HistoryRecord(history, 3).data();
  model::ResetSelectionState(record);
  record[model::kCriterionCodesOffset] = 15;
  model::SetCriterionValue(record, 0, 7);
  model::SetSelectionCursor(record, 5);
  std::uint8_t* first = model::HistoryRecord(history, 4).data();
  model::SetSelectionCursor(first, 1);
  blocks::AdjustBlockSelectionHistory(5, 0);  // block 5 deleted
  EXPECT_EQ(model::CriterionValue(record, 0), 6);
  EXPECT_EQ(model::SelectionCursor(record), 4);
  EXPECT_EQ(model::SelectionCursor(first), 1);
}

TEST_F(BlocksWindowTest, ARebuildKeepsTheCursorOnTheCurrentBlockOrWhereItWouldStand) {
  BuildSchool();
  ASSERT_TRUE(Open());
  blocks::MoveBlockCursorToCell(0, 2);  // block 3
  blocks::AddBlockCriterion(0, model::kRooms, s_.a1);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(blocks::CursorBlock(), 3);
  blocks::AddBlockCriterion(0, model::kRooms, s_.a2);  // block 3 goes: the cursor to the block after it
  EXPECT_EQ(Listed(), (std::vector<int>{2, 4}));
  EXPECT_EQ(blocks::CursorBlock(), 4);
}

TEST_F(BlocksWindowTest, SearchingAMarkSkipsTheCursorsOwnBlockAndAnElementMovesToItsCell) {
  BuildSchool();
  for (int block : {1, 3}) {
    std::uint8_t* header = model::BlockRecordAt(block);
    model::SetWordAt(header, 0, model::WordAt(header, 0) | 0x4000);  // mark 2
  }
  ASSERT_TRUE(Open());
  const auto searchMarkTwo = [](DialogDriver& d) {
    if (d.Checked(kSearchBackwardsBox)) d.Click(kSearchBackwardsBox);
    if (!d.Checked(kMarkTwoButton)) d.Click(kMarkTwoButton);
    d.Click(1);
  };
  OnDialog("ElijaBusqueda", searchMarkTwo);
  Command(1791);
  EXPECT_EQ(blocks::CursorBlock(), 3);
  OnDialog("ElijaBusqueda", searchMarkTwo);
  Command(1791);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se ha encontrado el dato"});

  blocks::MoveBlockCursorToCell(0, 0);
  OnDialog("ElijaBusqueda", [this](DialogDriver& d) {
    d.ClickRow(kTeacherSearchList, model::OrderPositionOf(model::kTeachers, s_.lui));
    d.Click(1);
  });
  Command(1791);
  EXPECT_EQ(blocks::CursorBlock(), 2);
  EXPECT_EQ(blocks::CursorCell().kind, blocks::kFieldTeacher);
  EXPECT_EQ(blocks::CursorCell().value, s_.lui);
}

TEST_F(BlocksWindowTest, TheSearchWithoutRoomStopsOnlyWhereARoomIsWanted) {
  BuildSchool();
  const int complementary = fixtures::AddSubject("GUA", {1});
  model::SubjectRecord(complementary)[145] |= 0x04;
  SetBlocks({{1, {{0, s_.mat, 0, {s_.g1a}}}},                   // no teacher
             {1, {{0, complementary, s_.ana, {s_.g1a}}}},        // complementary
             {1, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},           // a room
             {1, {{0, s_.len, s_.lui, {s_.g2a}}}}});             // wants one
  ASSERT_TRUE(Open());
  Command(1376);  // "Buscar sin aula"
  EXPECT_EQ(blocks::CursorBlock(), 4);
  EXPECT_EQ(blocks::CursorCell().kind, blocks::kFieldRoom);
  Command(1377);  // backwards from there: none before
  EXPECT_EQ(blocks::CursorBlock(), 4);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se ha encontrado el dato"});
}

TEST_F(BlocksWindowTest, GoingToABlockNumberOrToNoBlockAndToTheEndsOfTheRow) {
  BuildSchool();
  ASSERT_TRUE(Open());
  const auto answer = [](const std::string& number) {
    OnDialog("PideNumBloUni", [number](DialogDriver& d) {
      d.SetText(kNumberEdit, number);
      d.Click(1);
    });
  };
  answer("0");
  Command(1792);  // "Ir a..."
  EXPECT_EQ(Texts(), std::vector<std::string>{"No corresponde a un bloque el número: 0"});
  answer("3");
  Command(1792);
  EXPECT_EQ(blocks::CursorBlock(), 3);

  // A block the criteria leave out: with the option every block is listed,
  // and the history keeps no record of it.
  blocks::AddBlockCriterion(0, model::kTeachers, s_.lui);
  ASSERT_EQ(Listed(), (std::vector<int>{2, 3}));
  services::pref::SetByte(ui::kGoToOptionsPreference, ui::kGoToByNumber | ui::kGoToSelectAll);
  const std::vector<std::uint8_t> history = model::BlockHistory().records;
  answer("1");
  Command(1792);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(blocks::CursorBlock(), 1);
  EXPECT_EQ(model::BlockHistory().records, history);
  services::pref::SetByte(ui::kGoToOptionsPreference, 0);

  blocks::MoveBlockCursorToCell(0, 1);  // block 2: header, 1, LEN LUI A2 2A, MUS ANA A1 1A
  Command(1794);  // "Fin bloque"
  EXPECT_EQ(blocks::BlocksWindow().view.firstColumn + blocks::BlocksWindow().view.cursorColumn, 9);
  Command(1793);  // "Inicio bloque"
  EXPECT_EQ(blocks::BlocksWindow().view.firstColumn + blocks::BlocksWindow().view.cursorColumn, 0);
}

}  // namespace
}  // namespace blockstest
