// The run frame's write-back: the cells a run chose go into the units'
// placement words, day and period, with the word's own high bits kept.
#include <gtest/gtest.h>

#include <array>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// These tests call the helpers around a run directly: packing cells into placement words and
// writing them back to the units, measuring distances round the week, and resetting gap limits and
// budgets. Each test builds a small school first, and those that need the run's own tables load
// the built tables, then bracket their work with PrepareRunTables and FreeRunTables. The run state
// is global, so the fixture resets it after each test, before the base fixture tears down.
class RunFrame : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

TEST_F(RunFrame, EncodesCellsAsDayAndPeriod) {
  fixtures::NewMathSchool();  // six periods a day
  EXPECT_EQ(runs::EncodePlacementWord(model::kNoCell), model::kNoCell);
  // Cell 13 is day 2, period 1 (2 * 6 + 1): the day goes into the high byte and the period into
  // the low one. Cell 29, or 4 * 6 + 5, becomes 0x0405 the same way.
  EXPECT_EQ(runs::EncodePlacementWord(13), 0x0201);
  EXPECT_EQ(runs::EncodePlacementWord(0), 0);
  EXPECT_EQ(runs::EncodePlacementWord(29), 0x0405);
}

TEST_F(RunFrame, WriteBackKeepsHighBitsAndSkipsInvalidUnits) {
  const fixtures::MathSchool s = fixtures::NewMathSchool();
  constexpr int kMarkAndFix = 0x8000 | 0x0800;
  fixtures::SetUnits({fixtures::UnitSpec(kMarkAndFix | model::kNotPlaced, {{0, s.subject, 0, {s.groupA}}}),
                      fixtures::UnitSpec(model::kUnitInvalidBit | 0x0003, {{0, s.subject, 0, {s.groupB}}}),
                      fixtures::UnitSpec(0x0102, {{0, s.subject, 0, {s.groupB}}})});
  // The table is indexed by unit number, so entry 0 belongs to no unit here. Unit 2 is given a
  // real cell to show that the invalid bit alone keeps its old word.
  const std::uint8_t cells[] = {0, 13, 20, model::kNoCell};
  runs::FinishRunWritePlacements(cells, runs::kWriteTableAsGiven);
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(1), 0), kMarkAndFix | 0x0201);
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(2), 0), model::kUnitInvalidBit | 0x0003);
  // kNoCell becomes kNotPlaced, so the unit loses the place it had before.
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(3), 0), model::kNotPlaced);
}

TEST_F(RunFrame, CyclicDistanceCountsForwardsAroundTheWeek) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  const int week = model::Working().cellsPerWeek;
  EXPECT_EQ(runs::CyclicDistance(5, 5), week);
  // The count runs forward from the second cell to the first, and equal cells are a whole week
  // apart, not 0.
  EXPECT_EQ(runs::CyclicDistance(2, 5), week - 3);
  EXPECT_EQ(runs::CyclicDistance(5, 2), 3);
}

TEST_F(RunFrame, WithoutGapModeEveryTeacherMayKeepAnyGaps) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 0);
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  runs::ResetStepCounters(1);
  runs::ComputeTeacherGapLimits();
  const std::vector<std::uint8_t>& limits = generator::Run().teacherGapCap;
  ASSERT_EQ(static_cast<int>(limits.size()), model::ElementCountOfKind(model::kTeachers));
  for (std::uint8_t limit : limits) EXPECT_EQ(limit, runs::kNoMaximumGaps);
  EXPECT_EQ(generator::Run().gapLimitTotal, 0);
  runs::FreeRunTables();
}

// Each step starts with one break of a subject's day spread and one of its
// staggering allowed at the final attempt, whatever earlier steps used or
// gave back.
TEST_F(RunFrame, EveryStepStartsWithOneBreakOfEachSpreadRuleAllowed) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  for (const std::array<int, 2> before : {std::array<int, 2>{0, 0}, std::array<int, 2>{-2, 3}}) {
    generator::Run().levelTwoBudgets = before;
    runs::ResetStepCounters(2);
    EXPECT_EQ(generator::Run().levelTwoBudgets, (std::array<int, 2>{1, 1}));
  }
  runs::FreeRunTables();
}

}  // namespace
