// The limits a ring of teachers keeps together: its free mornings and
// afternoons, its complete days, and how many of its teachers stay free in
// the cells of a type.
#include <gtest/gtest.h>

#include "generator/teacher_ring_limits.h"
#include "model/model.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

class TeacherRingLimits : public fixtures::KeptModelTest {};

constexpr int kMinFreeMornings = 188;
constexpr int kMaxFullDays = 190;
constexpr int kFreeRequired = 150;  // first rule: low 5 bits
constexpr int kCellType = 185;      // first rule: bits 0-2
constexpr int kPerDay = 195;        // bit 6: the first rule counts per day

void Ring(int a, int b) {
  model::SetTeacherSeveralNext(model::TeacherRecord(a), b);
  model::SetTeacherSeveralNext(model::TeacherRecord(b), a);
}

TEST_F(TeacherRingLimits, FreeTeachersOfTheRingInTheCellsOfATypeByWeekAndByDay) {
  EngineWeek week;
  Ring(week.teacher1, week.teacher2);
  for (int t : {week.teacher1, week.teacher2}) {
    model::TeacherRecord(t)[kCellType] = 0;  // cell type 0
    model::TeacherRecord(t)[kMaxFullDays] = 7;
  }
  for (int d = 0; d < kDays; ++d) model::Parameters()[model::kCellBytes1Offset + Cell(d, 1)] = 0x01;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 1)});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(2, 1)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);

  EXPECT_EQ(generator::MinRingTeachersFreeInBand(week.teacher1, 0), 0);  // over the week both teach there
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 0);           // no free teacher asked
  model::TeacherRecord(week.teacher1)[kFreeRequired] = 1;
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 1);
  model::TeacherRecord(week.teacher1)[kPerDay] = 0x40;  // day by day one of them is always free
  EXPECT_EQ(generator::MinRingTeachersFreeInBand(week.teacher1, 0), 1);
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 0);
  EXPECT_EQ(generator::MinRingTeachersFreeInBand(week.teacher3, 0), 1);  // alone and free
}

TEST_F(TeacherRingLimits, RingTotalsOfFreeMorningsAndCompleteDays) {
  EngineWeek week;
  Ring(week.teacher1, week.teacher2);
  for (int t : {week.teacher1, week.teacher2}) model::TeacherRecord(t)[kMaxFullDays] = 7;
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 4)});  // Monday complete
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);

  // The ring keeps 4 + 5 free mornings.
  model::TeacherRecord(week.teacher1)[kMinFreeMornings] = 9;
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 0);
  model::TeacherRecord(week.teacher1)[kMinFreeMornings] = 10;
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 1);
  model::TeacherRecord(week.teacher1)[kMinFreeMornings] = 0;
  model::TeacherRecord(week.teacher1)[kMaxFullDays] = 0;
  EXPECT_EQ(generator::IsTeacherOverLimits(week.teacher1), 1);
}

}  // namespace
