// The possible cells of a unit on the engine's week: the result rules of the
// loop, the displacement codes with their listed units and weights, the
// level and soft codes, the chain steps over a recess and the end of a day.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "generator/generator.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/message_boxes.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::EvaluatePossibleSlots;

namespace {

struct Result {
  std::array<std::uint8_t, kCells> codes{};
  std::array<std::int16_t, 4> record{};
  int cell = 0;
};

Result EvaluateCells(int unit, int level = 255, int options = 0, int first = 0, int count = kCells, int current = 254) {
  Result r;
  r.record.fill(7);
  r.cell = EvaluatePossibleSlots(unit, r.codes.data(), current, first, count, level, options, r.record.data());
  return r;
}

std::vector<int> DisplacedUnits(int cell) {
  std::vector<int> units;
  const auto& list = generator::Placement().cellDisplacementList;
  for (int i = 0; i < model::kDisplacementSlots; ++i) {
    const int u = list[cell * model::kDisplacementSlots + i];
    if (u != 0) units.push_back(u);
  }
  return units;
}

int Weight(int cell) { return generator::Placement().cellDisplacementWeight[cell]; }
int UnitWeight(int unit) { return generator::UnitWeight(unit); }

class PossibleCells : public fixtures::KeptModelTest {};

TEST_F(PossibleCells, ResultRulesOfTheLoop) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupB})}, Cell(0, 0), 'f'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // Unit 0: nothing evaluated, every buffer cleared.
  Result none = EvaluateCells(0);
  EXPECT_EQ(none.cell, 255);
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(none.codes[c], 0);
  for (std::int16_t w : none.record) EXPECT_EQ(w, -1);
  EXPECT_EQ(EvaluateCells(unit, 255, 0, 0, 0).cell, 255);
  // From mid-week the visit wraps to cell 0; the result is the first free
  // cell visited, not the first in cell order.
  EXPECT_EQ(EvaluateCells(unit, 255, 0, Cell(3, 2)).cell, Cell(3, 2));
  // 4,5 is the unit's own cell and 0,0 is held by a fixed unit.
  EXPECT_EQ(EvaluateCells(unit, 255, 0, Cell(4, 5), 3, Cell(4, 5)).cell, Cell(0, 1));
  EXPECT_EQ(EvaluateCells(unit, 255, 0, Cell(4, 5), 2, Cell(4, 5)).cell, 255);
  EXPECT_EQ(EvaluateCells(unit, 0, 0, Cell(4, 4), 3, Cell(4, 5)).cell, Cell(4, 4));
  // The unit's own cell is impossible; a count above the week is cut to it.
  Result moved = EvaluateCells(unit, 255, 0, 0, 1000, Cell(2, 3));
  EXPECT_EQ(moved.codes[Cell(2, 3)], 0x40);
  EXPECT_EQ(moved.codes[Cell(0, 0)], 0x40);
  EXPECT_EQ(moved.cell, Cell(0, 1));
}

