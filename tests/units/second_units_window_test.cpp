// The second units window beside the units window: its own selection,
// history and order, its view kept in the header while hidden, the shift
// criteria, the cursor shared with the units window, and handing its
// selection over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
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
#include "ui/element_row_texts.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"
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
constexpr int kCodeSecondRange = 68;
constexpr int kCodeShiftSecond = 11;
constexpr int kNewSelectionButton = 100;
constexpr int kParkedUnitsOffset = 216;

std::int32_t SecondRange(int first, int last) { return first | (last << 16); }
std::uint8_t* SecondBytes() { return model::SecondSelectionState().data(); }
std::vector<std::uint8_t> StateBytes(const std::uint8_t* at, int n) { return {at, at + n}; }

class SecondUnitsWindowTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    std::copy(empty.begin(), empty.end(), model::SecondSelectionState().begin());
    model::SelectionHistoryBuffer& history = blocks::SecondSelectionHistory();
    for (int n = 0; n < history.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(history, n).begin());
    history.position = 0;
    services::ShellState().programFlags &= ~static_cast<std::uint32_t>(units::kSecondShownFlag);
    BuildSmallSchool();
    ASSERT_TRUE(Open());
  }

  // The window hidden and its view back at the top, as the next test of the
  // units window expects to find things.
  void TearDown() override {
    if (units::SecondUnitsWindowShown()) Command(kCmdToggleSecond);
    units::SecondUnitsView().view = ui::ListViewState{};
    UnitsWindowTest::TearDown();
  }

  platform::WindowHandle Frame() const { return units::SecondUnitsWindow().window; }
  void Show() {
    Command(kCmdToggleSecond);
    ASSERT_NE(Frame(), platform::kNoWindow);
    ASSERT_TRUE(platform::WindowVisible(Frame()));
  }
  void SecondCommand(int id) {
    platform::SendMsg(Frame(), platform::CommandMessage(id));
    platform::DispatchPending();
  }
  bool SecondGreyed(int id) const {
    units::UpdateSecondUnitsMenu();
    return (platform::MenuItemState(platform::WindowMenu(Frame()), platform::MenuItemRef::Id(id)) &
            platform::menuflag::kGrey) != 0;
  }
  // The second criteria: one range of units, as a new selection.
  void SelectRange(int first, int last) { units::AddSecondUnitCriterion(0, kCodeSecondRange, SecondRange(first, last)); }
  int SecondCount() const { return model::SecondUnitSelectionList().count; }
  const ui::ListViewState& View() const { return units::SecondUnitsView().view; }
};

TEST_F(SecondUnitsWindowTest, TheUnitsWindowItemShowsAndHidesTheWindowWithItsCheckMark) {
  Show();
  EXPECT_EQ(SecondCount(), model::UnitCount());
  const platform::MenuHandle menu = platform::WindowMenu(units::UnitsWindowHandle());
  EXPECT_NE(platform::MenuItemState(menu, platform::MenuItemRef::Id(kCmdToggleSecond)) & platform::menuflag::kChecked, 0u);
  EXPECT_EQ(platform::WindowTitle(Frame()).rfind("Unidades2", 0), 0u);
  const platform::WindowHandle frame = Frame();
  platform::SendMsg(frame, platform::CloseMessage());
  EXPECT_EQ(Frame(), frame);  // hidden, not destroyed
  EXPECT_FALSE(platform::WindowVisible(frame));
  EXPECT_EQ(platform::MenuItemState(menu, platform::MenuItemRef::Id(kCmdToggleSecond)) & platform::menuflag::kChecked, 0u);
}

TEST_F(SecondUnitsWindowTest, HidingAndShowingPutsTheCursorBackWhereTheViewWordsSay) {
  Show();
  units::MoveSecondListCursor(2, 3);
  const int row = ui::AbsoluteCursorRow(View());
  const int column = View().cursorColumn;
  Command(kCmdToggleSecond);
  const std::uint8_t* words = model::Model().header.data() + model::kListScrollOffset;
  EXPECT_EQ(services::ReadI16(words + 4), View().cursorRow);
  EXPECT_EQ(services::ReadI16(words + 6), column);
  units::SecondUnitsView().view.cursorRow = 0;
  Command(kCmdToggleSecond);
  EXPECT_EQ(ui::AbsoluteCursorRow(View()), row);
  EXPECT_EQ(View().cursorColumn, column);

  // Words that point past the list put both rows to 0.
  Command(kCmdToggleSecond);
  SelectRange(1, 2);
  services::WriteU16(model::Model().header.data() + model::kListScrollOffset + 2, 5);
  Command(kCmdToggleSecond);
  EXPECT_EQ(View().firstRow, 0);
  EXPECT_EQ(View().cursorRow, 0);
}

