#pragma once
// The order in which a placing run takes its pending units: a unit placed
// meanwhile leaves the pending part at once, a unit with no free cell left
// comes first, units with many elements come early when the user asks for
// it, and every so many placed units the group whose pending units are in
// the most trouble supplies the next ones.
#include <vector>

namespace runs {

constexpr int kNoGroup = 254;
constexpr int kNoGroupWithPendingUnits = 1000;

// PickNextUnitToPlace: may move another pending unit to `position` (the
// first pending position, holding `unit`) and place units through the
// group analysis; returns the current group (or kNoGroup).
int PickNextUnitToPlace(int position, int unit);

// ChooseGroupToFill: 0, 1 or 2 when it chose a group (the current group
// then), kNoGroupWithPendingUnits when no group has pending units.
int ChooseGroupToFill(int position);

// The unit's chain and its unplaced related units get search mark 0:
// 1 + the number of related units marked (relations followed as in
// MarkClusterUnits).
int MarkRelatedUnplacedUnits(int unit);
// MarkClusterUnits: the unit's chain and the chains of its unplaced related
// units (neither fixed, chain members nor kept apart by day relations) get
// the cluster id in clusterOf (per unit, -1 none); the number of related
// units that had none. Relations are not followed for a unit with split
// relations or whose set's chains differ. chainLength: the members of the
// unit's chain. A chain member whose leader follows the contiguity rule
// marks nothing (length 1). `related`, when given, receives each related
// unit that took the id.
int MarkClusterUnits(int unit, int& chainLength, int id, std::vector<int>& clusterOf, std::vector<int>* related = nullptr);
// 1 when b has a plain room, a teacher or a plain group that a also has.
int UnitsShareElement(int a, int b);
// Fills the group's cell with one of its units (placed ones moved, then
// unplaced ones placed), keeping `excluded` and its linked units out: 1 when
// the cell now holds a unit of the group.
int FillGroupCell(int group, int cell, int excluded);

}  // namespace runs
