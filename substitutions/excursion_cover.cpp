/*
 * Works out from the substitution records and the timetable how readily a teacher can be used at a
 * date and period, as an order where -1 means not available. SubstituteValueAt finds the teacher's
 * class and ClassFreeingValue weighs its subject against an excursion of its groups; without a
 * class, IncompatiblePeriodOrder judges the linked periods instead. Group absences come from one
 * shared table for a single date, filled by BuildExcursionCache, or from a scan of the records
 * when the table does not cover the question. The cache therefore changes speed only, but must be
 * rebuilt after the records of its date change.
 */
#include "substitutions/excursion_cover.h"

#include <algorithm>
#include <new>
#include <vector>

#include "model/lists/entry_walk.h"
#include "model/lists/group_counts.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {

struct ExcursionCache {
  std::uint32_t date = 0;
  int groups = 0;
  int periods = 0;
  std::vector<std::uint8_t> away;  // row per group, byte per period
};

ExcursionCache& Cache() {
  static ExcursionCache cache;
  return cache;
}

// An excursion is a record that is not an absence; its element is then read as a group, and a
// non-zero period word means the group is away in that period.
bool IsExcursionAt(model::ConstWords r, std::uint32_t date, int period) {
  return !model::IsAbsenceRecord(r) && model::RecordDate(r) == date && model::PeriodWord(r, period) != 0;
}

int ScanGroupAway(int group, std::uint32_t date, int period) {
  if (period < 0 || period >= model::SubstitutionPeriods()) return 0;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    if (model::RecordElement(r) == group && IsExcursionAt(r, date, period)) return 1;
  }
  return 0;
}


}  // namespace

void BuildExcursionCache(std::uint32_t date) {
  ExcursionCache& c = Cache();
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int periods = model::SubstitutionPeriods();
  try {
    // A negative period count becomes 0 here, since converting it to size_t would ask for a huge
    // table. The sizes below are set only after the allocation succeeds, so they keep matching the
    // table held.
    c.away.assign(static_cast<std::size_t>(groups) * static_cast<std::size_t>(std::max(periods, 0)), 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  c.groups = groups;
  c.periods = periods;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    const int group = model::RecordElement(r);
    // A group at or beyond the current count has no row, so its record must be skipped before the
    // write below.
    if (model::IsAbsenceRecord(r) || model::RecordDate(r) != date || group >= groups) continue;
    for (int p = 0; p < periods; ++p) {
      if (model::PeriodWord(r, p) != 0) c.away[static_cast<std::size_t>(group * periods + p)] = 1;
    }
  }
  c.date = date;
}

void FreeExcursionCache() {
  ExcursionCache& c = Cache();
  c.away = {};
  c.groups = c.periods = 0;
  c.date = 0;
}

int IsGroupAway(int group, std::uint32_t date, int period) {
  const ExcursionCache& c = Cache();
  // The empty test matters after FreeExcursionCache, when the cached date is 0 and a question
  // about date 0 would otherwise match. With 12 periods, group 3 at period 4 is read from byte 3 *
  // 12 + 4 = 40.
  if (date == c.date && !c.away.empty() && group >= 0 && group < c.groups && period >= 0 && period < c.periods) {
    return c.away[static_cast<std::size_t>(group * c.periods + period)];
  }
  return ScanGroupAway(group, date, period);
}

int ExcursionOrder(model::ConstWords entry, std::uint32_t date, int period) {
  const int order = model::SubstituteSubjectOrder(model::kExcursionSubject);
  if (order < 0) return -1;
  bool anyAway = false;
  const model::ConstWords groups = GroupListOf(entry);
  const std::uint8_t* end = model::ListTableEnd(groups);
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (model::IsMultipleGroup(group) != 0) continue;
    // One group still present is enough to keep the class running, so the walk ends here. A list
    // that is empty or holds only multiple groups leaves anyAway false and also gives -1.
    if (IsGroupAway(group, date, period) == 0) return -1;
    anyAway = true;
  }
  return anyAway ? order : -1;
}

int ClassFreeingValue(model::ConstWords entry, std::uint32_t date, int period) {
  const int f = model::SubstituteSubjectOrder(model::EntrySubject(entry));
  const int e = ExcursionOrder(entry, date, period);
  // Subject order 7 and excursion order 5 give 5; 3 and 5 give 3; -1 and 5 give 5. When e is -1
  // the subject's order stands, even if that is -1 too.
  return e >= 0 && (f == -1 || e < f) ? e : f;
}

int SubstituteValueAt(int teacher, std::uint32_t date, int period) {
  if (!WeekdayInTimetable(model::WeekdayOfDate(date)) || !PeriodInDay(period)) return -1;
  const int unit = UnitAtCell(model::kTeachers, teacher, model::WeekdayOfDate(date), period);
  if (unit == 0) return IncompatiblePeriodOrder(teacher, date, period);
  const model::ConstWords entry = TeacherEntry(unit, teacher);
  return entry != nullptr ? ClassFreeingValue(entry, date, period) : -1;
}

int IncompatiblePeriodOrder(int teacher, std::uint32_t date, int period) {
  if (!WeekdayInTimetable(model::WeekdayOfDate(date)) || !PeriodInDay(period) || !IncompatiblePeriodsInUse()) return -1;
  int best = -1;
  bool unavailable = false;
  ForEachIncompatiblePeriod(period, [&](int q) {
    const int unit = UnitAtCell(model::kTeachers, teacher, model::WeekdayOfDate(date), q);
    // This return leaves only the callback, so the flag makes the remaining periods pass without
    // effect once one class cannot be freed. Values 4 and 2 give 2, while 4 and -1 give -1.
    if (unit == 0 || unavailable) return;
    const model::ConstWords entry = TeacherEntry(unit, teacher);
    const int value = entry != nullptr ? ClassFreeingValue(entry, date, period) : -1;
    if (value < 0) unavailable = true;
    if (best < 0 || value < best) best = value;
  });
  return unavailable ? -1 : best;
}

int FindGroupWhereSubjectAlone(int subject) {
  std::vector<std::uint8_t> counters(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), 0);
  // The first group of the entry's list that is neither multiple nor
  // fictitious and appears in one class of the unit only; -1 none.
  const auto aloneIn = [&counters](model::ConstWords entry) {
    const model::ConstWords groups = GroupListOf(entry);
    const std::uint8_t* end = model::ListTableEnd(groups);
    for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
      const int group = model::WordAt(g, 0);
      if (group < static_cast<int>(counters.size()) && model::IsMultipleGroup(group) == 0 &&
          model::IsFictitiousElement(model::kGroups, group) == 0 && counters[static_cast<std::size_t>(group)] == 1) {
        return group;
      }
    }
    return -1;
  };
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const auto hasSubject = [subject](model::ConstWords e, model::ConstWords) { return model::EntrySubject(e) == subject; };
    // Units without the subject are passed over before the costlier count of their groups.
    if (FindUnitEntry(unit, hasSubject) == nullptr) continue;
    model::CountGroupsOfUnit(model::UnitEntryListAt(unit) + model::kWordBytes, counters);
    int found = -1;
    FindUnitEntry(unit, [&](model::ConstWords e, model::ConstWords) {
      if (model::EntrySubject(e) == subject) found = aloneIn(e);
      // Returning true ends the walk at the first entry that yields a group; an entry of the
      // subject without one lets the search go on.
      return found >= 0;
    });
    if (found >= 0) return found;
  }
  return -1;
}

}  // namespace substitutions