TEST_F(PossibleCells, OccupantsToDisplace) {
  EngineWeek week;
  const int both = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, -1, ' ', 2});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupB})}, -1, ' ', 1});
  const int fixedHolder = week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(0, 0), 'F'});
  const int roomHolder = week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(1, 1)});
  const int teacherHolder = week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(2, 0)});
  const int roomHolder2 = week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(2, 0)});
  const int groupCHolder = week.Add({{EngineWeek::Class(0, week.teacher4, {week.groupB, week.groupC})}, Cell(3, 1)});
  const int twoEntries = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupA, week.groupB})}});
  BuiltWeek built(week);
  for (const auto& box : platform::driver::ShownMessageBoxes()) ADD_FAILURE() << box.text;
  ASSERT_EQ(built.result, 0);
  Result r = EvaluateCells(both);
  EXPECT_EQ(r.codes[Cell(0, 0)], 0x40);
  EXPECT_EQ(r.codes[Cell(0, 5)], 0x40);  // the chain's second unit finds no later period
  EXPECT_EQ(r.codes[Cell(0, 3)], 0x40);  // nor after the last morning period
  // The chain's first unit needs the room at 1,1, or its second unit does.
  EXPECT_EQ(r.codes[Cell(1, 1)], 0x01);
  EXPECT_EQ(DisplacedUnits(Cell(1, 1)), std::vector<int>{roomHolder});
  EXPECT_EQ(Weight(Cell(1, 1)), UnitWeight(roomHolder));
  EXPECT_EQ(r.codes[Cell(1, 0)], 0x01);
  EXPECT_EQ(DisplacedUnits(Cell(1, 0)), std::vector<int>{roomHolder});
  // The holder of 1B and 1C must leave for 1B and for 1A, to which 1C is
  // related: listed and weighed once.
  Result twice = EvaluateCells(twoEntries);
  EXPECT_EQ(twice.codes[Cell(3, 1)], 0x03);
  EXPECT_EQ(DisplacedUnits(Cell(3, 1)), std::vector<int>{groupCHolder});
  EXPECT_EQ(Weight(Cell(3, 1)), UnitWeight(groupCHolder));
  r = EvaluateCells(both);
  // A room and a teacher to free: code 3 with both units and both weights.
  EXPECT_EQ(r.codes[Cell(2, 0)], 0x03);
  EXPECT_EQ(DisplacedUnits(Cell(2, 0)), (std::vector<int>{roomHolder2, teacherHolder}));
  EXPECT_EQ(Weight(Cell(2, 0)), UnitWeight(roomHolder2) + UnitWeight(teacherHolder));
  // Refused by occupancy: the record stays untouched.
  for (std::int16_t w : r.record) EXPECT_EQ(w, -1);
  EXPECT_TRUE(DisplacedUnits(Cell(0, 0)).empty());
  (void)fixedHolder;
}

TEST_F(PossibleCells, NinthUnitIsWeighedButNotListed) {
  EngineWeek week;
  std::vector<int> rooms;
  for (int i = 0; i < 9; ++i) rooms.push_back(fixtures::AddElement(model::kRooms, "X" + std::to_string(i), "Aula"));
  std::vector<fixtures::EntryWords> entries;
  for (int room : rooms) entries.push_back(EngineWeek::Class(room, 0, {}));
  const int unit = week.Add({entries});
  std::vector<int> holders;
  for (int room : rooms) holders.push_back(week.Add({{EngineWeek::Class(room, 0, {})}, Cell(1, 2)}));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Result r = EvaluateCells(unit);
  EXPECT_EQ(r.codes[Cell(1, 2)], 0x01);
  EXPECT_EQ(DisplacedUnits(Cell(1, 2)), std::vector<int>(holders.begin(), holders.begin() + 8));
  int sum = 0;
  for (int h : holders) sum += UnitWeight(h);
  EXPECT_EQ(Weight(Cell(1, 2)), sum);
}

TEST_F(PossibleCells, OddGapTestNamesTheElement) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(0, 0), 'F'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Placement().elementFlags[week.roomA] |= 0x40;
  model::Working().base.elementOddRuns[model::kRooms][week.roomA] = 5;
  model::Working().base.elementRunBalance[model::kRooms][week.roomA] = 0;
  Result r = EvaluateCells(unit);
  // At 0,1 the room keeps two free periods after it: no odd run, allowed.
  EXPECT_EQ(r.codes[Cell(0, 1)], 0x00);
  // At 1,1 one free period is left before it and two after it.
  EXPECT_EQ(r.codes[Cell(1, 1)], 0x40);
  EXPECT_EQ(r.record[generator::kRecordRoom], week.roomA);
  EXPECT_EQ(r.record[generator::kRecordGroup], -1);
}

TEST_F(PossibleCells, LevelsAndSoftCodes) {
  EngineWeek week;
  model::GroupRecord(week.multipleGroup)[151] = 1;  // one free cell for the multiple group
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.multipleGroup})}});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.multipleGroup})}, Cell(0, 0), 'F'});
  const int teacherHolder = week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(1, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(generator::MultipleGroupFreeCells(week.multipleGroup), 0);
  // No free cell left for the group: every cell it does not hold is refused,
  // softly under option bit 2.
  Result hard = EvaluateCells(unit);
  EXPECT_EQ(hard.codes[Cell(1, 0)], 0x42);
  EXPECT_EQ(hard.cell, Cell(0, 0));
  Result soft = EvaluateCells(unit, 255, generator::kOptionSoft);
  EXPECT_EQ(soft.codes[Cell(1, 0)], 0x12);
  EXPECT_EQ(soft.codes[Cell(1, 1)], 0x10);
  EXPECT_EQ(EvaluateCells(unit, 1, generator::kOptionSoft, Cell(1, 0), 1).cell, 255);
  EXPECT_EQ(EvaluateCells(unit, 2, generator::kOptionSoft, Cell(1, 0), 1).cell, Cell(1, 0));
  EXPECT_EQ(EvaluateCells(unit, 3, generator::kOptionSoft, Cell(1, 0)).cell, Cell(1, 0));
  (void)teacherHolder;
}

