#pragma once
// One cycle of Quitar huecos/Indefinido: the requests of the user, the
// placing of units left without a cell, the new minima, the end tests, the
// choice of the routine and the routine itself.
#include <cstdint>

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
// Tries each unplaced unit of the placing order with PlaceOneUnit (shift 1
// lets it shift other units), leaving out those an element of which has no
// usable cell, the teacher excepted while a relaxation may free one; 1 when
// one was placed.
int PlaceUnplacedUnits(int shift);
// The new minima of the last scoring go into their snapshots, with the
// cycle and time of each; the improvement flags are cleared.
void RecordNewMinima(GapRunState& g);
// 0, or the minimum (1 to 3) to hand over when none was found for the set seconds.
int NoImprovementTimeout(const GapRunState& g);
// The lowering of the teachers' gap limits during "Mover horario" cycles:
// while a teacher that takes part and has not given up has more gaps than
// its maximum and the seconds since start have not passed, answers start;
// else the maxima come down by one, again and again, until they are low
// enough or none can come down, which turns "Mover horario" off and answers
// the time. 0 when the lowering is off.
std::uint32_t LowerGapLimitsTimed(GapRunState& g, std::uint32_t start);

}  // namespace runs
