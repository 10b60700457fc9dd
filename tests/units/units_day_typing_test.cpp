// Typing a digit on the placement column of the units list: the cursor
// goes to the next unit placed on that day, "0" to the next one not placed.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/message.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;

// Drives the cursor of the units window by typed characters. The first test builds units 1 to 4,
// lists them as a range and calls JumpByTyping directly: '3' stands for day index 2, so the cursor
// goes from unit 1 to unit 3 and then to 4, and '0' finds unplaced unit 2, which lies before the
// cursor, so the search wraps past the end. The second sends character messages to the pane, where
// the Shift modifier sets the direction.
TEST_F(UnitsWindowTest, ADayDigitGoesToTheNextUnitOnThatDayAndZeroToTheNextNotPlaced) {
  fixtures::NewSchool(5, 6, 7);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, subject, 0, {group}}}),
                      UnitSpec(0x0FE, {{0, subject, 0, {group}}}),
                      UnitSpec(model::MakePlacement(2, 1), {{0, subject, 0, {group}}}),
                      UnitSpec(model::MakePlacement(2, 3), {{0, subject, 0, {group}}})});
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, 68, 1 | (4 << 16));
  units::PutCursorOnListRow(0);
  units::MoveListCursor(0, 0);
  units::JumpByTyping('3', model::kItemHeader, false);
  EXPECT_EQ(CursorUnit(), 3);
  units::JumpByTyping('3', model::kItemHeader, false);
  EXPECT_EQ(CursorUnit(), 4);
  units::JumpByTyping('0', model::kItemHeader, false);
  EXPECT_EQ(CursorUnit(), 2);
  Close();
}

// Shift with a letter searches backwards, accented letters and Ñ too.
TEST_F(UnitsWindowTest, ShiftWithALetterOutsideAsciiJumpsBackwards) {
  fixtures::NewSchool(5, 6, 7);
  // The literals are split after \xD1 because a hex escape takes in following hex digits, and both
  // "A" and "a" are such digits.
  const int nat = fixtures::AddElement(model::kSubjects, "\xD1" "AT", "\xD1" "atural");  // code page 1252
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::SetUnits({UnitSpec(0x0FE, {{0, nat, 0, {group}}}), UnitSpec(0x0FE, {{0, mat, 0, {group}}}),
                      UnitSpec(0x0FE, {{0, nat, 0, {group}}})});
  ASSERT_TRUE(Open());
  // Starting on MAT unit 2, between two units of the Ñ subject, gives the two directions different
  // answers: 1 backwards, 3 forwards.
  OnItem(2, model::kItemSubject);
  platform::Message typed;
  typed.id = platform::Msg::Char;
  typed.window = units::UnitsWindow().pane;
  typed.character = 0xD1;  // Ñ
  typed.modifiers = platform::mod::kShift;
  platform::SendMsg(units::UnitsWindow().pane, typed);
  EXPECT_EQ(CursorUnit(), 1);
  typed.modifiers = 0;
  platform::SendMsg(units::UnitsWindow().pane, typed);
  EXPECT_EQ(CursorUnit(), 3);
  Close();
}

}  // namespace
}  // namespace unitstest
