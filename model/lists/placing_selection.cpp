/*
 * Keeps the selection of elements that take part in placing, as one bit inside each element's own
 * record, plus a pseudo-row for "Sin grupo" after the last group. Copies of the selection can be
 * saved, restored and compared, and a 16-step history is kept in one word per element. A cached
 * flag tells whether anything is selected; it is raised when an element is switched on, but
 * switching one off does not lower it, so UpdatePlacingSelectionFlag has to follow such changes.
 */
#include "model/lists/placing_selection.h"

#include <algorithm>

#include "model/lists/criteria.h"
#include "model/lists/unit_queries_state.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/selection_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

// Whether any element is selected, and whether every unit takes part
// whatever is selected (the trial run).
struct PlacingSelectionFlags {
  bool anyElementSelected = false;
  bool allUnitsOverride = false;
};

// Held in memory for the whole process and not in the model, so the cached flag must be recomputed
// when the record bits change by another route.
PlacingSelectionFlags& PlacingFlags() {
  static PlacingSelectionFlags flags;
  return flags;
}

constexpr std::uint8_t kSelectedBit = 0x40;
constexpr std::uint8_t kNoGroupBit = 0x80;
constexpr int kSavedWordOffset = 160;
constexpr int kGroupSavedWordOffset = 172;
constexpr int kHistoryDepth = 16;
// The history word of "Sin grupo", in two bytes of the header no other field uses.
constexpr int kNoGroupSavedSelectionOffset = 886;

// The row's index equals the group count, so it moves when groups are added or removed.
bool IsNoGroupRow(int kind, int index) { return kind == kGroups && index == ElementCountOfKind(kGroups); }

bool InRange(int kind, int index) {
  return kind >= kSubjects && kind <= kTeachers && index >= 0 &&
         (index < ElementCountOfKind(kind) || IsNoGroupRow(kind, index));
}

// The pseudo-row has no record of its own and borrows a bit in a byte of room record 0. The index
// must have passed InRange, since nothing is checked here.
std::uint8_t& FlagByte(int kind, int index) {
  return IsNoGroupRow(kind, index) ? RoomRecord(0)[kRoomField61Offset] : ElementRecordAt(kind, index)[kLevelByteOffset];
}

std::uint8_t FlagBit(int kind, int index) { return IsNoGroupRow(kind, index) ? kNoGroupBit : kSelectedBit; }

std::uint8_t* SavedWordAt(int kind, int element) {
  if (IsNoGroupRow(kind, element)) return Model().header.data() + kNoGroupSavedSelectionOffset;
  return ElementRecordAt(kind, element) + (kind == kGroups ? kGroupSavedWordOffset : kSavedWordOffset);
}

// An index beyond the copy counts as not selected, so a copy taken when there were fewer elements
// can still be compared or restored.
bool InCopy(const PlacingSelectionCopy& copy, int kind, int index) {
  const bool noGroup = IsNoGroupRow(kind, index);
  const std::size_t at = static_cast<std::size_t>(index);
  return at < copy.size() && (copy[at] & (noGroup ? kNoGroupCopyBit : 1 << kind)) != 0;
}

// Calls f(kind, index) for every element of the four kinds and "Sin grupo".
template <typename F>
void ForEachSelectable(F f) {
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    const int count = ElementCountOfKind(kind) + (kind == kGroups ? 1 : 0);
    for (int i = 0; i < count; ++i) f(kind, i);
  }
}

}  // namespace

std::span<std::uint8_t, 52> PlacingCriteriaState() {
  // A view into the model header, not a copy: writing through it changes the model.
  return std::span<std::uint8_t, 52>(Model().header.data() + kPlacingSelectionOffset, 52);
}

bool PlacingSelectionHasCriteria() { return HasCriteria(PlacingCriteriaState().data()); }

bool IsElementInPlacingSelection(int kind, int index) {
  return InRange(kind, index) && (FlagByte(kind, index) & FlagBit(kind, index)) != 0;
}

