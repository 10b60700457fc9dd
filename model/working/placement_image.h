#pragma once
// Filling a PlacementImage (the day group of a unit as the day-spread,
// staggering and distance rules read it) from cells other than the units'
// own placements.
#include "model/working/alternation.h"

namespace model {

// AddImageClass: marks a class at the day and period in the image; with
// countDay its day counts among the days used.
void AddImageClass(PlacementImage& image, int day, int period, bool countDay);

}  // namespace model
