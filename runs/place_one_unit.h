#pragma once
// Placing one unit of a placing order: the change search from scratch with a
// growing check level, the shifting search around one cell and, when the
// user lets the run remove teachers' preferences, the removal strategies,
// tried in that order until one leaves the unit in a cell.
namespace runs {

// PlaceOneUnit's argument for a placing that may shift other units.
constexpr int kWithShift = 1;

// PlaceOneUnit: above 0 when the unit (with its chain) ended in a cell.
// retries goes to PlaceWithRetries (the drivers pass 1, 2 or 4); withShift
// allows the shifting search and makes it the removal strategies' placer.
int PlaceOneUnit(int unit, int retries, int withShift);

}  // namespace runs
