// The block check of the teachers' class lists: a depth-first search over
// the block's entries without teacher for teachers who still hold a class
// of the entry's subject and are free at the entry's sessions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/block_days_needed.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_assignment_steps.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/element_record.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

// Decides whether the open entries of a block can all get teachers, trying teachers in rising
// number and stepping back when an entry has none left. PrepareBlockTeacherCheck must run first,
// because the search relies on the class lists, the index and the subject marks.
// CheckBlockTeacherChoice then searches twice: first only for teachers not needed twice in the
// same session, then also for free cells in the week. Nothing is written to the block; the chosen
// teachers live in the local list of open entries.
constexpr int kStrImpossibleBeforeAssignment = 291;
constexpr int kStrRepeatedTeacher = 416;
constexpr int kStrTeacherPreferences = 421;
constexpr int kForcedMark = 2;
constexpr std::uint8_t kCompleteMark = 3;
constexpr int kEntryFixMarks = kEntryRoomFixed | kEntryTutorClass | kEntryTeacherFixed;
constexpr int kBlockCellMaskBytes = 254;

bool IsForced(int subject) {
  return subject < kElementMarkArraySize && (ElementMarkArray()[subject] & kForcedMark) != 0;
}

int SessionMaskOf(int subject, int sessions) { return FormatSessionMask(ElementRecordAt(kSubjects, subject), sessions); }

// An entry of the search: its subject, its sessions in the block and the
// teacher tried so far.
struct OpenEntry {
  int subject = 0;
  int sessions = 0;
  int teacher = 0;
};

using TeacherSessions = std::array<int, kTeacherClassListCount>;

// The forced entries without teacher, and the sessions the block's
// teachers already teach.
std::vector<OpenEntry> OpenEntriesOf(int block, int sessions, TeacherSessions& taught) {
  std::vector<OpenEntry> open;
  taught.fill(0);
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int subject = EntrySubject(e);
    const int mask = SessionMaskOf(subject, sessions);
    const int teacher = EntryTeacher(e);
    if (teacher != 0) {
      // A teacher's sessions add up over the entries. With the masks 1 and 4 the teacher is taken
      // at 5 and can still be tried for an entry with mask 2.
      if (teacher < kTeacherClassListCount) taught[static_cast<std::size_t>(teacher)] |= mask;
    } else if ((WordAt(e, 1) & kEntryFixMarks) == 0 && IsForced(subject) && mask != 0) {
      open.push_back({subject, mask, 0});
    }
  }
  return open;
}

bool FitsWithChosen(int block, const std::vector<OpenEntry>& open, std::size_t upTo, int teacher) {
  std::vector<std::pair<int, int>> pairs;
  // Entries before upTo already hold their tentative teachers. Those after it are still undecided
  // and are left out, so the test covers the partial choice only.
  for (std::size_t i = 0; i < upTo; ++i) pairs.emplace_back(open[i].subject, open[i].teacher);
  pairs.emplace_back(open[upTo].subject, teacher);
  return BlockFitsWithTeachers(block, pairs);
}

// The next teacher above the one tried for entry k that may take it.
int NextTeacherFor(int block, std::vector<OpenEntry>& open, std::size_t k, const TeacherSessions& taught, int pass,
                   int needed, const std::uint8_t* cellMask) {
  // The search goes on from the teacher tried last, so coming back to an entry yields the next
  // candidate; 0 starts from the beginning.
  int t = open[k].teacher;
  while ((t = FindNextTeacherClassPair(open[k].subject, t, 0)) != 0) {
    if (t >= kTeacherClassListCount || (taught[static_cast<std::size_t>(t)] & open[k].sessions) != 0) continue;
    // Short-circuiting lets the check of this teacher alone rule out candidates before the whole
    // block is tested with the teachers chosen so far.
    if (pass == 1 && (HasFreeCells(t, needed, cellMask) == 0 || !FitsWithChosen(block, open, k, t))) continue;
    return t;
  }
  return 0;
}

