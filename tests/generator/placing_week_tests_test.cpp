// The tests PlaceUnit makes over a teacher's or a group's shift and week:
// changes of hour type, a subject repeated in a row, complementary classes
// in a row, and, with the editor flag on, the minima of the teacher's days,
// the incompatible hours of groups, the order of linked subjects, the totals
// of a ring of teachers and the distance between classes with one group.
#include <gtest/gtest.h>

#include <vector>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "tests/generator/engine_week.h"
#include "tests/generator/placing_fixture.h"

using namespace engine_test;

namespace {

using PlacingWeekTests = PlacingTest;

std::uint16_t Code(int kind, int element) { return generator::ConditionElementCode(kind, element); }

}  // namespace

TEST_F(PlacingWeekTests, ChangesOfHourTypeBeyondTheTeachersMaximum) {
  struct Case {
    int word;
    std::uint32_t second;
  };
  // One change against a maximum of 0: 1 short, refused only when the word
  // asks for it "always" (4); "essential" (3) waits for 2 short.
  for (const Case c : {Case{4, Bit(14) | Bit(0)}, Case{3, 0}, Case{0, 0}}) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[153] = 0;  // MCTH 0
    model::Parameters()[model::kPeriodOptionOffset + 0] = 1;
    model::Parameters()[model::kPeriodOptionOffset + 1] = 2;
    model::BuildDayTables();
    SetWord(model::kWordHourTypeChangesRespect, c.word);
    const int a = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    const int b = week.Add({{EngineWeek::Class(0, t, {week.groupB})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::PlaceUnit(a, Cell(0, 0)), 0u);
    EXPECT_EQ(generator::PlaceUnit(b, Cell(0, 1)), c.second) << "word " << c.word;
  }
}

TEST_F(PlacingWeekTests, ASubjectRepeatedInARowBeyondItsMaximum) {
  EngineWeek week;
  const int t = week.teacher1;
  OpenTeacher(t);
  model::SubjectRecord(week.subject)[147] = 2;  // at most two in a row
  std::vector<int> units;
  for (int i = 0; i < 5; ++i) units.push_back(week.Add({{EngineWeek::Class(0, t, {week.groupA})}}));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::PlaceUnit(units[0], Cell(0, 0)), 0u);
  EXPECT_EQ(generator::PlaceUnit(units[1], Cell(0, 1)), 0u);
  EXPECT_EQ(generator::PlaceUnit(units[2], Cell(0, 3)), 0u) << "a free period between ends the run";
  EditorOn();
  EXPECT_EQ(generator::PlaceUnit(units[3], Cell(0, 2)) & 0xFF, Bit(0)) << "a fourth fills the gap: a run of 4";
  EXPECT_TRUE(GlobalBit(32));
  EXPECT_EQ(Recorded(32), std::vector<std::uint16_t>{Code(model::kTeachers, t)});
}

TEST_F(PlacingWeekTests, ComplementaryClassesInARowBeyondTheTeachersMaximum) {
  for (const int word : {1, 0}) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[174] = 1;  // MxCoS 1
    const int meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
    model::SubjectRecord(meeting)[145] |= 0x04;
    SetWord(model::kWordMaxConsecutiveComplementaryRespect, word);
    const int a = week.Add({{EngineWeek::Class(0, t, {}, meeting)}});
    const int b = week.Add({{EngineWeek::Class(0, t, {}, meeting)}});
    const int c = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(generator::PlaceUnit(a, Cell(1, 0)), 0u);
    EXPECT_EQ(generator::PlaceUnit(c, Cell(1, 2)), 0u) << "not complementary";
    EXPECT_EQ(generator::PlaceUnit(b, Cell(1, 1)), word == 1 ? Bit(0) : 0u) << "word " << word;
  }
}

