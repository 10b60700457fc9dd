// The change search of one unit: a blocker moved out of the way, the bounds
// of depth and breadth, refusals, and failed branches that leave the
// timetable exactly as they found it.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_search.h"
#include "runs/chain_leader_cell.h"
#include "runs/panel_surface.h"
#include "runs/place_one_unit.h"
#include "services/random.h"
#include "tests/runs/search_starts.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

constexpr int kBreadthFirstWord = 27;
constexpr int kBreadthOtherWord = 28;
constexpr int kExtraAttemptsWord = 26;

class ChangeSearch : public fixtures::KeptModelTest {};

// Unit 1 (Luis, 1A) may only stand at Monday 1, where unit 2 (Ana, 1A)
// stands; Ana's unit may go anywhere.
struct OneBlocker {
  explicit OneBlocker(char fix = ' ') {
    SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
    wanted = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    blocker = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 1), fix});
  }
  SearchWeek week;
  int wanted = 0, blocker = 0;
};

TEST_F(ChangeSearch, MovesTheUnitThatBlocksTheOnlyCell) {
  OneBlocker s;
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  services::SeedRandomWith(7);
  EXPECT_GT(runs::StartChangeSearch(s.wanted, 254), 0);
  EXPECT_EQ(CellOf(s.wanted), Cell(0, 1));
  EXPECT_NE(CellOf(s.blocker), Cell(0, 1));
  EXPECT_NE(CellOf(s.blocker), 254);
  EXPECT_EQ(generator::Run().searchDepth, -1);
}

TEST_F(ChangeSearch, AFixedBlockerIsRefused) {
  OneBlocker s('F');
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  generator::ResetChangeSearch();
  EXPECT_EQ(runs::ChangeSearchStep(runs::SearchVariant::kPlacing, s.blocker, 254), 0);
  EXPECT_EQ(generator::Run().searchDepth, -1);
  EXPECT_LE(runs::StartChangeSearch(s.wanted, 254), 0);
  EXPECT_EQ(CellOf(s.wanted), 254);
  EXPECT_EQ(CellOf(s.blocker), Cell(0, 1));
}

// Two levels are needed: unit 1 needs Monday 1, where unit 2 holds the
// room; unit 2's only other cell, Monday 2, holds unit 3 of its group, which
// may go anywhere.
TEST_F(ChangeSearch, TheDepthLimitBoundsTheChainOfMoves) {
  for (const int depth : {0, 1}) {
    SCOPED_TRACE(depth);
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
    SearchWeek::OnlyCells(week.teacher3, {Cell(0, 1), Cell(0, 2)});
    const int wanted = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA}, week.room)}});
    const int middle = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB}, week.room)}, Cell(0, 1)});
    const int last = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}, Cell(0, 2)});
    SearchWeek::SetWord(kDepthWord, depth);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(3);
    const int result = runs::StartChangeSearch(wanted, 254);
    if (depth == 0) {
      EXPECT_EQ(result, 0);  // a leaf: what stands two moves away stays
      EXPECT_EQ(CellOf(wanted), 254);
      EXPECT_EQ(CellOf(middle), Cell(0, 1));
      EXPECT_EQ(CellOf(last), Cell(0, 2));
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(CellOf(wanted), Cell(0, 1));
      EXPECT_EQ(CellOf(middle), Cell(0, 2));
      EXPECT_NE(CellOf(last), Cell(0, 2));
    }
  }
}

TEST_F(ChangeSearch, BreadthAndExtraAttemptsWords) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  SearchWeek::SetWord(kBreadthFirstWord, 0);
  SearchWeek::SetWord(kBreadthOtherWord, 0);
  EXPECT_EQ(runs::SearchBreadth(0), 512);
  EXPECT_EQ(runs::SearchBreadth(2), 512);
  SearchWeek::SetWord(kBreadthFirstWord, 5);
  SearchWeek::SetWord(kBreadthOtherWord, 9);
  EXPECT_EQ(runs::SearchBreadth(0), 5);
  EXPECT_EQ(runs::SearchBreadth(1), 9);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (const auto& [word, limit] : std::vector<std::pair<int, std::uint32_t>>{{0, 0u}, {9999, 0xFFFFFFFFu}, {4, 4u}}) {
    SearchWeek::SetWord(kExtraAttemptsWord, word);
    runs::StartChangeSearch(1, 254);
    EXPECT_EQ(generator::Run().extraAttemptsLimit, limit) << word;
  }
}

TEST_F(ChangeSearch, ScanStartThreshold) {
  SearchWeek::SetWord(kOrderWord, 0);
  EXPECT_EQ(runs::ScanStartThreshold(5), 7);
  EXPECT_EQ(runs::ScanStartThreshold(1), 4);
  EXPECT_EQ(runs::ScanStartThreshold(0), 0);
  SearchWeek::SetWord(kOrderWord, 9);
  EXPECT_EQ(runs::ScanStartThreshold(5), 10);
}

