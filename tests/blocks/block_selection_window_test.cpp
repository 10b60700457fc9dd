// The blocks window's selection as the user sees it: the title and totals
// of the criteria, the keypad's steps, the sort dialog, the list of earlier
// selections, the impossible block, new blocks shown behind the block they
// follow, and a damaged history in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "blocks_window_fixture.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Checks the blocks window through its title, totals and listed blocks after criteria, sort keys
// or the stored history change. The school is built before Open, since the window works on the
// model and takes the history from the settings file as it opens. Criteria go into the active
// selection state, which decides the listed blocks and their order; new selections are also pushed
// on the history, from which commands 1944 and 1946 bring earlier ones back.
constexpr int kMarkTwo = 0x4000;
constexpr int kGroupPriorityCombo = 258;
constexpr int kHistoryList = 200;

std::uint8_t* ActiveBlockSelection() { return model::ActiveSelectionState().data(); }

std::string BlocksTitle() { return platform::WindowTitle(blocks::BlocksWindowHandle()); }

TEST_F(BlocksWindowTest, TheTitleAndTotalsFollowTheCriteriaAndTheirNegation) {
  BuildSchool();
  SetBlocks({{kMarkTwo, {{s_.a1, s_.len, s_.ana, {s_.g1a}}}},
             {0, {{s_.a1, s_.len, s_.lui, {s_.g1b}}}},
             {0, {{s_.a2, s_.mus, s_.ana, {s_.g2a}}}}});
  ASSERT_TRUE(Open());
  EXPECT_EQ(BlocksTitle(), "Bloques");
  // A first argument of 0 starts a new selection and 1 joins the criterion to the one there, as
  // the "y" in the title shows.
  blocks::AddBlockCriterion(0, 6, 3);
  blocks::AddBlockCriterion(1, 25, 2);
  // Bit 1 negates the second criterion alone. Blocks 1 and 2 pass HSem 3 and block 1 carries mark
  // 2, so block 2 is left. The mask is written straight into the state, so the list follows at the
  // repaint.
  services::WriteU32(ActiveBlockSelection() + model::kNegationMaskOffset, 0x2);
  Command(1327);  // "Repintar"
  EXPECT_EQ(Listed(), std::vector<int>{2});
  EXPECT_EQ(blocks::BlockStatusFieldText(0), "3");  // "TH:"
  EXPECT_EQ(BlocksTitle(), "Bloques - HSem: 3 y NO Marcado: 2");
  // Negating the whole condition turns the list into its complement, blocks 1 and 3, with a total
  // of 3 + 2 = 5.
  Command(1381);  // "Negar condición"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
  EXPECT_EQ(BlocksTitle(), "Bloques - NO {HSem: 3 y NO Marcado: 2}");
  EXPECT_EQ(blocks::BlockStatusFieldText(0), "5");
}

TEST_F(BlocksWindowTest, TheKeypadStepsTheLastCriterionAndPushesTheHistory) {
  BuildSchool();
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, 6, 2);  // MUS
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  Command(1273);  // "Siguiente": HSem 3
  EXPECT_EQ(Listed(), std::vector<int>{2});
  Command(1274);  // "Anterior"
  Command(1274);  // HSem 1: none
  EXPECT_EQ(Listed(), std::vector<int>{});
  // The values went 2, 3, 2, 1 and the steps were pushed on the history, so one step back from 1
  // gives HSem 2.
  Command(1944);  // "Selección anterior": HSem 2 again
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
}

