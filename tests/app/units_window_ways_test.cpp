// The ways between the units window and the editor and data windows: the
// editor's "Ir a Unidades" shows its last cursor unit there, "Última unidad
// Unidades" brings the units window's unit into the editor, and the data
// window opened by "Ir a Datos" goes back to the units with "Volver".
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "model/records/list_cursors.h"
#include "units/units.h"

namespace {

using apptest::At;
using apptest::EntryWords;
using apptest::UnitSpec;

constexpr int kEditorGoToUnits = 1723;   // the editor's "Ir a Unidades"
constexpr int kUnitsWindowUnit = 1718;   // the editor's "Última unidad Unidades"
constexpr int kMainUnitsCommand = 1109;
constexpr int kUnitsPane = 25;
constexpr int kGoBack = 1882;            // the data window's "Volver a Bloques...Unidades"
constexpr int kTeachersDataWindow = 1104;

class UnitsWindowWaysTest : public apptest::EditorTest {
 protected:
  // Three units of 1A; the second is the one of interest, a later unit of
  // the list selected by a subject so that going there needs all units.
  void OpenEditorOnThreeUnits() {
    Open({UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
          UnitSpec(At(1, 2), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
          UnitSpec(At(2, 3), {EntryWords{w_.room, w_.mat, w_.pep, {w_.groupA}}})},
         w_.groupA);
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  // The unit under the units window's cursor, as its painting keeps it.
  static int UnitsCursorUnit() {
    platform::RepaintNow(platform::ChildById(units::UnitsWindowHandle(), kUnitsPane));
    return model::ListCursorOf(model::kCountUnits) + 1;
  }
  static bool Offered(platform::WindowHandle window, int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(window), platform::MenuItemRef::Id(id));
    return (state & (platform::menuflag::kGrey | platform::menuflag::kDisabled)) == 0;
  }
};

TEST_F(UnitsWindowWaysTest, GoingToTheUnitsShowsTheEditorsLastCursorUnitThere) {
  OpenEditorOnThreeUnits();
  CloseEditor();
  // The units window left with the units of MAT (1 and 3) selected.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kMainUnitsCommand));
  platform::DispatchPending();
  units::AddUnitCriterion(0, model::kSubjects, w_.mat);
  ASSERT_EQ(model::UnitSelectionList().count, 2);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, views::kEditorCommand));
  platform::DispatchPending();
  ShowGroup(w_.groupA);
  ClickCell(1, 2);
  ClickCell(4, 5);  // an empty cell: the last cursor unit stays
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kEditorGoToUnits));
  platform::DispatchPending();
  ASSERT_EQ(Work(), units::UnitsWindowHandle());
  EXPECT_EQ(UnitsCursorUnit(), 2);
  EXPECT_EQ(model::UnitSelectionList().count, 3) << "every unit listed";

  // Back in the editor with the cursor left on unit 3's cell.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, views::kEditorCommand));
  platform::DispatchPending();
  ShowGroup(w_.groupA);
  ClickCell(2, 3);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kEditorGoToUnits));
  platform::DispatchPending();
  ASSERT_EQ(Work(), units::UnitsWindowHandle());
  EXPECT_EQ(UnitsCursorUnit(), 3);
}

TEST_F(UnitsWindowWaysTest, TheUnitsWindowsLastUnitIsShownInTheEditor) {
  OpenEditorOnThreeUnits();
  model::SetListCursorOf(model::kCountUnits, -1);  // no unit of the units window
  ClickCell(0, 1);
  EXPECT_FALSE(Offered(Editor(), kUnitsWindowUnit));
  model::SetListCursorOf(model::kCountUnits, 2);  // unit 3, of teacher PEP
  ClickCell(1, 2);  // the menu follows the cursor's moves
  ASSERT_TRUE(Offered(Editor(), kUnitsWindowUnit));
  Command(kUnitsWindowUnit);
  EXPECT_EQ(views::Editor().cursorUnit, 3);
  EXPECT_EQ(views::Editor().cursorDay, 2);
  EXPECT_EQ(views::Editor().cursorPeriod, 3);
}

TEST_F(UnitsWindowWaysTest, TheDataWindowOfGoToDataGoesBackToTheUnits) {
  OpenEditorOnThreeUnits();
  CloseEditor();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kTeachersDataWindow));
  platform::DispatchPending();
  EXPECT_FALSE(Offered(Work(), kGoBack)) << "opened from the menu: nothing to go back to";

  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kMainUnitsCommand));
  platform::DispatchPending();
  ASSERT_EQ(Work(), units::UnitsWindowHandle());
  // The cursor on the second unit's teacher (placement, chain link,
  // subject, teacher), then "Ir a Datos" (Shift+/ on the keypad).
  apptest::PressWorkWindowKey(platform::key::kDown);
  for (int step = 0; step < 3; ++step) apptest::PressWorkWindowKey(platform::key::kRight);
  ASSERT_EQ(UnitsCursorUnit(), 2);
  apptest::PressWorkWindowKey(platform::key::kDivide, platform::mod::kShift);
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(Work()), "ProgHorDat");
  EXPECT_EQ(platform::WindowTitle(Work()), "Profesores");
  ASSERT_TRUE(Offered(Work(), kGoBack));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Work(), kGoBack));
  platform::DispatchPending();
  ASSERT_EQ(Work(), units::UnitsWindowHandle());
  EXPECT_EQ(UnitsCursorUnit(), 2) << "the units come back where they were";
}

}  // namespace
