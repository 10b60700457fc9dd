#pragma once
// "Unidades a decidir si llevan grupo limitador" (PonerLimitAulas): the
// listed units one by one, the classes of each with their decision ("No",
// a limiting group G1 to G9, or "??" still to decide), the decision buttons,
// the jump to the next class to decide and the search of a unit.
#include "platform/types.h"
#include "units/links/limiting_groups.h"

namespace units {

constexpr int kLimitingAccepted = 1;
constexpr int kLimitingCancelled = -2;

// Runs the dialog over the owner on the work tables, whose decisions it
// changes. kLimitingAccepted or kLimitingCancelled.
int RunLimitingGroupsDialog(platform::WindowHandle owner, LimitingWork& work);

}  // namespace units
