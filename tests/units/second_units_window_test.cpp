// The second units window beside the units window: its own selection,
// history and order, its view kept in the header while hidden, the shift
// criteria, the cursor shared with the units window, and handing its
// selection over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "services/program_preferences.h"
#include "services/work_window.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tips.h"
#include "ui/list_number_dialog.h"
#include "ui/preferences_popup.h"
#include "units/second_list_state.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_window.h"
#include "tests/fixtures/frame_commands.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

constexpr int kCmdToggleSecond = 2467;
constexpr int kCmdHandOverSecond = 2468;
constexpr int kCmdAllSecond = 1401;
constexpr int kCmdRemoveSecondRow = 1269;
constexpr int kCmdEarlierSecond = 1944;
constexpr int kCmdAndAfternoon = 1949;
constexpr int kCmdAndMorning = 1950;
constexpr int kCmdSecondElement = 1380;
// The value of this criterion holds both ends of the range, packed by SecondRange.
constexpr int kCodeSecondRange = 68;
constexpr int kCodeShiftSecond = 11;
constexpr int kCodeLinkedSecond = 18;
constexpr int kNewSelectionButton = 100;
// Handing over leaves the first 16 bytes of the selection state at this place in the model header.
constexpr int kParkedUnitsOffset = 216;
constexpr int kCmdSubselectSecond = 1208;
constexpr int kCmdEarlierSelections = 1946;
constexpr int kCmdRepeatedElements = 3461;  // criterion 59, asked with no value dialog
constexpr int kCmdSearchSecond = 1452;
constexpr int kCmdUnitStart = 1454;
constexpr int kCmdUnitEnd = 1455;
constexpr int kJoinAndButton = 101;
constexpr int kCodeMarkedUnits = 38;
// The marks are bits of the first word of a unit's entry list, so setting one must keep the rest
// of the word.
constexpr int kMark2Bit = 0x4000;
constexpr int kMark3Bit = 0x8000;
constexpr int kSearchSubjectsList = 102;

int HeaderWord(int unit) { return model::WordAt(model::UnitEntryListAt(unit), 0); }
void SetHeaderWord(int unit, int word) { model::SetWordAt(model::UnitEntryListAt(unit), 0, word); }

// Packs a range into one value, the first unit in the low 16 bits and the last above them: units 2
// to 3 give 0x00030002. The first number must fit in 16 bits or it would spill into the last.
std::int32_t SecondRange(int first, int last) { return first | (last << 16); }
// Points at the live state, so a value read through it changes with the next command. Tests that
// compare before and after take a copy with StateBytes.
std::uint8_t* SecondBytes() { return model::SecondSelectionState().data(); }
std::vector<std::uint8_t> StateBytes(const std::uint8_t* at, int n) { return {at, at + n}; }

// Keeps the two windows apart for the tests: Command and ListCount speak for the units window,
// SecondCommand and SecondCount for the second one. Most tests call Show first, because the frame
// does not exist until the window has been shown once.
class SecondUnitsWindowTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    // The second selection, its history and the shown flag live outside the window and would carry
    // over from the test before. They are emptied before Open, which brings the second window back
    // when it was left showing.
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    std::copy(empty.begin(), empty.end(), model::SecondSelectionState().begin());
    model::SelectionHistoryBuffer& history = units::SecondSelectionHistory();
    for (int n = 0; n < history.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(history, n).begin());
    history.position = 0;
    services::ShellState().programFlags &= ~static_cast<std::uint32_t>(units::kSecondShownFlag);
    BuildSmallSchool();
    ASSERT_TRUE(Open());
  }

  // The window hidden and its view back at the top, as the next test of the
  // units window expects to find things.
  void TearDown() override {
    // The command toggles, so it is sent only while the window is showing; sent to a hidden window
    // it would open it.
    if (units::SecondUnitsWindowShown()) Command(kCmdToggleSecond);
    units::SecondUnitsView().view = ui::ListViewState{};
    UnitsWindowTest::TearDown();
  }

  // Gives kNoWindow until the window is first shown. Hiding keeps the frame, so afterwards a
  // handle proves nothing about visibility and the tests ask WindowVisible.
  platform::WindowHandle Frame() const { return units::SecondUnitsWindow().window; }
  void Show() {
    Command(kCmdToggleSecond);
    ASSERT_NE(Frame(), platform::kNoWindow);
    ASSERT_TRUE(platform::WindowVisible(Frame()));
  }
  void SecondCommand(int id) { fixtures::SendFrameCommand(Frame(), id); }
  // The menu is refreshed first, because the grey state is worked out by the update and would
  // otherwise date from an earlier cursor or selection.
  bool SecondGreyed(int id) const {
    units::UpdateSecondUnitsMenu();
    return fixtures::FrameItemGreyed(Frame(), id);
  }
  // The second criteria: one range of units, as a new selection.
  void SelectRange(int first, int last) { units::AddSecondUnitCriterion(0, kCodeSecondRange, SecondRange(first, last)); }
  int SecondCount() const { return model::SecondUnitSelectionList().count; }
  // A reference to the live view, so a test that holds it sees later cursor moves without asking
  // again.
  const ui::ListViewState& View() const { return units::SecondUnitsView().view; }
};