TEST_F(SecondUnitsWindowTest, AnEmptyListLeavesNoCursorAndGreysTheCursorCommands) {
  Show();
  SelectRange(1, 1);
  units::AddSecondUnitCriterion(1, kCodeSecondRange, SecondRange(2, 2));  // y: no unit is both
  EXPECT_EQ(SecondCount(), 0);
  EXPECT_EQ(View().cursorRow, -1);
  EXPECT_FALSE(units::SecondListHasCursor());
  for (int id : {kCmdRemoveSecondRow, kCmdSecondElement}) EXPECT_TRUE(SecondGreyed(id)) << id;
  EXPECT_FALSE(SecondGreyed(1272));
  EXPECT_FALSE(units::SecondUnitsWindow().fieldTexts[12].empty());
}

TEST_F(SecondUnitsWindowTest, TakingRowsOutMovesTheCursorUpAndEmptiesTheList) {
  Show();
  SelectRange(1, 2);
  ASSERT_EQ(SecondCount(), 2);
  units::MoveSecondListCursor(0, 1);
  SecondCommand(kCmdRemoveSecondRow);
  EXPECT_EQ(SecondCount(), 1);
  EXPECT_EQ(View().cursorRow, 0);
  SecondCommand(kCmdRemoveSecondRow);
  EXPECT_EQ(SecondCount(), 0);
  EXPECT_EQ(View().cursorRow, -1);
  EXPECT_EQ(model::UnitCount() > 0, true);  // the data keeps its units
}

TEST_F(SecondUnitsWindowTest, ShiftCriteriaReplaceTheLastOrAreRefusedWhenTheSlotsAreFull) {
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  model::BuildDayTables();
  ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  Show();
  SelectRange(1, 3);
  SecondCommand(kCmdAndAfternoon);
  SecondCommand(kCmdAndAfternoon);
  ASSERT_EQ(model::UsedCriterionSlots(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 1), kCodeShiftSecond);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 1);
  SecondCommand(kCmdAndMorning);
  EXPECT_EQ(model::UsedCriterionSlots(SecondBytes()), 2);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 1), 0);

  for (int n = 0; n < 4; ++n) units::AddSecondUnitCriterion(2, kCodeSecondRange, SecondRange(1, 3));
  ASSERT_EQ(model::UsedCriterionSlots(SecondBytes()), 5);
  EXPECT_TRUE(SecondGreyed(kCmdAndMorning));
  const std::vector<std::uint8_t> before = StateBytes(SecondBytes(), model::kSelectionStateBytes);
  EXPECT_EQ(blocks::AddSecondShiftCriterion(kCmdAndMorning), 0);
  SecondCommand(kCmdAndMorning);
  EXPECT_EQ(StateBytes(SecondBytes(), model::kSelectionStateBytes), before);
}

TEST_F(SecondUnitsWindowTest, TheCursorSetsTheCurrentUnitAndCtrlClickAddsItsElement) {
  Show();
  units::MoveSecondListCursor(0, 2);
  const int unit = units::SecondCursorUnit();
  EXPECT_EQ(model::ListCursorOf(model::kCountUnits), unit - 1);

  int subjectColumn = -1;
  const std::vector<units::RowItem> items = units::UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size() && subjectColumn < 0; ++c) {
    if (items[c].kind == model::kItemSubject) subjectColumn = static_cast<int>(c);
  }
  ASSERT_GE(subjectColumn, 0);
  const ui::ListViewState& v = View();
  platform::driver::OnDialog("PideTipoSel", [](platform::driver::DialogDriver& d) { d.Click(kNewSelectionButton); });
  platform::driver::Click(units::SecondUnitsView().pane,
                          {v.leftMargin + subjectColumn * v.columnWidth + 2, v.cursorRow * v.rowHeight + 2},
                          platform::driver::Button::Left, platform::mod::kControl);
  platform::DispatchPending();
  ASSERT_EQ(model::UsedCriterionSlots(SecondBytes()), 1);
  EXPECT_EQ(model::CriterionCode(SecondBytes(), 0), model::kSubjects);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0) & 0xFFFF, items[static_cast<std::size_t>(subjectColumn)].value);
  EXPECT_EQ(model::CriterionCode(model::ActiveSelectionState().data(), 0), model::kNoCriterion);
}

