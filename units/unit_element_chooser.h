#pragma once
// The element chooser opened for a class of a unit: the elements the unit
// may take.
#include "platform/types.h"

namespace units {

// An element of the kind chosen over the owner among those the unit may
// take (its own ones and, unless `offerBusy`, the groups, rooms and
// teachers busy at its cell left out), the caller's purpose code set for
// the chooser. -1 when none was chosen or the current one was chosen again.
int ChooseElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int caller, bool offerBusy = false);

// The same choice, the current element chosen again returned as it is; -1
// only when none was chosen.
int ChooseAnyElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int caller, bool offerBusy = false);

// The same choice opened on the element `initial` rather than the current
// one (which still counts as the unit's own when the offer is made).
int ChooseAnyElementForUnitFrom(platform::WindowHandle owner, int unit, int kind, int current, int initial, int caller);

}  // namespace units
