#pragma once
// What the data checks of "Probar horario" share: the check loop from
// the resume step and the report of one finding.
#include <cstdint>
#include <functional>
#include <string>

#include "model/model.h"
#include "runs/trial_state.h"

namespace runs {

constexpr int kStrSubjectColumns = 17431;

// The bytes of the parameter block that the checks read.
inline const std::uint8_t* Block() { return model::Parameters(); }

// Runs checks 0 .. count - 1 of the run's stage from the resume step on,
// each shown on the panel first; stops at the first that stops.
int RunTrialChecks(TrialRun& run, int count, const std::function<int(int)>& check);

// A finding of the check in hand titled by its own name: the message code,
// the text (a string id), the list mode and the character that replaces
// each '1' of title and text.
int ReportTrialFinding(TrialRun& run, int messageCode, int textId, int listMode, char substitute = '1');

// The data services the checks ask.
bool IsStaggeringTypeUndefined(int type);
bool IsCellTypeUndefined(int type);
bool HasRecessPeriod();
bool HasGroupBreakInterval();

}  // namespace runs
