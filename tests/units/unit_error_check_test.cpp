// "Comprobar errores" and "Poner horas relativas grupo" of the units window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kCmdCheckErrors = 1490;
constexpr int kCmdRelativeHours = 2499;
constexpr int kCodeErrorUnits = 63;
constexpr int kCodeEqualUnits = 70;
constexpr int kUndoRelativeHours = 208;

// Days and periods both count from 0, so Placed(0, 3) is the fourth period of the first day, and
// PeriodOf gives back that same 3.
int Placed(int day, int period) { return model::MakePlacement(day, period); }
int PeriodOf(int unit) { return model::PeriodOfPlacement(model::GetUnitPlacementWord(unit)); }

// The school is built here, but the window is not opened; each test does that through OpenOnUnits
// with its own units.
class UnitErrorCheckTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  SevenElements s_{};
};

TEST_F(UnitErrorCheckTest, TheNoticeCountsClassesWithoutTeacherAndEqualUnits) {
  const EntryWords mat{s_.room, s_.mat, s_.ana, {s_.g1}};
  // The first three units are equal and have no relations, so all three count as equal and not
  // incompatible. The fourth has teacher 0 and is the one class without a teacher.
  OpenOnUnits({UnitSpec(model::kNotPlaced, {mat}), UnitSpec(model::kNotPlaced, {mat}), UnitSpec(model::kNotPlaced, {mat}),
         UnitSpec(model::kNotPlaced, {{s_.room, s_.len, 0, {s_.g2}}})});
  Command(kCmdCheckErrors);
  ASSERT_FALSE(Texts().empty());
  // Only the last box is compared, as it carries the totals.
  EXPECT_EQ(Texts().back(),
            "No hay errores en Unidades\nAsignaturas sin profesor: 1\nUnidades con as-pr-grupos iguales y no incompatibles: 3");
  const std::uint8_t* state = model::ActiveSelectionState().data();
  // The check also changes the selection: the window is left with the one criterion for equal
  // units, and the fourth unit drops out of the list.
  ASSERT_EQ(model::CountCriteria(state), 1);
  EXPECT_EQ(model::CriterionCode(state, 0), kCodeEqualUnits);
  EXPECT_EQ(model::CriterionValue(state, 0), 1);
  EXPECT_EQ(ListCount(), 3);
}

TEST_F(UnitErrorCheckTest, WithNothingFoundAnErrorListReturnsToAllUnits) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}}), UnitSpec(model::kNotPlaced, {{s_.room, s_.len, s_.lui, {s_.g2}}})});
  units::AddUnitCriterion(0, kCodeErrorUnits, 1);
  // Neither unit has an error, so the error selection must be empty at first; otherwise a return
  // to both units would prove nothing.
  ASSERT_EQ(ListCount(), 0);
  Command(kCmdCheckErrors);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(),
            "No hay errores en Unidades\nAsignaturas sin profesor: 0\nUnidades con as-pr-grupos iguales y no incompatibles: 0");
  // With nothing to show, the criterion is removed instead of leaving an empty list, and both
  // units are listed again.
  EXPECT_EQ(model::CountCriteria(model::ActiveSelectionState().data()), 0);
  EXPECT_EQ(ListCount(), 2);
}

// The unit at index 3 of the day follows the group's classes at 1 and 3:
// it becomes the group's second class (index 1). The week loses its marks,
// its afternoon and its period times.
TEST_F(UnitErrorCheckTest, RelativeHoursCountTheGroupsClassesOfTheDay) {
  model::AllocateUndoBuffers();
  const EntryWords g1{s_.room, s_.mat, s_.ana, {s_.g1}};
  const EntryWords g2{0, s_.len, s_.lui, {s_.g2}};
  // Numbering is by group within the day: g1 at periods 1 and 3 becomes 0 and 1, and g2 at period
  // 4 becomes 0, as its group has no earlier class. The last unit has no place and must stay
  // without one.
  OpenOnUnits({UnitSpec(Placed(0, 1), {g1}), UnitSpec(Placed(0, 3), {g1}), UnitSpec(Placed(0, 4), {g2}), UnitSpec(model::kNotPlaced, {g1})});
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, s_.lui));
  // A mark and a period time are set beforehand so that their removal can be seen; had they been
  // zero already, the checks below would pass without the command doing anything.
  model::SetGridMark(grid, 2, 2, 1);
  // The offset is in bytes and each start time takes two, so the entry of period 3 is 2 * 3 = 6
  // bytes after the first.
  model::SetParameterWord(model::kPeriodStartOffset + 2 * 3, 600);
  platform::driver::ClearShownChoosers();
  // The one chooser that comes up is cancelled, and the command still goes on to the end.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(kCmdRelativeHours);
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u);
  EXPECT_EQ(PeriodOf(1), 0);
  EXPECT_EQ(PeriodOf(2), 1);
  EXPECT_EQ(PeriodOf(3), 0);
  EXPECT_EQ(model::GetUnitPlacementWord(4), model::kNotPlaced);
  EXPECT_EQ(model::GetGridMark(grid, 2, 2), 0);
  // The first afternoon period lies one past the number of periods in a day, so no period counts
  // as afternoon.
  EXPECT_EQ(model::ParameterWord(model::kFirstAfternoonOffset), model::PeriodsPerDay() + 1);
  EXPECT_EQ(model::ParameterWord(model::kPeriodStartOffset + 2 * 3), 0);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoRelativeHours);
  EXPECT_EQ(Texts().back(), "Terminado correctamente");
}

// A yes would move the unit from period 3 to 0, as it is its group's only class that day. After a
// no the period stays, and the flags show that the model is not marked as modified.
TEST_F(UnitErrorCheckTest, RelativeHoursAnsweredNoChangeNothing) {
  OpenOnUnits({UnitSpec(Placed(0, 3), {{s_.room, s_.mat, s_.ana, {s_.g1}}})});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(kCmdRelativeHours);
  EXPECT_EQ(PeriodOf(1), 3);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

}  // namespace
}  // namespace unitstest
