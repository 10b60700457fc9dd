#pragma once
// The units the exports of "the units of the list" walk: the units list as
// it was last rebuilt, and the parked units list made the active one with
// all units.
#include <vector>

namespace model {

// The units of the list as it was last rebuilt, in its order.
std::vector<int> SelectedUnits();
// The parked units list becomes the active state with its criteria emptied
// (ResetListCursor) and the unit index and the list are rebuilt: all units
// in the units list's order. False when either rebuild failed.
bool SelectAllUnitsInParkedOrder();

}  // namespace model
