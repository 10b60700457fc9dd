// The room dialog of a unit's class (ElijaAulaUn): the rooms free for the
// unit and its chain, the occupant that can exchange, the pair of rooms
// that together serve a chain, and the counts that leave rooms out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/window_test/window_test.h"
#include "ui/element_list.h"
#include "ui/record_grid.h"
#include "units/dialogs/room_choice_area.h"
#include "units/dialogs/room_choice_dialog.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;

constexpr const char* kRoomDialog = "ElijaAulaUn";
constexpr int kRoomsList = 200;
constexpr int kListedList = 600;
constexpr int kWithoutRoomList = 700;
constexpr int kWithoutRoomCaption = 699;
constexpr int kRoomExchange = 110;
constexpr int kRoomAssignClass = 420;
constexpr int kRoomAccept = 109;
constexpr int kOnlyNoRoomBox = 301;
constexpr int kRoomCancel = 2;

// Each test scripts the dialog first and then calls Run, because the script acts while the dialog
// is open inside that call. Results are read from three places: what the script copied out, the
// shared RoomChoice() area, which stays readable after the dialog closes, and the unit entries in
// the model.
class RoomChoiceTest : public fixtures::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before the school is built.
    if (HasFatalFailure()) return;
    fixtures::NewSchool(5, 6, 7);
    mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    g1a = fixtures::AddElement(model::kGroups, "1A", "Primero A");
    g1b = fixtures::AddElement(model::kGroups, "1B", "Primero B");
    a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    a3 = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    // The area is shared by all the tests, so it starts afresh and no flags, counts or occupants
    // remain from an earlier dialog.
    units::RoomChoice() = units::RoomChoiceArea();
  }

  // The entry list starts with one word of its own, which is skipped to reach the first class.
  static model::Words FirstEntry(int unit) { return model::UnitEntryListAt(unit) + model::kWordBytes; }
  // The rooms list follows the model's order of the rooms, so a room number has to be turned into
  // its row before a click.
  static int Row(int room) { return model::OrderPositionOf(model::kRooms, room); }

  // Draws one row on a recording canvas and returns its texts in drawing order, so the tests can
  // pick columns by counting from the front or from the back.
  static std::vector<std::string> RowTexts(DialogDriver& d, int list, int row) {
    platform::driver::RecordingCanvas canvas(600, 20);
    d.DrawRow(list, row, {0, 0, 600, 20}, canvas.canvas());
    std::vector<std::string> texts;
    for (const auto& t : canvas.Texts()) texts.push_back(t.text);
    return texts;
  }
  static bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Opens the dialog on the unit's first class and returns the room chosen, or
  // kRoomChoiceCancelled.
  int Run(int unit) { return units::ChooseRoomForEntry(platform::kNoWindow, unit, FirstEntry(unit), false); }

  int mat = 0, len = 0, g1a = 0, g1b = 0, a1 = 0, a2 = 0, a3 = 0, ana = 0, lui = 0;
};

// The dialog works on the class in A1. A2 is held by the other class of the same unit and so is
// not free, while the class's own room A1 still counts as free, as does room 0.
TEST_F(RoomChoiceTest, AnUnplacedUnitFindsEveryRoomFreeButItsOtherClassesRoom) {
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{a1, mat, ana, {g1a}}, {a2, len, lui, {g1b}}})});
  std::vector<std::string> listed;
  bool waitingEnabled = true;
  bool waitingCaptionEnabled = true;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    listed = RowTexts(d, kListedList, 0);
    // An unplaced unit has no cell whose waiting classes could be listed, so the list and its
    // caption are both disabled.
    waitingEnabled = d.Enabled(kWithoutRoomList);
    waitingCaptionEnabled = d.Enabled(kWithoutRoomCaption);
    d.Click(kRoomCancel);
  });
  EXPECT_EQ(Run(1), units::kRoomChoiceCancelled);
  const auto& flags = units::RoomChoice().elementFlags;
  for (int room : {0, a1, a3}) EXPECT_NE(flags[static_cast<std::size_t>(room)] & units::kRoomFreeForUnit, 0) << room;
  EXPECT_EQ(flags[static_cast<std::size_t>(a2)] & units::kRoomFreeForUnit, 0);
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], "0");
  EXPECT_EQ(listed[1], "0");
  EXPECT_FALSE(waitingEnabled);
  EXPECT_FALSE(waitingCaptionEnabled);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(RoomChoiceTest, TheCaptionNamesTheUnitWithItsDayPeriodAndLabel) {
  // Gives the third period, index 2, the label 3. Placement (1, 2) counts from zero, so the
  // caption reads "2 3(3)": day 2, period 3 and the label in brackets.
  model::Parameters()[model::kPeriodLabelOffset + 2] = '3';
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 2), {{a1, mat, ana, {g1a}}}), UnitSpec(model::kNotPlaced, {{0, len, lui, {g1b}}})});
  std::string caption;
  const auto readCaption = [&](DialogDriver& d) {
    caption = d.Caption();
    d.Click(kRoomCancel);
  };
  platform::driver::OnDialog(kRoomDialog, readCaption);
  Run(1);
  // The class in columns: the teacher at 12, "-" at 23, the room at 24 and
  // the groups from 36, counted from the subject.
  EXPECT_NE(caption.find("1: 2 3(3) MAT-        ANA        -A1          -1A"), std::string::npos) << caption;
  platform::driver::OnDialog(kRoomDialog, readCaption);
  Run(2);
  // Without a placement, day and period both read 0 and no label follows.
  EXPECT_NE(caption.find("2: 0 0 LEN-        LUI        -"), std::string::npos) << caption;
}

