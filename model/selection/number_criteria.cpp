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
  return code == kCodeNumberAtLeast || code == kCodeNumberAtMost || (listKind == kNumberListUnits && code == kCodeLinkedUnits);
}

}  // namespace

void AdjustNumberCriteria(std::uint8_t* state, int n, int listKind, bool inserted) {
  const int count = listKind == kNumberListUnits ? UnitCount() : BlockCount();
  for (int slot = 0; slot < UsedCriterionSlots(state); ++slot) {
    if (!NamesNumber(CriterionCode(state, slot), listKind)) continue;
    int value = CriterionValue(state, slot);
    if (value >= n) value += inserted ? 1 : -1;
    SetCriterionValue(state, slot, std::clamp(value, 1, std::max(count, 1)));
  }
}

void AdjustSavedSelections(int n, bool inserted) {
  for (const int offset : kUnitStateOffsets) AdjustNumberCriteria(HeaderAt(offset), n, kNumberListUnits, inserted);
  std::uint8_t* saved = HeaderAt(kUnitSelection2Offset);
  const int cursor = SelectionCursor(saved);
  if (inserted && cursor >= n) SetSelectionCursor(saved, cursor + 1);
  if (!inserted && cursor > n) SetSelectionCursor(saved, cursor - 1);
  if (!inserted && cursor == n) SetSelectionCursor(saved, 0);
  if (UnitHistory().loaded) AdjustUnitHistory(n, inserted);
  if (std::uint8_t* open = OpenListSelection(kOpenListUnits)) AdjustNumberCriteria(open, n, kNumberListUnits, inserted);
}

}  // namespace model
