// The gap moves: the free cells of a teacher's window, the extent of a
// chain, the move budget per pass and a chain tried through its leader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/gap_moves.h"
#include "runs/gap_panel.h"
#include "runs/run_panel.h"
#include "runs/panel_surface.h"
#include "services/random.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_starts.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class GapMoves : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    runs::UsePanelSurface(nullptr);
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

TEST_F(GapMoves, FreeWindowCellsWrapFromTheWeeksEndAndStopAtTheCount) {
  SearchWeek week;
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  for (int cell : {Cell(0, 0), Cell(0, 2), Cell(4, 3), Cell(4, 5)}) week.Add({{c}, cell});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::BuildTeacherWindows();  // routine 0: the windows are the classes' spans
  const int t = week.teacher1;
  struct Case {
    int from, count, found;
  };
  const Case cases[] = {
      {Cell(4, 0), 30, Cell(4, 4)},  // Friday's gap
      {Cell(4, 5), 30, Cell(0, 1)},  // wraps to Monday's gap
      {Cell(4, 5), 1, 255},          // the count ends the search
      {Cell(0, 1), 0, 255},          // count 0: nothing looked at
      {Cell(1, 0), 15, Cell(1, 0)},  // a day without classes keeps its whole window
  };
  for (const Case& k : cases) EXPECT_EQ(runs::FindFreeWindowCell(t, k.from, k.count), k.found) << k.from << " " << k.count;
}

TEST_F(GapMoves, AChainsExtentCoversItsPlacedMembers) {
  SearchWeek week;
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  week.Add({{c}, Cell(1, 2), ' ', 2});
  week.Add({{c}, Cell(1, 3), ' ', 1});
  const int alone = week.Add({{c}, Cell(2, 4)});
  const int unplaced = week.Add({{c}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  struct Case {
    int unit, lowest, highest;
  };
  const Case cases[] = {{1, 2, 3}, {2, 2, 3}, {alone, 4, 4}, {unplaced, 48, 0}};
  for (const Case& k : cases) {
    const runs::ChainExtent e = runs::ChainPeriodExtent(k.unit);
    EXPECT_EQ(e.lowest, k.lowest) << k.unit;
    EXPECT_EQ(e.highest, k.highest) << k.unit;
  }
}

// Three classes that cannot move (the teacher may teach nowhere else): every
// attempt fails, so the budget alone ends the pass.
TEST_F(GapMoves, TheBudgetOfWord85BoundsTheAttemptsOfAPass) {
  struct Case {
    int budget, searches;
  };
  const Case cases[] = {{255, 3}, {2, 2}, {1, 1}, {0, 1}, {-3, 1}};
  for (const Case& k : cases) {
    SearchWeek week;
    const std::vector<int> cells = {Cell(0, 0), Cell(1, 3), Cell(3, 5)};
    SearchWeek::OnlyCells(week.teacher1, cells);
    for (int cell : cells) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, cell});
    SearchWeek::SetWord(kDepthWord, 0);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordGapMoveAttempts, k.budget);
    model::SetCondition(model::kWordNoRecomposeRoutine, 0);  // one pass
    services::SeedRandomWith(7);
    runs_test::SearchStarts counter;
    EXPECT_EQ(runs::GapMove(week.teacher1, runs::kNoGapTarget, 0, runs::kPlainGapMove), 0) << k.budget;
    EXPECT_EQ(counter.Count(), k.searches) << k.budget;
    for (int u = 1; u <= 3; ++u) EXPECT_EQ(CellOf(u), cells[static_cast<std::size_t>(u - 1)]);
  }
}

// The routine that moves the whole timetable checks its steps at level 1
// while units are unplaced or a selection of what to place is active.
TEST_F(GapMoves, MovingTheTimetableChecksAtLevelOneWithASelection) {
  for (const bool selected : {false, true}) {
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    SearchWeek::SetWord(kDepthWord, 0);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordGapMoveAttempts, 1);
    model::SetCondition(model::kWordNoRecomposeRoutine, 0);
    model::SetElementInPlacingSelection(model::kGroups, week.groupA, selected);
    generator::Run().gapRemovalMode = 8;
    runs_test::SearchStarts counter;
    runs::GapMove(week.teacher1, runs::kNoGapTarget, 0, runs::kPlainGapMove);
    EXPECT_EQ(counter.levels, std::vector<int>{selected ? 1 : 0}) << selected;
    model::ClearPlacingSelection();
  }
}

// A counted move scores the timetable again; a run that saves result files
// shows the new score on the line of the current timetable.
TEST_F(GapMoves, ACountedMoveRedrawsTheCurrentScoreWhenFilesAreSaved) {
  for (const int saveMode : {0, 1}) {
    SearchWeek week;
    const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
    week.Add({{c}, Cell(0, 0)});
    week.Add({{c}, Cell(0, 3)});
    SearchWeek::SetWord(kDepthWord, 0);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordGapMoveAttempts, 255);
    model::SetCondition(model::kWordNoRecomposeRoutine, 0);
    generator::BuildTeacherWindows();
    generator::Run().saveMode = saveMode;
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    ASSERT_EQ(runs::GapMove(week.teacher1, Cell(0, 1), 0, runs::kPlainGapMove), 1);
    const bool drawn = std::any_of(panel.texts.begin(), panel.texts.end(), [](const runs_test::DrawnText& t) {
      return t.line == runs::kCurrentLine && t.column == runs::kScoreColumn;
    });
    EXPECT_EQ(drawn, saveMode != 0);
  }
}

// A chain of two whose closing link names its leader: each of its cells
// gives one attempt, through the leader.
TEST_F(GapMoves, AChainIsTriedOncePerCellThroughItsLeader) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0), Cell(0, 1)});
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  week.Add({{c}, Cell(0, 0), ' ', 2});
  week.Add({{c}, Cell(0, 1), ' ', 1 | 0x8000});
  SearchWeek::SetWord(kDepthWord, 0);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::SetCondition(model::kWordGapMoveAttempts, 255);
  model::SetCondition(model::kWordNoRecomposeRoutine, 0);
  generator::BuildTeacherWindows();
  runs_test::SearchStarts counter;
  EXPECT_EQ(runs::GapMove(week.teacher1, Cell(2, 3), 0, runs::kPlainGapMove), 0);
  EXPECT_EQ(counter.Count(), 2);
  EXPECT_EQ(CellOf(1), Cell(0, 0));
  EXPECT_EQ(CellOf(2), Cell(0, 1));
}

}  // namespace
