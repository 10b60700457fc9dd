#pragma once
// Selection criteria that name a block or unit by number, kept pointing at
// the same block or unit when one is inserted or deleted.
#include <cstdint>

namespace model {

constexpr int kNumberListBlocks = 4;
constexpr int kNumberListUnits = 6;

// Criteria with code 15 (number greater or equal), 16 (number less or
// equal) and, for units, 18 (linked units of a unit) follow the numbers
// (RenumberedCriterionValue) and are then clamped to 1 .. the number of
// blocks or units.
void AdjustNumberCriteria(std::uint8_t* state, int n, int listKind, bool inserted);
// The unit selections kept in the model's header (and the units window's
// selection buffer and active state while it is open) after unit n was
// inserted or deleted: their unit-number criteria, and the cursor of the saved
// selection (which loses a deleted unit).
void AdjustSavedSelections(int n, bool inserted);

}  // namespace model
