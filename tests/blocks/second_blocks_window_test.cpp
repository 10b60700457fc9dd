// The second blocks list beside the blocks window: its own selection, order,
// cursor and history, the rows it takes out, its go-to, the item ids that
// carry an element kind, its view kept in the header, and handing its
// selection over to the blocks window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "blocks/blocks.h"
#include "files/files.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "blocks_window_fixture.h"
#include "tests/fixtures/frame_commands.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/list_number_dialog.h"
#include "ui/hover_tips.h"
#include "ui/hover_mode.h"
#include "ui/preferences_popup.h"
#include "units/second_list_state.h"

namespace blockstest::secondlist {
namespace {

// Drives the second blocks list with menu commands, scripted dialogs, mouse and timer messages,
// and reads the outcome back from its list, its selection bytes, its history and the model header.
// The fixture clears that state, builds a school of four blocks and opens the blocks window; a
// test then calls Show before it sends anything to the second frame. Command addresses the blocks
// window and SecondCommand the second one, so one id can act on either list. Dialog and message
// box answers are queued first, because the command that follows runs the dialog before it
// returns.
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
constexpr int kCmdGroupItem = 3516;
constexpr int kCmdSubselection = 1208;
constexpr int kCmdSearch = 1791;
constexpr int kCmdWithoutRoom = 1376;
constexpr int kCmdWithoutRoomBackwards = 1377;
constexpr int kElementRows = 200;
constexpr int kStartButton = 100;
constexpr int kAndButton = 101;
constexpr int kOrButton = 102;
constexpr int kNegateBox = 103;
// The button of selection n has the id 200 + n, so the tests click the base plus the selection
// they want and expect n as the criterion's value.
constexpr int kFirstSelectionButton = 200;
constexpr int kSelectionOfGroups = 81;
constexpr int kSelectionOfRooms = 82;
constexpr int kMarkedCode = 25;
// Both marks are bits of word 0 of a block's record, so tests set them by OR-ing into the word and
// keep its other bits.
constexpr int kMarkTwo = 0x4000;
constexpr int kMarkThree = 0x8000;
constexpr int kTeacherSearchList = 402;
constexpr int kSearchBackwardsBox = 600;
constexpr int kCmdSaveAs = 1004;
constexpr int kViewBytes = 18;  // header bytes 784-801: the view words and the current block

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Points at the live selection, so what it shows changes with each command. To compare before and
// after, take a copy with Bytes or HistoryBytes.
std::uint8_t* SecondBytes() { return blocks::SecondBlocksState(); }
std::vector<std::uint8_t> Bytes(const std::uint8_t* at, int n) { return {at, at + n}; }
std::vector<std::uint8_t> HistoryBytes() { return units::SecondSelectionHistory().records; }

// Dialog rows follow the display order while criteria hold element numbers; this turns the first
// into the second.
int GroupAtRow(int row) { return model::ElementAtOrderPosition(model::kGroups, row); }

class SecondBlocksWindowTest : public BlocksWindowTest {
 protected:
  // The second selection, its history and its view are program state that outlives a test, so they
  // are emptied here before the window opens. Otherwise criteria or a scroll position from the
  // previous test would decide which blocks are listed first. The selection and each history
  // record get the same empty bytes, and position 0 makes the first record the current one.
  void SetUp() override {
    BlocksWindowTest::SetUp();
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    std::copy(empty.begin(), empty.end(), model::SecondSelectionState().begin());
    model::SelectionHistoryBuffer& history = units::SecondSelectionHistory();
    for (int n = 0; n < history.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(history, n).begin());
    history.position = 0;
    blocks::SecondBlocksView().view = ui::ListViewState{};
    BuildSchool();
    ASSERT_TRUE(Open());
  }

  void TearDown() override {
    // The command toggles, so it is sent only while the list is shown; sent to a hidden list it
    // would bring it up again and leave it on for the next test.
    if (blocks::SecondBlocksWindowShown()) Command(kCmdToggle);
    platform::driver::ClearDialogScripts();
    BlocksWindowTest::TearDown();
  }