TEST_F(RoomChoiceTest, ARoomHeldAtTheSameCellCanBeExchangedButNotOneHeldAtAPeriodThatMayNotBeSimultaneous) {
  model::SetNonSimultaneousEntry(0, 16, 2);
  model::BuildDayTables();
  // Unit 1 needs a room at (0, 0). A1 is unused, A2 is held by unit 2 at that very cell, and A3 is
  // held by unit 3 two periods later, which is a clash only because of the entry set above.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana, {g1a}}}),
                      UnitSpec(model::MakePlacement(0, 0), {{a2, len, lui, {g1b}}}),
                      UnitSpec(model::MakePlacement(0, 2), {{a3, len, lui, {g1b}}})});
  struct Shown {
    bool assign;
    bool exchange;
  };
  std::vector<Shown> shown;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    // Reads both buttons with the cursor on each room in turn: A1 can be assigned, A2 can only be
    // exchanged, and A3 allows neither.
    for (int room : {a1, a2, a3}) {
      d.ClickRow(kRoomsList, Row(room));
      shown.push_back({d.Enabled(kRoomAssignClass), d.Enabled(kRoomExchange)});
    }
    d.ClickRow(kRoomsList, Row(a2));
    // The exchange ends the dialog by itself with A2 as the result, so no accept or cancel
    // follows.
    d.Click(kRoomExchange);
  });
  EXPECT_EQ(Run(1), a2);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].assign);
  EXPECT_FALSE(shown[0].exchange);
  EXPECT_FALSE(shown[1].assign);
  EXPECT_TRUE(shown[1].exchange);
  EXPECT_FALSE(shown[2].assign);
  EXPECT_FALSE(shown[2].exchange);
  // The occupant is kept as a unit number, here 3, even for a room that cannot be exchanged.
  EXPECT_EQ(units::RoomChoice().occupants[static_cast<std::size_t>(a3)], 3);
}

TEST_F(RoomChoiceTest, TwoRoomsThatTogetherServeAChainShowTheAsteriskWhileTheOtherIsAtTheCursor) {
  // A chain of three on Tuesday; A1 is taken in its first two periods, A2
  // in its third.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 0), {{0, mat, ana, {g1a}}}, 0, 2),
                      UnitSpec(model::MakePlacement(1, 1), {{0, mat, ana, {g1a}}}, 0, 3),
                      UnitSpec(model::MakePlacement(1, 2), {{0, mat, ana, {g1a}}}, 0, 1),
                      UnitSpec(model::MakePlacement(1, 0), {{a1, len, lui, {g1b}}}),
                      UnitSpec(model::MakePlacement(1, 1), {{a1, len, lui, {g1b}}}),
                      UnitSpec(model::MakePlacement(1, 2), {{a2, len, lui, {g1b}}})});
  // A1 is free in one period of the chain and A2 in the other two, and 1 + 2 covers all three.
  // With the cursor on either of them the other gets the asterisk. A3 serves the three periods
  // alone, so it is half of no pair and never shows it here.
  std::vector<bool> stars;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    d.ClickRow(kRoomsList, Row(a1));
    stars.push_back(Shows(RowTexts(d, kRoomsList, Row(a2)), "*"));
    stars.push_back(Shows(RowTexts(d, kRoomsList, Row(a3)), "*"));
    d.ClickRow(kRoomsList, Row(a2));
    stars.push_back(Shows(RowTexts(d, kRoomsList, Row(a1)), "*"));
    stars.push_back(Shows(RowTexts(d, kRoomsList, Row(a3)), "*"));
    d.ClickRow(kRoomsList, Row(a3));
    d.Click(kRoomAccept);
  });
  EXPECT_EQ(Run(1), a3);
  EXPECT_EQ(stars, (std::vector<bool>{true, false, true, false}));
  const units::RoomChoiceArea& a = units::RoomChoice();
  EXPECT_EQ(a.formatText, "3");
  // The counts are periods of the chain in which the room is free: A1 only the third, A2 the first
  // two, A3 all three.
  EXPECT_EQ(a.freeCounts[static_cast<std::size_t>(a1)], 1);
  EXPECT_EQ(a.freeCounts[static_cast<std::size_t>(a2)], 2);
  EXPECT_EQ(a.freeCounts[static_cast<std::size_t>(a3)], 3);
}

