#pragma once
// The findings of the element stages of "Probar horario" about one group,
// room or teacher: the element's own data are analysed first, and when
// they explain the finding the unit-preference window of the kind is shown
// (once per stage) instead of the bare message.
#include <string>

#include "runs/trial_state.h"

namespace runs {

constexpr int kStrElementOfKind = 2290;  // + kind: "El grupo: ", "El aula: ", "El profesor: "

// "El grupo: ABCDE:description" and the like.
std::string ElementFindingTitle(int kind, int element);

// The finding's text (string 15400 + code, the position codes after their
// heading) with its two numbers in the parentheses, shown at once.
int ShowElementFinding(TrialRun& run, int kind, int element, int code, int number);

// Asks the analysis with `analysisCode` and `mode`; when it finds nothing,
// shows `code` with `number`, else shows the window unless the stage
// already did. kTrialStop when the user stops.
int ReportElementFinding(TrialRun& run, int kind, int element, int analysisCode, int mode, int code, int number);

// The window of the kind unless the stage has shown it already.
int ShowUnitPreferencesOnce(TrialRun& run, int kind);

// The window of the kind when the analysis finds anything at all for the
// element and the stage has not shown it yet.
int OfferUnitPreferences(TrialRun& run, int kind, int element, int mode);

}  // namespace runs
