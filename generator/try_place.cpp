/*
 * Tries a placement and takes it out again when PlaceUnit's low byte is not zero, unless nothing
 * was entered.
 */
#include "generator/try_place.h"

#include "generator/place_unit.h"
#include "generator/remove_unit.h"

namespace generator {

int TryPlaceUnit(int unit, int cell) {
  bool entered = false;
  const int refused = static_cast<int>(PlaceUnit(unit, cell, &entered) & 0xFF);
  if (!entered) return kNothingEntered;
  if (refused != 0) RemoveUnit(unit);
  return refused;
}

}  // namespace generator
