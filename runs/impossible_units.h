#pragma once
// Units the data make impossible: no member of the unit's chain has a
// possible cell in a week that holds only the units fixed for the run.
// "Probar horario" lists them in its first stage; Poner/Cambiar names the
// first one before it starts searching, instead of looping on it, as it
// names a unit of a day too crowded for the classes that must stand on it.
#include <cstdint>
#include <vector>

namespace runs {

constexpr int kStrImpossibleUnits = 17418;  // "Unidades imposibles (intente colocarlas en Ver/Editar ...)"

// Whether some member of the unit's chain (its leading unit standing for
// it) has a possible cell in the working timetable as it stands. codes is
// a buffer of one byte per cell.
bool ChainHasPossibleCell(int unit, std::vector<std::uint8_t>& codes);

// The first unplaced unit of the placing order, from the first pending
// position, that has no possible cell once every unit not fixed for the
// run is taken out; 0 when there is none. The working timetable comes back
// as it was, through the given snapshot, which is overwritten.
int FirstUnitImpossibleAlone(int snapshot);

// The same start state, for the units that need a class on every day: a
// unit and the units it may not share a day with, as many as the days,
// each incompatible with all the others. When some day of a real teacher
// they all name has fewer usable cells (free, or marked other than "N") than
// such sets, one of them cannot be placed: the first of their units in the
// placing order; 0 when there is none.
int FirstUnitOfCrowdedDay(int snapshot);

// The chain of a unit the run cannot place leaves the run, so that the
// search places the others and ends: its members still to place move out of
// the pending part of the placing order and are added to setAside. The
// number of units set aside.
int SetChainAside(int unit, std::vector<int>& setAside);

}  // namespace runs
