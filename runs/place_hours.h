#pragma once
// The loop of "Poner horas" (run mode 3): the placing order walked with the
// full placing of one unit, failures counted difficult and retried after
// every success while their attempts stay below the limit.
#include "runs/place_hours_dialogs.h"

namespace runs {

// Runs the loop from the first pending position with the options' stop or
// confirmation choice.
void PlaceHoursLoop(const PlaceHoursOptions& options);

}  // namespace runs
