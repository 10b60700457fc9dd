/*
 * Creates and removes the paired relation words that make two units incompatible or split, and
 * writes the split-days value to both sides of a split. LinkUnitPair is the core: it refuses pairs
 * that can't be linked, reserves table room, settles a clash of days and only then writes a word
 * into each unit's record. A relation word holds the other unit's number in its low 15 bits and
 * the split kind in bit 15, while word 0 of a record carries the split days and the fix code.
 */
#include "units/links/unit_links.h"

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "units/links/fixed_incompatible_dialog.h"
#include "units/links/unit_chains.h"

namespace units {
namespace {

constexpr int kStrTooManyRelations = 4444;  // "Demasiadas incompatibilidades"
constexpr int kMaxRelationWords = 254;
constexpr int kSplitDaysShift = 12;
constexpr int kSplitDaysBits = 0x3000;
constexpr int kFixCodeShift = 14;
constexpr int kLinkGrowthBytes = 8;

void SetWord0Bits(int unit, int mask, int bits) {
  const model::Words record = model::UnitRelationRecordAt(unit);
  model::SetWordAt(record, 0, (model::WordAt(record, 0) & ~mask) | (bits & mask));
}

bool IsFixed(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) >> kFixCodeShift) != 0; }

bool AddLink(int unit, int other, int kind) {
  if (!model::AddUnitRelationWord(unit, kind | other)) return false;
  model::MarkUnitChanged(unit);
  return true;
}

// Two incompatible units on one day cannot stay: the chain of the first
// unit without fix code leaves its cells; when both are fixed the user
// chooses. 1 to go on, else the answer that leaves them unlinked.
int UnplaceClash(int a, int b) {
  const int pa = model::GetUnitPlacementWord(a);
  const int pb = model::GetUnitPlacementWord(b);
  if (!model::IsPlacedHeader(pa) || !model::IsPlacedHeader(pb)) return 1;
  if (model::DayOfPlacement(pa) != model::DayOfPlacement(pb)) return 1;
  if (!IsFixed(a) || !IsFixed(b)) {
    // With neither fixed, a leaves its cells; with only a fixed, b does.
    UnplaceUnitChain(IsFixed(a) ? b : a);
    return 1;
  }
  const services::ShellStateData& shell = services::ShellState();
  const platform::WindowHandle owner = shell.activeDialog != platform::kNoWindow ? shell.activeDialog : shell.workWindow;
  const int choice = AskWhichFixedUnitLeaves(owner, a, b);
  // Another answer becomes LinkUnitPair's result, and no relation word is written.
  if (choice != kUnplaceFirstUnit && choice != kUnplaceSecondUnit) return choice;
  UnplaceUnitChain(choice == kUnplaceFirstUnit ? a : b);
  return 1;
}

}  // namespace

int LinkUnitPair(int a, int b, int kind) {
  if (a == b || !model::IsValidUnit(a) || !model::IsValidUnit(b)) return 0;
  if (model::AreUnitsLinked(a, b) != 0 || model::GetUnitRelationKind(a, b) != 0) return 0;
  if (model::CountUnitRelations(a) > kMaxRelationWords || model::CountUnitRelations(b) > kMaxRelationWords) {
    services::ShowErrorById(kStrTooManyRelations);
    return 0;
  }
  // Table room comes first, so want of memory returns -1 before a unit is unplaced or a mark
  // cleared.
  if (model::GrowTable(model::kUnitRelationTable, kLinkGrowthBytes, 1) == nullptr) return -1;
  if (kind == kIncompatibleLink) {
    const int go = UnplaceClash(a, b);
    if (go != 1) return go;
  }
  SetUnitRMark(a, 0);
  SetUnitRMark(b, 0);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  const int high = a > b ? a : b;
  const int low = a > b ? b : a;
  if (!AddLink(high, low, kind)) return -1;
  // A relation must stand in both records, so when the second word can't be added the first is
  // taken back.
  if (!AddLink(low, high, kind)) {
    model::RemoveUnitRelation(high, low);
    return -1;
  }
  return 1;
}

bool LinkUnitsMutually(const std::vector<int>& units) {
  const int n = static_cast<int>(units.size());
  // Three units make 3 pairs and 6 relation words; the request is then 2 * 3 * 3 + 4 = 22. A
  // result of 0, as for a pair already linked, doesn't stop the loops.
  if (model::GrowTable(model::kUnitRelationTable, 2 * n * n + 4, 1) == nullptr) return false;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (LinkUnitPair(units[static_cast<std::size_t>(i)], units[static_cast<std::size_t>(j)], kIncompatibleLink) < 0) return false;
    }
  }
  return true;
}

void UnlinkThroughChains(int a, int b, bool split) {
  for (int m : model::ChainMembers(a)) {
    for (int word : model::RelationWords(m)) {
      const int other = word & 0x7FFF;
      if (((word & model::kSplitRelation) != 0) == split && (other == b || model::AreUnitsInSameChain(other, b) != 0)) {
        UnlinkUnitPair(m, other);
      }
    }
  }
}

int UnitSplitDays(int unit) {
  return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kSplitDaysBits) >> kSplitDaysShift;
}

void SetChainSplitDays(int unit, int value) {
  if (!model::IsValidUnit(unit) || model::GetUnitRelationKind(unit, 0) == 0) return;
  const auto give = [value](int member) {
    if (UnitSplitDays(member) == value) return;
    model::MarkUnitChanged(member);
    // The mask keeps the fix code above these two bits intact: 2 is stored as 0x2000, and a value
    // of 4 would be cut to 0.
    SetWord0Bits(member, kSplitDaysBits, value << kSplitDaysShift);
  };
  for (const int member : model::ChainMembers(unit)) {
    give(member);
    // Split partners bring in their whole chains; incompatible partners are passed over.
    for (const int word : model::RelationWords(member)) {
      if ((word & model::kSplitRelation) == 0) continue;
      for (const int partner : model::ChainMembers(word & ~model::kSplitRelation)) give(partner);
    }
  }
}

}  // namespace units
