// The shifts in which the classes of a unit may go, by the availability of
// their elements.
#include <gtest/gtest.h>

#include "model/lists/free_half_days.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

void MarkNo(int kind, int element, int fromDay, int toDay, int fromPeriod, int toPeriod) {
  for (int d = fromDay; d <= toDay; ++d) {
    for (int p = fromPeriod; p <= toPeriod; ++p) {
      model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), d, p, model::kMarkNo);
    }
  }
}

TEST(UnitShiftDays, TheShiftAndTheDaysFollowTheFreeMorningsAndAfternoons) {
  fixtures::NewSchool(5, 6, 4);  // mornings: periods 1-3, afternoons: 4-6
  fixtures::AddNumbered(model::kSubjects, 5, "S", "Asignatura");
  fixtures::AddNumbered(model::kTeachers, 2, "P", "Profesor");
  MarkNo(model::kSubjects, 2, 0, 4, 0, 2);  // no mornings
  MarkNo(model::kSubjects, 3, 0, 4, 3, 5);  // no afternoons, nor the first morning
  MarkNo(model::kSubjects, 3, 0, 0, 0, 2);
  MarkNo(model::kSubjects, 4, 0, 4, 0, 5);  // never
  MarkNo(model::kTeachers, 1, 0, 4, 0, 5);
  struct Case {
    int subject, teacher, shift, days;
  };
  const Case cases[] = {
      {1, 0, 2, 0x1F1F},
      {2, 0, 1, 0x1F00},
      {3, 0, 0, 0x001E},
      {4, 0, model::kNoFreeShift, 0},
      {1, 1, 2 | model::kNoFreeCellLeft, 0x1F1F},  // the teacher leaves no free cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject * 10 + c.teacher);
    fixtures::SetUnits({{model::kNotPlaced, {{0, c.subject, c.teacher, {}}}}});
    int days = -1;
    EXPECT_EQ(model::UnitShiftDaysAvailability(model::EntriesOfUnitOrBlock(1, 6), days), c.shift);
    EXPECT_EQ(days, c.days);
  }
}

}  // namespace
