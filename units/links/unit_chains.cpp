/*
 * Edits unit chains, which are circles linked through word 1 of each unit's relation record, and
 * takes chains out of place. That word holds both the successor and the last mark, so marks are
 * cleared before links are rewritten. JoinChainsAsConsecutive builds on JoinUnitChains and then
 * restores the split days.
 */
#include "units/links/unit_chains.h"

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kChainLastMark = 0x8000;
constexpr int kClearFixCodesMode = 3;
constexpr int kActionUnplaceRelated = 90;
constexpr int kStrUnplaceFixedUnit = 4969;  // "¿Poner a 0-0 unidad fija?"
constexpr int kRelatedWithSplits = 3;       // the related chains, split partners included
constexpr int kMostRelatedUnits = model::kMaxChainUnits * 256;

// Takes a placed unit's chain out of place, a fixed one only when the user
// agrees; whether it was taken out.
bool UnplaceRelatedChain(int unit) {
  if (!model::IsPlacedHeader(model::GetUnitPlacementWord(unit))) return false;
  if (model::GetUnitFixCode(unit) != 0 &&
      services::AskYesNoById(kStrUnplaceFixedUnit, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return false;
  }
  UnplaceUnitChain(unit);
  return true;
}

void SetChainLink(int unit, int link) { model::SetWordAt(model::UnitRelationRecordAt(unit), 1, link); }

// The member of b's chain whose successor is b; 0 when the walk does not
// come back to b within a chain's length.
int PredecessorInChain(int b) {
  // In the circle 3, 5, 8 the walk for 3 starts at 5 and returns 8. A unit alone is its own
  // successor and so returns itself; the step limit ends the walk on a damaged chain.
  int member = model::NextUnitInChain(b);
  for (int i = 0; i < model::kMaxChainUnits && model::IsValidUnit(member); ++i) {
    if (model::NextUnitInChain(member) == b) return member;
    member = model::NextUnitInChain(member);
  }
  return 0;
}

}  // namespace

int ToggleChainLastMark(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  const int next = model::NextUnitInChain(unit);
  if (next == unit) return 0;
  // Read before the marks are cleared, since the old mark decides whether this call sets or only
  // removes it.
  const int link = model::GetUnitChainLink(unit);
  ClearChainLastMarks(unit);
  if ((link & kChainLastMark) != 0) return 0;
  const model::Words record = model::UnitRelationRecordAt(unit);
  model::SetWordAt(record, 1, model::WordAt(record, 1) | kChainLastMark);
  model::MarkUnitChanged(unit);
  const int own = model::GetUnitPlacementWord(unit);
  const int first = model::GetUnitPlacementWord(next);
  // The successor now opens the chain, so a last unit in period 2 with its successor in period 5
  // contradicts the new order.
  if (model::IsPlacedHeader(own) && model::PeriodOfPlacement(own) < model::PeriodOfPlacement(first)) {
    UnplaceUnitChain(unit);
    return 1;
  }
  return 0;
}

int JoinUnitChains(int a, int b) {
  if (!model::IsValidUnit(a) || !model::IsValidUnit(b) || model::AreUnitsLinked(a, b) != 0) return 0;
  const int last = PredecessorInChain(b);
  if (last == 0) return 0;
  model::SetUnitRMark(a, 0);
  model::SetUnitRMark(b, 0);
  model::UpdateChainFlagBits(a, kClearFixCodesMode, 0);
  model::UpdateChainFlagBits(b, kClearFixCodesMode, 0);
  ClearChainLastMarks(a);
  ClearChainLastMarks(b);
  // Saved before a's link is overwritten. Joining 3, 4 after 1 in the circle 1, 2 gives 1, 3, 4,
  // 2: unit 1 points to 3, and 4 to the saved 2.
  const int after = model::NextUnitInChain(a);
  SetChainLink(a, b);
  SetChainLink(last, after);
  model::MarkUnitChanged(a);
  model::MarkUnitChanged(last);
  return 1;
}

void JoinChainsAsConsecutive(int a, int b) {
  // Read before the join changes the links. The kind is the split days plus 1, with 0 for no
  // split, hence the subtraction below.
  const int aDays = model::GetUnitRelationKind(a, 0);
  const int bDays = model::GetUnitRelationKind(b, 0);
  JoinUnitChains(a, b);
  UnplaceUnitChain(a);
  RemoveRedundantChainLinks(a);
  if (aDays > 0) {
    SetChainSplitDays(a, aDays - 1);
  } else if (bDays > 0) {
    SetChainSplitDays(a, bDays - 1);
  }
}

int UnplaceUnitWithRelated(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  model::TakeUndoSnapshot(kActionUnplaceRelated, 0);
  bool unplaced = UnplaceRelatedChain(unit);
  for (int k = 0; k < kMostRelatedUnits; ++k) {
    const int related = model::EnumerateUnitRelations(unit, k, kRelatedWithSplits);
    if (related == 0) break;
    // The call stands first on purpose: with the operands swapped, the first success would keep
    // later chains from being handled.
    unplaced = UnplaceRelatedChain(related) || unplaced;
  }
  return unplaced ? 1 : 0;
}

}  // namespace units