// The first subject cell of the unit's row: its column and its subject.
std::pair<int, int> FirstSubjectCell(int unit) {
  const std::vector<units::RowItem> items = units::UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size(); ++c) {
    if (items[c].kind == model::kItemSubject) return {static_cast<int>(c), items[c].value};
  }
  return {-1, -1};
}

char SubjectLetter(int subject) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(ui::ElementCellText(model::kSubjects, subject, false)[0])));
}

TEST_F(SecondUnitsWindowTest, TypingALetterJumpsWithinTheSecondList) {
  Show();
  const auto [column, subject] = FirstSubjectCell(units::SecondCursorUnit());
  ASSERT_GE(column, 0);
  int target = -1;
  for (int row = 1; row < SecondCount() && target < 0; ++row) {
    const int other = FirstSubjectCell(model::SecondListItemAt(row)).second;
    if (other >= 0 && SubjectLetter(other) != SubjectLetter(subject)) target = row;
  }
  ASSERT_GT(target, 0);
  const char letter = SubjectLetter(FirstSubjectCell(model::SecondListItemAt(target)).second);
  units::MoveSecondListCursor(column - View().firstColumn, View().cursorRow);
  const int unitsRow = AbsoluteCursorRow();
  platform::Message typed;
  typed.id = platform::Msg::Char;
  typed.character = letter;
  platform::SendMsg(units::SecondUnitsView().pane, typed);
  EXPECT_GT(ui::AbsoluteCursorRow(View()), 0);
  int value = 0;
  const int kind = model::GetUnitListItem(units::SecondCursorUnit(), View().firstColumn + View().cursorColumn, nullptr, &value);
  EXPECT_EQ(kind, model::kItemSubject);
  EXPECT_EQ(SubjectLetter(value), letter);
  EXPECT_EQ(AbsoluteCursorRow(), unitsRow);
}

TEST_F(SecondUnitsWindowTest, HandingOverAnsweredYesGivesTheUnitsWindowTheSecondSelection) {
  Show();
  SelectRange(2, 3);
  units::MoveSecondListCursor(0, 1);
  model::SetSelectionCursor(SecondBytes(), units::SecondCursorUnit());
  const std::vector<std::uint8_t> active = StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  SecondCommand(kCmdHandOverSecond);
  EXPECT_EQ(StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes), active);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  SecondCommand(kCmdHandOverSecond);
  EXPECT_EQ(StateBytes(model::ActiveSelectionState().data(), model::kSelectionStateBytes),
            StateBytes(SecondBytes(), model::kSelectionStateBytes));
  EXPECT_EQ(ListCount(), 2);
  EXPECT_EQ(CursorUnit(), model::SelectionCursor(SecondBytes()));
  EXPECT_EQ(StateBytes(model::Model().header.data() + kParkedUnitsOffset, 16), StateBytes(SecondBytes(), 16));
}

TEST_F(SecondUnitsWindowTest, TheHistorySurvivesHidingAndLeavesTheUnitsHistoryAlone) {
  const std::vector<std::uint8_t> unitsHistory = model::UnitHistory().records;
  Show();
  SelectRange(1, 1);
  SelectRange(1, 2);
  Command(kCmdToggleSecond);
  Command(kCmdToggleSecond);
  SecondCommand(kCmdEarlierSecond);
  EXPECT_EQ(model::CriterionValue(SecondBytes(), 0), SecondRange(1, 1));
  EXPECT_EQ(SecondCount(), 1);
  EXPECT_EQ(blocks::SecondSelectionHistory().position, 1);
  EXPECT_EQ(model::UnitHistory().records, unitsHistory);
  SecondCommand(kCmdAllSecond);
  EXPECT_EQ(SecondCount(), model::UnitCount());
}

}  // namespace
}  // namespace unitstest