TEST_F(PlacingWeekTests, TheEditorListsTheTeachersMinimumClassesPerDay) {
  struct Case {
    int pendingUnits;
    bool listed;
  };
  // MnCD 3, one day free allowed: a class on Monday leaves 2 missing, which
  // two classes still to place may cover.
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[147] = 3;  // MnCD 3
    model::TeacherRecord(t)[148] = 1;  // classes on one day: four days may stay free
    const int unit = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    for (int i = 0; i < c.pendingUnits; ++i) week.Add({{EngineWeek::Class(0, t, {week.groupB})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EditorOn();
    EXPECT_EQ(generator::PlaceUnit(unit, Cell(0, 0)) & Bit(15), c.listed ? Bit(15) : 0u) << c.pendingUnits;
    EXPECT_EQ(Recorded(15).size(), c.listed ? 1u : 0u);
  }
}

TEST_F(PlacingWeekTests, TheEditorListsAGroupsIncompatibleHours) {
  EngineWeek week;
  model::SetNonSimultaneousEntry(1, model::kPeriodClassStart[0], 0);  // group set 1: periods 1 and 2
  model::SetNonSimultaneousEntry(0, model::kPeriodClassStart[0], 1);
  model::BuildDayTables();
  SetWord(model::kWordGroupIncompatibleSetsAlways, 1);
  model::GroupRecord(week.groupA)[145] |= 1 << 2;  // the group keeps set 1
  const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
  const int b = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}});
  const int c = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EditorOn();
  EXPECT_EQ(generator::PlaceUnit(a, Cell(2, 0)), 0u);
  EXPECT_EQ(generator::PlaceUnit(c, Cell(2, 1)), 0u) << "another group";
  EXPECT_EQ(generator::PlaceUnit(b, Cell(2, 1)) & (Bit(18) | 0xFF), Bit(18)) << "listed, not refused";
  EXPECT_EQ(Recorded(18), std::vector<std::uint16_t>{Code(model::kGroups, week.groupA)});
}

TEST_F(PlacingWeekTests, TheEditorListsLinkedSubjectsOutOfOrder) {
  struct Case {
    int firstDay;
    int secondDay;
    bool listed;
  };
  for (const Case c : {Case{1, 0, true}, Case{0, 1, false}}) {
    EngineWeek week;
    const int first = week.subject;
    const int second = week.recessSubject;
    services::WriteU16(model::SubjectRecord(first) + 158, second + 1);
    services::WriteU16(model::SubjectRecord(second) + 158, 0x8000 | (first + 1));
    const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA}, first)}});
    const int b = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA}, second)}, Cell(c.secondDay, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    ASSERT_EQ(generator::UnitCell(b), Cell(c.secondDay, 0));
    EditorOn();
    generator::PlaceUnit(a, Cell(c.firstDay, 1));
    EXPECT_EQ(GlobalBit(41), c.listed) << c.firstDay;
    if (c.listed) {
      EXPECT_EQ(Recorded(41), (std::vector<std::uint16_t>{Code(model::kSubjects, first), Code(model::kSubjects, second)}));
    }
  }
}