  platform::WindowHandle Frame() const { return blocks::SecondBlocksWindow().window; }
  void Show() {
    Command(kCmdToggle);
    ASSERT_NE(Frame(), platform::kNoWindow);
    ASSERT_TRUE(platform::WindowVisible(Frame()));
  }
  // Needs a frame, so Show must have run before it.
  void SecondCommand(int id) { fixtures::SendFrameCommand(Frame(), id); }
  // The menu is brought up to date first, so that the answer reflects the selection of this moment
  // and not that of an earlier update.
  bool SecondGreyed(int id) const {
    blocks::UpdateSecondBlocksMenu();
    return fixtures::FrameItemGreyed(Frame(), id);
  }
  // Copies the first count items only, since count and not the size of items says how many blocks
  // are listed. The result is a snapshot that later commands don't change.
  std::vector<int> SecondListed() const {
    const model::SelectionList& list = *blocks::SecondBlocksView().list;
    return {list.items.begin(), list.items.begin() + list.count};
  }
  const ui::ListViewState& View() const { return blocks::SecondBlocksView().view; }
  // A criterion of element kind on one element (mode 0 new, 1 "y").
  void Select(int mode, int kind, int element) { blocks::AddSecondBlockCriterion(mode, kind, element); }
  // The pane two rows high, so that four blocks scroll.
  void ShortPane() {
    // The window height is two rows plus whatever the frame takes, the difference between window
    // and client height: with rows of 20 and a chrome of 4 it is 44, which leaves a client area of
    // exactly 40. Four blocks over two visible rows leave a scroll range of 2, which the tests
    // that scroll rely on.
    const platform::WindowHandle pane = blocks::SecondBlocksView().pane;
    const int top = 3 * blocks::SecondBlocksWindow().lineHeight + 1;
    const int chrome = platform::WindowRect(pane).Height() - platform::ClientRect(pane).Height();
    platform::MoveWindowTo(pane, {0, top, platform::ClientRect(Frame()).right, top + 2 * View().rowHeight + chrome});
    ASSERT_EQ(View().visibleRows, 2);
    ASSERT_EQ(View().verticalExtent, 2);
  }
  // The 16-bit words used here are the first row at byte 2, the cursor's row at 4, its column at 6
  // and the current block less one at 16.
  static std::uint8_t* ViewBytes() { return model::Model().header.data() + model::kListScrollOffset; }
  // The day tables are built from the parameter, so changing the word is not enough: they must be
  // rebuilt before a shift criterion can tell morning from afternoon.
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
  // rfind with start position 0 can match only at the very beginning, so this asks whether the
  // title starts with the name. The longer title below shows that a criterion adds text after it.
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

// The list belongs to the blocks window: it leaves the screen with it, by
// the close box or by "Cerrar", and comes back with it where its cursor was.
TEST_F(SecondBlocksWindowTest, ClosingTheBlocksWindowTakesTheListAlongAndOpeningItBringsItBack) {
  const std::function<void()> closings[] = {
      [] { platform::driver::CloseFromTitleBar(blocks::BlocksWindowHandle()); },
      [] { platform::driver::ChooseMenuItem(blocks::BlocksWindowHandle(), 1256); },
  };
  platform::driver::ChooseMenuItem(blocks::BlocksWindowHandle(), kCmdToggle);
  ASSERT_TRUE(platform::WindowVisible(Frame()));
  // The arguments are column, then row, and the row counts from the first one shown in the pane.
  blocks::MoveSecondListCursor(1, 2);
  for (const auto& close : closings) {
    blocks::BlocksWindow().checkOnClose = false;
    close();
    ASSERT_EQ(blocks::BlocksWindowHandle(), platform::kNoWindow);
    EXPECT_FALSE(platform::WindowVisible(Frame()));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(platform::WindowVisible(Frame()));
    EXPECT_TRUE(Checked(kCmdToggle));
    EXPECT_EQ(View().cursorRow, 2);
    EXPECT_EQ(View().cursorColumn, 1);
  }
  // Here the item hides the list before the blocks window closes. That must be remembered as the
  // user's choice, unlike the hiding in the loop above, which is undone on reopening.
  platform::driver::ChooseMenuItem(blocks::BlocksWindowHandle(), kCmdToggle);
  Close();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(platform::WindowVisible(Frame())) << "a list closed by its item stays closed";
  EXPECT_FALSE(Checked(kCmdToggle));
}

TEST_F(SecondBlocksWindowTest, AnEmptySelectionLeavesNoCursorGreysTheCursorCommandsAndShowsTheOrder) {
  Show();
  EXPECT_TRUE(SecondGreyed(kCmdAll)) << "no criterion: all blocks are listed";
  Select(0, model::kSubjects, s_.mat);
  EXPECT_FALSE(SecondGreyed(kCmdAll));
  // MAT and MUS are each taught in some block but never in the same one, so joining them with "y"
  // empties the list. Row -1 is the mark for no cursor, and the commands that work on a cursor or
  // search from it are greyed with it.
  Select(1, model::kSubjects, s_.mus);  // no block has both
  EXPECT_TRUE(SecondListed().empty());
  EXPECT_EQ(View().cursorRow, -1);
  for (int id : {kCmdRemoveRow, kCmdGoTo, kCmdCursorElement, 1793, 1794, kCmdSearch, kCmdWithoutRoom, kCmdWithoutRoomBackwards}) {
    EXPECT_TRUE(SecondGreyed(id)) << id;
  }
  EXPECT_FALSE(SecondGreyed(1272));
  EXPECT_TRUE(blocks::SecondBlocksWindow().fieldTexts[14].empty());
  EXPECT_FALSE(blocks::SecondBlocksWindow().fieldTexts[blocks::kElementField].empty());
}

TEST_F(SecondBlocksWindowTest, TakingRowsOutMovesTheCursorUpAndEmptiesTheList) {
  Show();
  Select(0, model::kTeachers, s_.lui);
  // Traced: the list is {2, 3} with the cursor on row 1. Taking out block 3 leaves {2} and pulls
  // the cursor to row 0; taking out block 2 leaves nothing and row -1. The block count stays 4
  // because rows leave the list, not the timetable.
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
  // Two refusals are told apart: block 1 exists but is outside {2, 3}, while 5 is beyond the four
  // blocks there are. Neither touches the list. With the select-all option added further down,
  // going to block 1 drops the criteria instead.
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

// The criterion items ask their value with the blocks window's dialogs and
// their combination on the second selection, which alone takes them.
TEST_F(SecondBlocksWindowTest, CriterionItemsAskTheirValueAndJoinTheSecondSelection) {
  Show();
  EXPECT_FALSE(SecondGreyed(kCmdGroupItem));
  // Two groups fit in the criterion itself: the low 16 bits hold the first group's number and the
  // high 16 the second's plus one. Groups 1 and 3, for instance, would give 1 | (4 << 16), or
  // 0x40001.
  ChooseRows({0, 2});
  AnswerKind(kStartButton);
  SecondCommand(kCmdGroupItem);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 1);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), model::kGroups);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), GroupAtRow(0) | ((GroupAtRow(2) + 1) << 16));
  EXPECT_FALSE(model::HasCriteria(model::ActiveSelectionState().data()));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  const std::vector<int> groups = SecondListed();
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 4})) << "blocks of 1A or 2A";

  // An item with the rooms' kind in its id: the selection of rooms.
  OnDialog("PideNumeroSelec", [](DialogDriver& d) { d.Click(kFirstSelectionButton + 1); });
  AnswerKind(kAndButton);
  SecondCommand(11734);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 2);
  // The code says that the value is the number of a selection and not a room; button 201 is
  // selection 1. Joining with "y" keeps the groups criterion in slot 0.
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kSelectionOfRooms);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 1);

  // Started anew and negated: the negation the question chose stays.
  OnDialog("PideTipoSel", [](DialogDriver& d) {
    d.Click(kNegateBox);
    d.Click(kStartButton);
  });
  ChooseRows({0, 2});
  SecondCommand(kCmdGroupItem);
  EXPECT_EQ(model::CountCriteria(SecondBytes()), 1);
  // Bit 0 of the mask belongs to the criterion in slot 0. The two checks below prove an exact
  // complement: no listed block is among the earlier three, and both sizes add up to 4, so block 3
  // alone remains.
  EXPECT_EQ(model::NegationMask(SecondBytes()), 1u);
  for (int block : SecondListed()) EXPECT_EQ(std::count(groups.begin(), groups.end(), block), 0) << block;
  EXPECT_EQ(SecondListed().size() + groups.size(), 4u);
}