// The deepest entry reached when the search ran out of teachers, -1 when
// every entry found one.
int SearchTeachers(int block, std::vector<OpenEntry>& open, TeacherSessions& taught, int pass, int needed,
                   const std::uint8_t* cellMask) {
  int k = 0;
  int deepest = 0;
  const int n = static_cast<int>(open.size());
  while (k >= 0 && k < n) {
    deepest = std::max(deepest, k);
    OpenEntry& entry = open[static_cast<std::size_t>(k)];
    // The old choice is released before the next one is sought. It was accepted only when its
    // sessions did not overlap those already taken, so clearing them removes just this entry's
    // share.
    if (entry.teacher != 0) taught[static_cast<std::size_t>(entry.teacher)] &= ~entry.sessions;
    entry.teacher = NextTeacherFor(block, open, static_cast<std::size_t>(k), taught, pass, needed, cellMask);
    if (entry.teacher != 0) {
      taught[static_cast<std::size_t>(entry.teacher)] |= entry.sessions;
      ++k;
    } else {
      // The entry's teacher is 0 again here, so when the search returns to it after a change
      // further up, all its candidates are tried anew. If two entries of the same session both
      // have only teacher 5, the second fails, the first has no other, and k reaches -1 with
      // deepest 1.
      --k;
    }
  }
  return k < 0 ? deepest : -1;
}

}  // namespace

bool IsSubjectComplete(int subject) {
  if (SubjectTutorClassFlag(ElementRecordAt(kSubjects, subject))) return false;
  const ClassTeacherTables& c = ClassTeachers();
  const auto s = static_cast<std::size_t>(subject);
  // Both tables are checked for size before they are read; a subject beyond either one counts as
  // incomplete. Two equal counts of 0 make a subject complete.
  return s < c.subjectCounts.size() && s < c.blockEntryTotals.size() && c.subjectCounts[s] == c.blockEntryTotals[s];
}

int& BlockCheckCursor() {
  static int cursor = 0;
  return cursor;
}

void MarkCompleteSubjects() {
  std::uint8_t* marks = ElementMarkArray();
  const int subjects = std::min(ElementCountOfKind(kSubjects), kElementMarkArraySize);
  for (int s = 0; s < subjects; ++s) marks[s] = IsSubjectComplete(s) ? kCompleteMark : 0;
  for (int b = 1; b <= BlockCount(); ++b) {
    const int sessions = GetBlockSessionCount(b);
    const bool linked = BlockHasLinkedEntry(b);
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      const int s = EntrySubject(e);
      if (EntryTeacher(e) != 0 || s >= subjects) continue;
      // One such entry without teacher unmarks the subject for all blocks, not just this one. The
      // marks must therefore all be set before this loop, which only takes them away.
      if (linked || SessionMaskOf(s, sessions) == 0) marks[s] = 0;
    }
  }
}

void PrepareBlockTeacherCheck() {
  // The marks come last and replace whatever the mark array held for the subjects.
  SortAllTeacherClassLists(0);
  BuildSubjectTeacherIndex(0);
  MarkCompleteSubjects();
}

std::optional<BlockTeacherProblem> CheckBlockTeacherChoice(int block) {
  const int sessions = GetBlockSessionCount(block);
  if (TestMarkedSubjectsFormat(EntriesOfUnitOrBlock(block, kBlockTable), sessions) == 0) return std::nullopt;
  const int needed = CountBlockDaysNeeded(BlockRecordAt(block));
  std::array<std::uint8_t, kBlockCellMaskBytes> cellMask{};
  for (int pass = 0; pass < 2; ++pass) {
    TeacherSessions taught{};
    // Rebuilt in each pass, since a successful first search leaves its teachers in the entries and
    // their sessions in taught.
    std::vector<OpenEntry> open = OpenEntriesOf(block, sessions, taught);
    // Tested before the empty case, so a block with no open entries can still be reported as
    // impossible.
    if (CheckUnitFitsFreeCells(block, cellMask.data()) == 0) return BlockTeacherProblem{block, kStrImpossibleBeforeAssignment, -1};
    if (open.empty()) return std::nullopt;
    const int deepest = SearchTeachers(block, open, taught, pass, needed, cellMask.data());
    if (deepest >= 0) {
      // Pass 0 ignores free cells, so its failure means the teachers clash among themselves; a
      // failure only in pass 1 comes from the cells. The subject named is that of the furthest
      // entry reached.
      return BlockTeacherProblem{block, pass == 0 ? kStrRepeatedTeacher : kStrTeacherPreferences,
                                 open[static_cast<std::size_t>(deepest)].subject};
    }
  }
  return std::nullopt;
}

std::string DescribeBlockTeacherProblem(const BlockTeacherProblem& p) {
  return BlockNotPlaceableText(p.block, p.stringId, p.subject);
}

}  // namespace model
