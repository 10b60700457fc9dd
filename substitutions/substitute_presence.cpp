/*
 * Looks through the substitution records, from number 1 up, to tell whether a teacher is away or
 * already covering at a date and period, and reads the timetable for the class that needs a
 * substitute. Both searches try the period itself first and then its totally incompatible periods,
 * and the first match ends them. They write the period of the match back through their argument,
 * so a caller that still needs the one it asked about must keep a copy.
 */
#include "substitutions/substitute_presence.h"

#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {


bool WordNames(model::ConstWords r, int period, int teacher) {
  return period >= 0 && period < model::SubstitutionPeriods() && model::SubstituteOf(model::PeriodWord(r, period)) == teacher;
}

// If periods 2 and 3 exclude each other but period 5 is in the set with 2 and not with 3, the loop
// stops at 5 and they are not equivalent.
bool AreEquivalent(int a, int b) {
  if (model::IsInNonSimultaneousSet(a, b) == 0 || model::IsInNonSimultaneousSet(b, a) == 0) return false;
  for (int j = 0; j < model::PeriodsPerDay(); ++j) {
    if (j != a && j != b && model::IsInNonSimultaneousSet(j, a) != model::IsInNonSimultaneousSet(j, b)) return false;
  }
  return true;
}

// The first equivalent period of the row that lies below (or above) p.
int EquivalentPeriod(int period, bool below) {
  int found = -1;
  ForEachIncompatiblePeriod(period, [&](int q) {
    // The callback cannot end the walk, so the test on found keeps the first hit.
    if (found < 0 && (below ? q < period : q > period) && AreEquivalent(period, q)) found = q;
  });
  return found;
}

}  // namespace

std::uint32_t DateOfRecord(int record) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  return r != nullptr ? model::RecordDate(r) : 0;
}

bool IsAbsenceOfDate(model::ConstWords r, std::uint32_t date) {
  return model::IsAbsenceRecord(r) && model::RecordDate(r) == date && model::RecordElement(r) != 0;
}

int IsAbsentAt(int teacher, std::uint32_t date, int& period, int excluded) {
  const int weekday = model::WeekdayOfDate(date);
  if (!WeekdayInTimetable(weekday) || !PeriodInDay(period)) return 0;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    if (n == excluded || !IsAbsenceOfDate(r, date) || model::RecordElement(r) != teacher) continue;
    // With a class at the period itself, its word alone decides for this record; a later record
    // may still find him away.
    if (UnitAtCell(model::kTeachers, teacher, weekday, period) != 0) {
      if (!WordNames(r, period, teacher)) return 1;
      continue;
    }
    int found = -1;
    ForEachIncompatiblePeriod(period, [&](int q) {
      if (found < 0 && UnitAtCell(model::kTeachers, teacher, weekday, q) != 0 && !WordNames(r, q, teacher)) found = q;
    });
    if (found >= 0) {
      period = found;
      return 1;
    }
  }
  return 0;
}

int IsSubstitutingAt(int teacher, std::uint32_t date, int& period, int excluded) {
  if (!PeriodInDay(period)) return 0;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    // An absent teacher's own record names him for the classes he keeps, which is not covering for
    // somebody else.
    if (n == excluded || !IsAbsenceOfDate(r, date) || model::RecordElement(r) == teacher) continue;
    int found = WordNames(r, period, teacher) ? period : -1;
    if (found < 0) {
      ForEachIncompatiblePeriod(period, [&](int q) {
        if (found < 0 && WordNames(r, q, teacher)) found = q;
      });
    }
    if (found >= 0) {
      period = found;
      // Record 5 with a fixed word gives 0x8005, so the flag must be masked off before the result
      // is used as a record number.
      return n + (model::IsFixedSubstitute(model::PeriodWord(r, found)) ? kFixedSubstituting : 0);
    }
  }
  return 0;
}

model::ConstWords NeedingClass(int absent, std::uint32_t date, int period) {
  if (absent == 0) return nullptr;
  const model::ConstWords entry = TeacherEntry(UnitAtCell(model::kTeachers, absent, model::WeekdayOfDate(date), period), absent);
  if (entry == nullptr) return nullptr;
  const int subject = model::EntrySubject(entry);
  if (IsComplementarySubject(subject) || model::SubstituteSubjectOrder(subject) >= 0 ||
      ExcursionOrder(entry, date, period) >= 0 || FirstNonMultipleGroup(GroupListOf(entry)) < 0) {
    return nullptr;
  }
  return entry;
}

int FirstEquivalentPeriod(int period) {
  const int below = EquivalentPeriod(period, true);
  return below >= 0 ? below : period;
}

// Gives -1 at the end of the chain, whereas FirstEquivalentPeriod falls back to the period itself.
int NextEquivalentPeriod(int period) { return EquivalentPeriod(period, false); }

}  // namespace substitutions
