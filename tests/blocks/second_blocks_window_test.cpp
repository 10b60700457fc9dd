// The second blocks list beside the blocks window: its own selection, order,
// cursor and history, the rows it takes out, its go-to, the item ids that
// carry an element kind, its view kept in the header, and handing its
// selection over to the blocks window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "blocks_window_fixture.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/list_number_dialog.h"

namespace blockstest {
namespace {

constexpr int kCmdToggle = 2467;
constexpr int kCmdHandOver = 2468;
constexpr int kCmdAll = 1271;
constexpr int kCmdRemoveRow = 1269;
constexpr int kCmdEarlier = 1944;
constexpr int kCmdAfternoon = 1949;
constexpr int kCmdMorning = 1950;
constexpr int kCmdOrPrevious = 1976;
constexpr int kCmdEarlierSelections = 1946;
constexpr int kCmdGoTo = 1792;
constexpr int kCmdCursorElement = 1380;
constexpr int kShiftCode = 11;

std::uint8_t* SecondBytes() { return blocks::SecondBlocksState(); }
std::vector<std::uint8_t> Bytes(const std::uint8_t* at, int n) { return {at, at + n}; }
std::vector<std::uint8_t> HistoryBytes() { return blocks::SecondSelectionHistory().records; }

class SecondBlocksWindowTest : public BlocksWindowTest {
 protected:
  void SetUp() override {
    BlocksWindowTest::SetUp();
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    std::copy(empty.begin(), empty.end(), model::SecondSelectionState().begin());
    model::SelectionHistoryBuffer& history = blocks::SecondSelectionHistory();
    for (int n = 0; n < history.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(history, n).begin());
    history.position = 0;
    blocks::SecondBlocksView().view = ui::ListViewState{};
    blocks::SecondBlocksCriterionHooks() = {};
    BuildSchool();
    ASSERT_TRUE(Open());
  }

  void TearDown() override {
    if (blocks::SecondBlocksWindowShown()) Command(kCmdToggle);
    blocks::SecondBlocksCriterionHooks() = {};
    BlocksWindowTest::TearDown();
  }

