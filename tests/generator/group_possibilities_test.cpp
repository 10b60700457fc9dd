// The possibilities of a group by relaxation level: the grid of taken,
// fixed and unavailable cells, the count of unplaced units per cell (once
// per unit), the teachers' "?" and "!" that levels 4 and 5 pass over, and
// the option words that every level leaves as it found them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::BuildGroupSlotCodes;

namespace {

class GroupPossibilities : public fixtures::KeptModelTest {};

struct Built {
  std::array<std::uint8_t, kCells> grid{};
  std::array<std::uint8_t, generator::kPossibilityCounts> counts{};
  int units = 0;
};

Built Possibilities(int group, int level) {
  Built b;
  b.units = BuildGroupSlotCodes(group, b.grid.data(), b.counts.data(), level);
  return b;
}

std::vector<std::uint8_t> OptionWords() {
  std::vector<std::uint8_t> words;
  for (int w : {31, 51}) words.push_back(static_cast<std::uint8_t>(model::ParameterWord(2 * w)));
  for (int w = 135; w <= 145; ++w) words.push_back(static_cast<std::uint8_t>(model::ParameterWord(2 * w)));
  return words;
}

TEST_F(GroupPossibilities, AGroupWithEverythingPlacedShowsOnlyItsCells) {
  EngineWeek week;
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(week.groupA)), 4, 5, model::kMarkNo);
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}, Cell(1, 1), 'F'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Built b = Possibilities(week.groupA, 1);
  EXPECT_EQ(b.units, 2);
  EXPECT_EQ(b.grid[Cell(0, 0)], generator::kPossibilityTaken);
  EXPECT_EQ(b.grid[Cell(1, 1)], generator::kPossibilityFixed);
  EXPECT_EQ(b.grid[Cell(4, 5)], generator::kPossibilityUnavailable);
  EXPECT_EQ(b.grid[Cell(2, 2)], 0);
  EXPECT_EQ(b.counts[0], 2);
  EXPECT_EQ(b.counts[1], kCells - 3);
  EXPECT_EQ(b.counts[2], 0);
  EXPECT_EQ(b.counts[3 + 1], 0);
}

TEST_F(GroupPossibilities, ACellCountsOncePerUnit) {
  EngineWeek week;
  // A chain of two classes of 1A, unplaced, and a single class of 1A.
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, -1, ' ', 2});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, -1, ' ', 1});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher3, {week.groupB})}, Cell(0, 1)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const Built b = Possibilities(week.groupA, 0);
  EXPECT_EQ(b.units, 3);
  EXPECT_EQ(b.counts[2], 3);
  // Each chain unit lays the chain out from every start: 0,1 is the second
  // class of the start 0,0 and the first of the start 0,1, but counts once
  // per unit; with the single class every cell counts 3.
  for (int c : {Cell(0, 0), Cell(0, 1), Cell(0, 3), Cell(4, 5)}) EXPECT_EQ(b.grid[c], 3) << c;
  EXPECT_EQ(b.counts[3 + 0], kCells);
}

TEST_F(GroupPossibilities, LevelsFourAndFiveIgnoreTheTeachersMarks) {
  EngineWeek week;
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(week.teacher1));
  model::SetGridMark(grid, 2, 0, model::kMarkQuestion);
  model::SetGridMark(grid, 2, 1, model::kMarkBang);
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::SetParameterWord(2 * 135, 3);  // removal settings that only level 1 keeps
  model::SetParameterWord(2 * 31, 0x41);
  const std::vector<std::uint8_t> before = OptionWords();
  struct Case {
    int level;
    int question, bang;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{4, 1, 0}, Case{5, 1, 1}}) {
    const Built b = Possibilities(week.groupA, c.level);
    EXPECT_EQ(b.grid[Cell(2, 0)], c.question) << "level " << c.level;
    EXPECT_EQ(b.grid[Cell(2, 1)], c.bang) << "level " << c.level;
    EXPECT_EQ(b.grid[Cell(2, 2)], 1) << "level " << c.level;
  }
  for (int level = 0; level < generator::kPossibilityLevels; ++level) {
    Possibilities(week.groupA, level);
    EXPECT_EQ(OptionWords(), before) << "level " << level;
    EXPECT_EQ(generator::Run().currentUnit, 0);
  }
}

}  // namespace
