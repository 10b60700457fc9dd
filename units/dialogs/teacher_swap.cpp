/*
 * Counts a subject's entries per teacher and exchanges one teacher for another across a whole
 * class of linked units. CountSwapUnits gathers the class with ClassUnits, filters it with
 * UnitQualifiesForSwap and, unless it is only counting, hands each remaining unit to
 * ApplySwapToUnit. The flags travel by reference through all of these, so a question answered Yes
 * stays settled for the units that follow. The same walk also sorts the qualifying units into
 * groups, whose sizes let two classes be compared.
 */
#include "units/dialogs/teacher_swap.h"

#include <algorithm>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_chains.h"

namespace units {
namespace {

constexpr int kStrRemoveFixedTeacher = 27;
constexpr int kStrRemoveTutorTeacher = 28;
constexpr int kStrFixedUnits = 4208;
constexpr int kMostRememberedChains = 256;
constexpr int kMostFormatGroups = 7;
constexpr int kMostGroupSize = 255;
// The teacher takes the low nine bits of an entry's third word, enough for 0 to 511 and so for
// every number below kMaxTeachers.
constexpr int kTeacherBits = 0x1FF;

// The units of the start unit's class in visiting order: its chain, then
// for each member the chains its relation words name, each chain once.
std::vector<int> ClassUnits(int start) {
  std::vector<int> chains = {start};
  std::vector<int> units = model::ChainMembers(start);
  // A copy, because units grows inside the loop below and iterating over it directly would break.
  // It also limits the walk to the start chain's relations: those of the linked chains are not
  // followed.
  const std::vector<int> own = units;
  auto known = [&](int v) {
    return std::any_of(chains.begin(), chains.end(), [&](int c) { return c == v || model::AreUnitsInSameChain(c, v) != 0; });
  };
  for (int member : own) {
    for (int word : model::RelationWords(member)) {
      // The low 15 bits of a relation word are the unit number; the rest is flag.
      const int v = word & 0x7FFF;
      if (!model::IsValidUnit(v) || known(v)) continue;
      if (static_cast<int>(chains.size()) < kMostRememberedChains) chains.push_back(v);
      for (int w : model::ChainMembers(v)) units.push_back(w);
    }
  }
  return units;
}

bool SameChainOrSplit(int a, int b) {
  if (a == b || model::AreUnitsInSameChain(a, b) != 0) return true;
  for (int word : model::RelationWords(a)) {
    if ((word & model::kSplitRelation) != 0 && (word & 0x7FFF) == b) return true;
  }
  return false;
}

int Ask(int id) {
  const int answer = id == kStrFixedUnits ? services::AskContinueById(id, '\n')
                                          : services::AskYesNoById(id, services::kStyleQuestion | services::kStyleSecondDefault);
  return answer == platform::kAnswerYes ? 1 : 0;
}

// Asks the flag's question when the condition holds; false when refused.
bool Confirmed(int& flags, int flag, bool condition, int question) {
  // A bit that is not set means there is nothing to ask. The bit is cleared in the caller's
  // variable: flags 7 become 6 after a Yes to the fixed teacher question, and later units skip it.
  if ((flags & flag) == 0 || !condition) return true;
  if (Ask(question) == 0) return false;
  flags &= ~flag;
  return true;
}

}  // namespace

void TeacherUnitCountsForSubject(int subject, SubjectTeacherCounts& counts) {
  counts = SubjectTeacherCounts{};
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.subject != subject || e.teacher < 0 || e.teacher >= kMaxTeachers) return;
      // Counts entries, not units: a unit with two entries of this subject and teacher adds 2.
      ++counts.perTeacher[static_cast<std::size_t>(e.teacher)];
      ++counts.total;
    });
  }
}

bool UnitQualifiesForSwap(int subject, int from, int to, int unit) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return false;
  int fromEntries = 0;
  bool hasTo = false;
  bool fromHasSubject = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    hasTo = hasTo || e.teacher == to;
    if (e.teacher != from) return;
    ++fromEntries;
    // Overwritten by each matching entry, which is harmless because the result requires exactly
    // one of them.
    fromHasSubject = e.subject == subject;
  });
  return !hasTo && fromEntries == 1 && fromHasSubject;
}

int ApplySwapToUnit(int subject, int from, int to, int unit, int& flags) {
  model::Words entry = nullptr;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    // Only the first match is kept. The walk hands out const words, so the cast is what allows the
    // write further down.
    if (entry == nullptr && u.subject == subject && u.teacher == from) entry = const_cast<model::Words>(e);
  });
  if (entry == nullptr) return 0;
  const int flagsWord = model::WordAt(entry, 1);
  // The first No ends the chain of questions, and all of them come before the write, so a refused
  // unit keeps its teacher. Walking with kSwapConfirm first settles the answers for the whole
  // class before a walk with kSwapApply changes anything.
  if (!Confirmed(flags, kAskFixedTeacher, (flagsWord & model::kEntryTeacherFixed) != 0, kStrRemoveFixedTeacher) ||
      !Confirmed(flags, kAskTutorTeacher, (flagsWord & model::kEntryTutorClass) != 0, kStrRemoveTutorTeacher) ||
      !Confirmed(flags, kAskFixedUnits, model::GetUnitFixCode(unit) != 0, kStrFixedUnits)) {
    return -1;
  }
  if ((flags & kSwapApply) != 0) {
    // Replaces the teacher bits and keeps the others: 0x0605 holds teacher 5, and with teacher 7
    // it becomes 0x0607.
    model::SetWordAt(entry, 2, (model::WordAt(entry, 2) & ~kTeacherBits) | (to & kTeacherBits));
    UnplaceUnitChain(unit);
  }
  return 0;
}

int CountSwapUnits(int subject, int from, int to, int start, SwapFormat& format, int& flags) {
  // Cleared first, so every early return leaves an empty format.
  format.fill(0);
  if (!model::IsValidUnit(start)) return 0;
  struct Group {
    int first;
    int size;
  };
  std::vector<Group> groups;
  bool grouping = true;
  int count = 0;
  for (int unit : ClassUnits(start)) {
    if (!UnitQualifiesForSwap(subject, from, to, unit)) continue;
    if (flags != kSwapCount && ApplySwapToUnit(subject, from, to, unit, flags) < 0) return -1;
    ++count;
    if (!grouping) continue;
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return SameChainOrSplit(g.first, unit); });
    if (group != groups.end() && group->size < kMostGroupSize) {
      ++group->size;
    } else if (group == groups.end() && static_cast<int>(groups.size()) < kMostFormatGroups) {
      groups.push_back({unit, 1});
    } else {
      // An eighth group, or a group already at 255, ends the grouping for good, but units are
      // still counted and processed. At most seven sizes are stored, so the last byte stays 0 as
      // the end mark.
      grouping = false;
    }
  }
  if (!grouping) return count;
  for (std::size_t i = 0; i < groups.size(); ++i) format[i] = static_cast<std::uint8_t>(groups[i].size);
  SortBytesDescending(format);
  return count;
}

void SortBytesDescending(SwapFormat& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  // Selection sort: 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2. The end is fixed beforehand, so the
  // 0 and what follows it stay put.
  for (auto at = bytes.begin(); at != end; ++at) std::iter_swap(at, std::max_element(at, end));
}

}  // namespace units
