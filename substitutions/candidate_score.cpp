/*
 * Fills a six-byte score for a possible substitute and tells which of two scores wins under the
 * user's ranks. ScoreCandidate first finds the absent teacher's class that needs cover, then what
 * would free the candidate, and writes the bytes only when both exist. CompareCandidateScores
 * reads them with the option bytes of that moment, so scores taken before an option change should
 * not be compared with later ones. The split partner lookups at the end do not use the score and
 * return a teacher number.
 */
#include "substitutions/candidate_score.h"

#include <bit>
#include <cassert>
#include <vector>

#include "model/lists/entry_walk.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitute_presence.h"
#include "substitutions/substitution_cells.h"

namespace substitutions {
namespace {

constexpr int kLevelBits = 0x3F;
constexpr int kTypeBitCount = 16;
// Required criteria are compared before rank 1. Order 0 is missing from the sequence, which is
// what makes a criterion ignored.
constexpr std::array<int, 6> kRankSequence = {kRequiredOrder, 1, 2, 3, 4, 5};


// The absent teacher's class at the cell, when it needs a substitute: its
// entry and its group list from its first group that is not multiple.
struct AbsentClass {
  int unit = 0;
  model::ConstWords entry = nullptr;
  model::ConstWords firstGroup = nullptr;
};

AbsentClass ClassNeedingSubstitute(int absent, std::uint32_t date, int period) {
  AbsentClass c;
  c.entry = NeedingClass(absent, date, period);
  if (c.entry == nullptr) return {};
  c.unit = UnitAtCell(model::kTeachers, absent, model::WeekdayOfDate(date), period);
  const model::ConstWords groups = GroupListOf(c.entry);
  [[maybe_unused]] const std::uint8_t* end = model::ListTableEnd(groups);
  // An entry whose list holds nothing but multiple groups breaks the precondition that the assert
  // states. A null firstGroup is left for the case of no needing class, and ScoreCandidate tests
  // for it.
  for (c.firstGroup = groups; model::IsMultipleGroup(model::WordAt(c.firstGroup, 0)) != 0; c.firstGroup += model::kWordBytes) {
    assert(model::BoundedWord(c.firstGroup, end) != model::kEndWord);
  }
  return c;
}

// Counts the type bits set in both teachers, and with countClear also those clear in both. With
// absent 0110 and candidate 0011 one bit is shared; three of the 16 are set in either, so 13 more
// count and the result is 14. A group outside the model's range keeps the absent teacher's own
// type.
int TypeCoincidence(int candidate, int absent, int group, bool countClear) {
  int absentType = model::TypeBits(model::TeacherRecord(absent));
  if ((SubstitutionOptionByte() & kOptionTypeOfGroup) != 0 && group >= 0 &&
      group < model::ElementCountOfKind(model::kGroups)) {
    absentType = model::TypeBits(model::GroupRecord(group));
  }
  const int candidateType = model::TypeBits(model::TeacherRecord(candidate));
  int count = std::popcount(static_cast<unsigned>(absentType & candidateType));
  if (countClear) count += kTypeBitCount - std::popcount(static_cast<unsigned>((absentType | candidateType) & 0xFFFF));
  return count;
}

// The distinct groups of the absent class, from its first ordinary group to
// the end of its list (multiple groups left out), that the candidate
// teaches in some class of the week.
int GroupsTaught(int candidate, model::ConstWords firstGroup) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<std::uint8_t> taught(static_cast<std::size_t>(groups), 0);
  const int cells = model::Working().cellsPerWeek;
  for (int cell = 0; cell < cells; ++cell) {
    const int unit = UnitAtCell(model::kTeachers, candidate, cell / model::PeriodsPerDay(), cell % model::PeriodsPerDay());
    const model::ConstWords entry = TeacherEntry(unit, candidate);
    if (entry == nullptr) continue;
    const model::ConstWords list = GroupListOf(entry);
    const std::uint8_t* end = model::ListTableEnd(list);
    for (model::ConstWords g = list; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
      const int group = model::WordAt(g, 0);
      if (group < groups) taught[static_cast<std::size_t>(group)] = 1;
    }
  }
  int count = 0;
  const std::uint8_t* end = model::ListTableEnd(firstGroup);
  for (model::ConstWords g = firstGroup; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (group >= groups || model::IsMultipleGroup(group) != 0 || taught[static_cast<std::size_t>(group)] != 1) continue;
    // Marks go from 0 (not taught) to 1 (taught) to 2 (counted), so a group repeated in the absent
    // class's list adds one.
    taught[static_cast<std::size_t>(group)] = 2;  // counted once
    ++count;
  }
  return count;
}

// Two entries of one unit share a split class when, stepping from the
// lower, every entry before the higher has an empty group list.
bool InOneSplitClass(model::ConstWords a, model::ConstWords b) {
  model::ConstWords low = a < b ? a : b;
  const model::ConstWords high = a < b ? b : a;
  const std::uint8_t* end = model::ListTableEnd(low);
  // Entries without groups lead up to the one that carries the list. With A and B empty and C
  // holding groups, A and C match, but C and the entry after it do not, because the walk stops at
  // C. Both pointers must come from the same unit.
  while (low < high && model::BoundedWord(model::EntryGroups(low), end) == model::kEndWord) {
    low = model::SkipEntry(low, end);
  }
  return low == high;
}

// A tie leaves result untouched and lets the caller try the next criterion. The subject byte is an
// order, so smaller wins; for the other bytes, the split partner's included, larger wins.
bool Decides(int criterion, int left, int right, int& result) {
  if (left == right) return false;
  const bool leftBetter = criterion == kCriterionSubject ? left < right : left > right;
  result = leftBetter ? 1 : -1;
  return true;
}

}  // namespace

