/*
 * Gives access to the 52-byte selection states through byte offsets, whether they belong to the
 * program or lie inside the model's header. The field readers take a raw pointer and so serve the
 * active state, header states and history records alike. The spans refer to the live bytes, so
 * writing through them changes the state itself. Parking copies only the criteria to the header,
 * and adopting the placing sort copies only the part before the criteria.
 */
#include "model/relations/multiple_groups.h"
#include "model/selection/selection_records.h"

#include <string>
#include <algorithm>
#include <cstring>

#include "model/lists/placing_selection.h"
#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"

namespace model {
namespace {

struct ProgramSelectionStates {
  SelectionStateBytes active = EmptySelectionState();
  SelectionStateBytes second = EmptySelectionState();
};

ProgramSelectionStates& ProgramStates() {
  // A function-local static is built on first use, so both states are already reset to empty when
  // first read.
  static ProgramSelectionStates states;
  return states;
}

constexpr int kListViewWords = 4;

}  // namespace

SelectionStateBytes EmptySelectionState() {
  SelectionStateBytes state{};
  ResetSelectionState(state.data());
  return state;
}

std::span<std::uint8_t, kSelectionStateBytes> ActiveSelectionState() { return ProgramStates().active; }
std::span<std::uint8_t, kSelectionStateBytes> SecondSelectionState() { return ProgramStates().second; }

std::span<std::uint8_t, kSelectionStateBytes> HeaderSelectionState(int headerOffset) {
  // An offset that is not in the list falls back to the units selection, so the span covers one of
  // the known states and not arbitrary header bytes.
  const bool known = std::find(kSelectionStateOffsets.begin(), kSelectionStateOffsets.end(), headerOffset) !=
                     kSelectionStateOffsets.end();
  return std::span<std::uint8_t, kSelectionStateBytes>(
      Model().header.data() + (known ? headerOffset : kUnitSelectionOffset), kSelectionStateBytes);
}

int SelectionCursor(const std::uint8_t* state) { return services::ReadI32(state + kSelectionCursorOffset); }
void SetSelectionCursor(std::uint8_t* state, int cursor) { services::WriteI32(state + kSelectionCursorOffset, cursor); }
std::uint32_t SortOptions(const std::uint8_t* state) { return services::ReadU32(state + kSortSpecOffset); }
int SortKeyByte(const std::uint8_t* state, int key) {
  // A key outside 0 to 7 reads as 0 instead of a byte of the neighbouring criteria or options.
  return key >= 0 && key < kSortKeyCount ? state[kSortSpecKeysOffset + key] : 0;
}
std::uint32_t NegationMask(const std::uint8_t* state) { return services::ReadU32(state + kNegationMaskOffset); }
int CriterionCode(const std::uint8_t* state, int slot) { return state[kCriterionCodesOffset + slot]; }
std::int32_t CriterionValue(const std::uint8_t* state, int slot) {
  return services::ReadI32(state + kCriterionValuesOffset + 4 * slot);
}
void SetCriterionValue(std::uint8_t* state, int slot, std::int32_t value) {
  services::WriteI32(state + kCriterionValuesOffset + 4 * slot, value);
}
int CriterionJoiner(const std::uint8_t* state, int slot) { return state[kCriterionJoinersOffset + slot]; }
bool IsCriterionNegated(const std::uint8_t* state, int slot) { return ((NegationMask(state) >> slot) & 1) != 0; }

int CountCriteria(const std::uint8_t* state) {
  // Counting stops at the first gap: codes 15, empty, 16 count as one criterion, and the third is
  // ignored.
  int used = 0;
  while (used < kCriterionSlots && CriterionCode(state, used) != kNoCriterion) ++used;
  return used;
}

bool DropLastCriterion(std::uint8_t* state) {
  // The scan runs down from the top slot, so it finds the last code in use even when an empty slot
  // lies before it.
  for (int slot = kCriterionSlots - 1; slot >= 0; --slot) {
    if (CriterionCode(state, slot) == kNoCriterion) continue;
    state[kCriterionCodesOffset + slot] = kNoCriterion;
    return true;
  }
  return false;
}

bool ToggleWholeNegation(std::uint8_t* state) {
  if (!HasCriteria(state)) return false;
  // The XOR flips this one bit and keeps the negation bits of the single criteria, so a second
  // call restores the mask.
  services::WriteU32(state + kNegationMaskOffset, NegationMask(state) ^ kWholeNegationBit);
  return true;
}

// The mask limits any stored byte to the four views; a byte of 6, for instance, reads as 2.
int InvalidUnitsViewSetting() { return services::pref::Byte(kInvalidUnitsViewPreference) & 3; }

ListViewState ParkedListViewState(int headerOffset) {
  const std::uint8_t* at = Model().header.data() + headerOffset;
  return {services::ReadI32(at), services::ReadI32(at + 4), services::ReadI32(at + 8), services::ReadI32(at + 12)};
}

void SetParkedListViewState(int headerOffset, const ListViewState& view) {
  std::uint8_t* at = Model().header.data() + headerOffset;
  // The order must match the one ParkedListViewState reads: the cursor row comes before the cursor
  // column, though the first column comes before the first row.
  const int values[kListViewWords] = {view.firstColumn, view.firstRow, view.cursorRow, view.cursorColumn};
  for (int i = 0; i < kListViewWords; ++i) services::WriteI32(at + 4 * i, values[i]);
}

ListViewState UnitsListViewState() { return ParkedListViewState(kUnitsListStateOffset); }

void SetUnitsListViewState(const ListViewState& view) { SetParkedListViewState(kUnitsListStateOffset, view); }

void ParkUnitSelectionState() {
  // The cursor and sort order already in the header are left alone.
  std::memcpy(HeaderSelectionState(kUnitSelectionOffset).data() + kSelectionCriteriaOffset,
              ActiveSelectionState().data() + kSelectionCriteriaOffset, kSelectionCriteriaSize);
}

void AdoptPlacingSortState() {
  // The criteria begin at byte 16, so this replaces the cursor and sort order and keeps the active
  // criteria.
  std::memcpy(ActiveSelectionState().data(), PlacingCriteriaState().data(), kSelectionCriteriaOffset);
}

}  // namespace model
