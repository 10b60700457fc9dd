/*
 * Keeps the relations between units symmetrical: a link is written into the records of both units
 * or into neither. Word 0 of a record holds the fix code, split days and R mark, and the words
 * after it name the related units. Chain-wide changes first collect the members and then write
 * each one, marking it changed. Linking and unlinking both clear the R marks before they touch the
 * relation words, since the marks spread along those words.
 */
#include "units/unit_links.h"

#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "units/unit_chains.h"

namespace units {
namespace {

constexpr int kStrTooManyRelations = 4444;  // "Demasiadas incompatibilidades"
constexpr int kMaxRelationWords = 254;
constexpr int kUnitBits = 0x7FFF;
constexpr int kSplitDaysShift = 12;
constexpr int kSplitDaysBits = 0x3000;
constexpr int kRMark = model::kUnitMarkR;
constexpr int kFixCodeShift = 14;

// The walk ends on returning to the start, at an invalid successor, or at the length limit, which
// stops a ring that never comes back to the start. An invalid unit gives an empty list.
std::vector<int> ChainOf(int unit) {
  std::vector<int> members;
  int m = unit;
  for (int i = 0; i <= model::kMaxChainUnits && model::IsValidUnit(m); ++i) {
    members.push_back(m);
    m = model::NextUnitInChain(m);
    if (m == unit) break;
  }
  return members;
}

// Bits outside the mask are dropped, so a value too large cannot spill into its neighbours: split
// days 5 gives 0x5000, and 0x1000 is stored.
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

// Two incompatible units on one day: one of them leaves the timetable.
void UnplaceClash(int a, int b) {
  const int pa = model::GetUnitPlacementWord(a);
  const int pb = model::GetUnitPlacementWord(b);
  if (!model::IsPlacedHeader(pa) || !model::IsPlacedHeader(pb)) return;
  if (model::DayOfPlacement(pa) != model::DayOfPlacement(pb)) return;
  // Unit b leaves only when a is fixed and b is not; in the other three cases a leaves.
  UnplaceUnitChain(!IsFixed(a) || IsFixed(b) ? a : b);
}

}  // namespace

int LinkUnitPair(int a, int b, int kind) {
  if (a == b || !model::IsValidUnit(a) || !model::IsValidUnit(b)) return 0;
  if (model::AreUnitsLinked(a, b) != 0 || model::GetUnitRelationKind(a, b) != 0) return 0;
  if (model::CountUnitRelations(a) > kMaxRelationWords || model::CountUnitRelations(b) > kMaxRelationWords) {
    services::ShowErrorById(kStrTooManyRelations);
    return 0;
  }
  if (kind == kIncompatibleLink) UnplaceClash(a, b);
  SetUnitRMark(a, 0);
  SetUnitRMark(b, 0);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  const int high = a > b ? a : b;
  const int low = a > b ? b : a;
  if (!AddLink(high, low, kind)) return -1;
  // When the second record cannot take its word, the first one is taken back, so no one-sided link
  // remains.
  if (!AddLink(low, high, kind)) {
    model::RemoveUnitRelation(high, low);
    return -1;
  }
  return 1;
}

void UnlinkUnitPair(int a, int b) {
  if (!model::IsValidUnit(a) || !model::IsValidUnit(b)) return;
  if (model::AreUnitsRelatedThroughChains(a, b) == 0 && model::GetUnitRelationKind(a, b) == 0) return;
  // This must come before the removal: the mark reaches the other unit through the relation word
  // that is about to go.
  SetUnitRMark(a, 0);
  SetUnitRMark(b, 0);
  model::RemoveUnitRelation(a, b);
  model::MarkUnitChanged(a);
  model::MarkUnitChanged(b);
}

void SetChainSplitDays(int unit, int value) {
  for (const int m : ChainOf(unit)) {
    SetWord0Bits(m, kSplitDaysBits, value << kSplitDaysShift);
    model::MarkUnitChanged(m);
  }
}

void SetUnitRMark(int unit, int mode) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0 || model::GetUnitRelationKind(unit, 0) != 0) return;
  const bool wasSet = (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kRMark) != 0;
  // Inverting looks at the given unit alone, and the result is written to the others whatever they
  // held. If it is marked and a related unit is not, both end up clear.
  const int bits = mode == 1 || (mode == 2 && !wasSet) ? kRMark : 0;
  for (const int m : ChainOf(unit)) {
    SetWord0Bits(m, kRMark, bits);
    model::MarkUnitChanged(m);
    const int count = model::CountUnitRelations(m);
    for (int i = 0; i < count; ++i) {
      // The top bit of a relation word is the split kind and has to be masked off to get the unit
      // number: 0x8005 names unit 5.
      const int related = model::WordAt(model::GetUnitRelationWords(m), 1 + i) & kUnitBits;
      for (const int r : ChainOf(related)) {
        if (model::GetUnitRelationKind(r, 0) != 0) continue;
        SetWord0Bits(r, kRMark, bits);
        model::MarkUnitChanged(r);
      }
    }
  }
}

}  // namespace units
