/*
 * Searches the teachers' availability grids for blank recesses whose neighbouring class periods
 * are marked, and opens the review dialog when some teacher has one. The result travels through
 * the shared element mark array, which is rewritten on every run, so marking must come before the
 * review.
 */
#include "setup/teacher_recess_marks.h"

#include <algorithm>
#include <cstdint>

#include "model/model.h"
#include "setup/meeting_preferences_dialog.h"

namespace setup {
namespace {

constexpr std::uint8_t kChosen = 2;

// The nearest period that is not a recess from `period` on in the
// direction of `step`, within first..last; -1 when none.
int NearestClassPeriod(int period, int step, int first, int last) {
  // Starts one step away from the period and passes over adjoining recesses, so two recesses in a
  // row share the same neighbours.
  for (int p = period + step; p >= first && p <= last; p += step) {
    if (!model::IsNoClassPeriod(p)) return p;
  }
  return -1;
}

bool HasOpenRecess(int teacher) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  const int periods = model::PeriodsPerDay();
  const model::DerivedDayTables& day = model::DayTables();
  // Index of the first afternoon period, counted from 0. With firstAfternoonPeriod 6 and 9
  // periods, the halves are 0 to 4 and 5 to 8; with a single half, every period counts as morning.
  const int afternoon = day.dayHalfCount >= 2 ? day.firstAfternoonPeriod - 1 : periods;
  for (int d = 0; d < model::DayCount(); ++d) {
    // A missing neighbour (-1) passes as marked, so a recess at the edge of its half is judged by
    // the other side alone; the test below still requires one neighbour to exist.
    const auto marked = [&](int p) { return p < 0 || model::GetGridMark(grid, d, p) != model::kMarkBlank; };
    for (int p = 0; p < periods; ++p) {
      if (!model::IsNoClassPeriod(p) || model::GetGridMark(grid, d, p) != model::kMarkBlank) continue;
      const int first = p < afternoon ? 0 : afternoon;
      const int last = p < afternoon ? afternoon - 1 : periods - 1;
      const int before = NearestClassPeriod(p, -1, first, last);
      const int after = NearestClassPeriod(p, 1, first, last);
      if ((before >= 0 || after >= 0) && marked(before) && marked(after)) return true;
    }
  }
  return false;
}

}  // namespace

int MarkTeachersWithOpenRecesses() {
  std::uint8_t* marks = model::ElementMarkArray();
  const int teachers = std::min(model::ElementCountOfKind(model::kTeachers), model::kElementMarkArraySize);
  std::fill_n(marks, teachers, std::uint8_t{0});
  int count = 0;
  // Element 0 has its mark cleared above but is never examined.
  for (int t = 1; t < teachers; ++t) {
    if (!HasOpenRecess(t)) continue;
    marks[t] = kChosen;
    ++count;
  }
  return count;
}

void ReviewTeacherRecesses() {
  if (MarkTeachersWithOpenRecesses() > 0) RunTeacherRecessPreferences();
}

}  // namespace setup