TEST_F(ChangeSearch, ScanStartTakesAFreeCellFirst) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  std::vector<std::uint8_t> codes(kCells, 0x40);
  codes[4] = 0x01;
  codes[9] = 0x00;
  codes[12] = 0x00;
  EXPECT_EQ(runs::ChooseScanStart(codes.data(), 3, 9), 12);  // not the preferred cell
  codes[12] = 0x40;
  EXPECT_EQ(runs::ChooseScanStart(codes.data(), 3, 9), 4);   // the one candidate
  EXPECT_EQ(runs::ChooseScanStart(codes.data(), 0, 9), 255);  // above the level
}

TEST_F(ChangeSearch, MarkUnitMovedMarksOneChainMemberPerMove) {
  SearchWeek week;
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  week.Add({{c}, -1, ' ', 2});
  week.Add({{c}, -1, ' ', 3});
  week.Add({{c}, -1, ' ', 1 | 0x8000});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::ResetChangeSearch();
  auto moved = [] {
    int n = 0;
    for (int u = 1; u <= 3; ++u) n += generator::SearchMark(u) == model::kSearchMoved;
    return n;
  };
  for (int call = 1; call <= 4; ++call) {
    generator::MarkUnitMoved(2);
    EXPECT_EQ(moved(), std::min(call, 3)) << call;
  }
  EXPECT_EQ(generator::SearchMark(2), model::kSearchMoved);  // the unit itself first
}

TEST_F(ChangeSearch, ChainLeaderCell) {
  SearchWeek week;
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  week.Add({{c}, -1, ' ', 2});
  week.Add({{c}, -1, ' ', 1 | 0x8000});
  week.Add({{c}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  int unit = 2;
  EXPECT_EQ(runs::ChainLeaderCellFor(unit, Cell(1, 3)), Cell(1, 2));
  EXPECT_EQ(unit, 1);
  unit = 2;
  EXPECT_EQ(runs::ChainLeaderCellFor(unit, Cell(1, 0)), 254);  // no period before the day's first
  unit = 3;
  EXPECT_EQ(runs::ChainLeaderCellFor(unit, Cell(2, 4)), Cell(2, 4));
  EXPECT_EQ(unit, 3);
}

// In the final attempt a search that fails at depth 0 restores snapshot 4:
// every unit's cell and every element row are as before, byte for byte.
TEST_F(ChangeSearch, AFailedFinalAttemptLeavesTheTimetableAsItWas) {
  std::mt19937 random(2024);
  int failures = 0;
  for (int school = 0; school < 12; ++school) {
    SearchWeek week;
    const std::vector<int> teachers = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
    for (int t : teachers) {
      std::vector<int> open;
      for (int cell = 0; cell < kCells; ++cell) {
        if (random() % 6 == 0) open.push_back(cell);
      }
      SearchWeek::OnlyCells(t, open);
    }
    std::vector<int> unplaced;
    for (int i = 0; i < 24; ++i) {
      const int t = teachers[random() % teachers.size()];
      const int g = random() % 2 == 0 ? week.groupA : week.groupB;
      unplaced.push_back(week.Add({{SearchWeek::Class(t, {g})}}));
    }
    SearchWeek::SetWord(kDepthWord, 2);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(static_cast<std::uint32_t>(school));
    // Place what fits first, then try the rest in the final attempt.
    for (int u : unplaced) runs::StartChangeSearch(u, 254);
    for (int u : unplaced) {
      if (CellOf(u) != 254) continue;
      const model::ByteTable cells = model::Working().base.unitCellTable;
      std::array<std::vector<std::int16_t>, 4> rows;
      for (int kind = 1; kind <= 3; ++kind) rows[kind] = model::Working().base.matrix[kind];
      generator::Run().placingLevel = 2;
      const int result = runs::StartChangeSearch(u, 254);
      generator::Run().placingLevel = 1;
      if (result != -1) continue;
      ++failures;
      EXPECT_EQ(model::Working().base.unitCellTable, cells);
      for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(model::Working().base.matrix[kind], rows[kind]) << kind;
    }
  }
  EXPECT_GT(failures, 0);  // the schools are tight enough to fail somewhere
}


// With no preference removal and no shifting search, a unit no search can
// place costs exactly five searches at check level 1 and one at level 2.
TEST_F(ChangeSearch, PlaceOneUnitTriesSixSearchesBeforeGivingUp) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher1, {});
  const int unit = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  SearchWeek::SetWord(kDepthWord, 0);  // each search is one leaf step
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs_test::SearchStarts recorder;
  generator::Run().maxPreferencesToRemove = 0;
  EXPECT_EQ(runs::PlaceOneUnit(unit, 4, 0), 0);
  EXPECT_EQ(recorder.levels, (std::vector<int>{1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(CellOf(unit), 254);
}

}  // namespace
