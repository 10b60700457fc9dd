/*
 * Decides for one period of an absence whether it is printed and under whom. A named substitute
 * comes first, then the absent teacher's split partner, then the uncovered class if its option is
 * set.
 */
#include "substitutions/covered_classes.h"

#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {

constexpr int kOptionPartnerOfAbsent = 0x10;      // "esté ausente sin sustitución"
constexpr int kOptionPartnerOfSubstitute = 0x20;  // "esté sustituyendo"
constexpr int kOptionUncoveredOthers = 0x40;      // "no complem."
constexpr int kOptionUncoveredFreed = 0x80;       // "complem."

int PrintOptions() { return model::SubstitutionHeaderBytes()[model::kSubstitutionOptionsOffset]; }

}  // namespace

CoveredClass CoveredClassAt(model::ConstWords r, int period) {
  const int absent = model::RecordElement(r);
  const int weekday = model::RecordWeekday(r);
  const int named = model::SubstituteOf(model::PeriodWord(r, period));
  const int unit = UnitAtCell(model::kTeachers, absent, weekday, period);
  CoveredClass c;
  c.entry = TeacherEntry(unit, absent);
  // The absent teacher named as his own substitute means there is nothing to print, so the default
  // -1 goes back.
  if (named == absent) return {};
  const int options = PrintOptions();
  // A named substitute is returned even when no class was found, so callers must test entry for
  // null.
  if (named != 0) {
    c.substitute = named;
    const int partner = (options & kOptionPartnerOfSubstitute) != 0 && WeekdayInTimetable(weekday)
                            ? SplitPartnerAt(named, weekday * model::PeriodsPerDay() + period)
                            : 0;
    if (partner > 0 && partner < model::ElementCountOfKind(model::kTeachers)) c.partner = partner;
    return c;
  }
  if (c.entry == nullptr) return {};
  const int absentPartner = (options & kOptionPartnerOfAbsent) != 0 ? SplitPartnerTeacher(unit, c.entry) : 0;
  if (absentPartner != 0) {
    c.substitute = absentPartner;
    return c;
  }
  // A complementary subject or a class freed by an excursion falls under one print option, other
  // classes under the other.
  const bool freed = IsComplementarySubject(model::EntrySubject(c.entry)) ||
                     ExcursionOrder(c.entry, model::RecordDate(r), period) >= 0;
  if ((options & (freed ? kOptionUncoveredFreed : kOptionUncoveredOthers)) == 0) return {};
  // 0 prints the class without a substitute, unlike -1, which leaves it out.
  c.substitute = 0;
  return c;
}

}  // namespace substitutions
