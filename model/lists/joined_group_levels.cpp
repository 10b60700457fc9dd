#include "model/lists/joined_group_levels.h"

#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace model {
namespace {

constexpr std::uint8_t kSeveral = 0x80;
constexpr int kValueBits = 0x7F;
constexpr int kMixed = -2;
constexpr int kNone = -1;
constexpr int kAllFictitiousLevel = 63;

// The value all the class's groups share (kNone when no group counts,
// kMixed when two differ); `of` gives a group's value, negative when the
// group does not count.
template <typename Of>
int CommonValue(const std::vector<int>& groups, Of of) {
  int common = kNone;
  for (const int g : groups) {
    const int v = of(g);
    if (v < 0) continue;
    if (common == kNone) {
      common = v;
    } else if (common != v) {
      return kMixed;
    }
  }
  return common;
}

// Calls visit(subjects, groups) for every class of a block (4) or a unit (6)
// with a subject that is not fictitious.
template <typename Visit>
void ForEachClass(int number, int list, Visit visit) {
  std::vector<int> subjects;
  ForEachEntry(EntriesOfUnitOrBlock(number, list), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    subjects.push_back(e.subject);
    if (EntryHasNoGroups(entry)) return true;
    std::vector<int> groups;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { groups.push_back(g); });
    bool real = false;
    for (const int s : subjects) real = real || (s < ElementCountOfKind(kSubjects) && IsFictitiousElement(kSubjects, s) == 0);
    if (real) visit(subjects, groups);
    subjects.clear();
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

// A class's value met by its subjects: the first is stored, a different
// one flags the subject.
void Meet(const std::vector<int>& subjects, int value, int unset, bool markMixed) {
  std::uint8_t* marks = ElementMarkArray();
  for (const int s : subjects) {
    if (s >= kElementMarkArraySize) continue;
    if (value == kMixed) {
      if (markMixed) marks[s] |= kSeveral;
    } else if ((marks[s] & kValueBits) == unset) {
      marks[s] = static_cast<std::uint8_t>((marks[s] & kSeveral) | value);
    } else if ((marks[s] & kValueBits) != value) {
      marks[s] |= kSeveral;
    }
  }
}

}  // namespace

void MarkSubjectsByGroupLevel(int list, bool markMixed) {
  const int groups = ElementCountOfKind(kGroups);
  ForEachClassOfList(list, [&](const std::vector<int>& subjects, const std::vector<int>& classGroups) {
    const int common = CommonValue(classGroups, [&](int g) {
      if (g >= groups) return -1;
      const int level = Level(GroupRecord(g));
      return level == kFictitiousLevel ? -1 : level;
    });
    Meet(subjects, common == kNone ? kAllFictitiousLevel : common, kNoLevelSeen, markMixed);
  });
}

void MarkSubjectsByGroupCourse(int lists, bool markMixed) {
  const int groups = ElementCountOfKind(kGroups);
  const auto visit = [&](const std::vector<int>& subjects, const std::vector<int>& classGroups) {
    const int common = CommonValue(classGroups, [&](int g) {
      if (g >= groups || Level(GroupRecord(g)) == kFictitiousLevel) return -1;
      return GroupCourse(GroupRecord(g));
    });
    Meet(subjects, common == kNone ? CourseCount() + 1 : common == kMixed ? kMixed : common + 1, kNoCourseSeen, markMixed);
  };
  if ((lists & 1) != 0) ForEachClassOfList(kJoinedInBlocks, visit);
  if ((lists & 2) != 0) ForEachClassOfList(kJoinedInUnits, visit);
}

}  // namespace model
