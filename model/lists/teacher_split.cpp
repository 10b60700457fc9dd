/*
 * Supports dividing one teacher's classes between that teacher and a second one. One part finds
 * candidates: it compares the free cells of groups to detect two shifts, or sorts entries by
 * chosen groups or by a subject flag, and keeps the teachers with classes on both sides. The other
 * part applies a SplitRule: RecordsWithClassesToMove lists the blocks or units concerned and
 * MoveRecordClassesToSecondTeacher rewrites their entries, both asking GoesToSecondTeacher. The
 * ElementMarkArray is shared state: group choices are read from it, and MarkShiftSplitTeachers
 * overwrites it with teacher marks, so TakeChosenGroups has to run before that.
 */
#include "model/lists/teacher_split.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/cell_grids.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms_marking.h"

namespace model {
namespace {

constexpr int kSplitOverUnits = 6;
constexpr int kNoFreePeriod = -1;
// Start value for the search of the earliest free period; a period found on some day replaces it
// through std::min.
constexpr int kNoFreeCellPeriod = 48;
constexpr int kTwinAbbreviationLength = 4;
constexpr int kTwinNameLength = 34;

bool IsFreeCell(int group, int day, int period) {
  return GetGridMark(AvailabilityGrid(GroupRecord(group)), day, period) == kMarkBlank;
}

// A group that takes part in the shift comparison: neither multiple nor
// fictitious.
bool IsShiftGroup(int group) { return IsMultipleGroup(group) == 0 && IsFictitiousElement(kGroups, group) == 0; }

// Per day, the last (or first) free period of the group; kNoFreePeriod on a day
// without one.
std::array<int, 8> FreePeriodsByDay(int group, bool last) {
  std::array<int, 8> periods{};
  periods.fill(kNoFreePeriod);
  // The result has eight slots, so days beyond the eighth are not looked at, and slots past
  // DayCount() keep kNoFreePeriod.
  const int days = std::min(DayCount(), static_cast<int>(periods.size()));
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (!IsFreeCell(group, d, p)) continue;
      periods[d] = p;
      // Stopping at the first hit gives the first free period; without the break later hits
      // overwrite it, which leaves the last one.
      if (!last) break;
    }
  }
  return periods;
}

// Asking for the last or the first free period makes no difference here, since a day has either
// both or neither.
bool HasFreeCell(int group) {
  const std::array<int, 8> last = FreePeriodsByDay(group, true);
  return std::any_of(last.begin(), last.end(), [](int p) { return p != kNoFreePeriod; });
}

// A unit that the split leaves alone: not a valid unit, or one fixed by a
// code (only when placed, unless anyFixed).
bool SkippedUnit(int unit, bool anyFixed) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return true;
  if (GetUnitFixCode(unit) == 0) return false;
  // A fixed unit without a placement is still walked when anyFixed is false; only the combination
  // of fix code and placement keeps it out.
  return anyFixed || IsPlacedHeader(WordAt(UnitEntryListAt(unit), 0));
}

// Calls visit(number, entry) for each entry of every block, or of every unit
// the split does not leave alone.
template <typename Visit>
void ForEachSplitEntry(int recordKind, bool anyFixedUnit, Visit visit) {
  const bool units = recordKind == kSplitOverUnits;
  const int count = units ? UnitCount() : BlockCount();
  for (int number = 1; number <= count; ++number) {
    if (units ? SkippedUnit(number, anyFixedUnit) : !IsValidBlock(number)) continue;
    // The visitor returns true so that the walk goes on to the next entry; callers of
    // ForEachSplitEntry therefore see each entry of the record and cannot stop early.
    ForEachEntry(EntriesOfUnitOrBlock(number, recordKind), [&](ConstWords entry, const UnpackedUnitEntry&) {
      visit(number, entry);
      return true;
    });
  }
}

// The groups that apply to an entry: its own, or those of the next entry
// that has groups.
template <typename Visit>
void ForEachEntryGroup(ConstWords entry, Visit visit) {
  const std::uint8_t* end = ListTableEnd(entry);
  // The group list of an entry without groups is found further on, so several entries in a row can
  // share one list. The cast is there for the parameter type; the words are only read here.
  for (ConstWords g = FirstEntryWithGroups(const_cast<Words>(entry)); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
    visit(WordAt(g, 0));
  }
}

// The range test comes first because the mark array has a fixed size, and a group number may be
// negative or beyond it.
bool IsChosenGroup(int group) {
  return group >= 0 && group < kElementMarkArraySize && (ElementMarkArray()[group] & kSplitChosen) != 0;
}

bool SameTwinText(ConstRecord a, ConstRecord b) {
  return std::memcmp(Abbreviation(a), Abbreviation(b), kTwinAbbreviationLength) == 0 &&
         std::memcmp(Name(a), Name(b), kTwinNameLength) == 0;
}

}  // namespace

