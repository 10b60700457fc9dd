#pragma once
// The generation set-up: the initial conditions of the timetable, edited
// page by page.

namespace setup {

// Commands 1012 to 1016: the initial-conditions pages opened at page 0 to 4.
// Nonzero when the conditions differ from those at opening.
int RunInitialConditionsDialogs(int page);
// Whether the page can be shown.
bool ConditionsPageAvailable(int page);

}  // namespace setup
