// The automatic assignment of one block after another: the combinations of
// teachers that fit a block's entries without teacher, found depth first and
// then advanced like an odometer, scored by the free cells and half-days
// they leave, and the freeing of a teacher's class held in another block.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_assignment_steps.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/records/cell_grids.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"
#include "services/random.h"

namespace model {
namespace {

constexpr int kStrBeforeAssignment = 291;
constexpr int kStrRepeatedOrPreferences = 292;
constexpr int kStrTooManyAttempts = 293;
constexpr int kAttemptLimit = 1000;
constexpr int kSingleEntryKeyLimit = 511;
constexpr int kCombinationPollEvery = 256;
constexpr int kSearchPollEvery = 64;
constexpr int kMaskBusyCounter = 252;
constexpr int kMaskFreeCount = 253;
constexpr int kMarkedClassBit = 0x8000;
constexpr int kPairStep = 4;

enum class SearchMode { kFree, kRetake, kFreeReported };

struct CandidatePair {
  int subject = 0;
  int teacher = 0;
  int sessions = 0;
};

using CellBytes = std::array<std::uint8_t, 256>;

// The search over one block's entries without teacher.
struct BlockSearch {
  int block = 0;
  int days = 0;      // the common cells the block needs
  int sessions = 0;  // the block's session positions
  std::vector<CandidatePair> pairs;
  std::vector<int> masks = std::vector<int>(kTeacherClassListCount, 0);
  std::vector<int> fixedMasks = std::vector<int>(kTeacherClassListCount, 0);
  CellBytes cells{};
  const AssignHooks* hooks = nullptr;
  int steps = 0;
  std::optional<AssignmentReport> report;