TEST_F(SecondUnitsWindowTest, TheUnitsWindowItemShowsAndHidesTheWindowWithItsCheckMark) {
  // Asked before Show, while there is no second selection on view.
  EXPECT_TRUE(Greyed(kCmdHandOverSecond)) << "nothing to hand over while the window is hidden";
  Show();
  // With no criteria the second list holds all the units.
  EXPECT_EQ(SecondCount(), model::UnitCount());
  const platform::MenuHandle menu = platform::WindowMenu(units::UnitsWindowHandle());
  EXPECT_NE(platform::MenuItemState(menu, platform::MenuItemRef::Id(kCmdToggleSecond)) & platform::menuflag::kChecked, 0u);
  // A search limited to position 0 is a test of the beginning, so whatever follows the name in the
  // title does not matter.
  EXPECT_EQ(platform::WindowTitle(Frame()).rfind("Unidades2", 0), 0u);
  const platform::WindowHandle frame = Frame();
  // Closing the frame has to do the same as the menu item, check mark included.
  platform::SendMsg(frame, platform::CloseMessage());
  EXPECT_EQ(Frame(), frame);  // hidden, not destroyed
  EXPECT_FALSE(platform::WindowVisible(frame));
  EXPECT_EQ(platform::MenuItemState(menu, platform::MenuItemRef::Id(kCmdToggleSecond)) & platform::menuflag::kChecked, 0u);
}

TEST_F(SecondUnitsWindowTest, HidingAndShowingPutsTheCursorBackWhereTheViewWordsSay) {
  Show();
  // The column comes first and the row second.
  units::MoveSecondListCursor(2, 3);
  const int row = ui::AbsoluteCursorRow(View());
  const int column = View().cursorColumn;
  Command(kCmdToggleSecond);
  // Hiding writes the view into words of the model header: the cursor row at byte 4 and its column
  // at byte 6 from this offset.
  const std::uint8_t* words = model::Model().header.data() + model::kListScrollOffset;
  EXPECT_EQ(services::ReadI16(words + 4), View().cursorRow);
  EXPECT_EQ(services::ReadI16(words + 6), column);
  // The live row is spoilt while the window is hidden, so the old row can come back only from the
  // header words.
  units::SecondUnitsView().view.cursorRow = 0;
  Command(kCmdToggleSecond);
  EXPECT_EQ(ui::AbsoluteCursorRow(View()), row);
  EXPECT_EQ(View().cursorColumn, column);

  // Words that point past the list put both rows to 0.
  Command(kCmdToggleSecond);
  // The list shrinks to two units while the window is hidden, and the word at byte 2 is then set
  // to 5, a row that no longer exists. Showing has to notice this and start at the top.
  SelectRange(1, 2);
  services::WriteU16(model::Model().header.data() + model::kListScrollOffset + 2, 5);
  Command(kCmdToggleSecond);
  EXPECT_EQ(View().firstRow, 0);
  EXPECT_EQ(View().cursorRow, 0);
}

