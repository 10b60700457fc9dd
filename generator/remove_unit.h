#pragma once
// RemoveUnit: takes a placed unit, with every unit of its chain, out of the
// working timetable. Each unit's cell becomes 254, its rooms, teachers and
// groups get their availability marks back and every counter PlaceUnit
// raised is lowered again, so that the tables stand as if the chain had
// never been placed; freeing preference cells gives credits back to the
// run's relaxation.
#include <cstdint>

#include "model/working/working_timetable.h"

namespace generator {

constexpr int kRemovedUnitsPerDepth = model::kDependentUnitsPerDepth;

// `unit` names the unit on entry and, on return, the unit of the chain with
// the lowest cell. Returns that cell, 254 when no unit of the chain was
// placed. With `collected`, the units that must leave as well (teachers with
// the same timetable, classes sharing a multiple group), at most 32, go into
// the current row of the RemovedUnitsList and their number into *collected.
int RemoveUnit(int& unit, int* collected = nullptr);

// The row of the dependent lists at the run's search depth (the deepest
// row beyond it); null when the working timetable has no search tables.
std::uint16_t* RemovedUnitsRow();

}  // namespace generator