  void Poll() {
    if (++steps % kSearchPollEvery == 0 && hooks->poll) hooks->poll();
  }
  void Changed(int b) const {
    if (hooks->changed) hooks->changed(b);
  }
};

bool FitsWithChosenPairs(const BlockSearch& s, std::size_t k, int teacher) {
  std::vector<std::pair<int, int>> chosen;
  for (std::size_t i = 0; i < k; ++i) chosen.emplace_back(s.pairs[i].subject, s.pairs[i].teacher);
  chosen.emplace_back(s.pairs[k].subject, teacher);
  return BlockFitsWithTeachers(s.block, chosen);
}

// The next teacher above `from` who holds a class of the pair's subject
// (free, or any unmarked one when retaking), is not busy in its sessions
// and has the free cells the block needs.
int NextSuitableTeacher(BlockSearch& s, std::size_t k, int from, bool anyUnmarked, bool keepPlaceable) {
  const CandidatePair& p = s.pairs[k];
  int t = from;
  while ((t = FindNextTeacherClassPair(p.subject, t, anyUnmarked ? 1 : 0)) != 0) {
    if (t >= kTeacherClassListCount || (s.masks[static_cast<std::size_t>(t)] & p.sessions) != 0) continue;
    if (HasFreeCells(t, s.days, s.cells.data()) == 0) continue;
    if (keepPlaceable && !FitsWithChosenPairs(s, k, t)) continue;
    return t;
  }
  return 0;
}

void Release(BlockSearch& s, CandidatePair& p) {
  if (p.teacher != 0) s.masks[static_cast<std::size_t>(p.teacher)] &= ~p.sessions;
}
void Take(BlockSearch& s, const CandidatePair& p) {
  if (p.teacher != 0) s.masks[static_cast<std::size_t>(p.teacher)] |= p.sessions;
}

// The block's candidate pairs and the sessions its present teachers teach;
// retaking first takes the teachers off the entries it may fill.
void CollectPairs(BlockSearch& s, SearchMode mode) {
  s.pairs.clear();
  std::fill(s.masks.begin(), s.masks.end(), 0);
  for (Words e = EntriesOfUnitOrBlock(s.block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int subject = EntrySubject(e);
    const int m = SubjectSessionMask(subject, s.sessions);
    if (EntryUnmarkedForAssignment(e) && SubjectChosenForAssignment(subject) && m != 0) {
      if (mode == SearchMode::kRetake && EntryTeacher(e) != 0 &&
          RemoveBlockEntryTeacher(EntryTeacher(e), subject, s.block) != 0) {
        s.Changed(s.block);
      }
      if (EntryTeacher(e) == 0) {
        s.pairs.push_back({subject, 0, m});
        continue;
      }
    }
    if (EntryTeacher(e) != 0 && EntryTeacher(e) < kTeacherClassListCount) s.masks[static_cast<std::size_t>(EntryTeacher(e))] |= m;
  }
  s.fixedMasks = s.masks;
}

// The first combination of teachers for the block's pairs; false when there
// is none (a report is kept except in the silent free mode).
bool FindBlockTeacherCombination(BlockSearch& s, SearchMode mode) {
  CollectPairs(s, mode);
  const bool reported = mode != SearchMode::kFree;
  if (CheckUnitFitsFreeCells(s.block, s.cells.data()) == 0) {
    if (reported) s.report = AssignmentReport{BlockNotPlaceableText(s.block, kStrBeforeAssignment, -1), s.block, -1};
    return false;
  }
  if (s.pairs.empty()) return false;
  const int n = static_cast<int>(s.pairs.size());
  int k = 0;
  int deepest = 0;
  while (k >= 0 && k < n) {
    s.Poll();
    deepest = std::max(deepest, k);
    CandidatePair& p = s.pairs[static_cast<std::size_t>(k)];
    Release(s, p);
    p.teacher = NextSuitableTeacher(s, static_cast<std::size_t>(k), p.teacher, mode == SearchMode::kRetake, true);
    Take(s, p);
    k += p.teacher != 0 ? 1 : -1;
  }
  if (k >= 0) return true;
  if (reported) {
    const int subject = s.pairs[static_cast<std::size_t>(deepest)].subject;
    s.report = AssignmentReport{BlockNotPlaceableText(s.block, kStrRepeatedOrPreferences, subject), s.block, subject};
  }
  return false;
}

// Advances the combination, last pair first; false when every pair wrapped.
bool NextTeacherCombination(BlockSearch& s, bool anyUnmarked) {
  for (int k = static_cast<int>(s.pairs.size()) - 1; k >= 0; --k) {
    CandidatePair& p = s.pairs[static_cast<std::size_t>(k)];
    Release(s, p);
    int t = NextSuitableTeacher(s, static_cast<std::size_t>(k), p.teacher, anyUnmarked, false);
    if (t != 0) {
      p.teacher = t;
      Take(s, p);
      return true;
    }
    p.teacher = NextSuitableTeacher(s, static_cast<std::size_t>(k), 0, anyUnmarked, false);
    Take(s, p);
  }
  return false;
}

int SubjectCommonSessionMask(int subject, int block) {
  return SubjectSessionMask(subject, BlockCommonDays(WordAt(BlockRecordAt(block), 0)));
}

// The subject of the first entry of the block taught by the teacher whose
// common sessions meet the mask; -1 when none.
int FindTeacherEntryOverlap(int teacher, int block, int mask) {
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntryTeacher(e) == teacher && (SubjectCommonSessionMask(EntrySubject(e), block) & mask) != 0) return EntrySubject(e);
  }
  return -1;
}

// Tries the teacher in the entry; the entry keeps its old teacher word
// either way. True when the block still finds its cells.
bool BlockFitsWithEntryTeacher(int block, Words entry, int teacher) {
  const int old = WordAt(entry, 2);
  SetWordAt(entry, 2, (old & ~kAssignTeacherBits) | teacher);
  CellBytes cells{};
  const bool fits = CheckUnitFitsFreeCells(block, cells.data()) != 0;
  SetWordAt(entry, 2, old);
  return fits;
}

// Hands t2's class of s2 in the block to a third teacher who is free there.
bool HandClassToThirdTeacher(int block, int t2, int s2) {
  const int m2 = SubjectCommonSessionMask(s2, block);
  for (int t3 = FindNextTeacherClassPair(s2, 0, 0); t3 != 0; t3 = FindNextTeacherClassPair(s2, t3, 0)) {
    if (t3 == t2 || FindTeacherEntryOverlap(t3, block, m2) >= 0) continue;
    for (Words e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntrySubject(e) != s2 || EntryTeacher(e) != t2 || !EntryUnmarkedForAssignment(e)) continue;
      if (!BlockFitsWithEntryTeacher(block, e, t3)) continue;
      RemoveBlockEntryTeacher(t2, s2, block);
      AssignTeacherToBlockEntry(block, t3, s2);
      return true;
    }
  }
  return false;
}

// Gives t2 an entry of the block with the subject and no teacher.
bool GiveOpenEntry(int block, int t2, int subject) {
  for (Words e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntrySubject(e) != subject || EntryTeacher(e) != 0 || !EntryUnmarkedForAssignment(e)) continue;
    if (!BlockFitsWithEntryTeacher(block, e, t2)) continue;
    GiveTeacherToEntry(block, e, t2, subject, false);
    return true;
  }
  return false;
}