// A save from the main window closes the units window first: the second
// window goes with it and leaves its view in the header that is saved. It
// comes back when the units window opens again, unless its item closed it.
TEST_F(SecondUnitsWindowTest, ClosingTheUnitsWindowTakesTheSecondAlongWithItsViewAndOpeningBringsItBack) {
  Show();
  units::MoveSecondListCursor(1, 2);
  units::UnitsWindow().checkOnClose = false;
  platform::driver::CloseFromTitleBar(units::UnitsWindowHandle());
  ASSERT_EQ(units::UnitsWindowHandle(), platform::kNoWindow);
  // The frame outlives the units window; it is hidden along with it and not destroyed.
  EXPECT_FALSE(platform::WindowVisible(Frame()));
  const std::uint8_t* words = model::Model().header.data() + model::kListScrollOffset;
  // The cursor was put on column 1 of row 2, and the header has the row before the column.
  EXPECT_EQ(services::ReadI16(words + 4), 2);
  EXPECT_EQ(services::ReadI16(words + 6), 1);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(platform::WindowVisible(Frame()));
  const platform::MenuHandle menu = platform::WindowMenu(units::UnitsWindowHandle());
  EXPECT_NE(platform::MenuItemState(menu, platform::MenuItemRef::Id(kCmdToggleSecond)) & platform::menuflag::kChecked, 0u);
  EXPECT_EQ(View().cursorRow, 2);
  EXPECT_EQ(View().cursorColumn, 1);

  // The other way of hiding: the item withdraws the window, so the next opening of the units
  // window must not bring it back.
  Command(kCmdToggleSecond);
  Close();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(platform::WindowVisible(Frame())) << "closed by its item, it stays closed";
}

// Two ranges of one unit each, joined so that both must hold, leave nothing. An empty list is told
// by cursor row -1, and the commands that need a row under the cursor are greyed.
TEST_F(SecondUnitsWindowTest, AnEmptyListLeavesNoCursorAndGreysTheCursorCommands) {
  Show();
  SelectRange(1, 1);
  units::AddSecondUnitCriterion(1, kCodeSecondRange, SecondRange(2, 2));  // y: no unit is both
  EXPECT_EQ(SecondCount(), 0);
  EXPECT_EQ(View().cursorRow, -1);
  EXPECT_FALSE(units::SecondListHasCursor());
  EXPECT_EQ(model::ListCursorOf(model::kCountUnits), 0);  // no current unit: 0, as the units window leaves it
  for (int id : {kCmdRemoveSecondRow, kCmdSecondElement}) EXPECT_TRUE(SecondGreyed(id)) << id;
  // Greying is limited to what needs a cursor: this command stays available on an empty list.
  EXPECT_FALSE(SecondGreyed(1272));
  EXPECT_FALSE(units::SecondUnitsWindow().fieldTexts[12].empty());
}

TEST_F(SecondUnitsWindowTest, TakingRowsOutMovesTheCursorUpAndEmptiesTheList) {
  Show();
  SelectRange(1, 2);
  ASSERT_EQ(SecondCount(), 2);
  // On the last row, so that removing it forces the cursor up from row 1 to row 0. The second
  // removal empties the list and the row becomes -1.
  units::MoveSecondListCursor(0, 1);
  SecondCommand(kCmdRemoveSecondRow);
  EXPECT_EQ(SecondCount(), 1);
  EXPECT_EQ(View().cursorRow, 0);
  SecondCommand(kCmdRemoveSecondRow);
  EXPECT_EQ(SecondCount(), 0);
  EXPECT_EQ(View().cursorRow, -1);
  // Taking a row out changes the selection alone.
  EXPECT_EQ(model::UnitCount() > 0, true);  // the data keeps its units
}

TEST_F(SecondUnitsWindowTest, ShiftCriteriaReplaceTheLastOrAreRefusedWhenTheSlotsAreFull) {
  // The shift commands need a day in two halves. The tables are built again because dayHalfCount
  // is taken from them and not from the parameter just set.
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  model::BuildDayTables();
  ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  Show();
  SelectRange(1, 3);
  SecondCommand(kCmdAndAfternoon);
  // The same command twice still leaves two criteria, the range and one shift: a shift at the end
  // is replaced, not joined by another. The value is 1 for the afternoon and 0 for the morning, so
  // the next command changes the value and not the count.
  SecondCommand(kCmdAndAfternoon);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kCodeShiftSecond);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 1);
  SecondCommand(kCmdAndMorning);
  EXPECT_EQ(model::CountCriteria(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 0);

  // Two criteria and four more would make six, but the state stops at five. The last one is now a
  // range, so there is neither a shift to replace nor a free slot for a new one.
  for (int n = 0; n < 4; ++n) units::AddSecondUnitCriterion(2, kCodeSecondRange, SecondRange(1, 3));
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 5);
  EXPECT_TRUE(SecondGreyed(kCmdAndMorning));
  const std::vector<std::uint8_t> before = StateBytes(SecondBytes(), model::kSelectionStateBytes);
  // Refusal is tried both by the function, which returns 0, and by the menu command. The state
  // must stay the same byte for byte.
  EXPECT_EQ(units::AddSecondShiftCriterion(kCmdAndMorning), 0);
  SecondCommand(kCmdAndMorning);
  EXPECT_EQ(StateBytes(SecondBytes(), model::kSelectionStateBytes), before);
}

