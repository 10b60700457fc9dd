// The forced assignment: the entries without teacher that only one teacher
// can take get that teacher with the mark z. A subject whose one teacher
// holds as many free classes as there are blocks with the subject without
// teacher takes them all; then each block's entries are searched and only
// the choices no other teacher could make are kept.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/checks/list_checks.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_assignment_steps.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace model {
namespace {

constexpr int kStrForcedTooManyClasses = 4321;
constexpr int kStrForcedTeacherLabel = 668;
constexpr int kStrForcedSubjectLabel = 667;
constexpr int kStrForcedBeforeAssignment = 291;
constexpr int kStrForcedRepeatedOrPreferences = 292;
constexpr int kStrForcedRepeated = 416;
constexpr int kStrForcedPreferences = 421;
constexpr int kCheckNoFreeClass = 2670;
constexpr int kCheckPastLastBlock = 2734;
constexpr int kCheckSubjectMismatch = 2890;
constexpr int kCheckNotWritten = 2893;
constexpr int kForcedClassBit = 0x8000;
constexpr int kForcedPairStep = 4;

using ForcedCells = std::array<std::uint8_t, 256>;

struct ForcedPair {
  int subject = 0;
  int teacher = 0;
  int sessions = 0;
};

std::string ForcedElementText(int kind, int index) {
  char text[300] = {};
  DescribeElement(index, kind, text);
  return platform::Utf8From1252(text);
}

// Only the message: the list stays where it is, as the report names no
// block to show.
AssignmentReport TooManyClassesReport(int teacher, int subject) {
  return {services::LoadResString(kStrForcedTooManyClasses) + "\n\n" + services::LoadResString(kStrForcedTeacherLabel) + " " +
              ForcedElementText(kTeachers, teacher) + "\n" + services::LoadResString(kStrForcedSubjectLabel) + " " +
              ForcedElementText(kSubjects, subject),
          0, -1};
}

AssignmentReport NotPlaceable(int block, int stringId, int subject) {
  return {BlockNotPlaceableText(block, stringId, subject), block, subject};
}

// The first teacher of the subject's index whose free classes reach the
// blocks that need them, with that count; else the last teacher's.
std::pair<int, int> TeacherReachingBlocks(int subject, int blocks) {
  int teacher = 0;
  int count = 0;
  for (ConstWords p = SubjectTeachersAt(subject); WordAt(p, 0) != kEndWord; p += kForcedPairStep) {
    if (WordAt(p, 0) != teacher) {
      if (teacher != 0 && count >= blocks) break;
      teacher = WordAt(p, 0);
      count = 0;
    }
    if (WordAt(p, 1) == kUnassignedClass) ++count;
  }
  return {teacher, count};
}

Words FirstOpenEntry(int block, int subject) {
  for (Words e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntrySubject(e) == subject && EntryTeacher(e) == 0) return e;
  }
  return nullptr;
}

// The sessions each teacher of the block teaches there.
std::vector<int> TaughtSessions(int block, int sessions) {
  std::vector<int> masks(kTeacherClassListCount, 0);
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int t = EntryTeacher(e);
    if (t != 0 && t < kTeacherClassListCount) masks[static_cast<std::size_t>(t)] |= SubjectSessionMask(EntrySubject(e), sessions);
  }
  return masks;
}

