#pragma once
// The timed gap lowering inside Poner/Cambiar: every so many placed units
// the cycles of Quitar huecos/Indefinido run for "Bajar huecos:" seconds on
// the timetable as it stands, keeping only the best by the excess over the
// allowed gaps (minimum III), which the search then goes on from.
namespace runs {

// Runs the cycles until the seconds pass or no gap is left; the timetable
// is then the best found (snapshot 2).
void TimedGapPhase();

}  // namespace runs