TEST_F(SecondUnitsWindowTest, TheCursorSetsTheCurrentUnitAndCtrlClickAddsItsElement) {
  Show();
  units::MoveSecondListCursor(0, 2);
  const int unit = units::SecondCursorUnit();
  // The shared cursor counts from 0 and the units from 1, so unit 3 is kept as 2.
  EXPECT_EQ(model::ListCursorOf(model::kCountUnits), unit - 1);

  // The columns of a row depend on the unit, so the subject cell is looked up instead of assuming
  // a fixed column.
  int subjectColumn = -1;
  const std::vector<units::RowItem> items = units::UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size() && subjectColumn < 0; ++c) {
    if (items[c].kind == model::kItemSubject) subjectColumn = static_cast<int>(c);
  }
  ASSERT_GE(subjectColumn, 0);
  const ui::ListViewState& v = View();
  // Queued before the click, because the question about the kind of selection opens as a result of
  // it.
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(kNewSelectionButton); });
  // Aims two pixels inside the cell. The column is multiplied as it stands, with no first column
  // taken off, so the list must not be scrolled sideways.
  platform::driver::Click(units::SecondUnitsView().pane,
                          {v.leftMargin + subjectColumn * v.columnWidth + 2, v.cursorRow * v.rowHeight + 2},
                          platform::driver::Button::Left, platform::mod::kControl);
  // Messages the click has left waiting are run before the criteria are read.
  platform::DispatchPending();
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 1);
  // For an element the criterion code is its kind. The element's number is compared in the low 16
  // bits of the value, leaving the upper half out.
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), model::kSubjects);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0) & 0xFFFF, items[static_cast<std::size_t>(subjectColumn)].value);
  // The units window's own selection must have gained nothing from the click.
  EXPECT_EQ(model::CriterionCode(model::ActiveSelectionState().data(), 0), model::kNoCriterion);

  // On the link cell of a unit, Ctrl with a click selects the units linked
  // to it, though the menu item is greyed there.
  units::MoveSecondListCursor(0, 0);
  const int first = units::SecondCursorUnit();
  const std::vector<units::RowItem> firstItems = units::UnitRowItems(first);
  const auto link = std::find_if(firstItems.begin(), firstItems.end(),
                                 [](const units::RowItem& item) { return item.kind == model::kItemChainLink; });
  ASSERT_NE(link, firstItems.end());
  // The distance from the beginning of the items is the column of the link cell.
  units::MoveSecondListCursor(static_cast<int>(link - firstItems.begin()), 0);
  EXPECT_TRUE(SecondGreyed(kCmdSecondElement));
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(kNewSelectionButton); });
  platform::driver::Click(units::SecondUnitsView().pane, {v.leftMargin + v.cursorColumn * v.columnWidth + 2, 2},
                          platform::driver::Button::Left, platform::mod::kControl);
  platform::DispatchPending();
  // One criterion again and not two: the new selection replaced the subject chosen above.
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 1);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), kCodeLinkedSecond);
  // The value is the unit that was clicked, whose linked units are then selected.
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), first);
}

// The first subject cell of the unit's row: its column and its subject.
std::pair<int, int> FirstSubjectCell(int unit) {
  const std::vector<units::RowItem> items = units::UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size(); ++c) {
    if (items[c].kind == model::kItemSubject) return {static_cast<int>(c), items[c].value};
  }
  // A unit without a subject cell gives -1 for both, and callers check for a negative number
  // before using either.
  return {-1, -1};
}

