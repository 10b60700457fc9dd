/*
 * Keeps stored unit and block numbers in step when a number is inserted or removed.
 * AdjustSavedSelections passes each unit state in the header, and the open units list if there is
 * one, to AdjustNumberCriteria, which rewrites the criteria that NamesNumber accepts. It also
 * moves the saved cursor and, when loaded, the unit history.
 */
#include "model/selection/number_criteria.h"

#include <algorithm>

#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/selection_state.h"
#include "model/selection/selection_history.h"
#include "model/selection/selection_records.h"

namespace model {
namespace {

constexpr int kCodeNumberAtLeast = 15;
constexpr int kCodeNumberAtMost = 16;
constexpr int kCodeLinkedUnits = 18;
constexpr std::array<int, 4> kUnitStateOffsets = {kUnitSelectionOffset, kUnitSelection2Offset, kPlacingSelectionOffset,
                                                  kUnitSelection3Offset};

bool NamesNumber(int code, int listKind) {
  // Code 18 holds a number to adjust only in a unit list; in a block list it is left alone.
  return code == kCodeNumberAtLeast || code == kCodeNumberAtMost || (listKind == kNumberListUnits && code == kCodeLinkedUnits);
}

NumberComparison ComparisonOf(int code) {
  if (code == kCodeNumberAtLeast) return NumberComparison::AtLeast;
  return code == kCodeNumberAtMost ? NumberComparison::AtMost : NumberComparison::Names;
}

}  // namespace

void AdjustNumberCriteria(std::uint8_t* state, int n, int listKind, bool inserted) {
  const int count = listKind == kNumberListUnits ? UnitCount() : BlockCount();
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    const int code = CriterionCode(state, slot);
    if (!NamesNumber(code, listKind)) continue;
    const int value = RenumberedCriterionValue(CriterionValue(state, slot), ComparisonOf(code), n, inserted);
    // The inner max keeps the bounds ordered when the count is 0; the value then becomes 1.
    SetCriterionValue(state, slot, std::clamp(value, 1, std::max(count, 1)));
  }
}

void AdjustSavedSelections(int n, bool inserted) {
  for (const int offset : kUnitStateOffsets) AdjustNumberCriteria(HeaderAt(offset), n, kNumberListUnits, inserted);
  std::uint8_t* saved = HeaderAt(kUnitSelection2Offset);
  const int cursor = SelectionCursor(saved);
  // The three cases test the cursor as first read, so at most one applies. With n = 5, inserting
  // moves 5 to 6; removing moves 6 to 5 and sets 5 to 0.
  if (inserted && cursor >= n) SetSelectionCursor(saved, cursor + 1);
  if (!inserted && cursor > n) SetSelectionCursor(saved, cursor - 1);
  if (!inserted && cursor == n) SetSelectionCursor(saved, 0);
  if (UnitHistory().loaded) AdjustUnitHistory(n, inserted);
  if (std::uint8_t* open = OpenListSelection(kOpenListUnits)) AdjustNumberCriteria(open, n, kNumberListUnits, inserted);
}

}  // namespace model
