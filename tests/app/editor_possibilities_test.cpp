// The possibilities of the unit at hand in the current element's grid: the
// corner of each free cell by the relaxation level the unit can go there
// with, as the options ask, and the reachable cells of a chain member.
#include <gtest/gtest.h>

#include <vector>

#include "editor_fixture.h"
#include "services/program_preferences.h"
#include "views/editor_options.h"
#include "views/possibilities.h"
#include "views/unit_list.h"

namespace apptest {
namespace {

class EditorPossibilitiesTest : public apptest::EditorTest {
 protected:
  static void SetOptions(int options) { services::pref::SetByte(views::kPrefPossibilities, static_cast<std::uint8_t>(options)); }
  static int Corner(int day, int period) {
    const views::EditorState& e = views::Editor();
    const int cell = Cell(day, period);
    return views::PossibilityCornerColour(e.currentKind, e.currentElement, cell,
                                          model::GetElementTimetableRow(e.currentKind, e.currentElement)[cell]);
  }
};

TEST_F(EditorPossibilitiesTest, TheCornerShowsTheLevelTheMovedUnitCanGoWithAsTheOptionsAsk) {
  // Ana's unit of 1A is moved; Ana teaches 1B on Wednesday's third period.
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(2, 2), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}})},
       w_.groupA);
  SetOptions(0x01);
  EXPECT_EQ(Corner(1, 0), -1);  // no move under way
  ClickCell(0, 0);
  Key(platform::key::kF9);
  ASSERT_NE(views::Editor().moveMode, 0);
  EXPECT_EQ(Corner(1, 0), 0);
  EXPECT_EQ(Corner(2, 2), -1);  // nowhere, and only level 0 asked: the levels stop there
  SetOptions(0x09);
  EXPECT_EQ(Corner(2, 2), 3);
  EXPECT_EQ(Corner(1, 0), 0);
  SetOptions(0x08);
  EXPECT_EQ(Corner(1, 0), -1);  // it goes there at level 0, whose corner is not asked
  SetOptions(0);
  EXPECT_EQ(Corner(2, 2), -1);

  // Evaluating leaves the moved unit in its cell and the settings as they were.
  EXPECT_EQ(model::UnitCellInWorkingTimetable(1), Cell(0, 0));
  Key(platform::key::kEscape);
  SetOptions(0x09);
  EXPECT_EQ(Corner(1, 0), -1);
}

TEST_F(EditorPossibilitiesTest, ReachableCellsOfASecondChainMemberAndOfAUnitWithoutGroups) {
  const EntryWords c{w_.room, w_.mat, w_.ana, {w_.groupA}};
  const int none = model::kNotPlaced;
  constexpr int kLeadingMark = 0x8000;
  Open({UnitSpec(none, {c}, 0, 2), UnitSpec(none, {c}, 0, 1 | kLeadingMark),  // a chain of two led by unit 1
        UnitSpec(At(1, 3), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}}), UnitSpec(none, {EntryWords{0, w_.len, w_.pep, {}}})},
       w_.groupA);
  std::vector<std::uint8_t> reachable(static_cast<std::size_t>(model::CellsPerWeek()));
  ASSERT_EQ(model::LeadingUnitOfChain(2), 1);
  ASSERT_EQ(views::ComputeReachableCells(2, reachable.data()), 1);
  EXPECT_EQ(reachable[Cell(0, 0)], views::kCellUnreachable);  // the leading unit has no period before it
  EXPECT_NE(reachable[Cell(0, 1)], views::kCellUnreachable);
  EXPECT_NE(reachable[Cell(0, 5)], views::kCellUnreachable);
  EXPECT_EQ(reachable[Cell(1, 3)], views::kCellUnreachable);  // Ana is busy
  EXPECT_EQ(reachable[Cell(1, 4)], views::kCellUnreachable);  // its leading unit would stand where Ana is

  EXPECT_EQ(views::ComputeReachableCells(4, reachable.data()), 0);
  for (std::uint8_t r : reachable) EXPECT_EQ(r, views::kCellUnreachable);
}

