/*
 * Searches one substitution record for the mistakes it can hold, with one function per kind of
 * fault. FindRecordFault maps a criterion code to its search. Apart from the duplicate-absence
 * search, which looks at the record as a whole, the searches hand a small test to
 * FirstFaultyPeriod, which checks the record once, walks its periods and returns the first hit. A
 * caller can go on after a hit by passing the next period as the new start.
 */
#include "substitutions/record_faults.h"

#include <algorithm>
#include <cstdint>

#include "model/model.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitute_presence.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {

// The first period from `first` whose word meets the test, for a record
// that can show faults.
template <typename Test>
int FirstFaultyPeriod(int record, int first, Test test) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (r == nullptr || !model::IsAbsenceRecord(r) || model::RecordElement(r) == 0 ||
      !WeekdayInTimetable(model::RecordWeekday(r)) || !PeriodInDay(first)) {
    return -1;
  }
  // The smaller count is the limit, so p stays valid for both. With 12 periods in the day and 10
  // for substitutions, 0 to 9 are tested.
  const int periods = std::min(model::PeriodsPerDay(), model::SubstitutionPeriods());
  for (int p = first; p < periods; ++p) {
    if (test(r, model::RecordElement(r), model::RecordDate(r), p)) return p;
  }
  return -1;
}

// The substitute of the word: a teacher other than the absent one, or 0.
int SubstituteAt(model::ConstWords r, int absent, int period) {
  // The absent teacher's own number counts as no substitute: for absent 7, a word naming 7 gives 0
  // and one naming 9 gives 9.
  const int named = model::SubstituteOf(model::PeriodWord(r, period));
  return named == absent ? 0 : named;
}

}  // namespace

int FindDuplicateAbsence(int record) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (r == nullptr) return -1;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords other = model::GetSubstitutionRecord(n);
    // The record is skipped by its number, otherwise it would match itself.
    if (n != record && model::IsAbsenceRecord(other) == model::IsAbsenceRecord(r) &&
        model::RecordDate(other) == model::RecordDate(r) && model::RecordElement(other) == model::RecordElement(r)) {
      return 0;
    }
  }
  return -1;
}

int FindDuplicateSubstitute(int record, int period) {
  return FirstFaultyPeriod(record, period, [record](model::ConstWords r, int absent, std::uint32_t date, int p) {
    const int substitute = SubstituteAt(r, absent, p);
    if (substitute == 0) return false;
    int at = p;
    const int elsewhere = IsSubstitutingAt(substitute, date, at, record);
    return elsewhere != 0;
  });
}

int FindSubstituteWithoutClass(int record, int period) {
  return FirstFaultyPeriod(record, period, [](model::ConstWords r, int absent, std::uint32_t date, int p) {
    // The raw name is used instead of SubstituteAt, because the absent teacher's own name is a
    // fault in the first case below but not in the second.
    const int named = model::SubstituteOf(model::PeriodWord(r, p));
    if (named == 0) return false;
    const model::ConstWords entry =
        TeacherEntry(UnitAtCell(model::kTeachers, absent, model::RecordWeekday(r), p), absent);
    if (entry == nullptr || FirstNonMultipleGroup(GroupListOf(entry)) < 0) return true;
    const int subject = model::EntrySubject(entry);
    const bool needsNobody = model::SubstituteSubjectOrder(subject) >= 0 || IsComplementarySubject(subject) ||
                             ExcursionOrder(entry, date, p) >= 0;
    // Where the class needs nobody, the absent teacher may stand in his own word: for absent 7, a
    // 7 passes and a 9 is a fault.
    return needsNobody && named != absent;
  });
}

int FindAbsentSubstitute(int record, int period) {
  return FirstFaultyPeriod(record, period, [record](model::ConstWords r, int absent, std::uint32_t date, int p) {
    const int substitute = SubstituteAt(r, absent, p);
    int at = p;
    return substitute != 0 && IsAbsentAt(substitute, date, at, record) != 0;
  });
}

int FindEmptyNeed(int record, int period) {
  return FirstFaultyPeriod(record, period, [](model::ConstWords r, int absent, std::uint32_t date, int p) {
    return !NamesTeacher(r, p) && NeedingClass(absent, date, p) != nullptr;
  });
}

int FindNonSubstituteSubstitute(int record, int period) {
  return FirstFaultyPeriod(record, period, [](model::ConstWords r, int absent, std::uint32_t date, int p) {
    const int substitute = SubstituteAt(r, absent, p);
    return substitute != 0 && SubstituteValueAt(substitute, date, p) < 0;
  });
}

int FindRecordFault(int code, int record) {
  // An unknown code gives -1, which a caller cannot tell from a record without the fault.
  switch (code) {
    case 12: return FindDuplicateAbsence(record);
    case 13: return FindSubstituteWithoutClass(record, 0);
    case 14: return FindAbsentSubstitute(record, 0);
    case 15: return FindEmptyNeed(record, 0);
    case 16: return FindNonSubstituteSubstitute(record, 0);
    case 17: return FindDuplicateSubstitute(record, 0);
    default: return -1;
  }
}

}  // namespace substitutions