// Step for a subject whose teacher holds exactly its blocks' classes: each
// such block takes the teacher. False after a reported problem.
bool GiveSubjectToItsTeacher(int subject, int teacher, int count, ForcedOutcome& out, const AssignHooks& hooks) {
  for (int j = 1; j <= BlockCount() && count > 0; ++j) {
    Words entry = FirstOpenEntry(j, subject);
    if (entry == nullptr) continue;
    const int sessions = GetBlockSessionCount(j);
    const std::vector<int> masks = TaughtSessions(j, sessions);
    ForcedCells cells{};
    if (CheckUnitFitsFreeCells(j, cells.data()) == 0) {
      out.problem = NotPlaceable(j, kStrForcedBeforeAssignment, -1);
      return false;
    }
    const bool busy = (masks[static_cast<std::size_t>(teacher)] & SubjectSessionMask(subject, sessions)) != 0;
    if (busy || HasFreeCells(teacher, CheckBlockFormat(j), cells.data()) == 0) {
      out.problem = NotPlaceable(j, busy ? kStrForcedRepeated : kStrForcedPreferences, subject);
      return false;
    }
    if (FillTeacherClassPair(teacher | kForcedClassBit, subject, j) == 0) services::Checkpoint(kCheckNoFreeClass);
    SetTeacherClassPairValue(subject, teacher, kUnassignedClass, j);
    SetWordAt(entry, 2, (WordAt(entry, 2) & ~kAssignTeacherBits) | teacher | kAssignForcedMarkZ);
    ++out.written;
    if (hooks.changed) hooks.changed(j);
    --count;
  }
  if (count > 0) services::Checkpoint(kCheckPastLastBlock);
  return true;
}

// Steps a-e over the marked subjects; false after a reported problem.
bool AssignSubjectsToSingleTeachers(ForcedOutcome& out, const AssignHooks& hooks) {
  const int subjects = std::min(ElementCountOfKind(kSubjects), kSubjectTeacherListCount);
  for (int s = 0; s < subjects; ++s) {
    if (!SubjectChosenForAssignment(s)) continue;
    for (;;) {
      const int blocks = CountBlocksWithSubject(s, nullptr, 1);
      if (blocks == 0) break;
      const auto [teacher, count] = TeacherReachingBlocks(s, blocks);
      if (teacher == 0 || count < blocks) break;
      if (count > blocks) {
        out.problem = TooManyClassesReport(teacher, s);
        return false;
      }
      if (!GiveSubjectToItsTeacher(s, teacher, count, out, hooks)) return false;
      if (CountBlocksWithSubject(s, nullptr, 1) == blocks) break;
    }
  }
  return true;
}

// The search of one block: pass 1 rules of the block check.
struct ForcedSearch {
  int block = 0;
  int days = 0;
  int sessions = 0;
  std::vector<ForcedPair> pairs;
  std::vector<int> masks;
  ForcedCells cells{};
};

bool Suitable(const ForcedSearch& f, const ForcedPair& p, int t) {
  return t < kTeacherClassListCount && (f.masks[static_cast<std::size_t>(t)] & p.sessions) == 0 &&
         HasFreeCells(t, f.days, f.cells.data()) != 0;
}

int NextFittingTeacher(const ForcedSearch& f, std::size_t k) {
  const ForcedPair& p = f.pairs[k];
  for (int t = FindNextTeacherClassPair(p.subject, p.teacher, 0); t != 0; t = FindNextTeacherClassPair(p.subject, t, 0)) {
    if (!Suitable(f, p, t)) continue;
    std::vector<std::pair<int, int>> chosen;
    for (std::size_t i = 0; i < k; ++i) chosen.emplace_back(f.pairs[i].subject, f.pairs[i].teacher);
    chosen.emplace_back(p.subject, t);
    if (BlockFitsWithTeachers(f.block, chosen)) return t;
  }
  return 0;
}

// -1 when a pair found no teacher at all (the deepest subject in `deepest`).
int SearchForcedTeachers(ForcedSearch& f, int& deepest) {
  const int n = static_cast<int>(f.pairs.size());
  int k = 0;
  int reached = 0;
  while (k >= 0 && k < n) {
    reached = std::max(reached, k);
    ForcedPair& p = f.pairs[static_cast<std::size_t>(k)];
    if (p.teacher != 0) f.masks[static_cast<std::size_t>(p.teacher)] &= ~p.sessions;
    p.teacher = NextFittingTeacher(f, static_cast<std::size_t>(k));
    if (p.teacher != 0) f.masks[static_cast<std::size_t>(p.teacher)] |= p.sessions;
    k += p.teacher != 0 ? 1 : -1;
  }
  deepest = f.pairs[static_cast<std::size_t>(reached)].subject;
  return k < 0 ? -1 : 1;
}

