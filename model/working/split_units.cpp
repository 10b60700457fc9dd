/*
 * Checks whether split units stand on days that their option allows. CheckSplitUnit compares the
 * day of one placed unit with that of each related unit and then looks for whole-class units on
 * the days from one to the other. IsAnySplitUnitViolated applies it to a unit and then to its
 * related units. Both go through FirstRelated, which stops at the first non-zero answer, so 0
 * means "go on" in the callbacks. Days come from the working timetable, which must hold the
 * current placements.
 */
#include "model/working/split_units.h"

#include <algorithm>
#include <array>

#include "model/working/working_timetable.h"
#include "model/model.h"

namespace model {
namespace {

constexpr int kOneDay = 0;
constexpr int kAnyDays = 2;
constexpr int kNoTest = 3;
// A gap of up to seven days passes, which leaves this option to the whole-class test.
constexpr int kAnyDaysDistance = 7;
constexpr int kRelationsLeavingOwnChain = 3;  // both kinds of relation word, own chain left out

int DayOfPlaced(int unit) {
  const int cell = UnitCellInWorkingTimetable(unit);
  const int periods = PeriodsPerDay();
  // With 6 periods a day, cell 13 is on day 2. A cell at or past the week's end gives -1, as does
  // a day without periods, which also avoids dividing by zero.
  return cell < Working().cellsPerWeek && periods > 0 ? cell / periods : -1;
}

int SplitOption(int unit, int options) {
  // The shift binds before the mask, so this reads bits 12 and 13 of word 0: 0x2000 gives 2.
  const int option = WordAt(UnitRelationRecordAt(unit), 0) >> 12 & 3;
  return option == kOneDay && (options & kDayWideningBits) ? kOneDay + 1 : option;
}

// The days of the placed units that the unit's chain relates to as whole
// classes (relation words without bit 15) and that are related to `other`.
std::array<bool, kMaxDays> WholeClassDays(int unit, int other) {
  std::array<bool, kMaxDays> days{};
  int member = unit;
  // The step limit ends the walk even if the chain never leads back to the starting unit.
  for (int step = 0; step < kMaxChainUnits; ++step) {
    const ConstWords words = GetUnitRelationWords(member);
    // Word 0 carries the option bits, so relation words are read from index 1.
    for (int i = 1; i <= CountUnitRelations(member); ++i) {
      const int w = WordAt(words, i);
      if (w & kSplitRelation) continue;
      const int related = w & 0x7FFF;
      const int day = IsValidUnit(related) ? DayOfPlaced(related) : -1;
      if (day >= 0 && day < kMaxDays && AreUnitsRelatedThroughChains(related, other)) days[day] = true;
    }
    member = NextUnitInChainUnchecked(member);
    if (member == unit || !IsValidUnit(member)) break;
  }
  return days;
}

// Calls test(related) for each unit related to the unit, in order, until it
// answers non-zero; returns that answer or 0.
template <typename Test>
int FirstRelated(int unit, Test test) {
  for (int k = 0;; ++k) {
    const int related = EnumerateUnitRelations(unit, k, kRelationsLeavingOwnChain);
    if (related <= 0) return 0;
    if (const int answer = test(related)) return answer;
  }
}

}  // namespace

int CheckSplitUnit(int unit, int options) {
  if (!(UnitRunFlagsInWorkingTimetable(unit) & kRunSplitInChain)) return 0;
  const int day = DayOfPlaced(unit);
  const int option = SplitOption(unit, options);
  if (day < 0 || option == kNoTest) return 0;
  const int distance = option == kAnyDays ? kAnyDaysDistance : option;
  return FirstRelated(unit, [&](int other) {
    const int otherDay = DayOfPlaced(other);
    // A partner without a day cannot break the option yet.
    if (otherDay < 0 || GetUnitRelationKind(other, unit) == 0) return 0;
    const int result = std::min(unit, other);
    const int lo = std::min(day, otherDay);
    const int hi = std::max(day, otherDay);
    // Option 1 doubles as its own distance: days 1 and 2 pass, days 1 and 3 differ by 2 and fail.
    if (hi - lo > distance) return result;
    const std::array<bool, kMaxDays> whole = WholeClassDays(unit, other);
    // Both end days are included, so a whole class on the split's own day also breaks it, even
    // when the two units share that day.
    return std::any_of(whole.begin() + lo, whole.begin() + hi + 1, [](bool d) { return d; }) ? result : 0;
  });
}

int IsAnySplitUnitViolated(int unit, int options) {
  const auto broken = [&](int u) { return (UnitRunFlagsInWorkingTimetable(u) & kRunSplitInChain) ? CheckSplitUnit(u, options) : 0; };
  if (const int answer = broken(unit)) return answer;
  return FirstRelated(unit, broken);
}

}  // namespace model
