#pragma once
// Changes of unit chains in the model: the "last" mark of a chain.

namespace units {

// Clears the last mark of every member of the unit's chain, marking each
// changed; the unit, or 49 when the walk was cut.
int ClearChainLastMarks(int unit);
// Takes every member of the unit's chain out of place and clears their fix codes.
void UnplaceUnitChain(int unit);
// "Poner última": the unit becomes the last of its chain (its successor the
// first), or, when it was, the chain loses its last mark. 1 when the chain
// was taken out of place because the unit stood before its new first unit.
int ToggleChainLastMark(int unit);

}  // namespace units
