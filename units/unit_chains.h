#pragma once
// Changes of unit chains in the model: the "last" mark of a chain and the
// mark of a changed unit.

namespace units {

// Sets the changed mark of the unit (the selection "Unidades modificadas")
// and the modified flags.
void MarkUnitChanged(int unit);
// Clears the last mark of every member of the unit's chain, marking each
// changed; the unit, or 49 when the walk was cut.
int ClearChainLastMarks(int unit);

}  // namespace units
