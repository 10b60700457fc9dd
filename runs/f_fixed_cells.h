#pragma once
// Units fixed with "f" in groups whose free cells are to be filled: the run
// takes their "f" away at its start and keeps them fixed only until their
// groups have no unit left to place, so that they can move then; at the end
// the user may give the units now in those cells their "f" again. And the
// fixing of units after a run limited to selected days and hours.
namespace runs {

// Lists the (group, cell) pairs whose group row holds a unit fixed with "f"
// and takes the "f" from those units. False only when no list could be made.
bool CollectFFixedGroupCells();
// Each listed cell whose group, and every group of the unit standing there,
// has no unit left to place lets that unit's chain move.
void ReleaseFinishedGroupCells();
// The unit now in each listed cell is fixed for the run again, and with fix
// 1 gets its "f" back.
void RefixFFixedGroupCells(int fix);
// While the list exists: every unit fixed for the run without a fix code
// may move again.
void ClearRunFixOfUnfixedUnits();
void FreeFFixedGroupCells();
// After a run limited to selected days and hours: mode 0 never fixes, 1 asks
// "¿Fijar las unidades en dias y horas a poner clase?", 2 fixes. A chain
// placed by the run wholly inside the selection is taken out of the units;
// one reaching outside it gets "f" when fixing.
void FixUnitsInSelectedCells(int mode);

}  // namespace runs
