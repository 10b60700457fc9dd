/*
 * Marks subjects with more than one teacher whose block entries reach groups of differing level or
 * course. One walk over the blocks, in number order, hands each entry to EntryLooksWrong with the
 * SubjectSeen kept for its subject, so a verdict rests on the entries met before it. The optional
 * recheck walks the blocks again for marked subjects that showed a real level and can only take
 * marks away.
 */
#include "model/lists/possibly_wrong_subjects.h"

#include <algorithm>
#include <set>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_class_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_groups.h"

namespace model {
namespace {

// Groups of this level are passed over when levels are compared; an entry with only such groups is
// treated like one with no groups.
constexpr int kFictitiousGroupLevel = 62;
constexpr int kSubjectFixMarks = kEntryRoomFixed | kEntryTutorClass | kEntryTeacherFixed;  // p, T, P
constexpr int kTeacherFixMarks = 0x3000;                                                 // v, z

bool HasFixMarks(ConstWords e) { return (WordAt(e, 1) & kSubjectFixMarks) != 0 || (WordAt(e, 2) & kTeacherFixMarks) != 0; }

// What the walk has seen of one subject.
struct SubjectSeen {
  bool realLevel = false;  // a group of a real level fixed level and course
  int level = 0;
  int course = 0;
  bool groupless = false;  // an entry without a group of a real level
  bool severalInFirst = false;
  int firstBlock = 0;
};

bool IsRealLevelGroup(int group) {
  return group >= 0 && group < ElementCountOfKind(kGroups) && GetGroupLevel(group) != kFictitiousGroupLevel;
}

template <typename Visit>
void ForEachGroup(ConstWords entry, Visit visit) {
  for (ConstWords g = EntryGroups(entry); WordAt(g, 0) != kEndWord; g += kWordBytes) visit(WordAt(g, 0));
}

int EntryCount(int block) {
  int n = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) ++n;
  return n;
}

// Steps 1 and 2 for one entry of a candidate subject.
bool EntryLooksWrong(ConstWords entry, int block, SubjectSeen& seen) {
  bool wrong = false;
  bool anyReal = false;
  ForEachGroup(entry, [&](int group) {
    if (!IsRealLevelGroup(group)) return;
    anyReal = true;
    const int level = GetGroupLevel(group);
    const int course = GroupCourse(ElementRecordAt(kGroups, group));
    if (!seen.realLevel) {
      // The first real group fixes level and course for the whole subject; the three groupless
      // fields are carried over because an earlier entry may have set them.
      seen = SubjectSeen{true, level, course, seen.groupless, seen.severalInFirst, seen.firstBlock};
    } else if (level != seen.level || course != seen.course) {
      wrong = true;
    }
  });
  if (anyReal) return wrong;
  // An entry that gets here has no real group. The first one only records its block. A later one
  // is suspect if, say, the first stood in block 4 beside other entries and this one is in block
  // 7, while two in block 4 pass unless a real level was seen.
  const bool several = EntryCount(block) > 1;
  if (!seen.groupless) {
    seen.groupless = true;
    seen.severalInFirst = several;
    seen.firstBlock = block;
    return wrong;
  }
  return wrong || seen.realLevel || (!seen.severalInFirst && several) || (seen.severalInFirst && block != seen.firstBlock);
}

// The levels of an entry's groups that are neither multiple nor fictitious.
std::set<int> SharedLevelCandidates(ConstWords entry) {
  std::set<int> levels;
  ForEachGroup(entry, [&](int group) {
    if (IsRealLevelGroup(group) && IsMultipleGroup(group) == 0) levels.insert(GetGroupLevel(group));
  });
  return levels;
}

// Whether every two entries of the subject in each block share a level.
bool EntriesShareLevels(int subject) {
  for (int block = 1; block <= BlockCount(); ++block) {
    std::vector<std::set<int>> entries;
    for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntrySubject(e) != subject) continue;
      entries.push_back(SharedLevelCandidates(e));
      // An entry with no candidate level can share none, so the subject keeps its mark even if
      // this is its only entry in the block.
      if (entries.back().empty()) return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (std::size_t j = i + 1; j < entries.size(); ++j) {
        // Levels are compared pair by pair, and no single level has to be in all entries: {1,2},
        // {2,3} and {1,3} pass.
        const bool shared = std::any_of(entries[i].begin(), entries[i].end(), [&](int l) { return entries[j].count(l) != 0; });
        if (!shared) return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<bool> FindPossiblyWrongSubjects(bool recheck) {
  const int subjects = ElementCountOfKind(kSubjects);
  std::vector<bool> candidate(static_cast<std::size_t>(subjects));
  for (int s = 0; s < subjects; ++s) candidate[static_cast<std::size_t>(s)] = CountSubjectTeachers(s, nullptr) > 1;
  std::vector<bool> marked(static_cast<std::size_t>(subjects));
  std::vector<SubjectSeen> seen(static_cast<std::size_t>(subjects));
  for (int block = 1; block <= BlockCount(); ++block) {
    for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      const int s = EntrySubject(e);
      // Entries with fix marks are left out before EntryLooksWrong, so they neither mark a subject
      // nor fix its level; the recheck does read them.
      if (s >= subjects || !candidate[static_cast<std::size_t>(s)] || HasFixMarks(e)) continue;
      if (EntryLooksWrong(e, block, seen[static_cast<std::size_t>(s)])) marked[static_cast<std::size_t>(s)] = true;
    }
  }
  if (!recheck) return marked;
  for (int s = 0; s < subjects; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (marked[i] && seen[i].realLevel && EntriesShareLevels(s)) marked[i] = false;
  }
  return marked;
}

}  // namespace model
