/*
 * Edits the link, relation and placement words of units so that a chain changes as a whole. Links
 * form a ring: each unit's word 1 names the next one, and a unit on its own names itself. The R
 * marks spread along chains and relation words, so both removing operations clear them while the
 * old links still exist, and only then cut the connection.
 */
#include "model/lists/unit_chain_edits.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_relations.h"
#include "model/undo/undo.h"
#include "model/records/model_state.h"
#include "model/selection/unit_marks.h"

namespace model {
namespace {

constexpr int kChainEditUnitBits = 0x7FFF;
// The placement part of the header word; the bits above it are kept when a unit is unplaced.
constexpr int kChainEditPlacementBits = 0x7FF;
constexpr int kChainEditFixCodeBits = 0xC000;
constexpr int kClearMarksWalk = 49;

void SetRelationWord0Bits(int unit, int mask, int bits) {
  const Words record = UnitRelationRecordAt(unit);
  SetWordAt(record, 0, (WordAt(record, 0) & ~mask) | (bits & mask));
}

// Removes the first relation word of the unit's record that names the other.
void DropFirstWordNaming(int unit, int other) {
  const int count = CountUnitRelations(unit);
  for (int i = 0; i < count; ++i) {
    // Masking drops bit 15, so split and incompatible relations to the other unit both match.
    if ((WordAt(UnitRelationRecordAt(unit), kUnitRelationFixedWords + i) & kChainEditUnitBits) != other) continue;
    SpliceRelationWords(unit, i, 1, {});
    // Leaving at once matters, because the removal shifts the later words and makes the count out
    // of date.
    return;
  }
}

void SetChainLinkWord(int unit, int link) { SetWordAt(UnitRelationRecordAt(unit), 1, link); }

}  // namespace

void UnplaceUnitChain(int unit) {
  if (!IsValidUnit(unit)) return;
  for (const int member : ChainMembers(unit)) {
    const Words header = UnitEntryListAt(member);
    SetWordAt(header, 0, (WordAt(header, 0) & ~kChainEditPlacementBits) | kNotPlaced);
    SetRelationWord0Bits(member, kChainEditFixCodeBits, 0);
  }
  Model().modifiedFlags |= kDataEditFlags;
}

int ClearChainLastMarks(int unit) {
  if (!IsValidUnit(unit)) return 0;
  int member = unit;
  // The bound ends the walk when the links never lead back to the starting unit.
  for (int i = 0; i < kClearMarksWalk; ++i) {
    MarkUnitChanged(member);
    const Words record = UnitRelationRecordAt(member);
    const int link = WordAt(record, 1);
    SetWordAt(record, 1, link & ~kLastMark);
    member = link & ~kLastMark;
    if (member == unit) return unit;
    if (!IsValidUnit(member)) return kClearMarksWalk;
  }
  return kClearMarksWalk;
}

void SetUnitRMark(int unit, int mode) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit) != 0 || GetUnitRelationKind(unit, 0) != 0) return;
  const bool wasSet = (WordAt(UnitRelationRecordAt(unit), 0) & kUnitMarkR) != 0;
  // Inverting looks at the given unit only, and the same value then goes to the others, so mixed
  // marks end up equal.
  const int bits = mode == 1 || (mode == 2 && !wasSet) ? kUnitMarkR : 0;
  for (const int m : ChainMembers(unit)) {
    SetRelationWord0Bits(m, kUnitMarkR, bits);
    MarkUnitChanged(m);
    const int count = CountUnitRelations(m);
    for (int i = 0; i < count; ++i) {
      const int related = WordAt(GetUnitRelationWords(m), 1 + i) & kChainEditUnitBits;
      for (const int r : ChainMembers(related)) {
        if (GetUnitRelationKind(r, 0) != 0) continue;
        SetRelationWord0Bits(r, kUnitMarkR, bits);
        MarkUnitChanged(r);
      }
    }
  }
}

void DetachUnitFromChain(int unit) {
  if (!IsValidUnit(unit)) return;
  // Done before the test for a lone unit, so a unit without a chain is also taken out of place.
  UnplaceUnitChain(unit);
  const int successor = NextUnitInChain(unit);
  if (successor == unit) return;
  // Must come before the links change: the mark is cleared on the members of the old chain and on
  // the units related to them.
  SetUnitRMark(unit, 0);
  // Needs the ring intact as well, since it follows the links until it is back at the unit.
  ClearChainLastMarks(unit);
  // For the ring 3, 5, 8 and unit 5, unit 3 now points to 8, and then 5 to itself. The predecessor
  // has to be found before the unit's own link is overwritten.
  SetChainLinkWord(PreviousUnitInChain(unit), successor);
  SetChainLinkWord(unit, unit);
  MarkUnitChanged(unit);
  MarkUnitChanged(successor);
}

void UnlinkUnitPair(int a, int b) {
  if (!IsValidUnit(a) || !IsValidUnit(b)) return;
  if (AreUnitsRelatedThroughChains(a, b) == 0 && GetUnitRelationKind(a, b) == 0) return;
  // SetUnitRMark reaches the related units through the relation words, so it has to run before
  // those words are dropped.
  SetUnitRMark(a, 0);
  SetUnitRMark(b, 0);
  const int high = a > b ? a : b;
  const int low = a > b ? b : a;
  DropFirstWordNaming(high, low);
  DropFirstWordNaming(low, high);
  MarkUnitChanged(a);
  MarkUnitChanged(b);
}

}  // namespace model