// The initial is put in upper case so that subjects compare without regard to case. The conversion
// to unsigned char is needed because toupper is undefined for negative values, which accented
// letters can give where char is signed.
char SubjectLetter(int subject) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(ui::ElementCellText(model::kSubjects, subject, false)[0])));
}

TEST_F(SecondUnitsWindowTest, TypingALetterJumpsWithinTheSecondList) {
  Show();
  const auto [column, subject] = FirstSubjectCell(units::SecondCursorUnit());
  ASSERT_GE(column, 0);
  int target = -1;
  // Looks for a later row whose first subject begins with another letter than the one under the
  // cursor, so that typing it has to move the cursor off row 0.
  for (int row = 1; row < SecondCount() && target < 0; ++row) {
    const int other = FirstSubjectCell(model::SecondListItemAt(row)).second;
    if (other >= 0 && SubjectLetter(other) != SubjectLetter(subject)) target = row;
  }
  ASSERT_GT(target, 0);
  const char letter = SubjectLetter(FirstSubjectCell(model::SecondListItemAt(target)).second);
  // The column is counted from the first visible one, hence the subtraction.
  units::MoveSecondListCursor(column - View().firstColumn, View().cursorRow);
  const int unitsRow = AbsoluteCursorRow();
  platform::Message typed;
  typed.id = platform::Msg::Char;
  typed.character = letter;
  platform::SendMsg(units::SecondUnitsView().pane, typed);
  EXPECT_GT(ui::AbsoluteCursorRow(View()), 0);
  int value = 0;
  // Reads the cell under the cursor, whose column in the unit is the first visible column plus the
  // cursor's. The check is on the letter and not on the target row, since another cell with that
  // initial may come first.
  const int kind = model::GetUnitListItem(units::SecondCursorUnit(), View().firstColumn + View().cursorColumn, nullptr, &value);
  EXPECT_EQ(kind, model::kItemSubject);
  EXPECT_EQ(SubjectLetter(value), letter);
  // Typing in the second list must not move the cursor of the units window.
  EXPECT_EQ(AbsoluteCursorRow(), unitsRow);
}

TEST_F(SecondUnitsWindowTest, HandingOverAnsweredYesGivesTheUnitsWindowTheSecondSelection) {
  Show();
  SelectRange(2, 3);
  units::MoveSecondListCursor(0, 1);
  // The selection state carries its own cursor unit. It is set here so that the check after the
  // handover can tell that the units window lands on the same unit.
  model::SetSelectionCursor(SecondBytes(), units::SecondCursorUnit());
  const std::vector<std::uint8_t> active = StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes);
  // Answering No comes first: the active selection must still equal the copy taken before, byte
  // for byte.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  SecondCommand(kCmdHandOverSecond);
  EXPECT_EQ(StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes), active);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_FALSE(Greyed(kCmdHandOverSecond));
  // The item is tried from both windows, the second one's for No and the units window's for Yes.
  Command(kCmdHandOverSecond);  // the units window's own item
  EXPECT_EQ(StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes),
            StateBytes(SecondBytes(), model::kSelectionStateBytes));
  EXPECT_EQ(ListCount(), 2);
  EXPECT_EQ(CursorUnit(), model::SelectionCursor(SecondBytes()));
  EXPECT_EQ(StateBytes(model::Model().header.data() + kParkedUnitsOffset, 16), StateBytes(SecondBytes(), 16));
}

TEST_F(SecondUnitsWindowTest, TheHistorySurvivesHidingAndLeavesTheUnitsHistoryAlone) {
  // A copy of the records, to prove at the end that none of the second window's selections was
  // noted in the units window's history.
  const std::vector<std::uint8_t> unitsHistory = model::UnitHistory().records;
  Show();
  SelectRange(1, 1);
  SelectRange(1, 2);
  Command(kCmdToggleSecond);
  Command(kCmdToggleSecond);
  // The newest selection is at position 0. One step back from the range 1 to 2 reaches the range 1
  // to 1 at position 1, even after the window was hidden and shown in between.
  SecondCommand(kCmdEarlierSecond);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), SecondRange(1, 1));
  EXPECT_EQ(SecondCount(), 1);
  EXPECT_EQ(units::SecondSelectionHistory().position, 1);
  EXPECT_EQ(model::UnitHistory().records, unitsHistory);
  SecondCommand(kCmdAllSecond);
  EXPECT_EQ(SecondCount(), model::UnitCount());
}

