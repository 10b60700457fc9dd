#pragma once
// What the substitutions ask of the working timetable and of the units: the
// class of a teacher or group at a weekday and period, the teacher's own
// entry in a unit, the group list a class reads, and the totally
// incompatible periods of a period.
#include "model/lists/entry_walk.h"
#include "model/model.h"

namespace substitutions {

bool WeekdayInTimetable(int weekday);
bool PeriodInDay(int period);
// The ElementTimetable cell of a group (kind 1) or teacher (kind 3): above 0
// the unit there, 0 free, below 0 minus an availability mark; 0 when the
// working timetable is not built or the place is outside it.
int TimetableCell(int kind, int element, int weekday, int period);
inline int UnitAtCell(int kind, int element, int weekday, int period) {
  const int cell = TimetableCell(kind, element, weekday, period);
  return cell > 0 ? cell : 0;
}

// Whether the entry has a group list of its own (it ends its split class).
bool HasOwnGroups(model::ConstWords entry);
// Calls visit(entry, runStart) for the entries of the unit in order, runStart
// being the first entry of the split class the entry belongs to, until
// visit returns true; the entry it stopped at, or null.
template <typename Visit>
model::ConstWords FindUnitEntry(int unit, Visit visit) {
  if (model::IsValidUnit(unit) == 0) return nullptr;
  const model::ConstWords entries = model::UnitEntryListAt(unit) + model::kWordBytes;
  const std::uint8_t* end = model::ListTableEnd(entries);
  model::ConstWords runStart = entries;
  for (model::ConstWords e = entries; model::CanRead(e, end, model::kEntryFixedWords + 1) &&
                                      model::BoundedWord(e, end) != model::kEndWord;
       e = model::SkipEntry(e, end)) {
    if (visit(e, runStart)) return e;
    if (HasOwnGroups(e)) runStart = model::SkipEntry(e, end);
  }
  return nullptr;
}
// The first entry of the unit whose teacher is the given one; null when none.
model::ConstWords TeacherEntry(int unit, int teacher);
// The group list that belongs to an entry: its own, or that of the next
// entry of its run that has groups.
model::ConstWords GroupListOf(model::ConstWords entry);
// The first group of a group list that is not a multiple group; -1 none.
int FirstNonMultipleGroup(model::ConstWords groups);
// The class of a substitute subject, or whose groups are all away, or of a
// complementary subject needs no substitute.
bool IsComplementarySubject(int subject);

// Whether some period of the day has totally incompatible periods.
bool IncompatiblePeriodsInUse();
// The totally incompatible periods of a period (entries 16 to 39 of its row
// that are periods of the day), in row order.
constexpr int kFirstIncompatibleEntry = 16;
constexpr int kIncompatibleEntryEnd = 40;
template <typename Visit>
void ForEachIncompatiblePeriod(int period, Visit visit) {
  for (int i = kFirstIncompatibleEntry; i < kIncompatibleEntryEnd; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q >= 0 && q < model::PeriodsPerDay()) visit(q);
  }
}

}  // namespace substitutions