// Another teacher with a free class of the subject takes the teacher's
// place in block b (after a third one took over whatever of his overlaps).
bool ReplaceTeacherInBlock(BlockSearch& s, int teacher, int subject, int b) {
  const int m1 = SubjectCommonSessionMask(subject, b);
  for (int t2 = FindNextTeacherClassPair(subject, 0, 0); t2 != 0; t2 = FindNextTeacherClassPair(subject, t2, 0)) {
    if (t2 == teacher) continue;
    s.Poll();
    const int s2 = FindTeacherEntryOverlap(t2, b, m1);
    if (s2 >= 0 && HandClassToThirdTeacher(b, t2, s2)) s.Changed(b);
    if (FindTeacherEntryOverlap(t2, b, m1) < 0 && GiveOpenEntry(b, t2, subject)) return true;
  }
  return false;
}

// Frees one class of the subject for the teacher by moving him out of
// another block: single-entry blocks first, then the others.
bool FreeTeacherClass(BlockSearch& s, int teacher, int subject) {
  const AutoAssignTables& t = AutoAssign();
  for (int pass = 0; pass < 2; ++pass) {
    for (ConstWords p = GetTeacherClassList(teacher); WordAt(p, 0) != kEndWord; p += kPairStep) {
      const int b = WordAt(p, 1);
      if (WordAt(p, 0) != subject || b == 0 || (b & kMarkedClassBit) != 0 || b == s.block || !IsValidBlock(b)) continue;
      const bool single = static_cast<std::size_t>(b) < t.blockKey.size() && t.blockKey[static_cast<std::size_t>(b)] <= kSingleEntryKeyLimit;
      if (single != (pass == 0) || RemoveBlockEntryTeacher(teacher, subject, b) == 0) continue;
      s.Changed(b);
      if (ReplaceTeacherInBlock(s, teacher, subject, b)) return true;
      AssignTeacherToBlockEntry(b, teacher, subject);
    }
  }
  return false;
}

bool FreeTeachersForBlock(BlockSearch& s, bool checkOnly) {
  for (const CandidatePair& p : s.pairs) {
    if (TeacherFreeClassState(p.teacher, p.subject) > 0) continue;
    if (checkOnly || !FreeTeacherClass(s, p.teacher, p.subject)) return false;
  }
  return true;
}

// A1-A2: the first combination whose teachers all hold a free class, after
// freeing classes elsewhere when needed. False when the block fails.
bool FindWorkableCombination(BlockSearch& s) {
  if (!FindBlockTeacherCombination(s, SearchMode::kFree) && !FindBlockTeacherCombination(s, SearchMode::kRetake)) {
    return false;
  }
  for (int attempts = 0;;) {
    ++attempts;
    if (FreeTeachersForBlock(s, false) && FreeTeachersForBlock(s, true)) return true;
    if (!NextTeacherCombination(s, true)) {
      if (FindBlockTeacherCombination(s, SearchMode::kFreeReported)) {
        s.report = AssignmentReport{BlockNotPlaceableText(s.block, kStrTooManyAttempts, -1), s.block, -1};
      }
      return false;
    }
    if (attempts >= kAttemptLimit) {
      s.report = AssignmentReport{BlockNotPlaceableText(s.block, kStrTooManyAttempts, -1), s.block, -1};
      return false;
    }
    ++attempts;
  }
}

HalfDayNeed NeedOf(int teacher) {
  const std::vector<HalfDayNeed>& needs = AutoAssign().halfDayNeed;
  return static_cast<std::size_t>(teacher) < needs.size() ? needs[static_cast<std::size_t>(teacher)] : HalfDayNeed{};
}

HalfDayNeed RaiseNeed(HalfDayNeed a, const HalfDayNeed& b) { return {std::max(a[0], b[0]), std::max(a[1], b[1])}; }

// The masks as the saved combination sets them.
void RestoreCombination(BlockSearch& s, const std::vector<CandidatePair>& saved) {
  s.pairs = saved;
  s.masks = s.fixedMasks;
  for (const CandidatePair& p : s.pairs) Take(s, p);
}

struct CombinationScore {
  int score = -1;
  int needSum = 0;
};

// The score of the current combination, or none when it leaves the block
// without its cells.
std::optional<CombinationScore> ScoreCombination(const BlockSearch& s, const CellBytes& base, HalfDayNeed need) {
  CellBytes copy = base;
  for (const CandidatePair& p : s.pairs) {
    if (p.teacher == 0) return std::nullopt;
    AddElementToCellMask(copy.data(), p.teacher, kTeachers);
    need = RaiseNeed(need, NeedOf(p.teacher));
  }
  if (HasFreeCells(0, s.days, copy.data()) == 0) return std::nullopt;
  return CombinationScore{copy[kMaskFreeCount] * 256 + copy[kMaskBusyCounter], need[0] + need[1]};
}

