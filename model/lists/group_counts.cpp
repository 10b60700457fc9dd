/*
 * Tallies how often each group occurs in an entry list, in byte counters indexed by group number.
 * Three of the counters share one loop and differ only in the filter on subject and teacher; they
 * read a class's groups through ForEachGroupOfClass, which may look ahead to a later entry.
 * CountClassesPerGroup instead follows the runs itself and reads only the list each entry carries.
 */
#include "model/lists/group_counts.h"

#include <algorithm>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"

namespace model {
namespace {

constexpr int kCounterTop = 255;

bool CountsAsRealTeacher(int teacher) { return teacher != 0 && IsFictitiousElement(kTeachers, teacher) == 0; }
// Subject 0 is an ordinary subject here, whereas teacher 0 is ruled out before the fictitious
// test.
bool CountsAsRealSubject(int subject) { return IsFictitiousElement(kSubjects, subject) == 0; }

// The per-group marks of one counted class (or run).
class GroupMarks {
 public:
  explicit GroupMarks(std::size_t groups) : marks_(groups, 0) {}
  void Clear() { std::fill(marks_.begin(), marks_.end(), 0); }
  // True the first time the group is met since the last clear; groups past
  // the counters are never counted.
  bool FirstTime(int group) {
    // Callers index their counters with the group unchecked after a true result, so marks_ must
    // have the same size as the counters.
    if (group < 0 || static_cast<std::size_t>(group) >= marks_.size() || marks_[static_cast<std::size_t>(group)] != 0) {
      return false;
    }
    marks_[static_cast<std::size_t>(group)] = 1;
    return true;
  }

 private:
  std::vector<std::uint8_t> marks_;
};

void AddCapped(std::uint8_t& counter, int amount) {
  // The sum is formed as an int, so 250 + 10 stops at 255 instead of wrapping to 4.
  counter = static_cast<std::uint8_t>(std::min(static_cast<int>(counter) + amount, kCounterTop));
}

template <typename Filter>
int CountGroupsOfFilteredClasses(ConstWords entries, std::span<std::uint8_t> counters, Filter counted) {
  std::fill(counters.begin(), counters.end(), 0);
  GroupMarks marks(counters.size());
  int count = 0;
  const std::uint8_t* end = ListTableEnd(entries);
  for (ConstWords e = entries; CanRead(e, end, kEntryFixedWords) && BoundedWord(e, end) != kEndWord;
       e = SkipEntry(e, end)) {
    if (!counted(EntrySubject(e), EntryTeacher(e))) continue;
    // Cleared for each counted class, not each run: two counted classes reading the same list with
    // group 7 give it 2, while a 7 repeated within one list gives 1.
    marks.Clear();
    ForEachGroupOfClass(e, [&](int group) {
      if (!marks.FirstTime(group)) return;
      ++count;
      AddCapped(counters[static_cast<std::size_t>(group)], 1);
    });
  }
  return count;
}

}  // namespace

ClassGroupStart FindClassGroupStart(ConstWords entry) {
  Words first = nullptr;
  Words included = FindFirstIncludedGroup(const_cast<Words>(entry), &first);
  return {first, included};
}

int CountGroupsOfUnit(ConstWords entries, std::span<std::uint8_t> counters) {
  return CountGroupsOfFilteredClasses(entries, counters, [](int, int teacher) { return CountsAsRealTeacher(teacher); });
}

int CountGroupsOfRealClasses(ConstWords entries, std::span<std::uint8_t> counters) {
  return CountGroupsOfFilteredClasses(entries, counters,
                                      [](int subject, int teacher) { return CountsAsRealTeacher(teacher) && CountsAsRealSubject(subject); });
}

int CountGroupsOfRealSubjects(ConstWords entries, std::span<std::uint8_t> counters) {
  return CountGroupsOfFilteredClasses(entries, counters, [](int subject, int) { return CountsAsRealSubject(subject); });
}

int CountClassesPerGroup(ConstWords entries, std::span<std::uint8_t> counters) {
  std::fill(counters.begin(), counters.end(), 0);
  GroupMarks marks(counters.size());
  int count = 0;
  int classesInRun = 0;
  const std::uint8_t* end = ListTableEnd(entries);
  for (ConstWords e = entries; CanRead(e, end, kEntryFixedWords) && BoundedWord(e, end) != kEndWord;
       e = SkipEntry(e, end)) {
    // Entries without groups only lengthen the run. If the third entry of a run is the first with
    // a list, say 4 and 9, both counters rise by 3 and count by 2. Entries after the last list add
    // nothing.
    if (classesInRun == 0) marks.Clear();
    ++classesInRun;
    bool runEnds = false;
    for (ConstWords g = EntryGroups(e); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
      // Set before the group is checked, so a list of uncounted groups still closes the run.
      runEnds = true;
      const int group = WordAt(g, 0);
      if (!marks.FirstTime(group)) continue;
      ++count;
      AddCapped(counters[static_cast<std::size_t>(group)], classesInRun);
    }
    if (runEnds) classesInRun = 0;
  }
  return count;
}

}  // namespace model
