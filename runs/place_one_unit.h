#pragma once
// Placing one unit of a placing order: the change search from scratch with a
// growing check level, the shifting search around one cell and, when the
// user lets the run remove teachers' preferences, the removal strategies,
// tried in that order until one leaves the unit in a cell.
namespace runs {

// PlaceOneUnit's argument for a placing that may shift other units.
constexpr int kWithShift = 1;
// What FindGroupFreeCell returns when it finds no cell.
constexpr int kNoFreeCell = 255;

// PlaceOneUnit: above 0 when the unit (with its chain) ended in a cell.
// retries goes to PlaceWithRetries (the drivers pass 1, 2 or 4); withShift
// allows the shifting search and makes it the removal strategies' placer.
int PlaceOneUnit(int unit, int retries, int withShift);

// retries + 1 change searches at check level 1, then one at level 2: 1 when
// the unit stands in a cell (at once when it already did), else 0.
int PlaceWithRetries(int unit, int retries);

// FindGroupFreeCell: from the start cell on, at most count cells (wrapping
// at the end of the week), the first cell where the unit's groups (or,
// without a plain group, its plain rooms) are free, whatever its teachers
// hold; a cell where every such element has a mark is passed over. 255 when
// none, or when the unit has no such element.
int FindGroupFreeCell(int unit, int startCell, int count);

}  // namespace runs