TEST_F(RoomChoiceTest, OnlyWithoutRoomLeavesTheUnitsThatHaveARoomOutOfTheCounts) {
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{0, mat, ana, {g1a}}}, 0, 2),
                      UnitSpec(model::MakePlacement(2, 1), {{a1, mat, ana, {g1a}}}, 0, 1)});
  // The option is a stored preference and can only be toggled, so it is switched off here if an
  // earlier run left it on.
  if (services::pref::AnyBit(units::kRoomChoiceOptions, units::kOptionOnlyNoRoom)) {
    services::pref::ToggleBits(units::kRoomChoiceOptions, units::kOptionOnlyNoRoom);
  }
  std::vector<std::string> before;
  std::vector<std::string> after;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    // A2 is free for both units of the chain, which gives 2. With the box ticked unit 2 drops out
    // because it already has A1, which leaves 1.
    before = RowTexts(d, kRoomsList, Row(a2));
    d.Click(kOnlyNoRoomBox);
    after = RowTexts(d, kRoomsList, Row(a2));
    // The second click puts the preference back as it was found.
    d.Click(kOnlyNoRoomBox);
    d.Click(kRoomCancel);
  });
  Run(1);
  // The free count, then the chain's.
  ASSERT_GE(before.size(), 2u);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(before[before.size() - 2], "2");
  EXPECT_EQ(after[after.size() - 2], "1");
}

TEST_F(RoomChoiceTest, AListedUnitTakesTheRoomAtTheCursorAndAFixedRoomIsOnlyRemovedWhenConfirmed) {
  constexpr int kRemoveAll = 602;
  constexpr int kFixedRoomQuestionWord = 22;
  // The parameter is addressed by byte, so word 22 lies at offset 44. It is set to 1 for the
  // question expected below.
  model::SetParameterWord(2 * kFixedRoomQuestionWord, 1);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{0, mat, ana, {g1a}}}, 0, 2),
                      UnitSpec(model::MakePlacement(2, 1), {{0, mat, ana, {g1a}}}, 0, 1)});
  std::vector<int> afterAssign;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    d.ClickRow(kRoomsList, Row(a3));
    // Rows count from zero, so row 1 is unit 2. It takes A3 from the cursor, while unit 1, for
    // which the dialog was opened, keeps no room.
    d.DoubleClickRow(kListedList, 1);
    afterAssign = {model::EntryRoom(FirstEntry(1)), model::EntryRoom(FirstEntry(2))};
    // Unit 1 gets A1 fixed, then both rooms are removed: No keeps A1.
    model::SetWordAt(FirstEntry(1), 0, a1);
    // The fixed mark shares its word with other data, so it is added to the bits already there.
    model::SetWordAt(FirstEntry(1), 1, model::WordAt(FirstEntry(1), 1) | model::kEntryRoomFixed);
    // The answer is queued before the click because the question appears while the click is being
    // handled.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    d.Click(kRemoveAll);
    d.Click(kRoomCancel);
  });
  Run(1);
  EXPECT_EQ(afterAssign, (std::vector<int>{0, a3}));
  // Only the fixed room A1 brings up a question; the A3 of unit 2 is removed without one. at(0)
  // throws if no box was shown.
  EXPECT_EQ(platform::driver::ShownMessageBoxes().at(0).text, "¿Quitar aula fija? A1");
  EXPECT_EQ(model::EntryRoom(FirstEntry(1)), a1);
  EXPECT_EQ(model::EntryRoom(FirstEntry(2)), 0);
  // The rooms change at once in the model, so leaving with Cancel neither restores them nor clears
  // the modified mark.
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(RoomChoiceTest, ADoubleClickOnAListedUnitsCellOfTheWeekGivesItTheRoomAtTheCursor) {
  constexpr int kWeekGrid = 621;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{0, mat, ana, {g1a}}}, 0, 2),
                      UnitSpec(model::MakePlacement(2, 1), {{0, mat, ana, {g1a}}}, 0, 1)});
  int selected = -1;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    // The cell only says which unit gets a room; the room itself comes from this cursor, so it is
    // placed first.
    d.ClickRow(kRoomsList, Row(a2));
    const platform::WindowHandle grid = platform::DialogItem(d.Handle(), kWeekGrid);
    // Three characters of period labels, a row of day labels, then the cells.
    const int cw = ui::ElementLists().charWidth;
    // The height has a floor of 8 pixels, whatever the font. This and the width must match the
    // grid's own layout, or the click lands on another cell.
    const int height = std::max(ui::ElementLists().textHeight + 2, 8);
    const int width = (platform::ClientRect(grid).right - 3 * cw) / model::DayCount();
    // The middle of the third day column and the second period row. With characters 8 wide, a
    // client width of 264, five days and rows of 16, a column is (264 - 24) / 5 = 48 wide and the
    // point is x = 24 + 96 + 24 = 144, y = 16 + 16 + 8 = 40.
    const platform::Point wednesdaySecond{3 * cw + 2 * width + width / 2, height + height + height / 2};
    platform::driver::DoubleClick(grid, wednesdaySecond);
    // The click also moves the selection to the unit of that cell. The -1 stands for no selection,
    // since front() may not be called on an empty list.
    selected = d.SelectedRows(kListedList).empty() ? -1 : d.SelectedRows(kListedList).front();
    d.Click(kRoomCancel);
  });
  Run(1);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(model::EntryRoom(FirstEntry(1)), 0);
  EXPECT_EQ(model::EntryRoom(FirstEntry(2)), a2);
}

