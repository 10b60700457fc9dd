/*
 * Counts the placed units without a fix code, or takes them out of the week by rewriting their
 * header words. Both methods use the same test, so the count foretells how many would be cleared.
 */
#include "model/lists/non_fixed_placements.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_relations.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {
namespace {

constexpr int kKeptHeaderBits = 0xF800;

bool IsPlacedWithoutFixCode(int unit) {
  return IsValidUnit(unit) && IsPlacedHeader(WordAt(UnitEntryListAt(unit), 0)) && GetUnitFixCode(unit) == 0;
}

}  // namespace

int CountNonFixedPlacements() {
  int count = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) count += IsPlacedWithoutFixCode(unit) ? 1 : 0;
  return count;
}

int TakeOutNonFixedPlacements() {
  int cleared = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (!IsPlacedWithoutFixCode(unit)) continue;
    const Words header = UnitEntryListAt(unit);
    // The top five bits stay; the low eleven give way to kNotPlaced.
    SetWordAt(header, 0, (WordAt(header, 0) & kKeptHeaderBits) | kNotPlaced);
    ++cleared;
  }
  if (cleared > 0) MarkDataModified();
  return cleared;
}

}  // namespace model