void SetElementInPlacingSelection(int kind, int index, bool on) {
  if (!InRange(kind, index)) return;
  std::uint8_t& flags = FlagByte(kind, index);
  // The byte holds other data as well, so just the selection bit is changed.
  flags = static_cast<std::uint8_t>(on ? flags | FlagBit(kind, index) : flags & ~FlagBit(kind, index));
  if (on) PlacingFlags().anyElementSelected = true;
}

void ClearPlacingSelection() {
  ForEachSelectable([](int kind, int i) { SetElementInPlacingSelection(kind, i, false); });
  PlacingFlags().anyElementSelected = false;
  // The criteria are part of the selection and are reset along with the element bits.
  ResetSelectionState(PlacingCriteriaState().data());
}

void UpdatePlacingSelectionFlag() {
  bool any = false;
  ForEachSelectable([&](int kind, int i) { any = any || IsElementInPlacingSelection(kind, i); });
  PlacingFlags().anyElementSelected = any;
}

bool AnyElementInPlacingSelection() { return PlacingFlags().anyElementSelected; }
void SetAllUnitsOverride(bool on) { PlacingFlags().allUnitsOverride = on; }
bool AllUnitsOverride() { return PlacingFlags().allUnitsOverride; }

PlacingSelectionCopy SavePlacingSelectionCopy() {
  int size = 0;
  for (int kind = kSubjects; kind <= kTeachers; ++kind) size = std::max(size, ElementCountOfKind(kind));
  // One byte per index serves the four kinds, each with its own bit. The extra place is for "Sin
  // grupo": with 20 groups its index is 20, which needs 21 bytes.
  PlacingSelectionCopy copy(static_cast<std::size_t>(std::max(size, ElementCountOfKind(kGroups) + 1)), 0);
  ForEachSelectable([&](int kind, int i) {
    if (!IsElementInPlacingSelection(kind, i)) return;
    copy[static_cast<std::size_t>(i)] |= static_cast<std::uint8_t>(IsNoGroupRow(kind, i) ? kNoGroupCopyBit : 1 << kind);
  });
  return copy;
}

void RestorePlacingSelectionCopy(const PlacingSelectionCopy& copy) {
  ForEachSelectable([&](int kind, int i) { SetElementInPlacingSelection(kind, i, InCopy(copy, kind, i)); });
  // Setting elements can raise the cached flag but not lower it, so restoring an empty copy needs
  // this recount.
  UpdatePlacingSelectionFlag();
}

bool PlacingSelectionDiffers(const PlacingSelectionCopy& copy) {
  bool differs = false;
  ForEachSelectable([&](int kind, int i) { differs = differs || IsElementInPlacingSelection(kind, i) != InCopy(copy, kind, i); });
  return differs;
}

int SavedPlacingSelectionWord(int kind, int element) {
  return InRange(kind, element) ? services::ReadU16(SavedWordAt(kind, element)) : 0;
}

void SetSavedPlacingSelectionWord(int kind, int element, int word) {
  if (InRange(kind, element)) services::WriteU16(SavedWordAt(kind, element), word & 0xFFFF);
}

bool InSavedPlacingSelection(int selection, int element, int kind) {
  // A step outside the history reads the latest saved selection, bit 0.
  if (selection < 0 || selection >= kHistoryDepth) selection = 0;
  return ((SavedPlacingSelectionWord(kind, element) >> selection) & 1) != 0;
}

// Bit n of the words of all elements belongs to the same saved selection, so a push shifts each
// word, including those of elements that did not change.
bool PushPlacingSelection(const PlacingSelectionCopy& copy) {
  bool differs = false;
  // The copy is compared with the latest saved step alone; an equal one is not pushed, so saving
  // twice in a row uses up no step.
  ForEachSelectable([&](int kind, int i) { differs = differs || InSavedPlacingSelection(0, i, kind) != InCopy(copy, kind, i); });
  if (!differs) return false;
  ForEachSelectable([&](int kind, int i) {
    // The newest state enters at bit 0 and the setter cuts the word to 16 bits, dropping the
    // oldest. A word of 5 (binary 101) for a selected element becomes 11 (binary 1011).
    SetSavedPlacingSelectionWord(kind, i, (SavedPlacingSelectionWord(kind, i) << 1) | (InCopy(copy, kind, i) ? 1 : 0));
  });
  return true;
}

}  // namespace model
