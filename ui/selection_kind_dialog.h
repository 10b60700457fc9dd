#pragma once
// PideTipoSel over a selection state: whether a new criterion starts the
// selection or joins it with "y" or "o", and whether it is negated. The
// blocks and units windows ask it on the active state, the older list
// windows on the second state.
#include <cstdint>

#include "platform/types.h"

namespace ui {

constexpr int kSelectionKindNew = 0;
constexpr int kSelectionKindAnd = 1;
constexpr int kSelectionKindOr = 2;

// The dialog under the title "Elija tipo de selección de " + string
// `titleId` on the 52-byte state: 0 new, 1 y, 2 o, -1 cancelled. Starting
// clears the negation mask; "Negar la condición" sets the negation bit of
// the slot the criterion will take.
int AskSelectionKind(platform::WindowHandle owner, int titleId, std::uint8_t* state);
// The same on the active state (the second list windows ask it on the
// second state).
int AskBlockSelectionKind(platform::WindowHandle owner, int titleId);
// The used slots of the state, 0 when all five are, after clearing the
// negation bits of its empty slots.
int CountUsedSlotsForKindDialog(std::uint8_t* state);

}  // namespace ui
