// The selection commands of the units window that work from its list,
// chosen through its menu as a user does: the order of the list, the
// cursor's element, the morning and afternoon, and a unit taken out of the
// list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdSort = 1456;
constexpr int kCmdCursorElement = 1380;
constexpr int kCmdAndAfternoonId = 1949;
constexpr int kCmdAndMorningId = 1950;
constexpr int kCmdTakeOutOfList = 1269;
constexpr int kTeacherPriorityCombo = 260;  // "Profesor:"
constexpr int kTeacherDescending = 521;
// Position of the teacher key among a selection record's sort key bytes. The high bit of such a
// byte, kSortDescendingBit, holds the direction.
constexpr int kTeacherSortKey = 4;
constexpr int kSortDescendingBit = 0x80;
constexpr int kNewSelectionButtonId = 100;    // PideTipoSel: "Comenzar"
constexpr int kJoinAndButtonId = 101;
// Criterion codes read back from a selection. Code 11 has value 1 for the afternoon and 0 for the
// morning.
constexpr int kCodePlacementCell = 27;
constexpr int kCodeLinkedUnits = 18;
constexpr int kCodeShift = 11;

// Starts each test with the window open on the same four units. The teachers alternate, so a sort
// or a choice by teacher gives a list that differs from the plain order 1, 2, 3, 4.
class UnitsListCriteriaTest : public UnitsWindowTest {
 protected:
  // Units 1 and 3 of ANA, 2 and 4 of LUI; unit 2 placed on Tuesday, third
  // period; 3 and 4 a chain.
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
    // The entries carry the element numbers in s_, so the school has to be built before them.
    const EntryWords ana1{s_.room, s_.mat, s_.ana, {s_.g1}};
    const EntryWords lui1{s_.room, s_.len, s_.lui, {s_.g1}};
    const EntryWords ana2{s_.room, s_.mat, s_.ana, {s_.g2}};
    const EntryWords lui2{s_.room, s_.len, s_.lui, {s_.g2}};
    // Units are numbered from 1 in the order of this vector, and the last argument of a chained
    // unit names the next one: 3 points to 4 and 4 back to 3, which closes the ring. MakePlacement
    // counts from 0, so (1, 2) is the second day and the third period.
    OpenOnUnits({UnitSpec(model::kNotPlaced, {ana1}), UnitSpec(model::MakePlacement(1, 2), {lui1}),
                 UnitSpec(model::kNotPlaced, {ana2}, 0, 4), UnitSpec(model::kNotPlaced, {lui2}, 0, 3)});
  }

  // Copies the first `count` items, since what the array holds beyond them is not part of the
  // list. The copy does not follow later commands.
  static std::vector<int> Listed() {
    const model::SelectionList& list = model::UnitSelectionList();
    return {list.items.begin(), list.items.begin() + list.count};
  }

  // Points into the live selection state, so a read after a command sees the new values. To
  // compare with an earlier state, copy its kSelectionStateBytes first.
  static std::uint8_t* Active() { return model::ActiveSelectionState().data(); }

  // Leaves the dialog open: the script that calls it still has to click 1 to accept or 2 to
  // cancel.
  static void SortTeachersDescending(DialogDriver& d) {
    d.ChooseComboRow(kTeacherPriorityCombo, 0);
    d.Click(kTeacherDescending);
  }

  SevenElements s_{};
};