TEST_F(PlacingWeekTests, TheEditorListsTheTotalsOfARingOfTeachersWhereAClassWorsensThem) {
  EngineWeek week;
  const int t1 = week.teacher1;
  const int t2 = week.teacher2;
  OpenTeacher(t1);
  OpenTeacher(t2);
  services::WriteU16(model::TeacherRecord(t1) + 186, t2);
  services::WriteU16(model::TeacherRecord(t2) + 186, t1);
  model::TeacherRecord(t1)[188] = 10;  // the ring keeps its ten free mornings
  model::TeacherRecord(t1)[189] = 0;
  model::TeacherRecord(t1)[190] = 0;   // and no complete day
  const int morning = week.Add({{EngineWeek::Class(0, t2, {week.groupA})}});
  const int afternoon = week.Add({{EngineWeek::Class(0, t2, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EditorOn();
  generator::PlaceUnit(morning, Cell(3, 0));
  EXPECT_TRUE(GlobalBit(53));
  EXPECT_FALSE(GlobalBit(52));
  generator::PlaceUnit(afternoon, Cell(3, 4));
  EXPECT_TRUE(GlobalBit(52));
  EXPECT_EQ(Recorded(52), std::vector<std::uint16_t>{Code(model::kTeachers, t2)});
  EXPECT_FALSE(GlobalBit(54));
}

TEST_F(PlacingWeekTests, TheEditorListsClassesWithOneGroupTooClose) {
  struct Case {
    int period;
    bool listed;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[196] = 0x22;  // two periods apart
    const int a = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    const int b = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EditorOn();
    generator::PlaceUnit(a, Cell(4, 0));
    EXPECT_FALSE(GlobalBit(61));
    generator::PlaceUnit(b, Cell(4, c.period));
    EXPECT_EQ(GlobalBit(61), c.listed) << c.period;
  }
}

TEST_F(PlacingWeekTests, TheEditorListsAGroupsClassesThatShouldStandApart) {
  struct Case {
    int rules;  // subject byte 156: separation value in the high nibble, position type in the low bits
    int period;
    bool separation;
    bool position;
  };
  const Case cases[] = {
      {0x20, 1, true, false},   // difficult classes side by side
      {0x20, 2, false, false},  // a free period between them
      {0x07, 1, false, true},   // two "SG" classes side by side
      {0x07, 3, false, false},  // the recess between them
  };
  for (const Case& c : cases) {
    EngineWeek week;
    model::SubjectRecord(week.subject)[156] = static_cast<std::uint8_t>(c.rules);
    model::GroupRecord(week.groupA)[147] = 10;  // difficult classes a day
    const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, c.period == 3 ? 2 : 0)});
    const int b = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    ASSERT_NE(generator::UnitCell(a), model::kNoCell);
    EditorOn();
    const std::uint32_t word0 = generator::PlaceUnit(b, Cell(1, c.period));
    EXPECT_EQ((word0 & (Bit(1) | Bit(0))) == Bit(1), c.separation) << c.rules << " at " << c.period;
    EXPECT_EQ(GlobalBit(33), c.position) << c.rules << " at " << c.period;
  }
}

TEST_F(PlacingWeekTests, TheEditorListsClassesOfTwoDaysTooClose) {
  struct Case {
    int wraps;
    int mondayPeriod;
    int day;
    int period;
    bool listed;
  };
  // Three periods asked between the last class of a day and the first of the next.
  const Case cases[] = {
      {0, 5, 1, 2, true},   // two periods after Monday's last
      {0, 5, 1, 3, false},  // three
      {0, 0, 4, 5, false},  // Friday's last: Monday does not follow Friday
      {2, 0, 4, 5, true},   // with the week wrapping it does
  };
  for (const Case& c : cases) {
    EngineWeek week;
    const int t = week.teacher1;
    OpenTeacher(t);
    model::TeacherRecord(t)[173] = 3;
    SetWord(model::kWordDistanceWrapsWeek, c.wraps);
    week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, c.mondayPeriod)});
    const int unit = week.Add({{EngineWeek::Class(0, t, {week.groupB})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    EditorOn();
    EXPECT_EQ((generator::PlaceUnit(unit, Cell(c.day, c.period)) & Bit(16)) != 0, c.listed) << c.day << " " << c.period;
  }
}

TEST_F(PlacingWeekTests, AtLevelTwoABrokenRuleOfTheSubjectSpendsTheRunsBudgetUntilTheUnitLeaves) {
  struct Case {
    int budget;  // 0 the spread of days, 1 the staggering
    int keeps;   // a cell of the unit that keeps the rule
    int breaks;  // and one that breaks it
  };
  // The related unit stands on Monday in the first period.
  for (const Case c : {Case{0, Cell(2, 1), Cell(1, 1)}, Case{1, Cell(2, 1), Cell(2, 0)}}) {
    EngineWeek week;
    if (c.budget == 0) {
      model::SubjectRecord(week.subject)[145] |= 0x01;  // alternate days
      SetWord(model::kWordTwoDaySubjectPatternRespect, 2);
    } else {
      model::SubjectRecord(week.subject)[146] = 0x01;  // staggering column 1, essential
      model::Parameters()[1184] = 2;
      for (int p = 0; p < kPeriods; ++p) model::Parameters()[512 + 8 * p] = p == 0 ? 1 : 9;  // one class in the first period
    }
    const int a = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', -1, 0, {2}});
    week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(0, 0), ' ', -1, 0, {1}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::RunState& run = generator::Run();
    run.placingLevel = 2;
    run.levelTwoBudgets = {3, 3};
    int u = a;
    generator::PlaceUnit(a, c.keeps);
    EXPECT_EQ(run.levelTwoBudgets[c.budget], 3) << c.budget;
    generator::RemoveUnit(u);
    generator::PlaceUnit(a, c.breaks);
    EXPECT_EQ(run.levelTwoBudgets[c.budget], 2) << c.budget;
    u = a;
    generator::RemoveUnit(u);
    EXPECT_EQ(run.levelTwoBudgets[c.budget], 3) << c.budget;
  }
}
