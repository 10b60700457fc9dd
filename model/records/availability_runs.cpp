/*
 * Judges a teacher's availability marks around a cell or over half a day, and keeps course links
 * in range. The run check reads the grid through TeacherCellMarked, stays inside the morning or
 * afternoon that holds the period, and needs the model's run bounds to be filled beforehand.
 */
#include "model/records/availability_runs.h"

#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/working/run_bounds.h"
#include "services/byte_fields.h"
#include "services/numbers.h"

namespace model {
namespace {

constexpr int kMissingRunBounds = 14001;

struct HalfBounds {
  int first = 0;
  int last = 0;
};

// The first and last period of half 0 (morning) or 1 (afternoon); an empty
// afternoon when the day has only one half.
HalfBounds HalfNumber(int half) {
  const auto& ranges = DayTables().dayHalfRanges;
  return {ranges[2 * half], ranges[2 * half + 1]};
}

// The half of the day that holds the period.
HalfBounds HalfOf(int period) { return HalfNumber(period < DayTables().firstAfternoonPeriod - 1 ? 0 : 1); }

bool TeacherCellMarked(int teacher, int day, int period) {
  return GetGridMark(AvailabilityGrid(ElementRecordAt(kTeachers, teacher)), day, period) != 0;
}

// TeacherCellMarked cells next to p going by step, 1 for p itself; -1 when the run
// passes the edge of the half.
int RunLength(int teacher, int day, int period, int step, const HalfBounds& half) {
  // In a half of periods 0 to 4, starting at 2 and going up, marks on 3 but not on 4 give 2; marks
  // on both give -1.
  int n = 1;
  for (int x = period + step;; x += step) {
    if (x < half.first || x > half.last) return -1;
    if (!TeacherCellMarked(teacher, day, x)) return n;
    ++n;
  }
}

}  // namespace

// Returns 0 when the run is not allowed, otherwise a length whose sign gives the side: negative
// for the run towards earlier periods, positive towards later ones.
int IsCellRunAllowed(int teacher, int day, int period) {
  const auto& bounds = Model().runBounds;
  if (bounds.before.empty() || bounds.after.empty()) {
    services::Checkpoint(kMissingRunBounds);
    return 0;
  }
  const int periods = PeriodsPerDay();
  if (!TeacherCellMarked(teacher, day, period)) return 0;
  // Both neighbours within the day must be marked, even across the border between the halves.
  if (period > 0 && !TeacherCellMarked(teacher, day, period - 1)) return 0;
  if (period + 1 < periods && !TeacherCellMarked(teacher, day, period + 1)) return 0;
  const HalfBounds half = HalfOf(period);
  const int cell = day * periods + period;
  const int before = RunBoundBefore(cell);
  const int after = RunBoundAfter(cell);
  // A bound outside the half is not tested.
  if (before >= half.first && !TeacherCellMarked(teacher, day, before)) return 0;
  if (after <= half.last && !TeacherCellMarked(teacher, day, after)) return 0;
  const int left = RunLength(teacher, day, period, -1, half);
  const int right = RunLength(teacher, day, period, 1, half);
  // The longer side wins and a tie goes right: 3 left and 2 right give -3, 2 and 2 give 2. A right
  // side of -1 also yields to the left.
  if (left > 0) return right < left ? -left : right;
  if (left == -1 && right > 0) return right;
  return 0;
}

// Returns 1 when every period of the half is marked; an empty half has nothing to fail and gives 1
// too.
int IsCellRangeFree(int teacher, int day, int half) {
  const HalfBounds bounds = HalfNumber(half);
  for (int period = bounds.first; period <= bounds.last; ++period) {
    if (!TeacherCellMarked(teacher, day, period)) return 0;
  }
  return 1;
}

void ClampDepartmentLinks() {
  const int courses = CourseCount();
  for (int kind : {kSubjects, kGroups}) {
    for (int element = 0; element < ElementCountOfKind(kind); ++element) {
      Record record = ElementRecordAt(kind, element);
      // A link past the last course is moved to the last one: with 3 courses, 5 becomes 2.
      if (SubjectCourse(record) >= courses) SetCourseLink(record, courses - 1);
    }
  }
}

}  // namespace model
