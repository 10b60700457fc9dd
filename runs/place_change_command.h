#pragma once
// One run of "Poner/Cambiar" with its set-up and its end, and the series of
// runs that command 1128 makes.
#include <cstdint>

namespace runs {

// PonerCambiarCommand: one timetable of the command (first: the first one,
// which asks for the options). 0 every unit placed (and in a series the
// result file written), above 0 the units left unplaced, -1 no run, a stop
// or a result file not written.
int PlaceChangeTimetable(bool first);
// RunPonerCambiar: the run itself, same results.
int RunPlaceChange();
// One run with the open timetable's run parameter set as it stands, without
// dialogs, questions or result files, the random numbers seeded with seed; a
// stop (the headless poll's time limit) keeps the best timetable. The
// result of RunPlaceChange.
int PlaceChangeUnattended(std::uint32_t seed);
// Where a run stands: the unplaced units of its best timetable so far and
// the units its search has tried to place (the panel's "Intentos: ").
struct PlaceChangeProgress {
  int bestUnplaced = 0;
  int steps = 0;
  int impossibleUnit = 0;  // the first unit the data make impossible that the run named
};
PlaceChangeProgress CurrentPlaceChangeProgress();
// 6 when "Máxima profundidad" is above 2 or the user goes on below it.
int CheckMaximumDepth();

}  // namespace runs