TEST_F(SecondUnitsWindowTest, ItsKeysRunItsCommandsOnTheSecondList) {
  Show();
  platform::WindowHandle frame = platform::kNoWindow;
  // Asked with a pane, this gives the accelerators of the side frame around it and puts that frame
  // in the second argument. The pane of the units window has none of its own here, so its keys are
  // not taken over.
  const platform::AcceleratorHandle keys = services::SideFrameAccelerators(units::SecondUnitsView().pane, frame);
  ASSERT_NE(keys, platform::kNoAccelerators);
  EXPECT_EQ(frame, Frame());
  platform::WindowHandle none = platform::kNoWindow;
  EXPECT_EQ(services::SideFrameAccelerators(units::UnitsWindow().pane, none), platform::kNoAccelerators);

  platform::Message key;
  key.id = platform::Msg::KeyDown;
  key.window = units::SecondUnitsView().pane;
  key.key = 'Q';
  key.modifiers = platform::mod::kControl | platform::mod::kShift;  // "Quitar elemento cursor"
  // The message is passed through the accelerators as the program would do, and the command they
  // produce is run by the dispatch that follows.
  ASSERT_TRUE(platform::ApplyAccelerator(frame, keys, key));
  platform::DispatchPending();
  // One unit fewer in the second list while the units window keeps them all: the key acted on the
  // right list.
  EXPECT_EQ(SecondCount(), model::UnitCount() - 1);
  EXPECT_EQ(ListCount(), model::UnitCount());
}

TEST_F(SecondUnitsWindowTest, ACriterionCommandAsksItsKindOnTheSecondSelectionAndJoinsIt) {
  Show();
  // The dialog offers to join only when there is something to join to, so a criterion is set
  // first.
  SelectRange(1, 3);
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(kJoinAndButton)) << "the second selection has a criterion to join";
    d.Click(kJoinAndButton);
  });
  SecondCommand(kCmdRepeatedElements);
  ASSERT_EQ(model::CountCriteria(SecondBytes()), 2);
  // The code is the command less 3402, here 59.
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kCmdRepeatedElements - 3402);
  EXPECT_EQ(model::CriterionCode(model::ActiveSelectionState().data(), 0), model::kNoCriterion);
  // The newest history record must hold the same criteria as the selection. The comparison starts
  // at the criteria, leaving out the bytes of the state that come before them.
  EXPECT_EQ(StateBytes(model::HistoryRecord(units::SecondSelectionHistory(), 0).data() + model::kSelectionCriteriaOffset,
                       model::kSelectionStateBytes - model::kSelectionCriteriaOffset),
            StateBytes(SecondBytes() + model::kSelectionCriteriaOffset,
                       model::kSelectionStateBytes - model::kSelectionCriteriaOffset));
}

TEST_F(SecondUnitsWindowTest, SubselectionMarksTheChosenUnitsWithMarkTwoAndLeavesMarkThreeAlone) {
  // Unit 1 gets the third mark beforehand so that the end of the test can tell whether the
  // subselection cleared more than its own bit.
  SetHeaderWord(1, HeaderWord(1) | kMark3Bit);
  Show();
  platform::driver::OnDialog("SeleccionUnidades", [](platform::driver::DialogDriver& d) {
    d.ClickRow(200, 1);
    // The extra argument adds this row to the one already chosen; the rows between them stay out,
    // as the marks checked below show.
    d.ClickRow(200, 3, true);
    d.Click(1);
  });
  // Read before the command runs, because afterwards the list holds just the chosen units and the
  // rows mean something else.
  const int second = model::SecondListItemAt(1);
  const int fourth = model::SecondListItemAt(3);
  SecondCommand(kCmdSubselectSecond);
  ASSERT_EQ(SecondCount(), 2);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), kCodeMarkedUnits);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), 2);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // Holds in both directions: the two chosen units carry the mark and no other unit does.
    EXPECT_EQ((HeaderWord(unit) & kMark2Bit) != 0, unit == second || unit == fourth) << unit;
  }
  EXPECT_NE(HeaderWord(1) & kMark3Bit, 0);
  EXPECT_EQ(ListCount(), model::UnitCount());
  EXPECT_TRUE(platform::WindowEnabled(Frame())) << "the window works again once its dialog is closed";
}

