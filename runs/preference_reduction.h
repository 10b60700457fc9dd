#pragma once
// The reduction of unmet preferences ("Intentar reducir preferencias no
// respetadas", command 1133): sweeps over the chosen teachers, multiple
// groups and rooms take out the classes that break the chosen preferences
// and refill them with the Poner/Cambiar search, keeping every timetable
// in which everything stands again as the best.
#include <cstdint>
#include <vector>

namespace runs {

// ReducePreferencesRun (runs.h).

// The "Intentar quitar" mask of the reduction's options (the kReduce* bits).
std::uint32_t ReductionMask();

// The refill after a take-out: the search's result (0 when every unit
// stands again). A full refill, or any refill while F9 asks to save,
// becomes the best timetable; otherwise the best comes back, is shaken and
// the shaken timetable becomes the best.
int RefillAndKeepBest(int column, std::vector<std::uint8_t>& scratch);

}  // namespace runs
