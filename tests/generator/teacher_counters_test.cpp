// A teacher's days with classes against the required days and the day
// pattern, and the span a set of teachers with the same timetable occupies.
#include <gtest/gtest.h>

#include "generator/engine_tables.h"
#include "generator/teacher_days.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {
class TeacherCounters : public fixtures::KeptModelTest {};
}  // namespace

TEST_F(TeacherCounters, DaysWithClassesAgainstTheRequiredDays) {
  struct Case {
    std::vector<int> days;
    int pattern;
    int result;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4}, 0, 1},  // one day more than the four required
      {{0, 1, 2, 3}, 1, 128},   // as many, but together where the pattern wants them apart
      {{0, 1, 2, 4}, 1, 0},
      {{0, 1, 2, 4}, 2, 128},   // apart where the pattern wants them together
      {{0, 1, 2}, 1, 0},        // fewer days than required
  };
  for (const Case& c : cases) {
    EngineWeek week;
    for (int d : c.days) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(d, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Base().teacherMaxDays[week.teacher1] = 4;
    generator::Base().teacherDayPattern[week.teacher1] = static_cast<std::uint8_t>(c.pattern);
    EXPECT_EQ(generator::DaysWithClassesExcess(week.teacher1), c.result) << c.days.size() << " days, pattern " << c.pattern;
    generator::Base().teacherMaxDays[week.teacher1] = kDays;
    EXPECT_EQ(generator::DaysWithClassesExcess(week.teacher1), 0);
  }
}

TEST_F(TeacherCounters, SameTimetableSetUsesTheWholeSpanOfAMorning) {
  EngineWeek week;
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher1), week.teacher2);
  model::SetTeacherSameTimetableNext(model::TeacherRecord(week.teacher2), week.teacher1);
  for (int t : {week.teacher1, week.teacher2}) {
    model::TeacherRecord(t)[155] = 0x01;  // the set's budget counts spans
    model::TeacherRecord(t)[159] = 20;
  }
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(1, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(1, 3)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(2, 4)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(model::Working().ringCount, 1);
  // Monday's morning from its first to its last class, and one afternoon class.
  EXPECT_EQ(generator::Base().ringFreeSlots[0], 20 - 4 - 1);
  const std::uint8_t* span = generator::Base().ringWork.data() + 4 * 1;
  EXPECT_EQ(span[0], 0);
  EXPECT_EQ(span[1], 3);
  EXPECT_EQ(span[2], 255);
  EXPECT_EQ(span[3], 254);
  // One zone: a single span over the whole day.
  EXPECT_EQ(model::RecomputeSameTimetableSpan(week.teacher1, 0, 1), 20 - 4 - 1);
  EXPECT_EQ(generator::Base().ringWork[4 * 2], 4);
  EXPECT_EQ(generator::Base().ringWork[4 * 2 + 1], 4);
}
