#pragma once
// The cell at which a chain must start so that one of its units stands at a
// given cell.
namespace runs {

// ChainLeaderCellFor: the cell for the leading unit of the unit's chain
// that puts the unit into the cell, walking from the unit back to the leader
// through the previous periods of that day each member may use; 254 when a
// step finds none. A unit alone in its chain gives the cell itself. `unit`
// becomes the leading unit.
int ChainLeaderCellFor(int& unit, int cell);

// LeaderPeriodForChainMember: the period of the day at which `member` (the
// chain's leading unit when the chain has one, which then replaces it) must
// stand so that `unit` of the same chain stands at `period`, walking back
// from the unit through the previous periods each member may use; -1 when a
// step finds none.
int LeaderPeriodForChainMember(int& member, int period, int day, int unit);

}  // namespace runs
