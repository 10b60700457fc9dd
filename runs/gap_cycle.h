#pragma once
// One cycle of Quitar huecos/Indefinido: the requests of the user, the
// placing of units left without a cell, the new minima, the end tests, the
// choice of the routine and the routine itself.
#include "runs/gap_run_state.h"

namespace runs {

// What a cycle asks of the run: go on, end (no gaps and nothing unplaced),
// or end because no new minimum came for the set time (then `handedOver`
// holds the minimum, 1 to 3).
enum class CycleEnd { kGoOn, kDone, kNoImprovement };

struct CycleResult {
  CycleEnd end = CycleEnd::kGoOn;
  int handedOver = 0;
};

// Loads the sequence counters and the switches from the gap settings.
void LoadSequenceCounters(GapRunState& g);
CycleResult RunGapCycle(GapRunState& g);
// The new minima of the last scoring go into their snapshots, with the
// cycle and time of each; the improvement flags are cleared.
void RecordNewMinima(GapRunState& g);
// 0, or the minimum (1 to 3) to hand over when none was found for the set seconds.
int NoImprovementTimeout(const GapRunState& g);

}  // namespace runs