TEST_F(PossibleCells, LevelThreeTakesATeacherDisplacementAtOnce) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  Result r = EvaluateCells(unit, 3);
  EXPECT_EQ(r.cell, Cell(0, 0));
  EXPECT_EQ(r.codes[Cell(0, 0)], 0x02);
  EXPECT_EQ(r.codes[Cell(0, 1)], 0x00);  // not visited beyond the cell found
  EXPECT_EQ(EvaluateCells(unit, 1).cell, Cell(0, 1));
}

TEST_F(PossibleCells, RecessBetweenTheUnitsOfAChain) {
  struct Case {
    bool firstRecess, secondRecess;
    int word59, level;
    std::uint8_t code;
  };
  const Case cases[] = {
      {true, true, 3, 255, 0x40},   // both carry the flag and the word applies
      {true, false, 3, 255, 0x00},  // one unit only
      {true, true, 0, 255, 0x00},   // the word does not apply
      {true, true, 3, 32, 0x00},    // a probe crosses the recess
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int a = c.firstRecess ? week.recessSubject : week.subject;
    const int b = c.secondRecess ? week.recessSubject : week.subject;
    const int first = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, a)}, -1, ' ', 2});
    week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, b)}, -1, ' ', 1});
    model::SetCondition(model::kWordRecessRespect, c.word59);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().placingPhase = 1;
    Result r = EvaluateCells(first, c.level, 0, Cell(0, kRecessAfter), 1);
    EXPECT_EQ(r.codes[Cell(0, kRecessAfter)], c.code) << c.firstRecess << c.secondRecess << c.word59 << c.level;
    EXPECT_EQ(EvaluateCells(first).codes[Cell(0, 1)], 0x00);  // no recess between 0,1 and 0,2
  }
}

TEST_F(PossibleCells, IncompatiblePeriodOutsideTheDayReadsAsNone) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(1, 5)});
  week.Add({{EngineWeek::Class(week.roomA, 0, {})}, Cell(0, 2)});
  model::SetNonSimultaneousEntry(1, 16, 2);
  model::BuildDayTables();
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::SetNonSimultaneousEntry(1, 17, 11);  // a damaged slot: the period of the next day's 1,5
  Result r = EvaluateCells(unit);
  EXPECT_EQ(r.codes[Cell(0, 1)], 0x01);  // the unit at 0,2 holds the room through the set
  EXPECT_EQ(DisplacedUnits(Cell(0, 1)), std::vector<int>{3});
  EXPECT_EQ(r.codes[Cell(1, 1)], 0x00);
}

TEST_F(PossibleCells, InsideTheSelectedCellsOnlyTheGroupsCount) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {})}, Cell(2, 0), 'F'});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {})}, Cell(3, 0), 'F'});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(4, 0), 'F'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (int cell : {Cell(2, 0), Cell(4, 0)}) model::Model().header[model::kCellChoiceMarksOffset + cell] |= 0x01;
  generator::Run().selectedClassCells = 2;
  Result r = EvaluateCells(unit);
  EXPECT_EQ(r.codes[Cell(2, 0)], 0x00);  // room and teacher held, but the chain stays in the selection
  EXPECT_EQ(r.codes[Cell(3, 0)], 0x40);
  EXPECT_EQ(r.codes[Cell(4, 0)], 0x40);  // the group's row counts everywhere
  generator::Base().unitRunFlags[unit] |= 0x40;  // conditions always apply to the unit
  EXPECT_EQ(EvaluateCells(unit).codes[Cell(2, 0)], 0x40);
}

}  // namespace