// Three groups are a data selection; a second one joined to it asks for
// another selection because the second criteria use selection 0, though the
// blocks window's have none.
TEST_F(SecondBlocksWindowTest, ADataSelectionJoinedToTheSecondCriteriaTakesAnotherSelection) {
  Show();
  // Unlike two groups, three are not packed into the value; they go into a numbered selection, and
  // the value is its number, here 0.
  ChooseRows({0, 1, 2});
  AnswerKind(kStartButton);
  SecondCommand(kCmdGroupItem);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), kSelectionOfGroups);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), 0);

  ChooseRows({0, 1, 2});
  AnswerKind(kOrButton);
  // The expectations inside the script run only if the dialog opens. The flag makes the test fail
  // when the selection is picked without asking.
  bool asked = false;
  OnDialog("PideNumeroSelec", [&asked](DialogDriver& d) {
    asked = true;
    EXPECT_FALSE(d.Enabled(kFirstSelectionButton)) << "selection 0 is in use";
    d.Click(kFirstSelectionButton + 3);
  });
  SecondCommand(kCmdGroupItem);
  EXPECT_TRUE(asked);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 3);
}

TEST_F(SecondBlocksWindowTest, TheSubselectionPicksFromTheSecondListAndMarksTwo) {
  // Block 3 gets a leftover mark 2 and block 1 a mark 3, to see which of them the subselection
  // clears. Row 0 of the dialog is block 2, the first of {2, 3}, so mark 2 has to move from block
  // 3 to block 2 while mark 3 stays. The new criterion replaces the teacher's, which is why the
  // count remains 1.
  model::SetWordAt(model::BlockRecordAt(3), 0, model::WordAt(model::BlockRecordAt(3), 0) | kMarkTwo);
  model::SetWordAt(model::BlockRecordAt(1), 0, model::WordAt(model::BlockRecordAt(1), 0) | kMarkThree);
  Show();
  Select(0, model::kTeachers, s_.lui);
  EXPECT_FALSE(SecondGreyed(kCmdSubselection));
  OnDialog("SeleccionBloques", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kElementRows).size(), 2u) << "the blocks of the second list";
    d.ClickRow(kElementRows, 0);
    d.Click(1);
  });
  SecondCommand(kCmdSubselection);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 1);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), kMarkedCode);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), 2);
  EXPECT_EQ(SecondListed(), std::vector<int>{2}) << "block 3 lost its old mark 2";
  EXPECT_NE(model::WordAt(model::BlockRecordAt(1), 0) & kMarkThree, 0) << "the blocks window's mark stays";
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
}

