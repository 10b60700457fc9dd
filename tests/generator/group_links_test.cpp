// Multiple groups and linked groups at a cell: the code of a multiple group,
// the unit to move so that a linked pair keeps its classes together, and
// what a search records before it begins.
#include <gtest/gtest.h>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "generator/linked_groups.h"
#include "generator/linked_units.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::MultipleGroupCellCode;
using generator::PickUnitToFreeLinkedGroups;

namespace {
class GroupLinks : public fixtures::KeptModelTest {};

TEST_F(GroupLinks, MultipleGroupCodes) {
  EngineWeek week;
  const int m = week.multipleGroup;
  week.Add({{EngineWeek::Class(0, week.teacher1, {m})}, Cell(0, 0), 'F'});
  week.Add({{EngineWeek::Class(0, week.teacher2, {m})}, Cell(0, 0), 'J'});
  week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupA})}, Cell(0, 0)});
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(m)), 3, 0, model::kMarkQuestion);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(MultipleGroupCellCode(week.groupA, Cell(0, 0), 1, false), 0);
  EXPECT_EQ(model::SumGroupRowExcess(week.groupA), 0);
  EXPECT_EQ(MultipleGroupCellCode(m, Cell(0, 0), 1, false), 2);  // both rows held by fixed units
  EXPECT_EQ(MultipleGroupCellCode(m, Cell(0, 1), 2, false), 0);
  // Where the group is unavailable: its mark; keeping the mark lets the
  // other answers go first, and gives the mark back when the rows would fit.
  EXPECT_EQ(MultipleGroupCellCode(m, Cell(3, 0), 1, false), -1);
  EXPECT_EQ(MultipleGroupCellCode(m, Cell(3, 0), 3, false), generator::kGroupTooSmall);
  EXPECT_EQ(MultipleGroupCellCode(m, Cell(3, 0), 1, true), -1);
}

TEST_F(GroupLinks, UnitToFreeALinkedPair) {
  EngineWeek week;
  const int alone = week.Add({{EngineWeek::Class(0, week.teacher1, {week.linkedA})}, Cell(0, 0)});
  const int kept = week.Add({{EngineWeek::Class(0, week.teacher2, {week.linkedA})}, Cell(1, 0), 'F'});
  const int together = week.Add({{EngineWeek::Class(0, week.teacher3, {week.linkedA, week.linkedB})}, Cell(2, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const int a = week.linkedA;
  const int b = week.linkedB;
  ASSERT_EQ(generator::FirstLinkedGroup(a), b);
  model::BaseTables& base = generator::Base();
  base.partnerDeficit[a] = 5;
  base.groupUnitCounts[a] = 3;
  // Only the class of LA at 0,0 stands without LB and may move: whatever
  // way the random rotation starts with, that unit.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(PickUnitToFreeLinkedGroups(a, Cell(3, 0), 1), alone);
    EXPECT_EQ(PickUnitToFreeLinkedGroups(b, Cell(3, 0), 1), alone);  // seen from the group linked to
  }
  base.unitRunFlags[alone] |= model::kRunFixCode;
  EXPECT_EQ(PickUnitToFreeLinkedGroups(a, Cell(3, 0), 1), 0);  // never a kept unit
  base.unitRunFlags[alone] &= ~model::kRunFixCode;
  base.partnerDeficit[a] = 0;
  EXPECT_EQ(PickUnitToFreeLinkedGroups(a, Cell(3, 0), 1), 0);  // no limit
  base.partnerDeficit[a] = 5;
  base.groupUnitCounts[a] = 7;
  EXPECT_EQ(PickUnitToFreeLinkedGroups(a, Cell(3, 0), 1), 0);  // the limit is still reachable
  EXPECT_EQ(PickUnitToFreeLinkedGroups(week.groupA, Cell(3, 0), 1), 0);  // no partner
  (void)kept;
  (void)together;  // LA with LB: never a unit to move for the pair
}

TEST_F(GroupLinks, ValuesRecordedBeforeASearch) {
  EngineWeek week;
  const int m = week.multipleGroup;
  model::GroupRecord(m)[184] |= 0x01;  // one row more than declared
  for (int t : {week.teacher1, week.teacher2, week.teacher3}) {
    week.Add({{EngineWeek::Class(0, t, {m})}, Cell(0, 0)});
  }
  // Units 4 and 5 tied by a day relation on different days, 6 and 7 on one day.
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 0), ' ', -1, 0, {0x8000 | 5}});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(2, 0), ' ', -1, 0, {0x8000 | 4}});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(3, 0), ' ', -1, 0, {0x8000 | 7}});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(3, 1), ' ', -1, 0, {0x8000 | 6}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(model::SumGroupRowExcess(m), 1);
  EXPECT_EQ(generator::CountLinkedUnitsOnOtherDays(), 1);
  generator::RecordGroupExcessAtStart();
  EXPECT_EQ(generator::Run().groupExcessAtStart[m], 1);
  EXPECT_EQ(generator::Run().groupExcessAtStart[week.groupA], 0);
  EXPECT_EQ(generator::Run().linkedUnitsOnOtherDaysAtStart, 0);  // only with word 157 0x100 or 0x400
  model::SetParameterWord(2 * model::kWordDayRelationWidening, 0x400);
  generator::RecordGroupExcessAtStart();
  EXPECT_EQ(generator::Run().linkedUnitsOnOtherDaysAtStart, 1);
}

}  // namespace
