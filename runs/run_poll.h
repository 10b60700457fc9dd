#pragma once
// The poll a run calls between its steps: it lets the window system breathe
// and handles what the user did meanwhile: Escape or the "Cancelar" button
// ask whether to stop, F1 opens the run's help, the other keys and the
// clicks on the panel change the run's search parameters.
#include <cstdint>

namespace runs {

// 1 when the user confirmed a stop, else 0.
int PollGeneratorRun();
// Throws app-wide RunStopped (services/polling.h) when the poll reports a
// confirmed stop; the run driver catches it.
void PollOrStop();
// A run without windows (benchmarks): the poll looks at nothing but the
// time, and stops the run once the milliseconds have passed. watch, when
// given, is called at every poll (a benchmark follows the run through it).
void RunHeadlessFor(std::uint32_t milliseconds, void (*watch)() = nullptr);
void EndHeadlessRun();

}  // namespace runs