TEST_F(SecondUnitsWindowTest, EarlierSelectionsListTheSecondHistoryAndLeaveTheActiveSelectionAlone) {
  Show();
  // Made in this order so that the history lists the range 1 to 2 in row 0 and the range 1 to 1 in
  // row 1.
  SelectRange(1, 1);
  SelectRange(1, 2);
  const std::vector<std::uint8_t> active = StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes);
  platform::driver::OnDialog("ElijaSeleccionBloUni", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    d.ClickRow(200, 1);
    d.Click(300);  // "Suprimir" takes the range 1-1 out
    // After the deletion the remaining selection is chosen again and accepted, so the dialog ends
    // on the range 1 to 2.
    d.ClickRow(200, 0);
    d.Click(1);
  });
  SecondCommand(kCmdEarlierSelections);
  EXPECT_EQ(StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes), active);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), SecondRange(1, 2));
  // The place of the deleted selection is left without criteria.
  EXPECT_FALSE(model::HasCriteria(model::HistoryRecord(units::SecondSelectionHistory(), 1).data()));
  EXPECT_EQ(SecondCount(), 2);
}

TEST_F(SecondUnitsWindowTest, GoingToAUnitAndItsEndsStaysWithinTheSecondList) {
  Show();
  SelectRange(2, 4);
  // The number given is to be taken as a unit number, so the preference is set here instead of
  // relying on its current value.
  services::pref::SetByte(ui::kGoToOptionsPreference, ui::kGoToByNumber);
  const int unitsRow = AbsoluteCursorRow();
  // Emptied so that the texts compared below are those of the next two calls.
  platform::driver::ClearShownMessageBoxes();
  // Unit 1 exists but is outside the range 2 to 4, while the count plus one is no unit at all. The
  // two refusals have different messages.
  units::GoToUnitNumber(units::SecondListSide(), 1);
  units::GoToUnitNumber(units::SecondListSide(), model::UnitCount() + 1);
  const std::vector<std::string> expected = {"No está seleccionado el número: 1",
                                             "No corresponde a una unidad el número: " + std::to_string(model::UnitCount() + 1)};
  EXPECT_EQ(Texts(), expected);
  units::GoToUnitNumber(units::SecondListSide(), 4);
  EXPECT_EQ(units::SecondCursorUnit(), 4);
  EXPECT_EQ(AbsoluteCursorRow(), unitsRow);

  SecondCommand(kCmdUnitEnd);
  // Going to the end puts the cursor at the column equal to the length of the unit's list, counted
  // from the start of the unit and not of the visible part.
  EXPECT_EQ(View().firstColumn + View().cursorColumn, model::ComputeUnitListLength(4));
  SecondCommand(kCmdUnitStart);
  EXPECT_EQ(View().firstColumn + View().cursorColumn, 0);

  // "Buscar...": a subject of a later row that the first row does not show.
  SecondCommand(kCmdAllSecond);
  const std::vector<units::RowItem> firstRow = units::UnitRowItems(model::SecondListItemAt(0));
  int subject = -1;
  // The subject must be missing from the whole first row, not just from its first subject cell, or
  // the search could stop without leaving row 0.
  for (int row = 1; row < SecondCount() && subject < 0; ++row) {
    const int candidate = FirstSubjectCell(model::SecondListItemAt(row)).second;
    const bool inFirstRow = std::any_of(firstRow.begin(), firstRow.end(), [&](const units::RowItem& item) {
      return item.kind == model::kItemSubject && item.value == candidate;
    });
    if (candidate >= 0 && !inFirstRow) subject = candidate;
  }
  ASSERT_GE(subject, 0);
  units::PutSecondCursorOnRow(0);
  // The dialog lists the subjects in their display order, so the subject's number has to be turned
  // into its position there. The loop relies on the subject being present in that order.
  int position = 0;
  while (model::ElementAtOrderPosition(model::kSubjects, position) != subject) ++position;
  platform::driver::OnDialog("ElijaBusqueda", [position](platform::driver::DialogDriver& d) {
    d.ClickRow(kSearchSubjectsList, position);
    d.Click(1);
  });
  SecondCommand(kCmdSearchSecond);
  int value = 0;
  EXPECT_EQ(model::GetUnitListItem(units::SecondCursorUnit(), View().firstColumn + View().cursorColumn, nullptr, &value),
            model::kItemSubject);
  EXPECT_EQ(value, subject);
  EXPECT_GT(ui::AbsoluteCursorRow(View()), 0);
}

