// "Quitar preferencias profesores..." of the units window: the marks chosen
// in PideQuitPrefUnidad go from the teachers' preferences at the cells of
// the units of the chosen fix kinds.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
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

constexpr int kCmdRemovePreferences = 2784;
constexpr int kQuestionMark = 600, kBangMark = 601, kNMark = 602;
constexpr int kFixedJ = 603, kFixedF = 604, kNotFixed = 606;
constexpr int kCursorUnitScope = 607, kSelectionScope = 608;
constexpr int kRelationFixedF = 0x8000;
constexpr int kRelationFixedLowerF = 0x4000;
constexpr int kUndoRemovePreferences = 9;

class TeacherPreferenceRemovalTest : public UnitsWindowUndoTest {
 protected:
  // 1: ANA on Monday 1st, fixed F; 2: LUI on Monday 2nd, not fixed; 3: ANA
  // on Tuesday 1st, fixed f. ANA has "?" on Monday 1st and "N" on Tuesday
  // 1st, LUI "!" on Monday 2nd.
  void SetUp() override {
    UnitsWindowUndoTest::SetUp();
    s_ = NewSevenElementSchool();
    OpenOnUnits({UnitSpec(model::MakePlacement(0, 0), {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}}, kRelationFixedF),
                 UnitSpec(model::MakePlacement(0, 1), {EntryWords{s_.room, s_.len, s_.lui, {s_.g1}}}),
                 UnitSpec(model::MakePlacement(1, 0), {EntryWords{s_.room, s_.mat, s_.ana, {s_.g2}}}, kRelationFixedLowerF)});
    model::SetGridMark(Grid(s_.ana), 0, 0, 1);
    model::SetGridMark(Grid(s_.ana), 1, 0, 3);
    model::SetGridMark(Grid(s_.lui), 0, 1, 2);
  }
  static std::uint8_t* Grid(int teacher) { return model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher)); }
  // The marks of ANA at Monday and Tuesday 1st, and of LUI at Monday 2nd.
  std::vector<int> Marks() const {
    return {model::GetGridMark(Grid(s_.ana), 0, 0), model::GetGridMark(Grid(s_.ana), 1, 0),
            model::GetGridMark(Grid(s_.lui), 0, 1)};
  }

  SevenElements s_{};
};

TEST_F(TeacherPreferenceRemovalTest, AcceptWaitsForAMarkAndAFixKind) {
  OnItem(1, model::kItemSubject);
  OnDialog("PideQuitPrefUnidad", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Preferencias de profesores a quitar");
    EXPECT_TRUE(d.Checked(kCursorUnitScope));
    EXPECT_FALSE(d.Enabled(1));
    d.Click(kQuestionMark);
    EXPECT_FALSE(d.Enabled(1)) << "no fix kind yet";
    d.Click(kFixedJ);
    EXPECT_TRUE(d.Enabled(1));
    d.Click(kFixedJ);
    EXPECT_FALSE(d.Enabled(1));
    d.Click(2);
  });
  ASSERT_TRUE(Choose(kCmdRemovePreferences));
  EXPECT_EQ(Marks(), (std::vector<int>{1, 3, 2}));
}

TEST_F(TeacherPreferenceRemovalTest, TheCursorUnitLosesOnlyTheChosenMarkOfItsTeacher) {
  OnItem(1, model::kItemSubject);
  OnDialog("PideQuitPrefUnidad", [](DialogDriver& d) {
    d.Click(kQuestionMark);
    d.Click(kNMark);
    d.Click(kFixedF);
    d.Click(1);
  });
  ASSERT_TRUE(Choose(kCmdRemovePreferences));
  EXPECT_EQ(Marks(), (std::vector<int>{0, 3, 2})) << "unit 3 is not the cursor unit";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoRemovePreferences);
}

TEST_F(TeacherPreferenceRemovalTest, TheSelectionScopeKeepsToTheChosenFixKinds) {
  OnItem(1, model::kItemSubject);
  OnDialog("PideQuitPrefUnidad", [](DialogDriver& d) {
    d.Click(kCursorUnitScope);
    d.Click(kSelectionScope);
    d.Click(kBangMark);
    d.Click(kNMark);
    d.Click(kNotFixed);
    d.Click(1);
  });
  ASSERT_TRUE(Choose(kCmdRemovePreferences));
  EXPECT_EQ(Marks(), (std::vector<int>{1, 3, 0})) << "the N of ANA stands at a unit fixed with f";
}

}  // namespace
}  // namespace unitstest