// A3: among the combinations from the first workable one, the best scored;
// equal best ones are chosen at random, except past 10,000 combinations
// where the first best stands.
std::vector<CandidatePair> ChooseCombination(BlockSearch& s) {
  const std::vector<CandidatePair> saved = s.pairs;
  CellBytes base{};
  CheckUnitFitsFreeCells(s.block, base.data());
  base[kMaskBusyCounter] = 0;
  base[kMaskFreeCount] = 0;
  HalfDayNeed need{};
  for (ConstWords e = EntriesOfUnitOrBlock(s.block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntryTeacher(e) != 0) need = RaiseNeed(need, NeedOf(EntryTeacher(e)));
  }
  int firstBest = 0;
  int pick = 0;
  std::vector<CandidatePair> best;
  for (int pass = 0; pass < 2; ++pass) {
    RestoreCombination(s, saved);
    CombinationScore top;
    int ties = 0;
    int count = 0;
    for (;;) {
      if (const std::optional<CombinationScore> c = ScoreCombination(s, base, need)) {
        const bool better = top.score < 0 || c->score > top.score || (c->score == top.score && c->needSum < top.needSum);
        if (better) {
          top = *c;
          ties = 1;
          best = s.pairs;
          if (pass == 0) firstBest = count;
          if (pass == 1 && count >= firstBest && pick == 0) return s.pairs;
        } else if (c->score == top.score && c->needSum == top.needSum) {
          ++ties;
          if (pass == 1 && count >= firstBest && ties > pick) return s.pairs;
        }
      }
      if (++count >= kMaxCombinationsPerPass) break;
      if (count % kCombinationPollEvery == 0 && s.hooks->poll) s.hooks->poll();
      if (!NextTeacherCombination(s, false)) break;
    }
    if (count >= kMaxCombinationsPerPass || best.empty()) break;
    pick = services::RandomBelow(ties);
  }
  return best.empty() ? saved : best;
}

// A4: the chosen teachers into the entries they were found for.
void WriteCombination(BlockSearch& s, const std::vector<CandidatePair>& chosen) {
  std::size_t next = 0;
  for (Words e = EntriesOfUnitOrBlock(s.block, kBlockTable); WordAt(e, 0) != kEndWord && next < chosen.size();
       e = NextEntry(e)) {
    const int subject = EntrySubject(e);
    if (EntryTeacher(e) != 0 || !EntryUnmarkedForAssignment(e) || !SubjectChosenForAssignment(subject) ||
        SubjectSessionMask(subject, s.sessions) == 0) {
      continue;
    }
    const CandidatePair& p = chosen[next++];
    if (p.subject == subject && p.teacher != 0) GiveTeacherToEntry(s.block, e, p.teacher, subject, false);
  }
  s.Changed(s.block);
}

// One block; a report when it cannot take its teachers (kept empty when it
// has nothing to fill after all).
std::optional<std::optional<AssignmentReport>> AssignBlock(int block, const AssignHooks& hooks) {
  BlockSearch s;
  s.block = block;
  s.hooks = &hooks;
  s.sessions = GetBlockSessionCount(block);
  if (TestMarkedSubjectsFormat(EntriesOfUnitOrBlock(block, kBlockTable), s.sessions) == 0) return std::nullopt;
  s.days = CheckBlockFormat(block);
  if (!FindWorkableCombination(s)) return std::optional<AssignmentReport>(s.report);
  WriteCombination(s, ChooseCombination(s));
  return std::nullopt;
}

// The blocks by decreasing key; the first of equal keys stays in front.
void SortBlockOrder(AutoAssignTables& t) {
  for (std::size_t i = 1; i < t.blockOrder.size(); ++i) {
    std::size_t top = i;
    for (std::size_t j = i + 1; j < t.blockOrder.size(); ++j) {
      if (t.blockKey[t.blockOrder[j]] > t.blockKey[t.blockOrder[top]]) top = j;
    }
    std::swap(t.blockOrder[i], t.blockOrder[top]);
  }
}

}  // namespace

std::optional<AssignmentReport> AssignBlocksTeachers(const AssignHooks& hooks) {
  AutoAssignTables& t = AutoAssign();
  SortBlockOrder(t);
  for (std::size_t i = 1; i < t.blockOrder.size(); ++i) {
    const int block = t.blockOrder[i];
    if (hooks.poll) hooks.poll();
    if (hooks.working) hooks.working(block);
    if (std::optional<std::optional<AssignmentReport>> failed = AssignBlock(block, hooks)) {
      return failed->has_value() ? *failed : AssignmentReport{};
    }
  }
  return std::nullopt;
}

}  // namespace model