// The searches run over the second list from its own cursor.
TEST_F(SecondBlocksWindowTest, SearchesGoThroughTheSecondList) {
  Show();
  Select(0, model::kTeachers, s_.lui);
  blocks::MoveSecondListCursor(0, 1);  // block 3: MUS LUI
  // A click flips the box, so it is clicked only when its state differs from the direction wanted.
  // The teacher's row comes from the display order, as the list is not sorted by element number.
  const auto searchAna = [this](bool backwards) {
    OnDialog("ElijaBusqueda", [this, backwards](DialogDriver& d) {
      if (d.Checked(kSearchBackwardsBox) != backwards) d.Click(kSearchBackwardsBox);
      d.ClickRow(kTeacherSearchList, model::OrderPositionOf(model::kTeachers, s_.ana));
      d.Click(1);
    });
    SecondCommand(kCmdSearch);
  };
  platform::driver::ClearShownMessageBoxes();
  // The cursor is on the last row of {2, 3}, so a forward search has nothing left and must leave
  // it there. Backwards it reaches block 2, whose second entry has ANA, and the cursor lands on
  // that teacher's cell.
  searchAna(false);  // block 4 has ANA but is not in this list
  EXPECT_TRUE(Shown("No se ha encontrado el dato"));
  EXPECT_EQ(blocks::SecondCursorBlock(), 3);
  searchAna(true);
  EXPECT_EQ(blocks::SecondCursorBlock(), 2);
  EXPECT_EQ(blocks::SecondCursorField().kind, blocks::kFieldTeacher);
  EXPECT_EQ(blocks::SecondCursorField().value, s_.ana);
}

TEST_F(SecondBlocksWindowTest, TheSearchWithoutRoomStopsWhereARoomIsWanted) {
  SetBlocks({{1, {{0, s_.mat, 0, {s_.g1a}}}},          // no teacher
             {1, {{s_.a1, s_.mat, s_.ana, {s_.g1a}}}},  // a room
             {1, {{0, s_.len, s_.lui, {s_.g2a}}}}});    // wants one
  // The window was opened by SetUp with the school's blocks; closing and opening it again makes
  // the lists take up the three new ones.
  Close();
  ASSERT_TRUE(Open());
  Show();
  // From block 1 the search passes over block 2, which has a room, and stops at block 3. Block 1
  // has no room either, but without a teacher it doesn't want one, so the backward search from
  // block 3 finds nothing and the cursor stays.
  SecondCommand(kCmdWithoutRoom);
  EXPECT_EQ(blocks::SecondCursorBlock(), 3);
  EXPECT_EQ(blocks::SecondCursorField().kind, blocks::kFieldRoom);
  platform::driver::ClearShownMessageBoxes();
  SecondCommand(kCmdWithoutRoomBackwards);
  EXPECT_EQ(blocks::SecondCursorBlock(), 3);
  EXPECT_TRUE(Shown("No se ha encontrado el dato"));
}

