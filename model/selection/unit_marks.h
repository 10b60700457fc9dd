#pragma once
// Small operations on units that the unit commands and dialogs share: the
// mark of a changed unit, the default fixed room, the room tests of the
// room choice and the warning about an impossible unit.
#include <utility>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// ModifiedFlags |= 0x3FB and, while the units' relation records exist, the
// M mark of the unit (its chain keeps its marks).
void MarkUnitChanged(int unit);
// 1 when some unplaced valid unit holds a taught class (a real teacher, a
// subject neither complementary nor fictitious) for an ordinary group.
int HasUnplacedOrdinaryGroupClass();
// Mode 0: 1 when some valid unit has a class in a real ordinary room that
// is not fixed. Mode 1: fixes all of them and returns 0.
int FixOrdinaryClassRooms(int mode);
// Whether the room can be given to a class of the unit without a clash at
// the unit's cell (every period of a non-simultaneous set counts).
int IsRoomFreeForUnit(int room, int unit);
// Whether rooms A and B can be exchanged among the listed classes (their
// unit and current room): each has A or B, or A or B is free for its unit.
int AreRoomsFreeForListedClasses(int roomA, int roomB, const std::vector<std::pair<int, int>>& classes);
// Shows "La unidad actual es imposible por preferencias" for a unit that
// cannot go anywhere.
void WarnIfUnitImpossible(int unit);
// The entries from the given one to the unit's end whose element of the
// kind is the element (groups: occurrences in the group lists).
int CountOccurrencesFrom(ConstWords entry, int kind, int element);

}  // namespace model
