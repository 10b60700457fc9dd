#pragma once
// The first cells of the unit and block rows of the review lists: a unit's
// placement with its relation to another unit, a block's common days and
// incompatibility letters; and the widest row of a list.
#include <vector>

#include "units/dialogs/unit_cell_list.h"

namespace units {

// Day and period from 1 (0 and 0 when not placed) and the letter of the
// unit's relation to the other one.
DetailCell PlacementRelationCell(int unit, int other);
// The block's common days and its two-letter code.
DetailCell BlockHeaderCell(int block);
// The cells of the widest row of the units (or blocks) given, with the
// number cell.
int WidestRecordRow(const std::vector<int>& numbers, bool blocks);

}  // namespace units
