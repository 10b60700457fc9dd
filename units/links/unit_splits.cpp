/*
 * Cuts a unit in two before a given entry, and on request does the same to its whole chain or
 * class. AskSplitUnit first finds out which members have the same entry shape up to the cut, then
 * asks the user how far to go, and only then changes the model. The cuts run from the highest unit
 * number down, while SplitNumbers follows old units and new halves as insertions shift the
 * numbers. Once the halves exist, MirrorLinks chains them and gives them the relations of the
 * units they came from.
 */
#include "units/links/unit_splits.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/unit_joins.h"
#include "units/links/unit_words.h"
#include "units/links/unit_chains.h"

namespace units {
namespace {

constexpr int kStrTooManyUnitsToSplit = 167;  // "Demasiadas unidades"
constexpr int kStrSplitChains = 437;          // "¿Partir seguidas?"
constexpr int kStrSplitClasses = 438;         // "¿Partir incompatibles?"
constexpr int kStrAskSplitUnit = 439;            // "¿Partir unidad?"
constexpr int kUndoSplitUnit = 119;
constexpr int kMostSplitCollected = 251;
constexpr int kMostSplitChains = 8;

bool SplitAnswerIsYes(int answer) { return answer == platform::kAnswerYes; }

// The byte offset at which the entry starts, summed as SameEntryShapeUpTo sums it; the two must
// stay in step, or the shape test looks at the wrong place.
int EntryOffset(int unit, int entry) {
  const UnitWords words = ReadUnitWords(unit);
  int offset = model::kWordBytes;
  for (int i = 0; i < entry && i < static_cast<int>(words.entries.size()); ++i) {
    offset += model::kWordBytes * (model::kEntryFixedWords + static_cast<int>(words.entries[static_cast<std::size_t>(i)].groups.size()) + 1);
  }
  return offset;
}

struct SplitFacts {
  bool chainSpoiled = false;
  bool classSpoiled = false;
  std::vector<int> leaders;
};

// False when the class does not add up (or is too large) and the command ends.
bool GatherSplitFacts(int unit, int offset, SplitFacts& facts) {
  if (CollectLinkedUnits(unit, facts.leaders) == kClassNotWellFormed || model::GetUnitRelationKind(unit, 0) != 0) {
    facts.classSpoiled = true;
    // Without a usable class the chain can still be cut, so its members are tested one by one
    // here.
    for (int member : ChainMembers(unit)) facts.chainSpoiled = facts.chainSpoiled || SameEntryShapeUpTo(unit, member, offset) == 0;
    return true;
  }
  const ClassFormat format = UnitFormatString(unit);
  if (static_cast<int>(format.sizes.size()) > kMostSplitChains) return false;
  int collected = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (u != unit && model::AreUnitsLinked(unit, u) == 0) continue;
    // 251 units pass; the 252nd ends the command with an error.
    if (++collected > kMostSplitCollected) {
      services::ShowErrorById(kStrTooManyUnitsToSplit);
      return false;
    }
    if (SameEntryShapeUpTo(unit, u, offset) != 0) continue;
    if (model::AreUnitsInSameChain(unit, u) != 0) {
      facts.chainSpoiled = true;
    } else {
      facts.classSpoiled = true;
    }
  }
  return collected == format.sessions;
}

// The chains to cut, each in chain order; empty when the user stopped.
std::vector<std::vector<int>> ChooseSplitChains(int unit, const SplitFacts& facts) {
  bool asked = false;
  bool chain = false;
  if (!facts.chainSpoiled) {
    if (model::CountChainUnits(unit) > 1) {
      asked = true;
      const int answer = services::AskYesNoCancelById(kStrSplitChains, services::kStyleQuestion);
      if (answer == platform::kAnswerCancel) return {};
      chain = SplitAnswerIsYes(answer);
    } else {
      chain = true;
    }
  }
  if (chain && !facts.classSpoiled && facts.leaders.size() > 1) {
    asked = true;
    const int answer = services::AskYesNoCancelById(kStrSplitClasses, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return {};
    if (SplitAnswerIsYes(answer)) {
      std::vector<std::vector<int>> chains;
      for (int leader : facts.leaders) chains.push_back(ChainMembers(leader));
      return chains;
    }
  }
  // This plain question comes only when neither wider one was asked, so the user agrees or chooses
  // at least once before a change. No to the chain question still cuts the unit alone.
  if (!asked && !SplitAnswerIsYes(services::AskYesNoById(kStrAskSplitUnit, services::kStyleQuestion))) return {};
  if (chain) return {ChainMembers(unit)};
  return {{unit}};
}

// The numbers of the old units and their new halves as insertions move them.
struct SplitNumbers {
  std::map<int, int> current;  // old number -> its number now
  std::map<int, int> half;     // old number -> the number of its new half

  // Takes the number of a unit just inserted. Say 3 and 5 are cut: 5 gets its half at 6, then 3
  // gets its half at 4, which moves old 5 to 6 and its half to 7.
  void Inserted(int at) {
    for (auto* table : {&current, &half}) {
      for (auto& [old, now] : *table) {
        if (now >= at) ++now;
      }
    }
  }
};

bool HasRelationWord(int unit, int word) {
  const std::vector<int> words = model::RelationWords(unit);
  return std::find(words.begin(), words.end(), word) != words.end();
}

void RelateBothWays(int a, int b, int kind) {
  // The test looks for the word with its kind bit in a's record, so repeating a pair adds nothing.
  if (a == b || HasRelationWord(a, b | kind)) return;
  model::AddUnitRelationWord(a, b | kind);
  model::AddUnitRelationWord(b, a | kind);
}

// Cuts one unit (its current number) and inserts its new half after it.
bool CutUnit(int now, int entry, SplitNumbers& numbers, int old) {
  // The unit leaves its cells before its words are read, so the head is written back with the
  // placement it has afterwards.
  UnplaceUnitChain(now);
  UnitWords head = ReadUnitWords(now);
  UnitWords tail{model::kNotPlaced, {head.entries.begin() + entry, head.entries.end()}};
  head.entries.resize(static_cast<std::size_t>(entry));
  if (!WriteUnitWords(now, head)) return false;
  const int inserted = model::InsertUnit(ListWordsOf(tail), now + 1);
  if (inserted == 0) return false;
  // The known numbers are shifted before the new one is stored; the other way round, the new
  // half's own number would be moved as well.
  numbers.Inserted(inserted);
  numbers.half[old] = inserted;
  return true;
}

void MirrorLinks(const std::vector<std::vector<int>>& chains, SplitNumbers& numbers) {
  for (const std::vector<int>& chain : chains) {
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) JoinUnitChains(numbers.half[chain[i]], numbers.half[chain[i + 1]]);
  }
  std::map<int, int> oldOfCurrent;
  std::map<int, std::vector<int>> oldWords;
  for (const auto& [old, now] : numbers.current) {
    oldOfCurrent[now] = old;
    // The words are gathered before the loop below adds more, so it doesn't mirror relations that
    // it has just made itself.
    oldWords[old] = model::RelationWords(now);
  }
  for (const auto& [old, now] : numbers.current) {
    const int half = numbers.half[old];
    for (int word : oldWords[old]) {
      const int other = word & 0x7FFF;
      const int kind = word & model::kSplitRelation;
      if (other == half) continue;
      // For cut units A and B that are incompatible, with halves A' and B', A's word gives A'-B
      // and A'-B'; B's word then gives B'-A, and B'-A' is already there.
      RelateBothWays(half, other, kind);
      const auto otherOld = oldOfCurrent.find(other);
      if (otherOld != oldOfCurrent.end()) RelateBothWays(half, numbers.half[otherOld->second], kind);
    }
  }
}

}  // namespace

int AskSplitUnit(int unit, int entry) {
  // The entry must be neither the first nor past the last, so both halves keep at least one entry.
  if (entry < 1 || model::IsUnitInvalid(unit) != 0 || entry >= model::CountUnitEntries(unit)) return 0;
  SplitFacts facts;
  if (!GatherSplitFacts(unit, EntryOffset(unit, entry), facts)) return 0;
  const std::vector<std::vector<int>> chains = ChooseSplitChains(unit, facts);
  if (chains.empty()) return 0;
  model::TakeUndoSnapshot(kUndoSplitUnit, unit);
  SplitNumbers numbers;
  std::vector<int> olds;
  for (const std::vector<int>& chain : chains) olds.insert(olds.end(), chain.begin(), chain.end());
  for (int old : olds) numbers.current[old] = old;
  std::sort(olds.begin(), olds.end(), std::greater<>());
  for (int old : olds) {
    if (!CutUnit(numbers.current[old], entry, numbers, old)) return 1;
  }
  MirrorLinks(chains, numbers);
  model::Model().modifiedFlags |= 0x3FB;
  return 1;
}

}  // namespace units
