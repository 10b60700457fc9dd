// A teacher's days with classes against the required days and the day
// pattern, and the span a set of teachers with the same timetable occupies.
#include <gtest/gtest.h>

#include <cstring>

#include "generator/engine_tables.h"
#include "generator/teacher_days.h"
#include "generator/teacher_preferences.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/generation_prep.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {
class TeacherCounters : public fixtures::KeptModelTest {};

TEST_F(TeacherCounters, DaysWithClassesAgainstTheRequiredDays) {
  struct Case {
    std::vector<int> days;
    int pattern;
    int result;
    int required = 4;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4}, 0, 1},  // one day more than the four required
      {{0, 1, 2, 3}, 1, 128},   // as many, but together where the pattern wants them apart
      {{0, 1, 2, 4}, 1, 0},
      {{0, 1, 2, 4}, 2, 128},   // apart where the pattern wants them together
      {{0, 1, 2}, 1, 0},        // fewer days than required
      {{0, 4}, 3, 128, 2},      // Monday and Friday are together across the end of the week
      {{0, 3}, 3, 0, 2},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    for (int d : c.days) week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(d, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Base().teacherMaxDays[week.teacher1] = static_cast<std::uint8_t>(c.required);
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

// Teacher 1 with a class at each half of Monday and one on a '?' of Tuesday
// morning; limits that make one complete day and one free morning too many.
struct PreferenceWeek {
  PreferenceWeek() {
    std::memset(model::TeacherRecord(week.teacher1) + 211, 0, 5);  // no allowances of its own
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(week.teacher1)), 1, 1, model::kMarkQuestion);
    for (int cell : {Cell(0, 0), Cell(0, 4), Cell(1, 1)}) {
      week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, cell});
    }
  }
  void SetLimits() {
    model::BaseTables& b = generator::Base();
    const int t = week.teacher1;
    for (int j = 0; j < 3; ++j) {
      b.teacherWholeDayLimit[j][t] = j == 0 ? 0 : 7;
      b.teacherHalfDayLimits[j][2 * t] = j == 0 ? 4 : 0;
      b.teacherHalfDayLimits[j][2 * t + 1] = 0;
    }
    b.teacherMaxDays[t] = kDays;
  }
  EngineWeek week;
};

TEST_F(TeacherCounters, PreferenceFiguresAndTheirLimits) {
  PreferenceWeek p;
  BuiltWeek built(p.week);
  ASSERT_EQ(built.result, 0);
  p.SetLimits();
  const int t = p.week.teacher1;
  EXPECT_EQ(generator::CountTeacherHalfDayCells(t, 1, 1), 0);
  generator::PreferenceFigures figures{};
  model::SetCondition(model::kWordMaxRemovedPreferences, 3);
  // Figures 0, 1 and 2 at 1, and the mark being broken now: 4 above 3.
  EXPECT_EQ(generator::TeacherPreferenceRemovalCounts(t, figures, generator::kMarksKind), 1);
  EXPECT_EQ(figures, (generator::PreferenceFigures{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(generator::TeacherPreferenceRemovalCounts(t, figures, -1), 0);
  model::SetCondition(model::kWordMaxRemovedPreferences, 4);
  EXPECT_EQ(generator::TeacherPreferenceRemovalCounts(t, figures, generator::kMarksKind), 0);
  // A '?' removable per teacher: the mark being broken now is the second.
  model::SetCondition(model::kWordQuestionMarksRemovable, 1);
  EXPECT_EQ(generator::TeacherPreferenceRemovalCounts(t, figures, generator::kMarksKind), 1);
  EXPECT_EQ(generator::TeacherPreferenceRemovalCounts(t, figures, 1), 0);
  // The teacher's own allowances come off the figures.
  model::TeacherRecord(t)[212] = 0x21;  // one mark, and two complete days
  generator::TeacherPreferenceRemovalCounts(t, figures, -1);
  EXPECT_EQ(figures[0], 0);
  EXPECT_EQ(figures[1], -1);
}

TEST_F(TeacherCounters, MarkedCellsToTheNearestFreeOne) {
  EngineWeek week;
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(week.teacher1));
  for (int p : {0, 1, 2}) model::SetGridMark(grid, 0, p, model::kMarkNo);
  for (int p : {0, 1, 2, 3}) model::SetGridMark(grid, 1, p, model::kMarkQuestion);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::CountTeacherHalfDayCells(week.teacher1, 0, 0), 2);
  EXPECT_EQ(generator::CountTeacherHalfDayCells(week.teacher1, 0, 1), 1);
  EXPECT_EQ(generator::CountTeacherHalfDayCells(week.teacher1, 1, 1), 0);  // the whole morning is marked
}

TEST_F(TeacherCounters, CounterCodesSumMxGAndDaysWithClasses) {
  PreferenceWeek p;
  BuiltWeek built(p.week);
  ASSERT_EQ(built.result, 0);
  const int t = p.week.teacher1;
  generator::Base().teacherCellBandCounts[4 * t] = 2;
  std::uint8_t* codes = model::Parameters() + 8778;
  std::memcpy(codes, "1M      ", 8);
  std::memcpy(codes + 8, " 1M     ", 8);
  EXPECT_EQ(model::SumTeacherCountersByCode(0, t), 2 + 2);  // MxG1 and the two days with morning classes
  EXPECT_EQ(model::SumTeacherCountersByCode(1, t), 0);
}

}  // namespace
