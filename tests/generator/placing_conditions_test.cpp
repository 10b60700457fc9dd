// The conditions PlaceUnit tests as it enters a class: the teacher's classes
// per shift and day with the days allowed at the maximum, a period that
// counts twice, linked and multiple groups, and the meeting maximum.
#include <gtest/gtest.h>

#include <vector>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/generator/engine_week.h"
#include "tests/generator/placing_fixture.h"

using namespace engine_test;

namespace {

using PlacingConditions = PlacingTest;

// Each condition bit owns a run of kConditionElementSlots codes, so bit 25 starts at 25 times that
// number. This returns the first code of the run.
std::uint16_t FirstCode(int bit) { return model::Working().base.conditionElementCodes[bit * model::kConditionElementSlots]; }

}  // namespace

// The first day takes three classes and uses up the one day allowed at the maximum. The third
// class of the second day would make another such day, and a fourth class on the first day exceeds
// 3. Both give bit 3 together with the refusal in bit 0.
TEST_F(PlacingConditions, MorningClassesAgainstTheMaximumAndTheDaysAtIt) {
  EngineWeek week;
  const int t = week.teacher1;
  OpenTeacher(t);
  model::TeacherRecord(t)[151] = 3;       // MxCM 3
  model::TeacherRecord(t)[145] = 1 << 5;  // MRMC 1: one day may hold exactly 3
  SetWord(model::kWordMaxMorningClassesRespect, 1);
  std::vector<int> units;
  for (int i = 0; i < 7; ++i) units.push_back(week.Add({{EngineWeek::Class(0, t, {week.groupA})}}));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(generator::PlaceUnit(units[p], Cell(0, p)), 0u) << "first day, period " << p;
  EXPECT_EQ(generator::PlaceUnit(units[3], Cell(1, 0)), 0u);
  EXPECT_EQ(generator::PlaceUnit(units[4], Cell(1, 1)), 0u);
  EXPECT_EQ(generator::PlaceUnit(units[5], Cell(1, 2)), Bit(3) | Bit(0)) << "a second day at the maximum";
  EXPECT_EQ(generator::PlaceUnit(units[6], Cell(0, 3)), Bit(3) | Bit(0)) << "a fourth class";
}

TEST_F(PlacingConditions, MaximumClassesOfTheDayWithTheAlwaysBit) {
  EngineWeek week;
  const int t = week.teacher1;
  OpenTeacher(t);
  model::TeacherRecord(t)[157] = 0x80 | 1;  // MxCD 1, always enforced
  // The general setting is 0 here, so the refusal below can only come from the 0x80 bit in the
  // teacher's own value.
  SetWord(model::kWordMaxClassesPerDayRespect, 0);
  const int a = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
  const int b = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::PlaceUnit(a, Cell(2, 0)), 0u);
  // Period 4 is the first of the afternoon, so the two classes lie in different halves of the day.
  // The second is refused because the limit counts the day as a whole.
  EXPECT_EQ(generator::PlaceUnit(b, Cell(2, 4)), Bit(5) | Bit(0));
}

TEST_F(PlacingConditions, APeriodThatCountsTwiceAddsTwoButTakesOneFreeMorning) {
  EngineWeek week;
  const int t = week.teacher1;
  OpenTeacher(t);
  model::TeacherRecord(t)[166] = 5;  // MxMD 5 on Mondays
  model::TeacherRecord(t)[167] = 0x01;
  model::TeacherRecord(t)[197] = 10;  // MxP1 10
  model::Parameters()[model::kPeriodValuesOffset + 1] |= 0x80 | 0x01;  // period 2: double, in MxP1
  const int unit = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const model::BaseTables& b = model::Working().base;
  // Each teacher has 16 values in this table, and the one at offset 14 goes down as free mornings
  // are used. The value is read before placing because the test depends only on the change.
  const int freeMornings = b.teacherHalfDayCounts[0][16 * t + 14];
  generator::PlaceUnit(unit, Cell(0, 1));
  EXPECT_EQ(b.teacherLimitedCounts[16 * t], 2) << "MxCM and MxCD";
  EXPECT_EQ(b.teacherModuleDayCounts[8 * t], 2) << "MxMD";
  EXPECT_EQ(b.teacherBandDayCounts[32 * t], 2) << "MxP1";
  // The class limits rise by 2, but a morning is either free or not, so this count falls by just
  // 1. The removal must give back the same uneven amounts.
  EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 14], freeMornings - 1);
  int u = unit;
  generator::RemoveUnit(u);
  EXPECT_EQ(b.teacherLimitedCounts[16 * t], 0);
  EXPECT_EQ(b.teacherModuleDayCounts[8 * t], 0);
  EXPECT_EQ(b.teacherBandDayCounts[32 * t], 0);
  EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 14], freeMornings);
}