// Scans the whole week and records on which side of the period free cells lie. With period 4, free
// cells at 2 and 5 give kShiftBoth, while free cells at 4 and 5 give kShiftSecond, since the
// period itself counts as the later side.
int GroupShiftCode(int group, int period) {
  if (IsMultipleGroup(group) != 0) return kShiftNone;
  bool before = false;
  bool after = false;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (!IsFreeCell(group, d, p)) continue;
      (p < period ? before : after) = true;
    }
  }
  if (before && after) return kShiftBoth;
  if (before) return kShiftFirst;
  return after ? kShiftSecond : kShiftNone;
}

int FindShiftSeparatedGroups() {
  const int groups = ElementCountOfKind(kGroups);
  for (int g = 0; g < groups; ++g) {
    if (!IsShiftGroup(g) || !HasFreeCell(g)) continue;
    // The last free period of g is set against the first of g2, so g is taken as the earlier shift
    // and g2, which has the higher number, as the later one. A pair numbered the other way round
    // is not detected.
    const std::array<int, 8> lastOfG = FreePeriodsByDay(g, true);
    for (int g2 = g + 1; g2 < groups; ++g2) {
      if (!IsShiftGroup(g2)) continue;
      const std::array<int, 8> firstOfG2 = FreePeriodsByDay(g2, false);
      bool separated = true;
      int earliest = kNoFreeCellPeriod;
      for (std::size_t d = 0; d < firstOfG2.size(); ++d) {
        if (firstOfG2[d] == kNoFreePeriod) continue;
        // A day where g has no free period holds -1 in lastOfG, so any first period of g2 passes.
        // With g free up to 4, g2 must start at 5 or later that day; starting at 4 breaks the
        // separation.
        if (firstOfG2[d] <= lastOfG[d]) separated = false;
        earliest = std::min(earliest, firstOfG2[d]);
      }
      if (separated) return earliest;
    }
  }
  return -1;
}

int MarkShiftSplitTeachers(int recordKind, int period) {
  const int groups = ElementCountOfKind(kGroups);
  std::vector<int> shift(static_cast<std::size_t>(groups));
  // The codes are computed once per group, because the entry walk below asks for them again for
  // each group of each entry.
  for (int g = 0; g < groups; ++g) shift[static_cast<std::size_t>(g)] = GroupShiftCode(g, period);

  const int teachers = std::min(ElementCountOfKind(kTeachers), kElementMarkArraySize);
  std::vector<int> bits(static_cast<std::size_t>(teachers), 0);
  ForEachSplitEntry(recordKind, false, [&](int, ConstWords entry) {
    // Entries whose subject has this flag do not count, so they can neither qualify a teacher nor
    // rule one out.
    if (SubjectFlag04(EntrySubject(entry)) != 0) return;
    const int teacher = EntryTeacher(entry);
    if (teacher >= teachers) return;
    ForEachEntryGroup(entry, [&](int g) {
      if (g < 0 || g >= groups || IsMultipleGroup(g) != 0) return;
      // Each shift code sets its own bit: first 1, second 2, both 4, none 8. The sum 3 tested
      // below thus means first and second were both met and nothing else; one group with free
      // cells on both sides makes it at least 4 and excludes the teacher.
      bits[static_cast<std::size_t>(teacher)] |= 1 << shift[static_cast<std::size_t>(g)];
    });
  });

  std::uint8_t* marks = ElementMarkArray();
  // The whole array is cleared, not just the part for teachers, so group choices held in it are
  // gone after this call.
  std::fill(marks, marks + kElementMarkArraySize, 0);
  int marked = 0;
  // Teacher 0 is passed over and keeps the mark 0.
  for (int t = 1; t < teachers; ++t) {
    marks[t] = bits[static_cast<std::size_t>(t)] == 3 ? 1 : 0;
    marked += marks[t];
  }
  return marked;
}

void DropOneSidedTeachers(SplitTeacherMarks& marks, int chosenGroups, int recordKind) {
  // Passing true leaves out fixed units even when they are not placed, so their classes do not
  // count towards either side.
  ForEachSplitEntry(recordKind, true, [&](int, ConstWords entry) {
    const int teacher = EntryTeacher(entry);
    if (teacher >= static_cast<int>(marks.size()) || (marks[static_cast<std::size_t>(teacher)] & kSplitChosen) == 0) return;
    int side = 0;
    if (chosenGroups > 0) {
      // An entry without an applying group adds no side, so it cannot keep a teacher marked by
      // itself.
      const int first = FirstApplyingGroup(entry);
      if (first >= 0) side = IsChosenGroup(first) ? kSplitSecondSide : kSplitFirstSide;
    } else {
      side = SubjectFlag04(EntrySubject(entry)) != 0 ? kSplitFirstSide : kSplitSecondSide;
    }
    marks[static_cast<std::size_t>(teacher)] |= static_cast<std::uint8_t>(side);
  });
  // Number 0 is cleared separately because the loop below starts at 1.
  if (!marks.empty()) marks[0] = 0;
  for (std::size_t t = 1; t < marks.size(); ++t) {
    // Both side bits add up to 192. A chosen teacher with one side has 2 + 64 = 66 or 2 + 128 =
    // 130 and is unmarked; with both it has 194 and stays, the side bits remaining in its mark.
    if ((marks[t] & kSplitChosen) != 0 && marks[t] < (kSplitSecondSide | kSplitFirstSide)) marks[t] = 0;
  }
}

