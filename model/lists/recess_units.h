#pragma once
// Units that fit only into recess periods (periods whose right-hand
// character is "-"), and the entries added to such units.
#include <span>

namespace model {

// 1 when the unit is placed in a recess period, or when it is not placed and
// every class cell that all its elements (subjects, teachers, rooms and
// groups) leave blank lies in a recess period, with at least one such cell.
int UnitFitsOnlyInRecesses(int unit);

// Bytes of the unit's entry list and of its relation record together.
int UnitRecordBytes(int unit);

// Inserts whole words before the unit's end marker and rebuilds the unit
// index. False, with nothing changed, for an invalid unit or after "No hay
// memoria" or "Unidad demasiado larga".
bool AppendUnitWords(int unit, std::span<const int> words);

}  // namespace model