  platform::WindowHandle Frame() const { return blocks::SecondBlocksWindow().window; }
  void Show() {
    Command(kCmdToggle);
    ASSERT_NE(Frame(), platform::kNoWindow);
    ASSERT_TRUE(platform::WindowVisible(Frame()));
  }
  void SecondCommand(int id) {
    platform::SendMsg(Frame(), platform::CommandMessage(id));
    platform::DispatchPending();
  }
  bool SecondGreyed(int id) const {
    blocks::UpdateSecondBlocksMenu();
    return (platform::MenuItemState(platform::WindowMenu(Frame()), platform::MenuItemRef::Id(id)) &
            platform::menuflag::kGrey) != 0;
  }
  std::vector<int> SecondListed() const {
    const model::SelectionList& list = *blocks::SecondBlocksView().list;
    return {list.items.begin(), list.items.begin() + list.count};
  }
  const ui::ListViewState& View() const { return blocks::SecondBlocksView().view; }
  // A criterion of element kind on one element (mode 0 new, 1 "y").
  void Select(int mode, int kind, int element) { blocks::AddSecondBlockCriterion(mode, kind, element); }
  void TwoShifts() {
    model::SetParameterWord(model::kFirstAfternoonOffset, 4);
    model::BuildDayTables();
    ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  }
};

TEST_F(SecondBlocksWindowTest, TheVisionItemShowsAndHidesTheFrameBesideTheBlocksWindow) {
  Show();
  EXPECT_EQ(SecondListed(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(Checked(kCmdToggle));
  EXPECT_EQ(platform::WindowTitle(Frame()).rfind("Bloques2", 0), 0u);
  Select(0, model::kTeachers, s_.lui);
  EXPECT_EQ(SecondListed(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4})) << "the blocks window keeps its own list";
  EXPECT_GT(platform::WindowTitle(Frame()).size(), std::string("Bloques2").size());
  const platform::WindowHandle frame = Frame();
  platform::SendMsg(frame, platform::CloseMessage());
  EXPECT_EQ(Frame(), frame);  // hidden, not destroyed
  EXPECT_FALSE(platform::WindowVisible(frame));
  EXPECT_FALSE(Checked(kCmdToggle));
}

TEST_F(SecondBlocksWindowTest, AnEmptySelectionLeavesNoCursorGreysTheCursorCommandsAndShowsTheOrder) {
  Show();
  Select(0, model::kSubjects, s_.mat);
  Select(1, model::kSubjects, s_.mus);  // no block has both
  EXPECT_TRUE(SecondListed().empty());
  EXPECT_EQ(View().cursorRow, -1);
  for (int id : {kCmdRemoveRow, kCmdGoTo, kCmdCursorElement, 1793, 1794}) EXPECT_TRUE(SecondGreyed(id)) << id;
  EXPECT_FALSE(SecondGreyed(1272));
  EXPECT_TRUE(blocks::SecondBlocksWindow().fieldTexts[14].empty());
  EXPECT_FALSE(blocks::SecondBlocksWindow().fieldTexts[blocks::kElementField].empty());
}

TEST_F(SecondBlocksWindowTest, TakingRowsOutMovesTheCursorUpAndEmptiesTheList) {
  Show();
  Select(0, model::kTeachers, s_.lui);
  blocks::MoveSecondListCursor(0, 1);
  SecondCommand(kCmdRemoveRow);
  EXPECT_EQ(SecondListed(), std::vector<int>{2});
  EXPECT_EQ(View().cursorRow, 0);
  SecondCommand(kCmdRemoveRow);
  EXPECT_TRUE(SecondListed().empty());
  EXPECT_EQ(View().cursorRow, -1);
  EXPECT_EQ(model::BlockCount(), 4);
}

TEST_F(SecondBlocksWindowTest, GoingToABlockThatIsNotListedReportsItOrListsEveryBlock) {
  Show();
  Select(0, model::kTeachers, s_.lui);
  platform::driver::ClearShownMessageBoxes();
  services::pref::SetByte(ui::kGoToOptionsPreference, ui::kGoToByNumber);
  blocks::GoToSecondBlockNumber(1);
  blocks::GoToSecondBlockNumber(5);
  EXPECT_TRUE(Shown("No está seleccionado el número: 1"));
  EXPECT_TRUE(Shown("No corresponde a un bloque el número: 5"));
  EXPECT_EQ(SecondListed(), (std::vector<int>{2, 3}));
  blocks::GoToSecondBlockNumber(3);
  EXPECT_EQ(blocks::SecondCursorBlock(), 3);

  services::pref::SetByte(ui::kGoToOptionsPreference, ui::kGoToByNumber | ui::kGoToSelectAll);
  const std::vector<std::uint8_t> history = HistoryBytes();
  blocks::GoToSecondBlockNumber(1);
  EXPECT_EQ(SecondListed(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(blocks::SecondCursorBlock(), 1);
  EXPECT_EQ(HistoryBytes(), history) << "emptying the criteria here adds no history record";
}

TEST_F(SecondBlocksWindowTest, AnItemWithAnElementKindReachesTheCriterionDialogsAsItsCommandAndKind) {
  Show();
  EXPECT_TRUE(SecondGreyed(3515)) << "greyed while no criterion dialog is attached";
  std::vector<int> asked;
  blocks::SecondBlocksCriterionHooks().askCriterion = [&](platform::WindowHandle, int id, int& code, std::int32_t& value) {
    asked.push_back(id);
    code = model::kTeachers;
    value = s_.ana;
    return true;
  };
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(100); });
  SecondCommand(11734);
  ASSERT_EQ(asked, std::vector<int>{11734});
  EXPECT_EQ(platform::CommandBase(asked[0]), 3542);
  EXPECT_EQ(platform::CommandParameter(asked[0]), model::kRooms);
  EXPECT_EQ(SecondListed(), (std::vector<int>{1, 2, 4}));
}

TEST_F(SecondBlocksWindowTest, HistoryCommandsPushOnlyNewSelectionsAndStopAtTheEnds) {
  Show();
  const std::vector<std::uint8_t> start = HistoryBytes();
  SecondCommand(kCmdAll);
  // Record 0 only takes the cursor's block; no record is pushed.
  const std::size_t record = model::kSelectionStateBytes;
  EXPECT_TRUE(std::equal(start.begin() + model::kSelectionCriteriaOffset, start.end(),
                         HistoryBytes().begin() + model::kSelectionCriteriaOffset));
  EXPECT_FALSE(model::HasCriteria(HistoryBytes().data() + record));

  blocks::SecondSelectionHistory().position = model::kHistoryLength - 1;
  const std::vector<std::uint8_t> state = Bytes(SecondBytes(), model::kSelectionStateBytes);
  SecondCommand(kCmdEarlier);
  EXPECT_EQ(blocks::SecondSelectionHistory().position, model::kHistoryLength - 1);
  EXPECT_EQ(Bytes(SecondBytes(), model::kSelectionStateBytes), state);
}

TEST_F(SecondBlocksWindowTest, ShiftCriteriaReplaceEachOther) {
  TwoShifts();
  Show();
  Select(0, model::kTeachers, s_.ana);
  SecondCommand(kCmdAfternoon);
  SecondCommand(kCmdAfternoon);
  ASSERT_EQ(model::UsedCriterionSlots(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kShiftCode);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 1);
  SecondCommand(kCmdMorning);
  EXPECT_EQ(model::UsedCriterionSlots(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 0);
}

TEST_F(SecondBlocksWindowTest, DisjunctionWithFourPreviousCriteriaAppendsOneOfThree) {
  Show();
  Select(0, model::kTeachers, s_.ana);
  for (int subject : {s_.mat, s_.len, s_.mus}) Select(2, model::kSubjects, subject);
  // The current selection: three groups, pushed once.
  blocks::ResetSecondListCursor(blocks::kSecondBlocksList);
  for (int slot : {0, 1, 2}) {
    SecondBytes()[model::kCriterionCodesOffset + slot] = model::kGroups;
    SecondBytes()[model::kCriterionJoinersOffset + slot] = slot == 0 ? 'y' : 'o';
    model::SetCriterionValue(SecondBytes(), slot, std::vector<int>{s_.g1a, s_.g1b, s_.g2a}[static_cast<std::size_t>(slot)]);
  }
  blocks::PushSecondSelectionHistory();
  SecondCommand(kCmdOrPrevious);
  ASSERT_EQ(model::UsedCriterionSlots(SecondBytes()), 5);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 3), model::kSubjects);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 4), model::kGroups);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 4), s_.g1a);
  EXPECT_EQ(model::CriterionJoiner(SecondBytes(), 4), 'o');
}

