#pragma once
// The run panel of the gap remover: the routine box, the current score and
// the three minima with the cycle and the time each was found.
#include <cstdint>

#include "runs/gap_run_state.h"

namespace runs {

constexpr int kRoutineLine = 13;
// The line of the current timetable ("Actual"): its score and the cycle.
constexpr int kCurrentLine = 15;
// The cycles since "Mover horario" and "Recomp. todas" last ran.
constexpr int kCountersLine = 9;
constexpr int kMoveCyclesColumn = 34;
constexpr int kRecomposeCyclesColumn = 74;

// The routine's name (string 710 + routine) in the routine box, or
// "ESPERANDO" for a routine of -1.
void DrawRoutineName(int routine, int style);
// The total and the packed score of record index (0 current, 1..3 minima
// I..III) at (column, line).
void DrawScoreLine(int column, int line, int index);
// The moves of the cycle, after "Cambios: " on the routine line (0 clears
// the number).
void DrawCycleMoves(int moves);
// One more counted move of the cycle, drawn; while the limit-lowering clock
// runs, also its seconds at column 73 of the routine line.
void CountCycleMove(GapRunState& g);
// The whole panel of the gap remover.
void PaintGapPanel(const GapRunState& g);
// The seconds since the run started at (column, line).
void DrawSecondsSince(std::uint32_t start, int line, int column);
// "Escritos con error: " with the number of result files not written.
void DrawFailedWrites(int count);

}  // namespace runs
