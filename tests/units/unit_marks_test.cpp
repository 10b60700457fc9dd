// The marks of the units window: marking, unmarking and inverting through
// the mark dialogs, the comparison of two sets of units, and the choice of
// units in SeleccionUnidades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/unit_choice_dialog.h"
#include "units/dialogs/unit_comparison.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdMark = 1905;
constexpr int kCmdInvert = 1907;
constexpr int kCmdCompareWithInvalid = 1923;
constexpr int kCmdSubselection = 1208;
// The value packs a range of unit numbers, the first in the low 16 bits and the last above them.
constexpr int kMarksUnitRangeCode = 68;
// The value of this criterion is the number of the mark, 3 for kMark3.
constexpr int kCodeMarked = 38;
constexpr int kInvalidUnitsViewPreference = 153;
constexpr int kInvalidUnitsSorted = 1;
// The mark bits share the first entry word with the placement, which is why the specs below OR
// them into kNotPlaced.
constexpr int kMark2 = 0x4000;
constexpr int kMark3 = 0x8000;

// Reads the unit's own word and not the list, so it also works for units that the window does not
// show.
bool HasMark(int unit, int bit) { return (model::WordAt(model::UnitEntryListAt(unit), 0) & bit) != 0; }

// The tests open the window on a few units, register a handler for the dialog, and then send the
// command that opens it. The handler runs inside that command.
class UnitMarksTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  // Units built from this entry have the same room, subject, teacher and group, so a comparison
  // finds them equal.
  EntryWords Mat() const { return {s_.room, s_.mat, s_.ana, {s_.g1}}; }
  SevenElements s_{};
};

// Mark 0 on the cursor's unit reaches its chain whatever the box says; the
// unit outside the chain keeps its validity.
TEST_F(UnitMarksTest, MarkZeroOnAUnitAlsoMarksItsLinkedUnits) {
  // Units 1 and 2 are chained to each other; unit 3 stands alone.
  OpenOnUnits({UnitSpec(model::kNotPlaced, {Mat()}, 0, 2), UnitSpec(model::kNotPlaced, {Mat()}, 0, 1), UnitSpec(model::kNotPlaced, {Mat()})});
  // The row is looked up by unit number instead of assuming where unit 1 is listed.
  units::PutCursorOnListRow(model::FindInSelectionListLinear(1));
  bool linkedStaysTicked = false;
  OnDialog("PideTipoUniMarcar", [&](DialogDriver& d) {
    d.Click(104);  // "Marcar unidad con" 0 (No válida)
    d.Click(110);  // an attempt to untick the linked units
    // Read after the click and before the dialog is accepted, as the box can be asked only while
    // the dialog is open.
    linkedStaysTicked = d.Checked(110);
    d.Click(1);
  });
  Command(kCmdMark);
  EXPECT_TRUE(linkedStaysTicked);
  EXPECT_NE(model::IsUnitInvalid(1), 0);
  EXPECT_NE(model::IsUnitInvalid(2), 0);
  EXPECT_EQ(model::IsUnitInvalid(3), 0);
}

TEST_F(UnitMarksTest, InvertingMarkTwoSwapsTheMarkedAndUnmarkedHalves) {
  // Units 1 and 2 start with the mark and 3 and 4 without, so a command that only set or only
  // cleared marks would fail half of the checks.
  OpenOnUnits({UnitSpec(model::kNotPlaced | kMark2, {Mat()}), UnitSpec(model::kNotPlaced | kMark2, {Mat()}),
         UnitSpec(model::kNotPlaced, {Mat()}), UnitSpec(model::kNotPlaced, {Mat()})});
  units::PutCursorOnListRow(0);
  OnDialog("PideNumeroInvUniMarcar", [](DialogDriver& d) {
    d.Click(102);
    d.Click(1);
  });
  Command(kCmdInvert);
  EXPECT_FALSE(HasMark(1, kMark2));
  EXPECT_FALSE(HasMark(2, kMark2));
  EXPECT_TRUE(HasMark(3, kMark2));
  EXPECT_TRUE(HasMark(4, kMark2));
}

// "Desmarcar todas las anteriormente marcadas..." clears the mark on every
// unit first, also on the units the list does not show.
TEST_F(UnitMarksTest, MarkingWithTheClearingBoxClearsUnlistedUnitsToo) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {Mat()}), UnitSpec(model::kNotPlaced, {Mat()}), UnitSpec(model::kNotPlaced | kMark2, {Mat()})});
  // 1 | (2 << 16) is the range from unit 1 to unit 2, which keeps the marked unit 3 off the list.
  units::AddUnitCriterion(0, kMarksUnitRangeCode, 1 | (2 << 16));
  // Unit 3 has to be unlisted for the last check to mean anything, so the test stops here
  // otherwise.
  ASSERT_EQ(ListCount(), 2);
  units::PutCursorOnListRow(0);
  OnDialog("PideTipoUniMarcar", [](DialogDriver& d) {
    // 102 chooses mark 2 and 111 ticks the box that clears it everywhere first; 1 accepts.
    d.Click(102);
    d.Click(111);
    d.Click(1);
  });
  Command(kCmdMark);
  EXPECT_TRUE(HasMark(1, kMark2));
  EXPECT_TRUE(HasMark(2, kMark2));
  EXPECT_FALSE(HasMark(3, kMark2));
}

