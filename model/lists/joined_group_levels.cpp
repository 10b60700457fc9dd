/*
 * Walks the classes of blocks or units, reduces the groups of each class to one common level or
 * course, and either records it per subject or looks for the first record where the groups
 * disagree. The walk gathers entries into a class until one lists groups, then hands the class to
 * a visitor. The marking methods share ElementMarkArray and do not reset it, so the caller must
 * fill it with the start value of the scan beforehand.
 */
#include "model/lists/joined_group_levels.h"

#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/list_words.h"

namespace model {
namespace {

constexpr int kValueBits = 0x7F;
// Differs from the start value 64, so a subject seen with fictitious groups alone is told apart
// from one never seen.
constexpr int kAllFictitiousLevel = 63;

// The value all the class's groups share; `of` gives a group's value,
// negative when the group does not count.
template <typename Of>
int CommonValue(const std::vector<int>& groups, Of of) {
  int common = kNoCommonValue;
  for (const int g : groups) {
    const int v = of(g);
    // Groups without a value are passed over: 3, -1, 3 gives 3, while 3, 5 gives kMixedValues.
    if (v < 0) continue;
    if (common == kNoCommonValue) {
      common = v;
    } else if (common != v) {
      return kMixedValues;
    }
  }
  return common;
}

bool RealSubject(int s) { return s < ElementCountOfKind(kSubjects) && IsFictitiousElement(kSubjects, s) == 0; }

// Calls visit for every class of a block (4) or a unit (6) with a subject
// that is not fictitious.
template <typename Visit>
void ForEachClass(int number, int list, Visit visit) {
  // One object is reused for the classes of the record, so a visitor must copy what it wants to
  // keep.
  JoinedClass c{number, {}, {}};
  bool real = false;
  ForEachEntry(EntriesOfUnitOrBlock(number, list), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    c.entries.push_back(const_cast<Words>(entry));
    real = real || RealSubject(e.subject);
    // An entry without groups leaves the class open and the next entry joins it. Entries after the
    // last one with groups form no class and are never visited.
    if (EntryHasNoGroups(entry)) return true;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { c.groups.push_back(g); });
    if (real) visit(c);
    c.entries.clear();
    c.groups.clear();
    real = false;
    return true;
  });
}

template <typename Visit>
void ForEachClassOfList(int list, Visit visit) {
  const int count = list == kJoinedInUnits ? UnitCount() : BlockCount();
  for (int n = 1; n <= count; ++n) {
    if (list == kJoinedInUnits && IsUnitInvalid(n)) continue;
    ForEachClass(n, list, visit);
  }
}

std::vector<int> SubjectsOf(const JoinedClass& c) {
  std::vector<int> subjects;
  for (const Words entry : c.entries) subjects.push_back(EntrySubject(entry));
  return subjects;
}

int FirstRecordWithMixed(int list, int (*common)(const std::vector<int>&)) {
  int found = 0;
  ForEachClassOfList(list, [&](const JoinedClass& c) {
    // The walk runs on after a find, so the test on found keeps the first record. Records start at
    // 1, which leaves 0 free for none.
    if (found == 0 && common(c.groups) == kMixedValues) found = c.record;
  });
  return found;
}

// A class's value met by its subjects: the first is stored, a different
// one flags the subject.
void Meet(const std::vector<int>& subjects, int value, int unset, bool markMixed) {
  std::uint8_t* marks = ElementMarkArray();
  for (const int s : subjects) {
    if (s >= kElementMarkArraySize) continue;
    if (value == kMixedValues) {
      if (markMixed) marks[s] |= kSeveral;
    } else if ((marks[s] & kValueBits) == unset) {
      marks[s] = static_cast<std::uint8_t>((marks[s] & kSeveral) | value);
    } else if ((marks[s] & kValueBits) != value) {
      marks[s] |= kSeveral;
    }
  }
}

}  // namespace

void ForEachJoinedClass(int list, const std::function<void(const JoinedClass&)>& visit) { ForEachClassOfList(list, visit); }

int CommonGroupLevel(const std::vector<int>& groups) {
  const int count = ElementCountOfKind(kGroups);
  return CommonValue(groups, [&](int g) {
    if (g >= count) return -1;
    const int level = Level(GroupRecord(g));
    return level == kFictitiousLevel ? -1 : level;
  });
}

int CommonGroupCourse(const std::vector<int>& groups) {
  const int count = ElementCountOfKind(kGroups);
  return CommonValue(groups, [&](int g) {
    // A negative course is passed over by CommonValue, just like the -1 returned here.
    if (g >= count || Level(GroupRecord(g)) == kFictitiousLevel) return -1;
    return GroupCourse(GroupRecord(g));
  });
}

int FirstRecordWithMixedLevels(int list) { return FirstRecordWithMixed(list, CommonGroupLevel); }
int FirstRecordWithMixedCourses(int list) { return FirstRecordWithMixed(list, CommonGroupCourse); }

void MarkSubjectsByGroupLevel(int list, bool markMixed) {
  ForEachClassOfList(list, [&](const JoinedClass& c) {
    const int common = CommonGroupLevel(c.groups);
    Meet(SubjectsOf(c), common == kNoCommonValue ? kAllFictitiousLevel : common, kNoLevelSeen, markMixed);
  });
}

void MarkSubjectsByGroupCourse(int lists, bool markMixed) {
  const auto visit = [&](const JoinedClass& c) {
    const int common = CommonGroupCourse(c.groups);
    // Courses are stored one higher so that 0 can mean not seen: course 0 becomes 1, and with 12
    // courses a class without any becomes 13.
    Meet(SubjectsOf(c), common == kNoCommonValue ? CourseCount() + 1 : common == kMixedValues ? kMixedValues : common + 1,
         kNoCourseSeen, markMixed);
  };
  // Both walks meet in the same marks, so a subject with one course in the blocks and another in
  // the units is flagged.
  if ((lists & 1) != 0) ForEachClassOfList(kJoinedInBlocks, visit);
  if ((lists & 2) != 0) ForEachClassOfList(kJoinedInUnits, visit);
}

}  // namespace model
