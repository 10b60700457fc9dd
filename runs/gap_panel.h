#pragma once
// The run panel of the gap remover: the routine box, the current score and
// the three minima with the cycle and the time each was found.
#include <cstdint>

#include "runs/gap_run_state.h"

namespace runs {

constexpr int kRoutineLine = 13;
constexpr int kRoutineColumn = 18;

// The routine's name (string 710 + routine) in the routine box, or
// "ESPERANDO" for a routine of -1.
void DrawRoutineName(int routine, int style);
// The total and the packed score of record index (0 current, 1..3 minima
// I..III) at (column, line).
void DrawScoreLine(int column, int line, int index);
// The whole panel of the gap remover.
void PaintGapPanel(const GapRunState& g);
// The seconds since the run started at (column, line).
void DrawSecondsSince(std::uint32_t start, int line, int column);
// "Escritos con error: " with the number of result files not written.
void DrawFailedWrites(int count);

}  // namespace runs