TEST_F(SecondBlocksWindowTest, HistoryCommandsPushOnlyNewSelectionsAndStopAtTheEnds) {
  Show();
  const std::vector<std::uint8_t> start = HistoryBytes();
  SecondCommand(kCmdAll);
  // Record 0 only takes the cursor's block; no record is pushed.
  const std::size_t record = model::kSelectionStateBytes;
  // The comparison starts at the criteria of record 0 to leave out the cursor stored before them,
  // which does change.
  EXPECT_TRUE(std::equal(start.begin() + model::kSelectionCriteriaOffset, start.end(),
                         HistoryBytes().begin() + model::kSelectionCriteriaOffset));
  // The pointer leads into the temporary copy that HistoryBytes returns. It is valid only within
  // this statement and must not be kept.
  EXPECT_FALSE(model::HasCriteria(HistoryBytes().data() + record));

  // At the last position there is no earlier record to step to, so neither the position nor a
  // single byte of the selection may change.
  units::SecondSelectionHistory().position = model::kHistoryLength - 1;
  const std::vector<std::uint8_t> state = Bytes(SecondBytes(), model::kSelectionStateBytes);
  SecondCommand(kCmdEarlier);
  EXPECT_EQ(units::SecondSelectionHistory().position, model::kHistoryLength - 1);
  EXPECT_EQ(Bytes(SecondBytes(), model::kSelectionStateBytes), state);
}

TEST_F(SecondBlocksWindowTest, ShiftCriteriaReplaceEachOther) {
  // Must come before the shift commands, which need a day with two halves. The same shift twice
  // adds one criterion, and the other shift overwrites its value in slot 1, from 1 to 0, instead
  // of joining a contradictory second one.
  TwoShifts();
  Show();
  Select(0, model::kTeachers, s_.ana);
  SecondCommand(kCmdAfternoon);
  SecondCommand(kCmdAfternoon);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kShiftCode);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 1);
  SecondCommand(kCmdMorning);
  EXPECT_EQ(model::CountCriteria(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 0);
}

TEST_F(SecondBlocksWindowTest, DisjunctionWithFourPreviousCriteriaAppendsOneOfThree) {
  Show();
  Select(0, model::kTeachers, s_.ana);
  for (int subject : {s_.mat, s_.len, s_.mus}) Select(2, model::kSubjects, subject);
  // The current selection: three groups, pushed once.
  units::ResetSecondListCursor(units::kSecondBlocksList);
  // Writing the code, joiner and value straight into the slots bypasses the function that adds
  // criteria, so the explicit push below is what records these three groups.
  for (int slot : {0, 1, 2}) {
    SecondBytes()[model::kCriterionCodesOffset + slot] = model::kGroups;
    SecondBytes()[model::kCriterionJoinersOffset + slot] = slot == 0 ? 'y' : 'o';
    model::SetCriterionValue(SecondBytes(), slot, std::vector<int>{s_.g1a, s_.g1b, s_.g2a}[static_cast<std::size_t>(slot)]);
  }
  units::PushSecondSelectionHistory();
  SecondCommand(kCmdOrPrevious);
  // Four previous criteria and three current ones would make seven, but the result has five: the
  // previous four fill slots 0 to 3, ending with a subject, and the first group follows in slot 4
  // joined with "o". The other two groups are dropped.
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 5);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 3), model::kSubjects);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 4), model::kGroups);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 4), s_.g1a);
  EXPECT_EQ(model::CriterionJoiner(SecondBytes(), 4), 'o');
}

