/*
 * Answers questions about the classes of one element within half a day, read from its timetable
 * row. The two run tests share the walk in HasRunFrom and differ in which classes continue a run
 * and in how they read the minimum from the preference. HalfDayOf bounds each walk, so no run
 * crosses from morning to afternoon. Subjects and multiple groups get 0 from the run and half-day
 * end tests.
 */
#include "views/half_day_runs.h"

#include <algorithm>

#include "model/model.h"
#include "services/program_preferences.h"
#include "views/editor_shared.h"

namespace views {
namespace {

// Keeps the low six bits of the preference byte: 0x83 gives a minimum of 3.
constexpr int kMinimumRunMask = 0x3F;

bool NoHalfDayTests(int kind, int element) {
  return kind == model::kSubjects || (kind == model::kGroups && IsMultipleElement(model::kGroups, element));
}

const std::int16_t* DayRow(int kind, int element, int day) {
  return model::GetElementTimetableRow(kind, element) + day * model::PeriodsPerDay();
}

bool IsComplementaryUnit(int kind, int element, int unit) {
  // For a teacher the mark is looked up for that teacher in the unit; for other kinds it belongs
  // to the unit as a whole.
  if (kind == model::kTeachers) return model::TeacherEntryWithFlag04(element, unit) != 0;
  const model::ByteTable& flags = model::Working().base.unitRunFlags;
  return static_cast<std::size_t>(unit) < flags.size() && (flags[static_cast<std::size_t>(unit)] & model::kRunNonMeetingSubject) != 0;
}

// The walk of a run from the start period to the end of its half day: the
// classes that continue the run are counted; a class that does not ends the
// walk; a free period that is a real gap breaks the run.
template <typename Continues>
int HasRunFrom(int kind, int element, int day, int start, int minimum, Continues continues) {
  if (NoHalfDayTests(kind, element)) return 0;
  const std::int16_t* row = DayRow(kind, element, day);
  const HalfDay half = HalfDayOf(start);
  int run = 0;
  for (int q = start; q <= half.last; ++q) {
    const int unit = row[q];
    if (unit > 0) {
      if (!continues(unit)) return 0;
      // A minimum of 0 counts as 1, so at least one matching class is needed.
      if (++run >= std::max(1, minimum)) return 1;
    } else if (run > 0 && !model::IsNoClassCell(day, q) && model::IsCellFreeOfLinkedConflicts(kind, element, row, q) != 0) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

HalfDay HalfDayOf(int period) {
  const model::DerivedDayTables& t = model::DayTables();
  // The table counts periods from 1 and the argument from 0: if the afternoon starts at period 6,
  // arguments 0 to 4 are morning and 5 is afternoon.
  if (period < t.firstAfternoonPeriod - 1) return {t.dayHalfRanges[0], t.dayHalfRanges[1]};
  return {t.dayHalfRanges[2], t.dayHalfRanges[3]};
}

int UnitHasSubjectForElement(int subject, int unit, int kind, int element) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    if (found || u.subject != subject) return;
    if (kind == model::kRooms) found = u.room == element;
    if (kind == model::kTeachers) found = u.teacher == element;
    if (kind == model::kGroups) model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { found = found || g == element; });
  });
  return found ? 1 : 0;
}

int IsSubjectClassAtHalfDayEnd(int subject, int kind, int element, int day, int period) {
  if (NoHalfDayTests(kind, element)) return 0;
  const std::int16_t* row = DayRow(kind, element, day);
  const int unit = row[period];
  if (unit <= 0 || UnitHasSubjectForElement(subject, unit, kind, element) == 0) return 0;
  const HalfDay half = HalfDayOf(period);
  int first = -1;
  int last = -1;
  for (int q = half.first; q <= half.last; ++q) {
    if (row[q] <= 0) continue;
    if (first < 0) first = q;
    last = q;
  }
  // With classes at 1, 2 and 4 of the half day, 1 and 4 are ends and 2 is not; a lone class is
  // both ends.
  return period == first || period == last ? 1 : 0;
}

int HasComplementaryRunFrom(int kind, int element, int day, int start) {
  const int minimum = services::pref::Byte(kPrefConsecutiveClasses) & kMinimumRunMask;
  return HasRunFrom(kind, element, day, start, minimum, [&](int unit) { return IsComplementaryUnit(kind, element, unit); });
}

int HasSubjectRunFrom(int subject, int kind, int element, int day, int start) {
  const int minimum = services::pref::Byte(kPrefConsecutiveClasses);
  return HasRunFrom(kind, element, day, start, minimum,
                    [&](int unit) { return UnitHasSubjectForElement(subject, unit, kind, element) != 0; });
}

}  // namespace views
