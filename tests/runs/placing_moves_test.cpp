// The primitive moves of the placing searches: a unit pushed aside that
// finds no other cell goes back exactly where it stood, chain and all.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/placing_moves.h"
#include "runs/unplaced_marks.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class PlacingMoves : public fixtures::KeptModelTest {};

// A chain whose order is free ("Seguidas" without a marked start) standing
// second member first: Luis's class at Monday 1, Ana's at Monday 2, the only
// cells their teachers have. Eva's class of the same group may only take
// Monday 2, so the push asks Ana's class, whose chain cannot go anywhere
// else, to move away.
TEST_F(PlacingMoves, AChainThatCannotMoveGoesBackInTheOrderItStood) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher1, {Cell(0, 1)});
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 0)});
  SearchWeek::OnlyCells(week.teacher3, {Cell(0, 1)});
  const int first = week.NextUnit();
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 1), ' ', first + 1});
  const int second = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0), ' ', first});
  const int pushing = AddClass(week, week.teacher3, week.groupA, -1);
  const int after = AddClass(week, week.teacher4, week.groupA, Cell(0, 2));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    services::SeedRandomWith(seed);
    EXPECT_EQ(runs::PlaceAtRandomCell(pushing, model::kNoCell, runs::kPushAsideLevel, 0), -1);
    EXPECT_EQ(CellOf(second), Cell(0, 0));
    EXPECT_EQ(CellOf(first), Cell(0, 1));
    EXPECT_EQ(CellOf(after), Cell(0, 2));
    EXPECT_EQ(CellOf(pushing), model::kNoCell);
  }
}

// The recount marks exactly the unplaced units past their attempts: a mark
// left on a placed unit or on one still within its attempts goes, and the
// count follows.
TEST_F(PlacingMoves, TheRecountMarksTheUnplacedUnitsPastTheirAttempts) {
  SearchWeek week;
  const int placed = AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  const int difficult = AddClass(week, week.teacher2, week.groupA, -1);
  const int withinAttempts = AddClass(week, week.teacher3, week.groupB, -1);
  const int untried = AddClass(week, week.teacher4, week.groupB, -1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::RunState& run = generator::Run();
  run.attemptsLimit = 1;
  run.attempts.assign(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  run.attempts[static_cast<std::size_t>(placed)] = 2;
  run.attempts[static_cast<std::size_t>(difficult)] = 2;
  run.attempts[static_cast<std::size_t>(withinAttempts)] = 1;
  runs::SetUnplacedMark(placed);
  runs::SetUnplacedMark(withinAttempts);
  run.difficultCount = 5;
  runs::RecountDifficultUnits();
  EXPECT_FALSE(runs::HasUnplacedMark(placed));
  EXPECT_TRUE(runs::HasUnplacedMark(difficult));
  EXPECT_FALSE(runs::HasUnplacedMark(withinAttempts));
  EXPECT_FALSE(runs::HasUnplacedMark(untried));
  EXPECT_EQ(run.difficultCount, 1);
  run = generator::RunState{};
}

}  // namespace