TEST_F(SecondUnitsWindowTest, TheWheelScrollsThePaneAndInsertShowsTheCursorCellsTip) {
  Show();
  // The window is made only a few rows high, because the wheel can scroll only when the list does
  // not fit. The check on the extent confirms that it does not.
  platform::MoveWindowTo(Frame(), {0, 0, 500, 5 * View().rowHeight + 3 * units::SecondUnitsWindow().lineHeight + 40});
  platform::DispatchPending();
  ASSERT_GT(View().verticalExtent, 0);
  platform::Message wheel;
  wheel.id = platform::Msg::MouseWheel;
  // One notch; a negative delta moves the list down.
  wheel.wheelDelta = -120;
  platform::SendMsg(Frame(), wheel);
  EXPECT_GT(View().firstRow, 0);

  // The info fields explain themselves under the right button, but for
  // field 23.
  const units::UnitsWindowState& w = units::SecondUnitsWindow();
  for (int field : {0, 23}) {
    ASSERT_TRUE(w.fields[static_cast<std::size_t>(field)].enabled) << field;
    // A tip left from the field before would be taken for this one's, so it is hidden before each
    // click.
    ui::HideHoverTip();
    const platform::Rect r = w.fields[static_cast<std::size_t>(field)].rect;
    platform::driver::Click(Frame(), {r.left + 1, r.top + 1}, platform::driver::Button::Right);
    platform::DispatchPending();
    // Both sides are true or both false: field 23 must show no tip and field 0 must show one.
    EXPECT_EQ(ui::HoverTipShown().empty(), field == 23) << field;
  }

  ui::HideHoverTip();
  platform::Message insert;
  insert.id = platform::Msg::KeyDown;
  insert.key = platform::key::kInsert;
  platform::SendMsg(units::SecondUnitsView().pane, insert);
  EXPECT_FALSE(ui::HoverTipShown().empty());
  ui::HideHoverTip();
}

// "Ver preferencias y horario" centres the popup over the second window
// while its list has the keyboard, and over the units window once that one
// has it again.
TEST_F(SecondUnitsWindowTest, ThePreferencesPopupCentresOverTheListThatHasTheKeyboard) {
  Show();
  const platform::WindowHandle popup = ui::CreatePreferencesPopup();
  // Moved to a place of its own, so that the centres of the two windows can be told apart.
  platform::MoveWindowTo(Frame(), {700, 420, 1100, 820});
  const auto centreOf = [](platform::WindowHandle window) {
    const platform::Rect r = platform::WindowRect(window);
    return platform::Point{r.left + r.Width() / 2, r.top + r.Height() / 2};
  };
  struct Case {
    platform::WindowHandle list, host;
    bool second;
  };
  for (const Case& c : {Case{units::SecondUnitsView().pane, Frame(), true},
                        Case{units::UnitsWindow().pane, units::UnitsWindowHandle(), false}}) {
    // The active list decides where the popup goes, so the window is activated and its pane given
    // the focus before the command, and the messages this causes are run.
    platform::ActivateWindow(platform::TopLevelOf(c.list));  // the user clicks into it
    platform::GiveFocus(c.list);
    platform::DispatchPending();
    ui::HideTipWindow();
    // Each window gets the command through its own menu route, the second one through its frame.
    if (c.second) {
      SecondCommand(1904);
    } else {
      Command(1904);
    }
    ASSERT_TRUE(platform::WindowVisible(popup)) << c.second;
    EXPECT_NEAR(centreOf(popup).x, centreOf(c.host).x, 3) << c.second;
    EXPECT_NEAR(centreOf(popup).y, centreOf(c.host).y, 3) << c.second;
  }
  ui::HideTipWindow();
  // The popup was made by this test alone. Its state is put back to the default once the window is
  // destroyed, so that no later test finds the handle of a window that is gone.
  platform::DestroyAppWindow(popup);
  ui::PreferencesPopup() = ui::PreferencesPopupState{};
}

}  // namespace
}  // namespace unitstest
