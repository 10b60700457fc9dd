#pragma once
// Clicks held on a run panel item: the value changes at once and then again
// at a fixed interval while the primary button stays down, by a step that
// grows with the repeats; the repeating stops at the value's limit.
#include <functional>

#include "files/run_parameter_block.h"

namespace runs {

// Calls change(step) at once and then every interval milliseconds while the
// button is held; change returns false when it changed nothing, which ends
// the repeating. nextStep gives the step of each repeat from the last one
// and the number of repeats so far.
void RepeatWhileHeld(int interval, const std::function<int(int step, int repeats)>& nextStep,
                     const std::function<bool(int step)>& change);
// The held items of the panel: every 200 milliseconds, the step 1, 2, 3 ...
// up to cap.
void HoldItem(int cap, const std::function<bool(int step)>& change);

// A 32-bit field of the run parameter set while the button is held: every
// 100 milliseconds by 1, 2, 4, 7, 11 ... (cap 10000), Control lowering;
// from -1 ("Unidades implicadas:" to "Unidades día-hora:" and "Unid.
// casillas posibles:") or 0 up to 999999. The item is redrawn.
void AdjustRunParameterHeld(files::RunInt field, int item, unsigned modifiers);
// A byte or 16-bit field: every 100 milliseconds by 1, 2, 3 ... (cap 100 and
// 1000), between 0 and maximum.
void AdjustRunParameterByteHeld(files::RunByte field, int item, int maximum, unsigned modifiers);
void AdjustRunParameterWordHeld(files::RunShort field, int item, int maximum, unsigned modifiers);

}  // namespace runs
