// "Dist. clases prof.": the periods between a teacher's last class of a day
// and the first class of the next day, and what they fall short of the
// distance the teacher asks.
#include <gtest/gtest.h>

#include "generator/teacher_day_distance.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class TeacherDayDistance : public fixtures::KeptModelTest {};

constexpr int kAskedDistanceByte = 173;

TEST_F(TeacherDayDistance, AddsTheShortfallOfEachNightAndWrapsOnlyWhenAsked) {
  EngineWeek week;
  const int t = week.teacher1;
  const auto add = [&](int day, int period) { week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(day, period)}); };
  add(0, kPeriods - 1);  // Monday's last period ...
  add(1, 0);             // ... and Tuesday's first: distance 0
  add(1, kPeriods - 1);  // Tuesday's last and Wednesday's third: distance 2
  add(2, 2);
  add(4, kPeriods - 1);  // Friday's last: Monday's first follows only in a wrapping week
  add(0, 1);
  model::TeacherRecord(t)[kAskedDistanceByte] = 2;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);

  int smallest = -1;
  EXPECT_EQ(generator::EvalDistClassesTeacher(t, smallest), 2);
  EXPECT_EQ(smallest, 0);

  model::SetParameterWord(2 * model::kWordDistanceWrapsWeek, 2);
  EXPECT_EQ(generator::EvalDistClassesTeacher(t, smallest), 2 + 1);  // Friday to Monday's second period: distance 1
  EXPECT_EQ(smallest, 0);

  int none = -1;
  EXPECT_EQ(generator::EvalDistClassesTeacher(week.teacher2, none), 0);
  EXPECT_EQ(none, 48);  // no two days with classes follow each other
}

}  // namespace
