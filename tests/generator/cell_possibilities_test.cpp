// The possibilities of the cells with the preferences as they stand: the
// pending units of the ordinary groups against each cell, the teachers
// available there by their marks, and the least value and balance of each
// half of the day.
#include <gtest/gtest.h>

#include <cstring>

#include "generator/cell_possibilities.h"
#include "generator/generator.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class CellPossibilitiesTest : public fixtures::KeptModelTest {};

// New groups of the program are worth 1; the builder's are worth 0.
void SetGroupValue(int group, float value) { std::memcpy(model::GroupRecord(group) + 180, &value, sizeof value); }

void SetTeacherMark(int teacher, int day, int period, int mark) {
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), day, period, mark);
}

TEST_F(CellPossibilitiesTest, PendingUnitsAgainstTheCellsAndTheMinimaOfEachHalf) {
  EngineWeek week;
  SetGroupValue(week.groupA, 1.0f);
  SetTeacherMark(week.teacher1, 2, 2, model::kMarkNo);
  model::Parameters()[model::kPeriodLabel2Offset + 5] = '-';  // the last period does not count
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::CellPossibilities p;
  ASSERT_TRUE(generator::ComputeCellPossibilities(p));
  EXPECT_EQ(p.denominator[Cell(0, 0)], 0);  // the group has its class there
  EXPECT_EQ(p.denominator[Cell(1, 5)], 0);  // a '-' period
  EXPECT_EQ(p.value[Cell(1, 1)], 10000);
  EXPECT_FLOAT_EQ(p.groupValue[Cell(1, 1)], 1.0f);
  EXPECT_EQ(p.teachers[Cell(1, 1)], 5);  // "Sin profesor" and the four teachers
  EXPECT_EQ(p.teachers[Cell(0, 0)], 4);  // teacher 2 teaches there
  EXPECT_EQ(p.value[Cell(2, 2)], 0);     // teacher 1's "N"
  EXPECT_EQ(p.teachers[Cell(2, 2)], 4);
  EXPECT_EQ(p.minValue[0], 0);
  EXPECT_EQ(p.minBalance[0], 3);
  EXPECT_EQ(p.minValue[1], 10000);
  EXPECT_EQ(p.minBalance[1], 4);
}

TEST_F(CellPossibilitiesTest, AMarkedTeacherCountsWhenTheRunsMayUseTheMark) {
  const struct {
    int mark;
    int word51;
    int teachers;
  } cases[] = {{model::kMarkQuestion, 0, 4}, {model::kMarkQuestion, 1, 5}, {model::kMarkBang, 0, 4},
               {model::kMarkBang, 2, 5},     {model::kMarkNo, 3, 4},       {model::kMarkNo, 4, 5}};
  for (const auto& c : cases) {
    EngineWeek week;
    SetGroupValue(week.groupA, 1.0f);
    SetTeacherMark(week.teacher1, 1, 1, c.mark);
    for (int w : {29, 30, 52, 53, 135, 136}) model::SetParameterWord(2 * w, 0);
    model::SetParameterWord(2 * 51, c.word51);
    week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::CellPossibilities p;
    ASSERT_TRUE(generator::ComputeCellPossibilities(p));
    EXPECT_EQ(p.teachers[Cell(1, 1)], c.teachers) << c.mark << " " << c.word51;
  }
}

}  // namespace
