#pragma once
// Whether the classes of a unit fit a multiple group at a cell, and which of
// the group's units to displace when they do not.
namespace generator {

// Results besides a unit, 0 and a negative availability mark.
constexpr int kGroupTooSmall = -4;
constexpr int kNothingToDisplace = -5;

// MultipleGroupCellCode: 0 the rows fit, 1 they fit after displacing movable
// units, 2 not enough movable units, kGroupTooSmall, kNothingToDisplace, or
// the group's mark at the cell (unless keepMarked); 0 for an ordinary group.
int MultipleGroupCellCode(int group, int cell, int rows, bool keepMarked);
// FindMultipleGroupBlocker: the unit to displace (above 0), 0 when the rows
// fit, kGroupTooSmall, kNothingToDisplace, or the group's mark at the cell
// (in test-only mode only when the rows would fit otherwise).
int FindMultipleGroupBlocker(int group, int cell, int rows, bool testOnly);
// A unit of the group at the cell that the run may move: for a multiple
// group the first one met in its rows from a random row; 0 when none.
int MovableUnitOfGroupAt(int group, int cell);
// RecordGroupExcessAtStart: before a search begins, the excess of every
// multiple group over its declared rows (SumGroupRowExcess) and, when
// ParameterBlock word 157 has 0x100 or 0x400, the linked units standing on
// other days, as the run's values at its start.
void RecordGroupExcessAtStart();

}  // namespace generator
