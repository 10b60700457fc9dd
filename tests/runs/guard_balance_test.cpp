// "Compensar guardias" moves a guard only where its teacher gets no new
// gap: into a gap, or beside its classes when the guard stood at the edge
// of the teacher's block of classes.
#include <gtest/gtest.h>

#include "model/model.h"
#include "runs/guard_balance.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class GuardBalance : public CommandTest {};

}  // namespace

// Ana teaches at Monday periods 1 and 5, Luis at period 0 only.
TEST_F(GuardBalance, TeacherBlockEdge) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 1)});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 5)});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher1, Cell(0, 2)), 0);  // classes before and after
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher1, Cell(0, 0)), 1);  // none before
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher2, Cell(0, 2)), 1);  // none after
}
