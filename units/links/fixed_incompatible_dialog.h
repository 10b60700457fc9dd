#pragma once
// UniFijIncomp ("Poner unidades incompatibles"): two units to be made
// incompatible are both fixed on one day; the user picks the one to put at
// 0-0, or leaves them not incompatible.
#include "platform/types.h"

namespace units {

constexpr int kKeepBothUnlinked = 0;
constexpr int kUnplaceFirstUnit = 1;
constexpr int kUnplaceSecondUnit = 2;
constexpr int kFixedPairCancelled = -1;

// Opens the dialog over the owner: 1 to unplace the first unit, 2 the
// second, 0 for "Aceptar" (they stay not incompatible), -1 for "Cancelar".
int AskWhichFixedUnitLeaves(platform::WindowHandle owner, int first, int second);

}  // namespace units