TEST_F(BlocksWindowTest, TheSortDialogSwapsPrioritiesAndACancelKeepsTheOrder) {
  BuildSchool();
  ASSERT_TRUE(Open());
  OnDialog("OrdenarBloUni", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija tipo de ordenación de Bloques");
    EXPECT_EQ(d.Text(100), "Días comunes");
    d.ChooseComboRow(kGroupPriorityCombo, 0);  // "Grupo:" first
    // The two combos swap: the group takes priority 0 and hands over its old 2, so the two keys do
    // not share a priority. Cancelling writes none of it.
    EXPECT_EQ(d.SelectedRows(256), std::vector<int>{2});  // "Introducción:" takes its place
    d.Click(2);
  });
  Command(1795);
  EXPECT_EQ(model::SortKeyByte(ActiveBlockSelection(), 0), 0);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));

  OnDialog("OrdenarBloUni", [](DialogDriver& d) {
    d.ChooseComboRow(kGroupPriorityCombo, 0);
    d.Click(517);  // "Grupo:" descending
    d.Click(1);    // "Aceptar" without the focus: the focus walks on
    EXPECT_TRUE(d.IsOpen());
    platform::ActivateWindow(d.Handle());  // active, as on the screen, so that the focus moves
    platform::DispatchPending();
    d.Focus(1);
    d.Click(1);
  });
  Command(1795);
  // Byte 2 is the group's key, with priority 0 and 0x80 for descending; byte 0 has received the
  // group's old priority 2.
  EXPECT_EQ(model::SortKeyByte(ActiveBlockSelection(), 2), 0x80);
  EXPECT_EQ(model::SortKeyByte(ActiveBlockSelection(), 0), 2);
  // First groups 2A (blocks 2 and 4, then by subject), 1B (3) and 1A (1).
  EXPECT_EQ(Listed(), (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(model::SortKeyByte(model::HeaderSelectionState(model::kBlockSelectionOffset).data(), 2), 0x80);
}

TEST_F(BlocksWindowTest, AnEarlierSelectionIsChosenFromTheList) {
  BuildSchool();
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kTeachers, s_.lui);
  blocks::AddBlockCriterion(0, model::kRooms, s_.a2);
  OnDialog("ElijaSeleccionBloUni", [](DialogDriver& d) {
    const std::vector<std::string> rows = d.Rows(kHistoryList);
    ASSERT_GE(rows.size(), 2u);
    // rfind from position 0 tests for a prefix, as the row may go on after the room. The newest
    // selection stands first, so row 1 is LUI's.
    EXPECT_EQ(rows[0].rfind("Aula: A2", 0), 0u) << rows[0];
    d.ClickRow(kHistoryList, 1);
    d.Click(1);
  });
  Command(1946);  // "Selecciones efectuadas..."
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3}));
  EXPECT_EQ(model::BlockHistory().position, 1);
}

TEST_F(BlocksWindowTest, GoingToTheImpossibleBlockStopsOnTheElementThatLeavesTooFewDays) {
  BuildSchool();
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(s_.lui));
  // Days 1 to 4 are closed, which leaves LUI day 0, too few for his blocks 2 and 3. The command
  // searches on from the cursor, so three calls give 2, 3 and then the message.
  for (int day = 1; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) model::SetGridMark(grid, day, period, model::kMarkNo);
  }
  ASSERT_TRUE(Open());
  Command(1766);  // "Ir a bloque imposible"
  EXPECT_EQ(blocks::CursorBlock(), 2);
  EXPECT_EQ(blocks::CursorCell().kind, blocks::kFieldTeacher);
  EXPECT_EQ(blocks::CursorCell().value, s_.lui);
  Command(1766);
  EXPECT_EQ(blocks::CursorBlock(), 3);
  Command(1766);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No se ha encontrado el dato"});
}

TEST_F(BlocksWindowTest, NewBlocksStandBehindTheBlockTheyFollowUntilRepaint) {
  BuildSchool();
  std::vector<fixtures::BlockSpec> blocks;
  for (int b = 0; b < 10; ++b) blocks.push_back({1, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}});
  SetBlocks(blocks);
  ASSERT_TRUE(Open());
  blocks.resize(13, blocks.front());
  SetBlocks(blocks);  // blocks 11 to 13 added
  // The three blocks from 11 on go behind block 4 in reverse, as if put there one by one: 4 11,
  // then 4 12 11, then 4 13 12 11. The repaint sorts the list again.
  blocks::InsertBlocksIntoList(11, 4, 3);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 13, 12, 11, 5, 6, 7, 8, 9, 10}));
  Command(1327);  // "Repintar"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(BlocksWindowTest, AHistoryRecordWithAnUnknownCodeIsReadAsNoCriteriaAndATypeIsKeptInRange) {
  BuildSchool();
  const auto storedRecord = [](int code, std::int32_t value) {
    std::vector<std::uint8_t> record(model::kSelectionStateBytes, 0);
    model::ResetSelectionState(record.data());
    record[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(code);
    model::SetCriterionValue(record.data(), 0, value);
    return record;
  };
  WriteSettingsBytes(files::kBlockSelectionsOffset, storedRecord(200, 99));
  WriteSettingsBytes(files::kBlockSelectionsOffset + model::kSelectionStateBytes, storedRecord(131, 99));  // a teachers' type
  ASSERT_TRUE(Open());
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(model::CountCriteria(model::HistoryRecord(model::BlockHistory(), 0).data()), 0);
  Command(1944);  // "Selección anterior": the type, brought into 0-15
  EXPECT_EQ(model::CriterionCode(ActiveBlockSelection(), 0), 131);
  EXPECT_EQ(model::CriterionValue(ActiveBlockSelection(), 0), 15);
  EXPECT_EQ(Listed(), std::vector<int>{});
  // Closing writes the history back, and the record that held code 200 is now stored without a
  // criterion.
  Close();
  EXPECT_EQ(SettingsBytes(files::kBlockSelectionsOffset + model::kCriterionCodesOffset, 1)[0], model::kNoCriterion);
}

}  // namespace
}  // namespace blockstest
