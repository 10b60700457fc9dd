#pragma once
// The cells selected for a place/change run ("Sel. días horas"): whether a
// unit's chain laid out from a cell stays inside them.
namespace generator {

// Whether the cell is selected.
bool IsCellSelected(int cell);
// 1 when the chain laid out from the cell (each next unit at the next free
// period of the day) reaches a cell that is not selected; 0 when every cell
// is selected or the day runs out.
int ChainLeavesSelection(int unit, int cell);
// 1 when no selection is active, when the unit stood in its cell at the
// start of the run (UnitRunFlags bit 6), or when the chain leaves the
// selection.
int CountsOutsideSelection(int unit, int cell);
// The same test for a selection the caller knows to be active: 1 when the
// unit stood in its cell at the start of the run or its chain leaves the
// selection.
int CountsOutsideSelectionAt(int unit, int day, int period);

}  // namespace generator
