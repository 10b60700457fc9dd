/*
 * Edits the last-member marks and placements of a unit chain, a ring in which each unit links to
 * the next. A walk can start at any member and ends on coming back to it; a step limit stops it
 * when the links never return there. ToggleChainLastMark relies on the other two functions.
 */
#include "units/unit_chains.h"

#include "model/model.h"

namespace units {
namespace {

constexpr int kLastMark = 0x8000;
constexpr int kClearWalk = 49;
constexpr int kPlacementBits = 0x7FF;
constexpr int kFixCodeBits = 0xC000;

}  // namespace

int ClearChainLastMarks(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  int member = unit;
  for (int i = 0; i < kClearWalk; ++i) {
    model::MarkUnitChanged(member);
    const model::Words record = model::UnitRelationRecordAt(member);
    // The mark shares this word with the next unit's number, so it is masked off before the link
    // is followed.
    const int link = model::WordAt(record, 1);
    model::SetWordAt(record, 1, link & ~kLastMark);
    member = link & ~kLastMark;
    if (member == unit) return unit;
    if (!model::IsValidUnit(member)) return kClearWalk;
  }
  return kClearWalk;
}

void UnplaceUnitChain(int unit) {
  if (!model::IsValidUnit(unit)) return;
  int member = unit;
  for (int i = 0; i < model::kMaxChainUnits; ++i) {
    const model::Words header = model::UnitEntryListAt(member);
    model::SetWordAt(header, 0, (model::WordAt(header, 0) & ~kPlacementBits) | model::kNotPlaced);
    const model::Words record = model::UnitRelationRecordAt(member);
    model::SetWordAt(record, 0, model::WordAt(record, 0) & ~kFixCodeBits);
    member = model::NextUnitInChain(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

int ToggleChainLastMark(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  const int next = model::NextUnitInChain(unit);
  if (next == unit) return 0;
  // Read before the clearing wipes it: toggling the unit that already had the mark leaves the
  // chain without one.
  const int link = model::GetUnitChainLink(unit);
  ClearChainLastMarks(unit);
  if ((link & kLastMark) != 0) return 0;
  const model::Words record = model::UnitRelationRecordAt(unit);
  model::SetWordAt(record, 1, model::WordAt(record, 1) | kLastMark);
  model::MarkUnitChanged(unit);
  const int own = model::GetUnitPlacementWord(unit);
  const int first = model::GetUnitPlacementWord(next);
  // The marked unit ends the chain and `next` begins it. With periods 2 and 5 the end would come
  // before the beginning, so the whole chain is unplaced and 1 returned.
  if (model::IsPlacedHeader(own) && model::PeriodOfPlacement(own) < model::PeriodOfPlacement(first)) {
    UnplaceUnitChain(unit);
    return 1;
  }
  return 0;
}

}  // namespace units