TEST_F(SecondBlocksWindowTest, SuppressingTheLastRecordMovesTheSpareInAndUndoRestoresTheRing) {
  Show();
  model::SelectionHistoryBuffer& history = units::SecondSelectionHistory();
  // The records are otherwise alike, so a different cursor in each lets the comparisons see which
  // one moved where: record 0 gets 1, record 1 gets 2, and so on.
  for (int n = 0; n < history.RecordCount(); ++n) model::SetSelectionCursor(model::HistoryRecord(history, n).data(), n + 1);
  const std::vector<std::uint8_t> ring = HistoryBytes();
  const std::vector<std::uint8_t> spare = Bytes(model::HistoryRecord(history, model::kHistoryLength).data(), model::kSelectionStateBytes);
  std::vector<std::uint8_t> afterSuppress;
  platform::driver::OnDialog("ElijaSeleccionBloUni", [&](platform::driver::DialogDriver& d) {
    d.ClickRow(200, model::kHistoryLength - 1);
    d.Click(300);
    // Copied while the dialog is still open, since the next click puts the ring back and the moved
    // record could no longer be seen. The spare is the record just past the ring, at index
    // kHistoryLength.
    afterSuppress = Bytes(model::HistoryRecord(units::SecondSelectionHistory(), model::kHistoryLength - 1).data(),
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
  // The first try is answered No to show that nothing is handed over without consent; the same
  // command with Yes then does it.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  SecondCommand(kCmdHandOver);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  SecondCommand(kCmdHandOver);
  EXPECT_EQ(Listed(), SecondListed());
  EXPECT_EQ(blocks::CursorBlock(), 3);
  // The leading cursor and sort bytes are left out of the byte comparison. The order is checked
  // through the listed blocks and the cursor through its block, the second of {2, 3}.
  EXPECT_EQ(Bytes(model::ActiveSelectionState().data() + model::kCursorAndSortBytes,
                  model::kSelectionStateBytes - model::kCursorAndSortBytes),
            Bytes(SecondBytes() + model::kCursorAndSortBytes, model::kSelectionStateBytes - model::kCursorAndSortBytes));
}

TEST_F(SecondBlocksWindowTest, TheViewIsKeptInTheHeaderWhileHiddenAndOnSaving) {
  Show();
  blocks::MoveSecondListCursor(1, 3);
  const std::uint8_t* words = model::Model().header.data() + model::kListScrollOffset;
  // Parking writes the view to the header while the list is still shown. Column 1 of row 3 is on
  // block 4, so the words are row 3, column 1 and current block 3.
  blocks::ParkBlockSelectionState();  // as saving the timetable does
  EXPECT_EQ(services::ReadI16(words + 4), 3);
  EXPECT_EQ(services::ReadI16(words + 6), 1);
  EXPECT_EQ(services::ReadU16(words + 16), 3) << "the current block, number - 1";
  Command(kCmdToggle);
  // With the view in memory wiped, the cursor can come back only from the header words that hiding
  // wrote.
  blocks::SecondBlocksView().view = ui::ListViewState{};
  Command(kCmdToggle);
  EXPECT_EQ(blocks::SecondCursorBlock(), 4);
  EXPECT_EQ(View().cursorColumn, 1);

  // Words left by the other second list that point past this list.
  Command(kCmdToggle);
  // Has to follow the hiding, which would overwrite it with the list's own words. First row 9 lies
  // beyond four blocks, so showing the list falls back to row 0 for both the scroll position and
  // the cursor.
  services::WriteU16(model::Model().header.data() + model::kListScrollOffset + 2, 9);
  Command(kCmdToggle);
  EXPECT_EQ(View().firstRow, 0);
  EXPECT_EQ(View().cursorRow, 0);
}

// While the button pressed in the pane is held with the pointer just above
// or below it, the list scrolls a row at most every 50 ms; letting go stops it.
TEST_F(SecondBlocksWindowTest, AHeldButtonPastTheEdgesScrollsTheList) {
  Show();
  ShortPane();
  const platform::WindowHandle pane = blocks::SecondBlocksView().pane;
  const int below = platform::ClientRect(pane).bottom + View().rowHeight;
  // Moves the fixed clock and delivers the timer message by hand, so the delays are exact and
  // don't depend on real time.
  const auto tick = [pane](std::uint32_t ms) {
    platform::driver::AdvanceFixedClock(ms);
    platform::Message timer;
    timer.id = platform::Msg::Timer;
    timer.timerId = ui::kEdgeScrollTimer;
    platform::SendMsg(pane, timer);
  };
  platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
  // Traced with two visible rows: 60 ms after the press the list scrolls to row 1. Another 10 ms
  // is too soon, but 50 more make 60 since that scroll and it reaches row 2. There it stops, as
  // four blocks less two visible rows leave nothing further.
  platform::driver::MouseDown(pane, {View().leftMargin + 2, 2});
  platform::driver::MoveMouse(pane, {View().leftMargin + 2, below}, platform::mod::kLeftButton);
  tick(60);
  EXPECT_EQ(View().firstRow, 1);
  tick(10);
  EXPECT_EQ(View().firstRow, 1) << "too soon";
  tick(50);
  EXPECT_EQ(View().firstRow, 2);
  tick(60);
  EXPECT_EQ(View().firstRow, 2) << "the last rows show";
  platform::driver::MoveMouse(pane, {View().leftMargin + 2, 4 * below}, platform::mod::kLeftButton);
  platform::driver::MoveMouse(pane, {View().leftMargin + 2, -View().rowHeight}, platform::mod::kLeftButton);
  tick(60);
  EXPECT_EQ(View().firstRow, 1);
  platform::driver::MouseUp(pane, {View().leftMargin + 2, -View().rowHeight});
  tick(60);
  EXPECT_EQ(View().firstRow, 1) << "the button is up";
  EXPECT_FALSE(blocks::SecondBlocksView().edgeScroll.pressed);
  // The clock is shared by the whole program and would otherwise stay frozen for later tests.
  platform::driver::ReleaseFixedClock();
}

TEST_F(SecondBlocksWindowTest, TheHiddenViewSurvivesSavingAndReopeningTheTimetable) {
  Show();
  ShortPane();
  // The list scrolls by one and the cursor goes to pane row 1, so its block is at index 1 + 1 = 2,
  // the third: block 3.
  blocks::ScrollSecondRows(1);
  blocks::MoveSecondListCursor(1, 1);  // block 3
  Command(kCmdToggle);
  const std::vector<std::uint8_t> words = Bytes(ViewBytes(), kViewBytes);
  EXPECT_EQ(services::ReadI16(ViewBytes() + 2), 1);
  const std::filesystem::path file = folder_ / "dos.tod";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
  Command(kCmdSaveAs);
  Close();
  // Zeroing the header bytes proves that they come back from the file and not from memory left
  // over from before the save.
  std::fill_n(ViewBytes(), kViewBytes, 0);
  ASSERT_EQ(files::OpenTimetableFile(file.string(), main_), 1);
  EXPECT_EQ(Bytes(ViewBytes(), kViewBytes), words);

  ASSERT_TRUE(Open());
  // Resets the rows in memory as well, so that the values checked after the toggle must have been
  // read from the header.
  blocks::SecondBlocksView().view.firstRow = blocks::SecondBlocksView().view.cursorRow = 0;
  Command(kCmdToggle);
  EXPECT_EQ(View().firstRow, 1);
  EXPECT_EQ(View().cursorRow, 1);
  EXPECT_EQ(View().cursorColumn, 1);
  EXPECT_EQ(blocks::SecondCursorBlock(), 3);
}

// "Ver preferencias y horario" on a block number shows the block's merged
// marks, centred over the second window while its list has the keyboard and
// over the blocks window once that one has it again.
TEST_F(SecondBlocksWindowTest, ThePreferencesOfABlockCentreOverTheListThatHasTheKeyboard) {
  Show();
  const platform::WindowHandle popup = ui::CreatePreferencesPopup();
  // Puts the second frame at a place of its own, so that a popup centred over the wrong window
  // would be noticed.
  platform::MoveWindowTo(Frame(), {700, 420, 1100, 820});
  const auto centreOf = [](platform::WindowHandle window) {
    const platform::Rect r = platform::WindowRect(window);
    return platform::Point{r.left + r.Width() / 2, r.top + r.Height() / 2};
  };
  // The two cursors are on different blocks, 3 here and 2 in the blocks window, so the item shown
  // also tells which list answered.
  blocks::MoveSecondListCursor(0, 2);  // block 3
  CursorAt(2, blocks::kFieldHeader, 0);
  struct Case {
    platform::WindowHandle list, host;
    bool second;
    int block;
  };
  for (const Case& c : {Case{blocks::SecondBlocksView().pane, Frame(), true, 3},
                        Case{blocks::BlocksWindow().pane, blocks::BlocksWindowHandle(), false, 2}}) {
    // Focus decides which window the popup centres on, and its messages have to be handled before
    // the command is sent. Hiding the tip first keeps the popup of the previous round from passing
    // the visibility check.
    platform::ActivateWindow(platform::TopLevelOf(c.list));  // the user clicks into it
    platform::GiveFocus(c.list);
    platform::DispatchPending();
    ui::HideTipWindow();
    if (c.second) {
      SecondCommand(1328);
    } else {
      Command(1328);
    }
    ASSERT_TRUE(platform::WindowVisible(popup)) << c.second;
    EXPECT_EQ(ui::PreferencesPopup().displayKind, ui::kPopupBlock) << c.second;
    EXPECT_EQ(ui::PreferencesPopup().shownItem, c.block) << c.second;
    EXPECT_NEAR(centreOf(popup).x, centreOf(c.host).x, 3) << c.second;
    EXPECT_NEAR(centreOf(popup).y, centreOf(c.host).y, 3) << c.second;
  }
  ui::HideTipWindow();
  platform::DestroyAppWindow(popup);
  // The state would otherwise still describe the destroyed window.
  ui::PreferencesPopup() = ui::PreferencesPopupState{};
}

// The mouse resting on a header cell of the second list shows the cell's
// help after 700 ms of the blocks window's hover timer, for 30 seconds.
TEST_F(SecondBlocksWindowTest, TheHoverTipOfAHeaderCellShowsAfterTheMouseRestsOnIt) {
  Show();
  ui::Hover().active = true;
  platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
  const platform::Rect field = blocks::SecondBlocksWindow().fields[16];
  platform::Message move;
  move.id = platform::Msg::MouseMove;
  move.point = {field.left + 2, (field.top + field.bottom) / 2};
  platform::SendMsg(Frame(), move);
  // The move goes to the second frame but the timer message to the blocks window, which owns the
  // hover timer for both. At 600 ms nothing shows; at 800 the 700 ms are over and the tip appears;
  // another 30001 ms end it.
  const auto tickAfter = [](std::uint32_t ms) {
    platform::driver::AdvanceFixedClock(ms);
    platform::Message tick;
    tick.id = platform::Msg::Timer;
    tick.timerId = ui::kHoverTimerId;
    platform::SendMsg(blocks::BlocksWindowHandle(), tick);
  };
  tickAfter(600);
  EXPECT_EQ(ui::HoverTipShown(), "");
  tickAfter(200);
  EXPECT_EQ(ui::HoverTipShown(), services::LoadResString(13116));
  tickAfter(30001);  // shown longer than thirty seconds
  EXPECT_EQ(ui::HoverTipShown(), "");
  ui::Hover().active = false;
  platform::driver::ReleaseFixedClock();
}

// The cursor row fills "Pr-Gr:" and the marks field in the second list as
// in the blocks window: block 2 marked 0, its second entry's teacher fixed.
TEST_F(SecondBlocksWindowTest, TheCursorRowShowsItsCountsAndMarksAsInTheBlocksWindow) {
  std::uint8_t* record = model::BlockRecordAt(2);
  model::SetWordAt(record, 0, model::WordAt(record, 0) | 0x1000);
  // The teacher's column depends on the row options, so it is searched for instead of written as a
  // number. Entries count from 1 in the cells, so entry 2 is the block's second one.
  const std::vector<blocks::BlockField> cells = blocks::BlockRowFields(2, blocks::CurrentRowOptions());
  int column = 0;
  while (column < static_cast<int>(cells.size()) &&
         !(cells[static_cast<std::size_t>(column)].kind == blocks::kFieldTeacher && cells[static_cast<std::size_t>(column)].entry == 2)) {
    ++column;
  }
  ASSERT_LT(column, static_cast<int>(cells.size()));
  // The flag that fixes a teacher is kept in the entry's subject word, one word before the
  // teacher's, so the cell's pointer is moved back by that much.
  std::uint8_t* subjectWord = cells[static_cast<std::size_t>(column)].word - model::kWordBytes;
  model::SetWordAt(subjectWord, 0, model::WordAt(subjectWord, 0) | model::kEntryTeacherFixed);
  Show();
  // The cursor can only be put on a column that the pane shows; stopping here keeps a narrow pane
  // from looking like a wrong text.
  ASSERT_LT(column, View().visibleColumns);
  blocks::MoveSecondListCursor(column, 1);
  ASSERT_EQ(blocks::SecondCursorField().value, s_.ana);
  CursorAt(2, blocks::kFieldTeacher, 2);
  for (const std::array<std::string, blocks::kFieldCount>* texts :
       {&blocks::SecondBlocksWindow().fieldTexts, &blocks::BlocksWindow().fieldTexts}) {
    EXPECT_EQ((*texts)[17], "1-1/2-2");
    EXPECT_EQ((*texts)[18], "0   P       ");
  }
  Select(0, model::kSubjects, s_.mat);
  Select(1, model::kSubjects, s_.mus);  // no block has both: the fields are cleared
  EXPECT_EQ(blocks::SecondBlocksWindow().fieldTexts[17], "");
  EXPECT_EQ(blocks::SecondBlocksWindow().fieldTexts[18], "");
}

// With no assignment line the second list puts "TVHS:" and "UG:" after
// "T8:", the marks after "Pr-Gr:" and, on the third line, "T.Fto:" then
// "BPF:"; the blocks window keeps "T.Fto:" and "BPF:" on the second line.
TEST_F(SecondBlocksWindowTest, TheHeaderOfTheSecondListHasNoAssignmentLine) {
  Show();
  // Equal tops mean the same header line, and a left edge past another field's right edge means it
  // comes after it. Comparing positions only with each other keeps the test independent of the
  // font's size.
  const auto& f = blocks::SecondBlocksWindow().fields;
  EXPECT_EQ(f[26].top, f[11].top);
  EXPECT_GT(f[26].left, f[11].right);
  EXPECT_GT(f[25].left, f[26].right);
  EXPECT_EQ(f[25].top, f[11].top);
  EXPECT_EQ(f[18].top, f[17].top);
  EXPECT_GT(f[18].left, f[17].right);
  EXPECT_EQ(f[20].top, f[17].top);
  EXPECT_GT(f[20].left, f[18].right);
  EXPECT_GT(f[21].left, f[20].right);
  EXPECT_EQ(f[21].top, f[17].top);
  EXPECT_EQ(blocks::BlocksWindow().fields[20].top, blocks::BlocksWindow().fields[11].top);
}

}  // namespace
}  // namespace blockstest::secondlist
