#pragma once
// The unit index (the offset tables of the units and of their relation
// records) that every reading of a unit by number goes through, and the
// block index that every reading of a block by number goes through.

namespace model {

// The unit index as it stands, or built again when the freeing of a working
// timetable dropped it (every unit would read as unit 1 through it then);
// false when it cannot be built (after "No hay memoria").
bool EnsureUnitIndex();

// The block index as it stands, or built again when the release of the
// class-teacher tables dropped it (every block would read as block 1);
// false when it cannot be built.
bool EnsureBlockIndex();

}  // namespace model