TEST_F(SecondBlocksWindowTest, SuppressingTheLastRecordMovesTheSpareInAndUndoRestoresTheRing) {
  Show();
  model::SelectionHistoryBuffer& history = blocks::SecondSelectionHistory();
  for (int n = 0; n < history.RecordCount(); ++n) model::SetSelectionCursor(model::HistoryRecord(history, n).data(), n + 1);
  const std::vector<std::uint8_t> ring = HistoryBytes();
  const std::vector<std::uint8_t> spare = Bytes(model::HistoryRecord(history, model::kHistoryLength).data(), model::kSelectionStateBytes);
  std::vector<std::uint8_t> afterSuppress;
  platform::driver::OnDialog("ElijaSeleccionBloUni", [&](platform::driver::DialogDriver& d) {
    d.ClickRow(200, model::kHistoryLength - 1);
    d.Click(300);
    afterSuppress = Bytes(model::HistoryRecord(blocks::SecondSelectionHistory(), model::kHistoryLength - 1).data(),
                          model::kSelectionStateBytes);
    d.Click(301);
    d.Click(2);
  });
  SecondCommand(kCmdEarlierSelections);
  EXPECT_EQ(afterSuppress, spare);
  EXPECT_EQ(HistoryBytes(), ring);
}

TEST_F(SecondBlocksWindowTest, HandingOverGivesTheBlocksWindowTheSecondOrderSelectionAndCursorBlock) {
  Show();
  Select(0, model::kTeachers, s_.lui);
  blocks::MoveSecondListCursor(0, 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  SecondCommand(kCmdHandOver);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  SecondCommand(kCmdHandOver);
  EXPECT_EQ(Listed(), SecondListed());
  EXPECT_EQ(blocks::CursorBlock(), 3);
  EXPECT_EQ(Bytes(model::ActiveSelectionState().data() + model::kCursorAndSortBytes,
                  model::kSelectionStateBytes - model::kCursorAndSortBytes),
            Bytes(SecondBytes() + model::kCursorAndSortBytes, model::kSelectionStateBytes - model::kCursorAndSortBytes));
}

TEST_F(SecondBlocksWindowTest, TheViewIsKeptInTheHeaderWhileHiddenAndOnSaving) {
  Show();
  blocks::MoveSecondListCursor(1, 3);
  const std::uint8_t* words = model::Model().header.data() + model::kListScrollOffset;
  blocks::ParkBlockSelectionState();  // as saving the timetable does
  EXPECT_EQ(services::ReadI16(words + 4), 3);
  EXPECT_EQ(services::ReadI16(words + 6), 1);
  EXPECT_EQ(services::ReadU16(words + 16), 3) << "the current block, number - 1";
  Command(kCmdToggle);
  blocks::SecondBlocksView().view = ui::ListViewState{};
  Command(kCmdToggle);
  EXPECT_EQ(blocks::SecondCursorBlock(), 4);
  EXPECT_EQ(View().cursorColumn, 1);

  // Words left by the other second list that point past this list.
  Command(kCmdToggle);
  services::WriteU16(model::Model().header.data() + model::kListScrollOffset + 2, 9);
  Command(kCmdToggle);
  EXPECT_EQ(View().firstRow, 0);
  EXPECT_EQ(View().cursorRow, 0);
}

}  // namespace
}  // namespace blockstest