// Byte 0 holds the option bits and bytes 1 to 5 the ranks of criteria 0 to 4. The upper four bits
// of byte 0 are the print options read in covered_classes.cpp.
std::uint8_t* SubstitutionOptionBytes() { return model::SubstitutionHeaderBytes() + model::kSubstitutionOptionsOffset; }
int SubstitutionOptionByte() { return SubstitutionOptionBytes()[0]; }
int CriterionOrder(int criterion) { return SubstitutionOptionBytes()[1 + criterion]; }

int ScoreCandidate(int candidate, int absent, std::uint32_t date, int period, CandidateScore& score,
                   int countClearBits) {
  const int weekday = model::WeekdayOfDate(date);
  if (absent == 0 || candidate == 0 || absent == candidate || !WeekdayInTimetable(weekday) || !PeriodInDay(period)) {
    return 0;
  }
  const AbsentClass need = ClassNeedingSubstitute(absent, date, period);
  if (need.firstGroup == nullptr) return 0;
  const int unit = UnitAtCell(model::kTeachers, candidate, weekday, period);
  model::ConstWords entry = nullptr;
  int value = -1;
  int result = 0;
  if (unit != 0) {
    entry = TeacherEntry(unit, candidate);
    // A unit at the cell without an entry for this teacher gives -1 and so no candidate; he is not
    // treated as free at that period.
    value = entry != nullptr ? ClassFreeingValue(entry, date, period) : -1;
    result = 1;
  } else {
    value = IncompatiblePeriodOrder(candidate, date, period);
    result = 2;
  }
  if (value < 0) return 0;
  const bool countClear = (SubstitutionOptionByte() & kOptionClearTypeBits) != 0 || countClearBits != 0;
  // Orders start at 0, so the first choice is stored as 1. Nothing is written to the score before
  // this point, which keeps it untouched on every return of 0.
  score[kCriterionSubject] = static_cast<std::uint8_t>(value + 1);
  score[kCriterionLevel] = (model::GetTeacherLevel(candidate) & kLevelBits) == (model::GetTeacherLevel(absent) & kLevelBits);
  score[kCriterionType] =
      static_cast<std::uint8_t>(TypeCoincidence(candidate, absent, model::WordAt(need.firstGroup, 0), countClear));
  score[kCriterionGroup] = static_cast<std::uint8_t>(GroupsTaught(candidate, need.firstGroup));
  score[kCriterionPeriod] = result == 1;
  // The tests run in this order because entry is null when result is 2, and InOneSplitClass may
  // compare only entries of one unit.
  score[kScoreSplitPartner] = result == 1 && unit == need.unit && InOneSplitClass(entry, need.entry);
  return result;
}

int CompareCandidateScores(const CandidateScore& left, const CandidateScore& right) {
  int result = 0;
  if ((SubstitutionOptionByte() & kOptionSplitPartnerFirst) != 0 &&
      Decides(kScoreSplitPartner, left[kScoreSplitPartner], right[kScoreSplitPartner], result)) {
    return result;
  }
  // Criteria sharing a rank are tried in index order. With level ranked 1 and subject 2, a left
  // score of subject 3 and equal level beats a right one of subject 1 and another level, since
  // level decides first.
  for (int rank : kRankSequence) {
    for (int c = 0; c < kCriterionCount; ++c) {
      if (CriterionOrder(c) == rank && Decides(c, left[c], right[c], result)) return result;
    }
  }
  return 0;
}

int SplitPartnerTeacher(int unit, model::ConstWords entry) {
  if (model::IsValidUnit(unit) == 0 || entry == nullptr ||
      model::SubstituteSubjectOrder(model::EntrySubject(entry)) < 0) {
    return 0;
  }
  model::ConstWords run = nullptr;
  const auto isEntry = [&](model::ConstWords e, model::ConstWords start) {
    run = start;
    return e == entry;
  };
  // This first pass is run to learn where the entry's split class starts; the second accepts only
  // entries reported with the same start.
  if (FindUnitEntry(unit, isEntry) == nullptr) return 0;
  const model::ConstWords partner = FindUnitEntry(unit, [&](model::ConstWords e, model::ConstWords start) {
    return start == run && e != entry && model::EntryTeacher(e) > 0 && !IsComplementarySubject(model::EntrySubject(e));
  });
  return partner != nullptr ? model::EntryTeacher(partner) : 0;
}

int SplitPartnerAt(int teacher, int cell) {
  const int periods = model::PeriodsPerDay();
  if (periods <= 0 || cell < 0) return 0;
  // Cells number the week day by day: with 8 periods, cell 37 is weekday 4, period 5.
  const int unit = UnitAtCell(model::kTeachers, teacher, cell / periods, cell % periods);
  return SplitPartnerTeacher(unit, TeacherEntry(unit, teacher));
}

}  // namespace substitutions