TEST_F(PlacingConditions, AClassOfTheLinkedGroupWhereTheFirstHasNone) {
  EngineWeek week;
  const int classOfA = week.Add({{EngineWeek::Class(0, 0, {week.linkedA})}});
  const int classOfB = week.Add({{EngineWeek::Class(0, 0, {week.linkedB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // The group with the first link (A) and its partner (B).
  const bool aFirst = generator::FirstLinkedGroup(week.linkedA) != model::kNoPartner;
  const int a = aFirst ? week.linkedA : week.linkedB;
  const int unitOfB = aFirst ? classOfB : classOfA;
  ASSERT_EQ(generator::SecondLinkedGroup(aFirst ? week.linkedB : week.linkedA), a);
  EditorOn();
  model::BaseTables& b = model::Working().base;
  // Both values are set by hand at the limit. Placing the partner's class raises the deficit from
  // 2 to 3, beyond the group's count of 2, and that sets bit 25 with the code of the first group.
  b.groupUnitCounts[a] = 2;
  b.partnerDeficit[a] = 2;
  EXPECT_EQ(generator::PlaceUnit(unitOfB, Cell(1, 1)), Bit(25) | Bit(0));
  EXPECT_EQ(b.partnerDeficit[a], 3);
  EXPECT_EQ(FirstCode(25), generator::ConditionElementCode(model::kGroups, a));
  int u = unitOfB;
  generator::RemoveUnit(u);
  EXPECT_EQ(b.partnerDeficit[a], 2);
}

TEST_F(PlacingConditions, AMultipleGroupRunsOutOfFreeCells) {
  EngineWeek week;
  std::vector<int> units;
  for (int i = 0; i < 5; ++i) units.push_back(week.Add({{EngineWeek::Class(0, 0, {week.multipleGroup})}}));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::BaseTables& b = model::Working().base;
  const int g = week.multipleGroup;
  // Three cells are left to the group. The classes at period 0 of days 0, 1 and 2 use one each and
  // bring the count to 0. Another class in Cell(0, 0) costs nothing, as that cell is already in
  // use, but Cell(3, 0) would need a fourth and is refused.
  b.multipleGroupPartCounts[g] = 3;
  // Only these two bits are compared, so other conditions that the placing may report do not
  // disturb the test.
  const std::uint32_t refused = Bit(24) | Bit(0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(generator::PlaceUnit(units[i], Cell(i, 0)) & refused, 0u) << i;
  EXPECT_EQ(generator::PlaceUnit(units[3], Cell(0, 0)) & refused, 0u) << "a cell already used";
  EXPECT_EQ(b.multipleGroupPartCounts[g], 0);
  EXPECT_EQ(generator::PlaceUnit(units[4], Cell(3, 0)) & refused, refused) << "a fourth cell";
}

TEST_F(PlacingConditions, AMeetingBeyondTheMaximumOfTheCell) {
  EngineWeek week;
  model::Model().header[model::kEngineOptionsOffset] = 5;  // meetings are limited
  const int subject = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  model::SubjectRecord(subject)[145] |= 0x04;  // complementary: a meeting entry
  // The meeting has two entries without groups, one for each teacher, so it adds 2 to the load of
  // its cell.
  const int meeting = week.Add({{EngineWeek::Class(0, week.teacher1, {}, subject), EngineWeek::Class(0, week.teacher2, {}, subject)}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::PlacementTables& p = model::Working().placement;
  ASSERT_EQ(p.unitMeetingEntries[meeting], 2);
  const int cell = Cell(4, 2);
  // The load goes from 4 to 6 against a value of 5, so one teacher is beyond the maximum and the
  // element count of condition 81 becomes 1.
  p.cellMeetingLoad[cell] = 4;
  p.cellMeetingSlack[cell] = 5;
  EditorOn();
  generator::PlaceUnit(meeting, cell);
  const model::BaseTables& b = model::Working().base;
  // Conditions from 64 on are kept in the second word, so condition 81 is bit 17 there.
  EXPECT_TRUE(b.violatedConditionWords[1] & Bit(81 - 64));
  EXPECT_EQ(b.conditionElementCounts[81], 1) << "the teachers beyond the maximum";
  EXPECT_EQ(p.cellMeetingLoad[cell], 6);
  int u = meeting;
  generator::RemoveUnit(u);
  EXPECT_EQ(p.cellMeetingLoad[cell], 4);
}

// An entry without groups passes the group-edge category of its subject on
// to the groups of the entry that lists them, as the removal takes it back.
TEST_F(PlacingConditions, AGroupEdgeSubjectOfAnEntryWithoutGroups) {
  EngineWeek week;
  const int edge = week.recessSubject;
  model::SubjectRecord(edge)[156] = 6;
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, edge)}});
  // The first entry has the edge subject but no groups, and the second lists the group without
  // that subject. The group's cell must still receive the category 6.
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {}, edge), EngineWeek::Class(0, week.teacher2, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // The row is fetched once and read again after the placing and the removal, so the checks see
  // the changes made in place: 6, then 0.
  const std::uint8_t* cells = model::GroupType6Cells(week.groupA);
  ASSERT_NE(cells, nullptr);
  generator::PlaceUnit(unit, Cell(2, 1));
  EXPECT_EQ(cells[Cell(2, 1)], 6);
  int u = unit;
  generator::RemoveUnit(u);
  EXPECT_EQ(cells[Cell(2, 1)], 0);
}

// The ring's teachers that must keep the cells of a type free: with the
// editor flag on, the class that leaves the ring fewer free teachers than
// the rule asks sets bit 60 with its teacher.
TEST_F(PlacingConditions, ARingLeftWithoutItsFreeTeachers) {
  EngineWeek week;
  week.RingWithFreeCells();
  const int other = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}});
  const int own = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int outside = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupC})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EditorOn();
  // The placings stay in the timetable and add up, so the bit is checked after the first two. It
  // must be set only by the third, in Cell(3, 1), and name teacher1 alone.
  generator::PlaceUnit(outside, Cell(0, 2));
  generator::PlaceUnit(other, Cell(0, 1));
  EXPECT_FALSE(GlobalBit(60)) << "a cell of another type; the rule of the other teacher";
  generator::PlaceUnit(own, Cell(3, 1));
  EXPECT_TRUE(GlobalBit(60));
  EXPECT_EQ(Recorded(60), std::vector<std::uint16_t>{generator::ConditionElementCode(model::kTeachers, week.teacher1)});
}

// The unmet amount of the multiple groups: their classes beyond their parts,
// cell by cell, whatever classes they may still place.
TEST_F(PlacingConditions, MultipleGroupClassesBeyondTheirParts) {
  EngineWeek week;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const int g = week.multipleGroup;
  const int parts = model::Working().base.multipleGroupDeclaredParts[g];
  // The row is written directly, without placing any class. The cells are 1, 2 and 0 classes
  // beyond the parts, which gives the expected 3.
  model::GetElementTimetableRow(model::kGroups, g)[Cell(1, 1)] = static_cast<std::int16_t>(parts + 1);
  model::GetElementTimetableRow(model::kGroups, g)[Cell(2, 3)] = static_cast<std::int16_t>(parts + 2);
  model::GetElementTimetableRow(model::kGroups, g)[Cell(3, 0)] = static_cast<std::int16_t>(parts);
  // A value that must not enter the result: if it were added or used as a limit reached, the sum
  // would no longer come from the cells alone.
  generator::Base().multipleGroupExcess[g] = 5;
  // Starts at -1 so that the 0 expected below shows that the call has written it.
  int output = -1;
  EXPECT_EQ(generator::EvaluateUnmetPreferences(1, 49, &output), 3);
  EXPECT_EQ(output, 0);
}
