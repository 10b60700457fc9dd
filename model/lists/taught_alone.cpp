/*
 * Decides whether one teacher alone gives a group its classes in an entry list. TaughtOnlyBy cuts
 * the list into runs, each closed by an entry with a group that counts, and JudgeRun goes through
 * the teachers of the runs that hold the group. ClearEntryTeacherAndCount asks the same for one
 * entry of a block by writing a marker into the block table for the length of the count.
 */
#include "model/lists/taught_alone.h"

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kEntryTeacherNumberBits = 0x1FF;

bool CountsAsRealGroup(int word, bool anyGroup) { return anyGroup || IsFictitiousElement(kGroups, word) == 0; }

// Whether the entry's own group list holds a group that ends a run.
bool EndsRun(ConstWords entry, const std::uint8_t* end, bool anyGroup) {
  for (ConstWords g = EntryGroups(entry); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
    if (CountsAsRealGroup(services::ReadU16(g), anyGroup)) return true;
  }
  return false;
}

// Whether g stands in the entry's group list from its first group that
// ends a run on.
bool RunHolds(ConstWords entry, const std::uint8_t* end, int group, bool anyGroup) {
  // Waiting for a counting group cannot miss the one asked for: a group that is not fictitious
  // starts the search itself, and for a fictitious one any group does.
  bool searching = false;
  for (ConstWords g = EntryGroups(entry); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
    const int word = services::ReadU16(g);
    searching = searching || CountsAsRealGroup(word, anyGroup);
    if (searching && word == group) return true;
  }
  return false;
}

bool SubjectTeacherIndexExists() { return TableCapacity(kSubjectTeacherIndexTable) > 0; }

// An entry without teacher whose subject some teacher could give: the
// group is not taught by one teacher alone there.
bool UncoveredClass(ConstWords entry) {
  const int subject = EntrySubject(entry);
  if (IsFictitiousElement(kSubjects, subject) != 0) return false;
  return !SubjectTeacherIndexExists() || WordAt(SubjectTeachersAt(subject), 0) != kEndWord;
}

enum class Verdict { Unknown, Alone, Shared };

// The entries of one run that holds g, from first up to and including last.
Verdict JudgeRun(ConstWords first, ConstWords last, const std::uint8_t* end, int teacher, bool noTeacherRule,
                 Verdict sofar) {
  // Other fictitious teachers are passed over, and a single other real teacher outweighs any
  // match. Alone needs at least one entry of the teacher in this or an earlier run that holds the
  // group.
  for (ConstWords e = first;; e = SkipEntry(e, end)) {
    const int t = EntryTeacher(e);
    if (t == teacher) {
      sofar = Verdict::Alone;
    } else if (t != 0 && IsFictitiousElement(kTeachers, t) == 0) {
      return Verdict::Shared;
    } else if (t == 0 && noTeacherRule && UncoveredClass(e)) {
      return Verdict::Shared;
    }
    if (e == last) return sofar;
  }
}

int TaughtOnlyBy(ConstWords entries, int teacher, int group, bool noTeacherRule) {
  const std::uint8_t* end = ListTableEnd(entries);
  // Asking for a fictitious group makes every group count, so runs then close at any entry with
  // groups.
  const bool anyGroup = IsFictitiousElement(kGroups, group) != 0;
  Verdict verdict = Verdict::Unknown;
  ConstWords runStart = entries;
  for (ConstWords e = entries; BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords); e = SkipEntry(e, end)) {
    // An entry without a counting group stays in the open run and is judged with the entry that
    // closes it; entries after the last closing one are not judged.
    if (!EndsRun(e, end, anyGroup)) continue;
    if (RunHolds(e, end, group, anyGroup)) {
      verdict = JudgeRun(runStart, e, end, teacher, noTeacherRule, verdict);
      if (verdict == Verdict::Shared) return 0;
    }
    runStart = SkipEntry(e, end);
  }
  return verdict == Verdict::Alone ? 1 : 0;
}

}  // namespace

int PeriodGroupTaughtOnlyBy(ConstWords entries, int teacher, int group) {
  return TaughtOnlyBy(entries, teacher, group, true);
}

int UnitGroupTaughtOnlyBy(int unit, int teacher, int group) {
  if (!IsValidUnit(unit)) return 0;
  // The step of one word passes the unit's header, and false means an entry without teacher does
  // not spoil the result here.
  return TaughtOnlyBy(UnitEntryListAt(unit) + kWordBytes, teacher, group, false);
}

int ClearEntryTeacherAndCount(int block, int entry, int group) {
  if (!IsValidBlock(block) || entry < 1) return 0;
  const Words header = BlockRecordAt(block);
  const std::uint8_t* end = ListTableEnd(header);
  Words e = header + kWordBytes;
  for (int k = 1; k < entry && BoundedWord(e, end) != kEndWord; ++k) e = const_cast<Words>(SkipEntry(e, end));
  if (BoundedWord(e, end) == kEndWord || !CanRead(e, end, kEntryFixedWords)) return 0;
  const int teacherWord = WordAt(e, 2);
  // The mask clears only the low nine bits, so the entry keeps its flags while the marker takes
  // the place of its teacher number.
  SetWordAt(e, 2, (teacherWord & ~kEntryTeacherNumberBits) | kTaughtAloneMarker);
  int periods = 0;
  ForEachBlockPeriod(header, kSessionMaskClearFlags, true,
                     [&](ConstWords list) { periods += PeriodGroupTaughtOnlyBy(list, kTaughtAloneMarker, group); });
  // The saved word goes back whole, so the table ends as it began.
  SetWordAt(e, 2, teacherWord);
  return periods;
}

}  // namespace model
