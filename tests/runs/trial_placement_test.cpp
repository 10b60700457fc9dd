// Trial placements of a unit set on a week holding only the fixed units:
// an empty set, a set that cannot be placed however often it starts again,
// placed marked units left alone, and a unit placed by moving another or by
// the fallback placing of Poner/Cambiar's search.
#include <gtest/gtest.h>

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "runs/trial_placement.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class TrialPlacement : public fixtures::KeptModelTest {};

// The working timetable as the trial holds it: its run tables, the start
// state in snapshot 0 and the final-attempt level.
void StartTrial() {
  runs::PrepareRunTables();
  generator::SaveTimetableSnapshot(0);
  generator::Run().placingLevel = 2;
  generator::Run().placingPhase = 1;
  services::SeedRandomWith(3);
}

std::vector<std::uint8_t> SetOf(int units, std::initializer_list<int> members) {
  std::vector<std::uint8_t> set(static_cast<std::size_t>(units + 1), 0);
  for (const int u : members) set[u] = runs::kTrialSetMember;
  return set;
}

TEST_F(TrialPlacement, AnEmptySetPlacesNothing) {
  SearchWeek week;
  const int a = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  const int b = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(1, 2), 'F'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartTrial();
  const std::vector<std::uint8_t> set = SetOf(2, {});
  EXPECT_EQ(runs::TrialPlaceMarkedUnits(set.data()), 0);
  EXPECT_EQ(CellOf(a), 254);
  EXPECT_EQ(CellOf(b), Cell(1, 2));
}

// Luis may only teach at Monday 2: of his two classes one always stays out,
// in every one of the eight attempts.
TEST_F(TrialPlacement, ASetThatNeverFitsReturnsTheUnitOfTheLastAttempt) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
  SearchWeek::SetWord(kDepthWord, 2);
  const int a = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  const int b = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartTrial();
  const std::vector<std::uint8_t> set = SetOf(2, {a, b});
  const int failed = runs::TrialPlaceMarkedUnits(set.data());
  ASSERT_TRUE(failed == a || failed == b) << failed;
  const int other = failed == a ? b : a;
  EXPECT_EQ(CellOf(failed), 254);
  EXPECT_EQ(CellOf(other), Cell(0, 1));
  EXPECT_EQ(set[a], runs::kTrialSetMember);  // the set map is not changed
}

TEST_F(TrialPlacement, AMarkedUnitAlreadyPlacedIsNeverChosen) {
  SearchWeek week;
  const int fixed = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(2, 3), 'F'});
  const int free = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartTrial();
  const std::vector<std::uint8_t> set = SetOf(2, {fixed, free});
  EXPECT_EQ(runs::TrialPlaceMarkedUnits(set.data()), 0);
  EXPECT_EQ(CellOf(fixed), Cell(2, 3));
  EXPECT_NE(CellOf(free), 254);
  EXPECT_NE(CellOf(free), Cell(2, 3));
}

// Unit 1 may only stand at Monday 2, where a movable unit of its group
// stands: the trial moves that unit and places unit 1 there.
TEST_F(TrialPlacement, AChainIsPlacedByMovingAPlacedUnit) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
  SearchWeek::SetWord(kDepthWord, 3);
  const int wanted = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  const int blocker = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 1)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartTrial();
  EXPECT_EQ(runs::TrialPlaceUnitChain(wanted), 1);
  EXPECT_EQ(CellOf(wanted), Cell(0, 1));
  EXPECT_NE(CellOf(blocker), Cell(0, 1));
  EXPECT_EQ(generator::Run().currentUnit, wanted);
}

// Unit 1 may only stand at Monday 2, where a class of its group stands in
// the room; that class may only move to Tuesday 6, where the room holds a
// class of 1B that may go anywhere. The search may go no deeper than the
// unit it handles, so neither a random cell with the blockers pushed aside,
// nor the placing of one unit, nor its narrow search around a cell makes two
// moves; the direct attempts' last resort, the fallback placing of
// Poner/Cambiar's search, takes the three units out and places them again.
TEST_F(TrialPlacement, TheDirectAttemptsEndWithTheFallbackPlacingOfTheSearch) {
  SearchWeek week;
  const int monday2 = Cell(0, 1);
  const int tuesday6 = Cell(1, 5);
  SearchWeek::OnlyCells(week.teacher2, {monday2});
  SearchWeek::OnlyCells(week.teacher1, {monday2, tuesday6});
  SearchWeek::SetWord(kDepthWord, 0);
  const int wanted = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  const int blocker = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA}, week.room)}, monday2});
  const int behind = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB}, week.room)}, tuesday6});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  StartTrial();
  generator::Run().firstPending = model::Working().units + 1;  // nothing to move
  EXPECT_EQ(runs::TrialPlaceUnitChain(wanted), 1);
  EXPECT_EQ(CellOf(wanted), monday2);
  EXPECT_EQ(CellOf(blocker), tuesday6);
  EXPECT_NE(CellOf(behind), 254);
  EXPECT_NE(CellOf(behind), tuesday6);
}

}  // namespace
