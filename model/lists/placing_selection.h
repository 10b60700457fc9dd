#pragma once
// The placing selection: which units the generation runs place. Elements of
// the four kinds carry a flag in their records, the units without a group
// ("Sin grupo") a flag in room record 0, and unit criteria live in the
// selection state of the model's header. Each element also keeps a 16-bit
// history of the earlier selections (newest in bit 0).
#include <cstdint>
#include <span>
#include <vector>

namespace model {

// The selection state (52 bytes) of the unit criteria of the selection.
std::span<std::uint8_t, 52> PlacingCriteriaState();
bool PlacingSelectionHasCriteria();

// For groups an index equal to the group count stands for "Sin grupo".
// Out-of-range kinds and indexes read 0 and are not written.
bool IsElementInPlacingSelection(int kind, int index);
// Setting also raises the any-selected flag.
void SetElementInPlacingSelection(int kind, int index, bool on);
// Clears every element flag and "Sin grupo", the any-selected flag, and
// empties the unit criteria.
void ClearPlacingSelection();
// Recomputes the any-selected flag from the records (after a load, an
// import, an undo or a deletion of elements).
void UpdatePlacingSelectionFlag();
bool AnyElementInPlacingSelection();
// Set while every unit takes part whatever is selected (the trial run).
void SetAllUnitsOverride(bool on);
bool AllUnitsOverride();

// One byte per element number: bit k for element j of kind k; "Sin grupo"
// is bit 1 of the byte after the last group.
using PlacingSelectionCopy = std::vector<std::uint8_t>;
constexpr int kNoGroupCopyBit = 0x02;
PlacingSelectionCopy SavePlacingSelectionCopy();
void RestorePlacingSelectionCopy(const PlacingSelectionCopy& copy);
bool PlacingSelectionDiffers(const PlacingSelectionCopy& copy);

// The history words: bit k set when the element belonged to saved
// selection k (a k outside 0..15 is taken as 0).
int SavedPlacingSelectionWord(int kind, int element);
void SetSavedPlacingSelectionWord(int kind, int element, int word);
bool InSavedPlacingSelection(int selection, int element, int kind);
// Pushes the selection of the copy onto the histories when it differs from
// saved selection 0: every word moves up one bit, dropping bit 15, and bit 0
// takes the element's state. Returns whether it pushed.
bool PushPlacingSelection(const PlacingSelectionCopy& copy);

}  // namespace model