// A choice stays only when no later teacher of the subject could take it.
void KeepOnlyForcedChoices(ForcedSearch& f) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (ForcedPair& p : f.pairs) {
      if (p.teacher == 0) continue;
      for (int t = FindNextTeacherClassPair(p.subject, p.teacher, 0); t != 0; t = FindNextTeacherClassPair(p.subject, t, 0)) {
        if (!Suitable(f, p, t)) continue;
        f.masks[static_cast<std::size_t>(p.teacher)] &= ~p.sessions;
        p.teacher = 0;
        dropped = true;
        break;
      }
    }
  }
}

// Writes the forced teacher with the mark z; -1 when the block then holds
// a teacher twice, 0 when it has no such entry.
int AssignForcedTeacher(int block, int teacher, int subject) {
  if (AssignTeacherToBlockEntry(block, teacher, subject, true) == 0) return 0;
  return CountBlockElementOccurrences(kTeachers, block) != 0 ? -1 : 1;
}

// -1 after a reported problem, 1 when a teacher was written, else 0.
int AssignBlockForcedTeachers(int block, ForcedOutcome& out, const AssignHooks& hooks) {
  ForcedSearch f;
  f.block = block;
  f.sessions = GetBlockSessionCount(block);
  f.days = CheckBlockFormat(block);
  f.masks = TaughtSessions(block, f.sessions);
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int m = SubjectSessionMask(EntrySubject(e), f.sessions);
    if (EntryTeacher(e) == 0 && EntryUnmarkedForAssignment(e) && SubjectChosenForAssignment(EntrySubject(e)) && m != 0) {
      f.pairs.push_back({EntrySubject(e), 0, m});
    }
  }
  if (CheckUnitFitsFreeCells(block, f.cells.data()) == 0) {
    out.problem = NotPlaceable(block, kStrForcedBeforeAssignment, -1);
    return -1;
  }
  if (f.pairs.empty()) return 0;
  int deepest = -1;
  if (SearchForcedTeachers(f, deepest) < 0) {
    out.problem = NotPlaceable(block, kStrForcedRepeatedOrPreferences, deepest);
    return -1;
  }
  KeepOnlyForcedChoices(f);
  int result = 0;
  std::size_t next = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord && next < f.pairs.size(); e = NextEntry(e)) {
    const int s = EntrySubject(e);
    if (EntryTeacher(e) != 0 || !EntryUnmarkedForAssignment(e) || !SubjectChosenForAssignment(s) || SubjectSessionMask(s, f.sessions) == 0) continue;
    const ForcedPair p = f.pairs[next++];
    if (p.teacher == 0) continue;
    if (p.subject != s) {
      services::Checkpoint(kCheckSubjectMismatch);
      continue;
    }
    if (AssignForcedTeacher(block, p.teacher, s) < 1) services::Checkpoint(kCheckNotWritten);
    result = 1;
    ++out.written;
    if (hooks.changed) hooks.changed(block);
  }
  return result;
}

}  // namespace

ForcedOutcome AssignForcedTeachers(const AssignHooks& hooks) {
  ForcedOutcome out;
  if (!AssignSubjectsToSingleTeachers(out, hooks)) return out;
  for (bool wrote = true; wrote;) {
    wrote = false;
    for (int j = 1; j <= BlockCount(); ++j) {
      if (hooks.poll) hooks.poll();
      if (TestMarkedSubjectsFormat(EntriesOfUnitOrBlock(j, kBlockTable), GetBlockSessionCount(j)) == 0) continue;
      const int r = AssignBlockForcedTeachers(j, out, hooks);
      if (r < 0) return out;
      if (r > 0) wrote = true;
    }
  }
  return out;
}

}  // namespace model