TEST_F(UnitMarksTest, ComparingWithInvalidUnitsMarksAndSelectsTheUnpairedOnes) {
  services::pref::SetByte(kInvalidUnitsViewPreference, kInvalidUnitsSorted);
  // Three equal units, two valid and one invalid. Units are paired one to one, so the invalid unit
  // 3 can match only one of the valid ones.
  OpenOnUnits({UnitSpec(model::kNotPlaced, {Mat()}), UnitSpec(model::kNotPlaced, {Mat()}),
         UnitSpec(model::kNotPlaced | model::kUnitInvalidBit, {Mat()})});
  units::PutCursorOnListRow(0);
  OnDialog("PideCosasCompararUni", [](DialogDriver& d) {
    for (int box = 700; box <= 707; ++box) d.Click(box);
    d.Click(1);
  });
  Command(kCmdCompareWithInvalid);
  ASSERT_FALSE(Texts().empty());
  // Unit 1 is paired with 3 and unit 2 is left over: one unpaired valid unit, no unpaired invalid
  // one.
  EXPECT_EQ(Texts().back(), "Unidades distintas (válidas-no válidas): 1-0");
  EXPECT_FALSE(HasMark(1, kMark3));
  EXPECT_TRUE(HasMark(2, kMark3));
  EXPECT_FALSE(HasMark(3, kMark3));
  const std::uint8_t* state = model::ActiveSelectionState().data();
  // The comparison leaves a single criterion, "marked with 3", so the list shows just the unpaired
  // unit 2.
  ASSERT_EQ(model::CountCriteria(state), 1);
  EXPECT_EQ(model::CriterionCode(state, 0), kCodeMarked);
  EXPECT_EQ(model::CriterionValue(state, 0), 3);
  EXPECT_EQ(ListCount(), 1);
}

TEST_F(UnitMarksTest, TwoEqualSelectionsHaveNoDifferences) {
  // Unit 1 starts with mark 3 so that the test can see the comparison remove old marks even when
  // it finds no differences.
  OpenOnUnits({UnitSpec(model::kNotPlaced | kMark3, {Mat()}), UnitSpec(model::kNotPlaced, {{s_.room, s_.len, s_.lui, {s_.g2}}})});
  // Sets every bit of the options byte.
  services::pref::SetByte(units::kCompareOptionsPreference, 0xFF);
  const auto active = model::ActiveSelectionState();
  // Record 1 of the history becomes a copy of the active selection, so both sides of the
  // comparison hold the same units.
  std::copy(active.begin(), active.end(), model::UnitHistoryRecord(1).begin());
  units::CompareUnitSets(1);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Unidades distintas(1ª selección-actual): 0-0");
  EXPECT_FALSE(HasMark(1, kMark3));
  EXPECT_FALSE(HasMark(2, kMark3));
}

// Choosing units for the format change goes cluster by cluster: a click on
// one unit of a chain of three selects its three rows.
TEST_F(UnitMarksTest, FormatChangeChoiceSelectsTheWholeChain) {
  // Units 1, 2 and 3 form the circle 1 -> 2 -> 3 -> 1; unit 4 is alone.
  OpenOnUnits({UnitSpec(model::kNotPlaced, {Mat()}, 0, 2), UnitSpec(model::kNotPlaced, {Mat()}, 0, 3),
         UnitSpec(model::kNotPlaced, {Mat()}, 0, 1), UnitSpec(model::kNotPlaced, {Mat()})});
  std::vector<int> selected;
  OnDialog("SeleccionUnidades", [&selected](DialogDriver& d) {
    // Rows count from 0, so this clicks unit 2, the middle of the chain, and not its first unit.
    d.ClickRow(200, 1);
    selected = d.SelectedRows(200);
    d.Click(1);
  });
  // The result is the number of units chosen: 3 after a click on one row, since the chain comes as
  // a whole.
  EXPECT_EQ(units::OpenSeleccionUnidades(units::UnitsWindowHandle(), 0, units::kChooseForFormatChange, 4), 3);
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(HasMark(1, kMark3));
  EXPECT_FALSE(HasMark(4, kMark3));
}

TEST_F(UnitMarksTest, SubselectionMarksTheChosenUnitsAndListsThem) {
  // Unit 1 already carries mark 3 but is not chosen below, so its mark has to disappear.
  OpenOnUnits({UnitSpec(model::kNotPlaced | kMark3, {Mat()}), UnitSpec(model::kNotPlaced, {Mat()}), UnitSpec(model::kNotPlaced, {Mat()}),
         UnitSpec(model::kNotPlaced, {Mat()})});
  units::PutCursorOnListRow(0);
  OnDialog("SeleccionUnidades", [](DialogDriver& d) {
    d.ClickRow(200, 1);
    // The last argument adds the row to the selection instead of replacing it; rows 1 and 3 are
    // units 2 and 4.
    d.ClickRow(200, 3, true);
    d.Click(1);
  });
  Command(kCmdSubselection);
  EXPECT_FALSE(HasMark(1, kMark3));
  EXPECT_TRUE(HasMark(2, kMark3));
  EXPECT_FALSE(HasMark(3, kMark3));
  EXPECT_TRUE(HasMark(4, kMark3));
  EXPECT_EQ(ListCount(), 2);
  // The list is narrowed by a criterion on the mark, so it follows from the marks just set.
  EXPECT_EQ(model::CriterionCode(model::ActiveSelectionState().data(), 0), kCodeMarked);
}

}  // namespace
}  // namespace unitstest