// Makes the same choice twice, first cancelled and then accepted, so the cancel is tested with a
// real change in the dialog.
TEST_F(UnitsListCriteriaTest, SortingByTeacherDescendingIsKeptAndACancelChangesNothing) {
  ASSERT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  // Taken before the dialog opens, because Active() would otherwise be compared with itself.
  const std::vector<std::uint8_t> before(Active(), Active() + model::kSelectionStateBytes);
  OnDialog("OrdenarBloUni", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija tipo de ordenación de Unidades");
    SortTeachersDescending(d);
    d.Click(2);  // "Cancelar"
  });
  ASSERT_TRUE(Choose(kCmdSort));
  EXPECT_EQ(std::vector<std::uint8_t>(Active(), Active() + model::kSelectionStateBytes), before);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  // A cancelled sort must not mark the model as modified either.
  EXPECT_EQ(model::Model().modifiedFlags, 0u);

  const std::string unsortedField = Field(12);
  OnDialog("OrdenarBloUni", [](DialogDriver& d) {
    SortTeachersDescending(d);
    platform::ActivateWindow(d.Handle());
    platform::DispatchPending();
    d.Focus(1);
    d.Click(1);  // "Aceptar"
  });
  ASSERT_TRUE(Choose(kCmdSort));
  // Descending puts LUI before ANA, and units of the same teacher keep their order: 2 and 4, then
  // 1 and 3.
  EXPECT_EQ(Listed(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_NE(Field(12), unsortedField);
  EXPECT_NE(Field(12).find("Pro"), std::string::npos) << Field(12);
  // The mask 6 asks for both bits, 2 and 4, and leaves the others open.
  EXPECT_EQ(model::Model().modifiedFlags & 6u, 6u);
  EXPECT_EQ(model::SortKeyByte(model::HistoryRecord(model::UnitHistory(), 0).data(), kTeacherSortKey) &
                kSortDescendingBit,
            kSortDescendingBit);

  // The order has to survive the window, so it is checked again on a newly opened one.
  Close();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Listed(), (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(UnitsListCriteriaTest, TheCursorsTeacherBecomesTheSelection) {
  OnItem(1, model::kItemTeacher);
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(kNewSelectionButtonId); });
  ASSERT_TRUE(Choose(kCmdCursorElement));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
  // rfind with position 0 matches at the start alone, so the title may go on after the teacher's
  // name.
  EXPECT_EQ(Title().rfind("Unidades - Prof: ANA", 0), 0u) << Title();
  // The history has to record the choice too. For an element the criterion code is the element's
  // kind.
  EXPECT_EQ(model::CriterionCode(model::HistoryRecord(model::UnitHistory(), 0).data(), 0), model::kTeachers);
}

// The placement of a placed unit selects its cell (day x periods + period),
// a link the cursor unit's linked units; Ctrl with a click does the same.
TEST_F(UnitsListCriteriaTest, APlacementSelectsItsCellAndALinkTheLinkedUnits) {
  OnItem(2, model::kItemHeader);
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(kNewSelectionButtonId); });
  ASSERT_TRUE(Choose(kCmdCursorElement));
  ASSERT_EQ(model::CountCriteria(Active()), 1);
  EXPECT_EQ(model::CriterionCode(Active(), 0), kCodePlacementCell);
  // Unit 2 is on day 1, period 2, both counted from 0. With six periods a day the value would be 1
  // x 6 + 2 = 8.
  EXPECT_EQ(model::CriterionValue(Active(), 0), 1 * model::PeriodsPerDay() + 2);
  EXPECT_EQ(Listed(), std::vector<int>{2});

  // The list holds just unit 2 by now, so all units are listed again before the cursor goes to
  // unit 3.
  Command(kCmdAllUnits);
  OnItem(3, model::kItemChainLink);
  const ui::ListViewState& v = units::UnitsWindow().view;
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(kNewSelectionButtonId); });
  // The cursor cell's corner is the left margin plus column times width, and row times height; 2
  // pixels more on both axes put the click inside the cell.
  platform::driver::Click(units::UnitsWindow().pane,
                          {v.leftMargin + v.cursorColumn * v.columnWidth + 2, v.cursorRow * v.rowHeight + 2},
                          platform::driver::Button::Left, platform::mod::kControl);
  platform::DispatchPending();
  EXPECT_EQ(model::CriterionCode(Active(), 0), kCodeLinkedUnits);
  EXPECT_EQ(Listed(), (std::vector<int>{3, 4}));
}

