/*
 * Answers questions about the classes of a unit in one pass over its entries. Because the groups
 * stand only on the entry that closes a class, both walks carry what they saw in the earlier
 * entries until that entry decides whether it counts, then start afresh. The subject queries share
 * one walk and differ only in their test.
 */
#include "generator/unit_class_queries.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace generator {
namespace {

constexpr int kSeparatedInGroup = 7;  // position type "SG"
constexpr int kFreeInGroup = 6;       // position type "LG"
constexpr int kSubjectRulesByte = 156;

// The high half of the byte: 0x35 gives 3.
int SeparationValue(int subject) { return model::SubjectRecord(subject)[kSubjectRulesByte] >> 4 & 0x0F; }

bool ListsGroup(model::ConstWords entry, int group) {
  bool found = false;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { found = found || g == group; });
  return found;
}

// The subject of the first entry that passes the test and whose class
// includes the group; -1 when none.
template <typename Test>
int FirstClassSubjectWithGroup(int unit, int group, Test test) {
  int candidate = -1;  // the first passing subject of the class being read
  int result = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (result >= 0) return;
    if (candidate < 0 && test(e.subject)) candidate = e.subject;
    if (model::EntryHasNoGroups(entry)) return;
    if (candidate >= 0 && ListsGroup(entry, group)) result = candidate;
    // Dropped at the end of each class, so that a subject passing the test in one class is never
    // credited with the groups of the next.
    candidate = -1;
  });
  return result;
}

}  // namespace

// Sums over every class with the group, including those the teacher is not in: classes {A, B} and
// {C} that both list it give 3 when asked for A, and 0 when asked for D. Entries are counted, so a
// teacher standing in two of them counts twice.
int CountTeachersSharingGroup(int teacher, int group, int unit) {
  int running = 0;
  int result = 0;
  bool seen = false;
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (e.teacher != 0) {
      ++running;
      seen = seen || e.teacher == teacher;
    }
    if (model::EntryHasNoGroups(entry)) return;
    if (ListsGroup(entry, group)) {
      found = found || seen;
      result += running;
    }
    running = 0;
    seen = false;
  });
  return found ? result : 0;
}

int FindSeparatedGroupSubject(int unit, int group) {
  return FirstClassSubjectWithGroup(unit, group,
                                    [](int s) { return model::GetSubjectField156Low(s) == kSeparatedInGroup; });
}

int GetGroupSeparationValue(int unit, int group) {
  if (model::IsMultipleGroup(group)) return 0;
  // Values 0 and 1 count as no separation, and the walk goes on to later entries.
  const int subject = FirstClassSubjectWithGroup(unit, group, [](int s) { return SeparationValue(s) >= 2; });
  return subject < 0 ? 0 : SeparationValue(subject);
}

int FirstClassSubjectOfPair(int unit, int group, int subjectA, int subjectB) {
  return FirstClassSubjectWithGroup(unit, group, [&](int s) { return s == subjectA || s == subjectB; });
}

int HasGroupClassNotFree(int unit, int group) {
  return FirstClassSubjectWithGroup(unit, group, [](int s) { return model::GetSubjectField156Low(s) != kFreeInGroup; }) >= 0
             ? 1
             : 0;
}

}  // namespace generator
