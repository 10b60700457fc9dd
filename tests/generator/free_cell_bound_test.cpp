// The quick bound on a unit's free cells: it rules a free cell out only
// where the evaluation finds none, from the rows of the unit's own teachers,
// ordinary and related groups and plain rooms, and never from a multiple
// group or a ring of rooms, which may still take the class elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/message_boxes.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class FreeCellBound : public fixtures::KeptModelTest {};

using Entry = std::function<fixtures::EntryWords(const EngineWeek&)>;

struct Case {
  const char* name;
  Entry unit;          // the entry of the unit tested
  Entry holder;        // the entry of the units that hold its other cells
  bool cellLeftFree;   // one cell besides the unit's own stays free
  bool ruledOut;
};

TEST_F(FreeCellBound, RulesOutOnlyWhatTheEvaluationFindsTaken) {
  const Entry ordinary = [](const EngineWeek& w) { return EngineWeek::Class(0, w.teacher1, {w.groupA}); };
  const Entry inGroupA = [](const EngineWeek& w) { return EngineWeek::Class(0, 0, {w.groupA}); };
  const Entry withTeacher1 = [](const EngineWeek& w) { return EngineWeek::Class(0, w.teacher1, {}); };
  const Entry inRelatedGroupC = [](const EngineWeek& w) { return EngineWeek::Class(0, 0, {w.groupC}); };
  const Entry inMultipleGroup = [](const EngineWeek& w) { return EngineWeek::Class(0, 0, {w.multipleGroup}); };
  const Entry inRoomA = [](const EngineWeek& w) { return EngineWeek::Class(w.roomA, 0, {}); };
  const Entry inRingRoomR = [](const EngineWeek& w) { return EngineWeek::Class(w.roomR, 0, {}); };
  const Case cases[] = {
      {"every other cell of its group held", ordinary, inGroupA, false, true},
      {"every other cell of its teacher held", ordinary, withTeacher1, false, true},
      {"every other cell of a related group held", ordinary, inRelatedGroupC, false, true},
      {"every other cell of its room held", [](const EngineWeek& w) { return EngineWeek::Class(w.roomA, 0, {}); }, inRoomA,
       false, true},
      {"a cell of its group left free", ordinary, inGroupA, true, false},
      {"a cell of its teacher left free", ordinary, withTeacher1, true, false},
      {"every other cell of its multiple group held", inMultipleGroup, inMultipleGroup, false, false},
      {"every other cell of the first room of its ring held", [](const EngineWeek& w) { return EngineWeek::Class(w.roomR, 0, {}); },
       inRingRoomR, false, false},
  };
  const int own = Cell(2, 1);
  const int leftFree = Cell(4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineWeek week;
    const int unit = week.Add({{c.unit(week)}});
    for (int cell = 0; cell < kCells; ++cell) {
      if (cell != own && !(c.cellLeftFree && cell == leftFree)) week.Add({{c.holder(week)}, cell});
    }
    BuiltWeek built(week);
    for (const auto& box : platform::driver::ShownMessageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::NoCellCanBeFree(unit, own, 0), c.ruledOut);
    std::array<std::uint8_t, kCells> codes{};
    const int found = generator::EvaluatePossibleSlots(unit, codes.data(), own, 0, kCells, 0, 0, nullptr);
    if (c.ruledOut) {
      EXPECT_EQ(found, generator::kNoResult);
    }
    if (c.cellLeftFree) {
      EXPECT_EQ(found, leftFree);
    }
    // The search for a free cell finds what the evaluation finds, from any
    // start, and evaluates nothing where the bound rules every cell out.
    for (int start = 0; start < kCells; ++start) {
      const int expected = generator::EvaluatePossibleSlots(unit, codes.data(), own, start, kCells, 0, 0, nullptr);
      const std::uint64_t evaluations = generator::EvaluationsDone();
      EXPECT_EQ(generator::FindFreeCell(unit, codes.data(), own, start, 0), expected) << "from cell " << start;
      EXPECT_EQ(generator::EvaluationsDone() - evaluations, c.ruledOut ? 0u : 1u);
    }
  }
}

// Where the bound leaves several cells open, the search for a free cell
// takes the first free one from its start around the week, as the
// evaluation does, though it leaves out the tests of the cells held.
TEST_F(FreeCellBound, FreeCellSearchTakesTheFirstFreeCellFromItsStart) {
  const int own = Cell(2, 1);
  const std::array<int, 3> freeCells{Cell(0, 4), Cell(3, 0), Cell(4, 5)};
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  for (int cell = 0; cell < kCells; ++cell) {
    const bool leftFree = std::find(freeCells.begin(), freeCells.end(), cell) != freeCells.end();
    if (cell == own || leftFree) continue;
    week.Add({{cell % 2 == 0 ? EngineWeek::Class(0, 0, {week.groupA}) : EngineWeek::Class(0, week.teacher1, {})}, cell});
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  std::array<std::uint8_t, kCells> codes{};
  for (int start = 0; start < kCells; ++start) {
    const auto next = std::find_if(freeCells.begin(), freeCells.end(), [start](int c) { return c >= start; });
    const int expected = next == freeCells.end() ? freeCells.front() : *next;
    EXPECT_EQ(generator::EvaluatePossibleSlots(unit, codes.data(), own, start, kCells, 0, 0, nullptr), expected);
    EXPECT_EQ(generator::FindFreeCell(unit, codes.data(), own, start, 0), expected) << "from cell " << start;
    // Every cell visited before it says it is not free.
    for (int c = start; c != expected; c = (c + 1) % kCells) EXPECT_NE(codes[c], generator::kCodeFree) << c;
  }
}

// An evaluation that may remove teacher marks counts them once and keeps
// the counts for the evaluations after it: then the bound rules nothing out,
// so that no evaluation, and no test of a cell, is left out.
TEST_F(FreeCellBound, RulesNothingOutWhileTeacherMarksMayBeRemoved) {
  const int own = Cell(2, 1);
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell != own) week.Add({{EngineWeek::Class(0, 0, {week.groupA})}, cell});
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(generator::NoCellCanBeFree(unit, own, 0));
  for (const model::FurtherConditionWord word : {model::kWordQuestionMarksRemovable, model::kWordBangMarksRemovable}) {
    const int saved = model::Condition(word);
    model::SetCondition(word, 2);
    EXPECT_FALSE(generator::NoCellCanBeFree(unit, own, 0)) << word;
    std::array<std::uint8_t, kCells> codes{};
    const std::uint64_t evaluations = generator::EvaluationsDone();
    EXPECT_EQ(generator::FindFreeCell(unit, codes.data(), own, 0, 0), generator::kNoResult);
    EXPECT_EQ(generator::EvaluationsDone() - evaluations, 1u) << word;
    model::SetCondition(word, saved);
  }
  generator::Run().relaxedKind = 1;
  EXPECT_FALSE(generator::NoCellCanBeFree(unit, own, 0));
  generator::Run().relaxedKind = 0;
}

}  // namespace