int UnmarkTeachersWithTwin(SplitTeacherMarks& marks) {
  const int teachers = std::min(ElementCountOfKind(kTeachers), static_cast<int>(marks.size()));
  int left = 0;
  for (int i = 1; i < teachers; ++i) {
    if (marks[static_cast<std::size_t>(i)] == 0) continue;
    bool twin = false;
    for (int j = i + 1; j < teachers && !twin; ++j) {
      // A twin counts only when it is itself unmarked. As j lies after i, this loop has not
      // changed its mark yet, so the test sees the value the caller passed in.
      twin = IsFictitiousElement(kTeachers, j) != 0 && marks[static_cast<std::size_t>(j)] == 0 &&
             SameTwinText(TeacherRecord(i), TeacherRecord(j));
    }
    if (twin) {
      marks[static_cast<std::size_t>(i)] = 0;
    } else {
      ++left;
    }
  }
  return left;
}

bool GoesToSecondTeacher(const std::uint8_t* entry, const SplitRule& rule) {
  // Tested before the rule is looked at, so a fixed teacher keeps the entry whichever way the
  // split is made.
  if ((WordAt(entry, 1) & kEntryTeacherFixed) != 0) return false;
  if (rule.byShift) {
    bool second = false;
    bool decided = false;
    ForEachEntryGroup(entry, [&](int g) {
      // The walk over the groups cannot be stopped, so the flag makes the first group that is not
      // multiple decide and the later ones count for nothing. An entry with no such group stays
      // with the first teacher.
      if (decided || IsMultipleGroup(g) != 0) return;
      decided = true;
      second = GroupShiftCode(g, rule.period) == kShiftSecond;
    });
    return second;
  }
  const auto& groups = rule.secondGroups;
  // With no group flag set, or an empty list, the subject flag decides instead of the groups.
  if (std::find(groups.begin(), groups.end(), true) == groups.end()) return SubjectFlag04(EntrySubject(entry)) != 0;
  const int first = FirstApplyingGroup(entry);
  // A missing group (negative) or one beyond the flags leaves the entry with the first teacher.
  return first >= 0 && first < static_cast<int>(groups.size()) && groups[static_cast<std::size_t>(first)];
}

// Copies the choice into the rule, so later changes of the ElementMarkArray no longer affect it.
void TakeChosenGroups(SplitRule& rule) {
  const int groups = std::min(ElementCountOfKind(kGroups), kElementMarkArraySize);
  rule.secondGroups.assign(static_cast<std::size_t>(groups), false);
  for (int g = 0; g < groups; ++g) rule.secondGroups[static_cast<std::size_t>(g)] = IsChosenGroup(g);
}

std::vector<int> RecordsWithClassesToMove(int recordKind, int first, const SplitRule& rule) {
  std::vector<int> records;
  ForEachSplitEntry(recordKind, false, [&](int number, ConstWords entry) {
    if (EntryTeacher(entry) != first || !GoesToSecondTeacher(entry, rule)) return;
    // Entries of one record are visited one after another, so comparing with the last number
    // stored is enough to list each record once.
    if (records.empty() || records.back() != number) records.push_back(number);
  });
  return records;
}

// Does not test fix codes or placement: placed units with a fix code are left alone only because
// RecordsWithClassesToMove does not list them, so numbers should come from there.
int MoveRecordClassesToSecondTeacher(int recordKind, int number, int first, int second, const SplitRule& rule) {
  int moved = 0;
  ForEachEntry(EntriesOfUnitOrBlock(number, recordKind), [&](ConstWords entry, const UnpackedUnitEntry&) {
    if (EntryTeacher(entry) == first && GoesToSecondTeacher(entry, rule)) {
      const Words writable = const_cast<Words>(entry);
      // The low nine bits of word 2 hold the teacher and the upper bits must survive. For example,
      // 0x0605 with second teacher 0x12 becomes 0x0612.
      SetWordAt(writable, 2, (WordAt(entry, 2) & ~0x1FF) | (second & 0x1FF));
      ++moved;
    }
    return true;
  });
  return moved;
}

}  // namespace model