TEST_F(UnitsListCriteriaTest, AnUnplacedUnitsCellOrACancelAddsNothing) {
  OnItem(1, model::kItemHeader);
  const std::vector<std::uint8_t> history(model::HistoryRecord(model::UnitHistory(), 0).begin(),
                                          model::HistoryRecord(model::UnitHistory(), 0).end());
  // No script is set for this command, so a dialog opened by mistake would show up in
  // UnscriptedDialogs.
  Command(kCmdCursorElement);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  OnItem(1, model::kItemSubject);
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(2); });
  ASSERT_TRUE(Choose(kCmdCursorElement));
  EXPECT_EQ(model::CountCriteria(Active()), 0);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
  const auto record = model::HistoryRecord(model::UnitHistory(), 0);
  // Only the part from the criteria onwards is compared; the bytes before that offset may differ.
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + model::kSelectionCriteriaOffset, record.end()),
            std::vector<std::uint8_t>(history.begin() + model::kSelectionCriteriaOffset, history.end()));
}

TEST_F(UnitsListCriteriaTest, AfternoonAndMorningReplaceOneTrailingCriterion) {
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  // The day tables depend on the parameter just set, so they are rebuilt before the window opens
  // again.
  model::BuildDayTables();
  Close();
  ASSERT_TRUE(Open());
  OnItem(2, model::kItemTeacher);
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(kNewSelectionButtonId); });
  ASSERT_TRUE(Choose(kCmdCursorElement));
  ASSERT_FALSE(Greyed(kCmdAndAfternoonId));
  ASSERT_TRUE(Choose(kCmdAndAfternoonId));
  ASSERT_EQ(model::CountCriteria(Active()), 2);
  EXPECT_EQ(model::CriterionCode(Active(), 1), kCodeShift);
  EXPECT_EQ(model::CriterionValue(Active(), 1), 1);
  // The teacher stays at position 0, and the morning overwrites the afternoon at position 1: the
  // count remains 2 and the value goes from 1 to 0.
  ASSERT_TRUE(Choose(kCmdAndMorningId));
  EXPECT_EQ(model::CountCriteria(Active()), 2);
  EXPECT_EQ(model::CriterionValue(Active(), 1), 0);
  EXPECT_EQ(model::CriterionValue(model::HistoryRecord(model::UnitHistory(), 0).data(), 1), 0);
}

TEST_F(UnitsListCriteriaTest, ThePeriodCriterionOpensOnTheFirstPeriodAndSelectsTheChosenOne) {
  std::vector<int> startRows;
  OnDialog("PideHoramim", [&](DialogDriver& d) {
    startRows = d.SelectedRows(300);
    // Row 1 is the first period, so row 3 is the third, stored as 2 because the criterion counts
    // from 0.
    d.ClickRow(300, 3);
    d.Click(1);
  });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(kNewSelectionButtonId); });
  ASSERT_TRUE(Choose(3430));
  EXPECT_EQ(startRows, std::vector<int>{1});
  EXPECT_EQ(model::CriterionCode(Active(), 0), 28);
  EXPECT_EQ(model::CriterionValue(Active(), 0), 2);  // the third period, "="
  EXPECT_EQ(Listed(), std::vector<int>{2});
}

TEST_F(UnitsListCriteriaTest, ATakenOutUnitComesBackWithTheNextRefresh) {
  OnItem(2, model::kItemSubject);
  ASSERT_TRUE(Choose(kCmdTakeOutOfList));
  EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 4}));
  // Unit 2 was on the second row; the cursor ends on the unit that moves up into its place.
  EXPECT_EQ(CursorUnit(), 3);
  // Taking a unit out changes the list and not the criteria, so the refresh puts unit 2 back in
  // its old position.
  Command(1903);  // "Repintar"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace unitstest