TEST_F(EditorPossibilitiesTest, FewestPossibilitiesFindTheUnplacedUnitAndTheListRowWithTheFewestCells) {
  // Group 1B may have classes on Friday only: Ana's unit of 1B has six cells.
  const int none = model::kNotPlaced;
  std::uint8_t* marks = model::AvailabilityGrid(model::GroupRecord(w_.groupB));
  for (int d = 0; d < 4; ++d) {
    for (int p = 0; p < 6; ++p) model::SetGridMark(marks, d, p, 3);
  }
  Open({UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(none, {EntryWords{0, w_.len, w_.ana, {w_.groupB}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  views::EditorState& e = views::Editor();
  Key(platform::key::kF8, platform::mod::kAlt);  // "Unidad o casilla con menos posibilidades"
  ASSERT_EQ(e.unitList, views::kUnitList);
  EXPECT_EQ(views::SelectedUnitListUnit(), 2);

  views::SelectUnitListRow(views::UnitListSelectedRow() == 0 ? 1 : 0);
  ASSERT_EQ(views::SelectedUnitListUnit(), 1);
  Command(1819);
  EXPECT_EQ(views::SelectedUnitListUnit(), 2);
}

// Command 1727 widens the first relaxation of the possible cells, and it and
// "Colores posibilidades..." work while the unit list is shown too.
TEST_F(EditorPossibilitiesTest, TheWideningAndThePossibilityColoursAnswerWithAndWithoutTheUnitList) {
  Open({UnitSpec(model::kNotPlaced, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  SetOptions(0x01);
  Command(1727);
  EXPECT_EQ(services::pref::Byte(views::kPrefPossibilities), 0x21);
  Key(platform::key::kTab);
  ASSERT_EQ(views::Editor().unitList, views::kUnitList);
  Command(1727);
  EXPECT_EQ(services::pref::Byte(views::kPrefPossibilities), 0x01);
  bool opened = false;
  platform::driver::OnDialog("ColoresPosibilidades", [&](platform::driver::DialogDriver& d) {
    opened = true;
    d.Click(2);
  });
  Command(1818);
  EXPECT_TRUE(opened);
  EXPECT_EQ(views::Editor().unitList, views::kUnitList);
}

TEST_F(EditorPossibilitiesTest, FewestOptionsOfATightGroupPutTheCursorOnItsFreeCellAndShowTheCodes) {
  // 1B has two free cells for its two units.
  const int none = model::kNotPlaced;
  std::uint8_t* marks = model::AvailabilityGrid(model::GroupRecord(w_.groupB));
  for (int cell = 0; cell < 30; ++cell) {
    if (cell != 2 * 6 + 1 && cell != 3 * 6 + 4) model::SetGridMark(marks, cell / 6, cell % 6, 3);
  }
  Open({UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupB}}}),
        UnitSpec(none, {EntryWords{0, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  views::EditorState& e = views::Editor();
  ASSERT_LT(e.groupCodeMode, 0);
  Key(platform::key::kF8, platform::mod::kAlt);
  EXPECT_EQ(e.currentKind, model::kGroups);
  EXPECT_EQ(e.currentElement, w_.groupB);
  const int cursor = Cell(e.cursorDay, e.cursorPeriod);
  EXPECT_TRUE(cursor == Cell(2, 1) || cursor == Cell(3, 4)) << cursor;
  EXPECT_EQ(e.groupCodeMode, 1);
}

TEST_F(EditorPossibilitiesTest, TheFirstUnitToPlaceIsTheNextRowWhoseChainCanStartAtTheCursor) {
  // Ana teaches 1B at the cursor: her unit of 1A cannot go there, Luis's can.
  const int none = model::kNotPlaced;
  Open({UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(none, {EntryWords{0, w_.len, w_.lui, {w_.groupA}}}), UnitSpec(At(0, 0), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}})},
       w_.groupA);
  ClickCell(0, 0);
  Key(platform::key::kTab);
  ASSERT_EQ(views::Editor().unitList, views::kUnitList);
  for (int row = 0; row < views::UnitListRowCount(); ++row) {
    if (views::UnitListRowUnit(row) == 1) views::SelectUnitListRow(row);
  }
  ASSERT_EQ(views::SelectedUnitListUnit(), 1);
  Command(1817);  // level 0
  EXPECT_EQ(views::SelectedUnitListUnit(), 2);
  EXPECT_TRUE(Boxes().empty());

  // From Luis's row, at every level in turn, Ana's row cannot start there:
  // the last row visited, Luis's own, is chosen again.
  Command(1817 + 4096 * 6);
  EXPECT_EQ(views::SelectedUnitListUnit(), 2);
  EXPECT_TRUE(Boxes().empty());
}

// "No considerar para profesores" is for the runs: while the editor is open
// every teacher condition counts, from its opening on, before any move.
// Ana has a class in a Monday cell, whose type her pair of cell types keeps
// apart from the other days' type: her unit of 1A has fewer cells than
// Luis's unit of 1B, which the search meets first.
TEST_F(EditorPossibilitiesTest, TheFewestPossibilitiesCountATeacherConditionTheRunsLeaveOut) {
  constexpr int kCellTypePairs = 192;     // teacher byte: type a, type b << 3, levels << 6
  constexpr int kCellTypesCode = 'F';     // "Cas.Simult."
  constexpr int kTeacherConditionsOff = 102;  // ParameterBlock word 51
  constexpr int kSomeConditionIgnored = 0x08;
  std::uint8_t* types = model::Parameters() + model::kCellBytes1Offset;
  for (int cell = 0; cell < 30; ++cell) types[cell] = cell < 6 ? 0x01 : 0x02;
  model::TeacherRecord(w_.ana)[kCellTypePairs] = 0 | 1 << 3 | 3 << 6;
  model::SetIgnoredTeacherConditionBit(model::IgnoredConditionBitOfCode(kCellTypesCode), true);
  model::SetParameterWord(kTeacherConditionsOff, kSomeConditionIgnored);
  const int none = model::kNotPlaced;
  Open({UnitSpec(At(0, 0), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}}),
        UnitSpec(none, {EntryWords{0, w_.len, w_.lui, {w_.groupB}}}),
        UnitSpec(none, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})},
       w_.groupA);
  ShowElement(model::kTeachers, w_.ana);
  Key(platform::key::kF8, platform::mod::kAlt);  // "Unidad o casilla con menos posibilidades"
  ASSERT_EQ(views::Editor().unitList, views::kUnitList);
  EXPECT_EQ(views::SelectedUnitListUnit(), 3);
}

}  // namespace
}  // namespace apptest
