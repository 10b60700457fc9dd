#pragma once
// The cells of the week an element can give its classes: its free cells
// (honouring the incompatible-hour and half-day options where they count for
// its kind) plus the cells its placed classes take, over the ring of
// equivalent rooms for a room.
#include <vector>

#include "model/fields/free_cells.h"

namespace model {

// True when the incompatible-hour and half-day options count in the free
// cells of the kind.
bool FreeCellOptionsApply(int kind);
// The element and, for a room, the other rooms of its ring of equivalent rooms.
std::vector<int> EquivalentRoomRing(int kind, int element);
// The free cells of the element's grid, with the options where they apply.
int ElementFreeCells(int kind, int element, Halves* halves);
// The available cells of the element (the free cells plus the tallies of
// its placed classes), summed over its ring; the halves added when given.
int ElementAvailableCells(int kind, int element, Halves* halves);

}  // namespace model
