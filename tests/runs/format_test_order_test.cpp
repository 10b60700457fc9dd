// "Probar y/o cambiar formatos": the order in which the units whose format
// may change are tried, and the count of format changes the placing of
// groups starts from.
#include <gtest/gtest.h>

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/format_test_run.h"
#include "runs/placing_order_moves.h"
#include "runs/run_shorthands.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class FormatTestOrder : public fixtures::KeptModelTest {};

std::vector<int> Order(int first, int end) {
  std::vector<int> units;
  for (int p = first; p < end; ++p) units.push_back(runs::UnitAt(p));
  return units;
}

runs::FormatTestRun ChangeableRun(int units) {
  runs::FormatTestRun run;
  run.current.assign(static_cast<std::size_t>(units) + 1, 0);
  run.start = run.applied = run.best = run.current;
  run.tried.assign(static_cast<std::size_t>(units) + 1, 0);
  return run;
}

// Maths comes before Language in the subjects' order. Two Language classes
// and a Maths class, with a class whose format cannot change between
// them: the Maths class takes the first place by a swap, which puts the
// second Language class before the first; the fixed one keeps its place.
TEST_F(FormatTestOrder, ChangeableUnitsAreSelectionSortedBySubject) {
  SearchWeek week;
  const int language = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const auto classOf = [&](int subject) { return fixtures::EntryWords{0, subject, week.teacher1, {week.groupA}}; };
  const int language1 = week.Add({{classOf(language)}});
  const int unchangeable = week.Add({{classOf(language)}});
  const int language2 = week.Add({{classOf(language)}});
  const int maths = week.Add({{classOf(week.subject)}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (int p = 1; p <= 4; ++p) runs::Base().unitPlacementOrder[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(p);
  runs::FormatTestRun run = ChangeableRun(4);
  run.current[static_cast<std::size_t>(unchangeable)] = units::kFormatUnknown;
  runs::SortChangeableUnitsBySubject(run, 1, 5);
  EXPECT_EQ(Order(1, 5), (std::vector<int>{maths, unchangeable, language2, language1}));
}

// The placing of groups counts its own format changes from 0.
TEST_F(FormatTestOrder, ThePlacingOfGroupsCountsItsChangesFromZero) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::SaveTimetableSnapshot(runs::kStartSnapshot);
  runs::FormatTestRun run = ChangeableRun(1);
  run.selection.assign(static_cast<std::size_t>(model::GetLargestElementCount()) + 4, runs::kPlaceGroupsBit);
  run.changes = 5;
  EXPECT_EQ(runs::PlaceGroupsWithFormatChanges(run), 0);
  EXPECT_EQ(run.changes, 0);
}

// The element's units go last in the placing order and the movable range
// starts with them, whatever units of other elements come first.
TEST_F(FormatTestOrder, TheElementsUnitsAreTheMovableRange) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(0, 0), 'F'});
  const int own = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::PrepareElementPlacingOrder(model::kTeachers, week.teacher1, 0), 0);
  EXPECT_EQ(generator::Run().firstPending, 3);
  EXPECT_EQ(runs::UnitAt(3), own);
  EXPECT_EQ(runs::MovableRangeStart(), 3);
}

}  // namespace