// Incompatible units are listed along with the unit itself, so row 1 exists and can be
// double-clicked, but without a placement the unit keeps room 0.
TEST_F(RoomChoiceTest, ADoubleClickGivesTheRoomOnlyToAPlacedListedUnit) {
  // Unit 2, incompatible with the placed unit 1, is listed but not placed.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{0, mat, ana, {g1a}}}, 0, -1, {2}),
                      UnitSpec(model::kNotPlaced, {{0, mat, ana, {g1a}}}, 0, -1, {1})});
  std::vector<std::string> listed;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    listed = d.Rows(kListedList);
    d.ClickRow(kRoomsList, Row(a3));
    d.DoubleClickRow(kListedList, 1);
    d.Click(kRoomCancel);
  });
  Run(1);
  EXPECT_EQ(listed, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(model::EntryRoom(FirstEntry(2)), 0);
}

TEST_F(RoomChoiceTest, AClassWaitingForARoomIsShownInTheGridScrolledToItsColumn) {
  // Unit 2 shares the cell; its last class has no room and stands far right.
  std::vector<EntryWords> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({a1, len, lui, {g1b}});
  entries.push_back({0, mat, lui, {g1b}});
  fixtures::SetUnits({UnitSpec(model::MakePlacement(2, 0), {{0, mat, ana, {g1a}}}), UnitSpec(model::MakePlacement(2, 0), entries)});
  std::vector<std::string> waiting;
  int firstCell = -1;
  int columns = 0;
  platform::driver::OnDialog(kRoomDialog, [&](DialogDriver& d) {
    waiting = d.Rows(kWithoutRoomList);
    // Both units wait for a room at this cell, and row 1 is unit 2.
    d.ClickRow(kWithoutRoomList, 1);
    // The grid's state is shared, so it is read while the dialog is still open.
    firstCell = ui::RecordGrid().firstCell;
    // The value is a divisor below, so it is kept at 1 or more.
    columns = std::max(ui::RecordGrid().columns, 1);
    d.Click(kRoomCancel);
  });
  Run(1);
  EXPECT_EQ(waiting, (std::vector<std::string>{"1", "2"}));
  const int cell = 1 + 8 * 4;  // after the header and eight classes of one group each
  // The cell is number 33. If the grid were wider than that, no scrolling would be needed and the
  // next check would prove nothing.
  ASSERT_LT(columns, cell);
  // The grid scrolls by whole screens, so its first cell is a multiple of the column count: with
  // 10 columns, cell 33 is shown from cell 30.
  EXPECT_EQ(firstCell, (cell / columns) * columns);
}

}  // namespace
