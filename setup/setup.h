#pragma once
// The generation set-up: the initial conditions of the timetable, edited
// page by page.
#include <functional>

#include "setup/cell_possibilities_dialog.h"
#include "setup/condition_lists.h"
#include "setup/condition_summaries.h"
#include "setup/day_hour_chooser.h"
#include "setup/days_page.h"
#include "setup/format_test_dialogs.h"
#include "setup/group_priorities.h"
#include "setup/hour_set_pages.h"
#include "setup/partial_preferences.h"
#include "setup/period_characters.h"
#include "setup/placing_history.h"
#include "setup/placing_summary.h"
#include "setup/recess_guard_dialogs.h"
#include "setup/run_option_dialogs.h"
#include "setup/teacher_recess_marks.h"
#include "setup/two_buildings.h"
#include "setup/unit_preference_analysis.h"
#include "setup/unit_preference_window.h"

namespace setup {

// Commands 1012 to 1016: the initial-conditions pages opened at page 0 to 4.
// Nonzero when the conditions differ from those at opening.
int RunInitialConditionsDialogs(int page);
// Whether the page can be shown.
bool ConditionsPageAvailable(int page);

// How ClearNonFixedPlacements works: count only, ask first, or clear at once.
constexpr int kCountNonFixed = -1;
constexpr int kAskBeforeClearing = 0;
constexpr int kClearWithoutAsking = 1;

// Takes the valid placed units without a fix code out of the week.
// kCountNonFixed: only counts them. kAskBeforeClearing: asks "¿Borrar las
// horas NO fijas de todas las unidades?" and "¿Está seguro?" and returns the
// last answer (Yes after clearing; No or Cancel with nothing changed).
// kClearWithoutAsking: clears them and returns 1. Both return 0 when there
// is nothing to clear.
int ClearNonFixedPlacements(int mode);

// Puts the dialogs of "Probar horario" in place for the trial run.
void InstallTrialDialogs();

// "Horarios > Selección a poner": kind 0..3 opens the elements of that kind,
// 4 the unit criteria; the user moves between the five dialogs. 1 when the
// selection changed and was kept.
int RunSelectionToPlace(int kind);
// Posts to the main window, once, the command remembered for when the
// selection to place ends (the run options that sent the user to it).
void IssueCommandAfterSelection();
// The lone units without a group (guards, meetings) within the limit of
// condition 48: the runs leave them to "Poner unidades simples sin grupo...".
bool IsLeftToSimpleUnitsCommand(int unit);
// Whether an unplaced unit is one the runs of the placing selection are to
// place: valid, not fixed, in the selection, and neither a unit left to
// "Poner unidades simples sin grupo..." nor a simple complementary unit
// while those are not placed with a group.
bool IsUnitToPlace(int unit);

// "Unir horas iguales...": whether two equal periods can be joined, and
// the command, which asks, closes the work window by the callback (false:
// it stayed open, and nothing is done) and joins every such pair.
bool JoinEqualPeriodsAvailable();
void JoinEqualPeriods(const std::function<bool()>& closeWorkWindow);

}  // namespace setup
