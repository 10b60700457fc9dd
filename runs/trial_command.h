#pragma once
// "Probar horario": tests the school's data stage by stage before a
// timetable is generated, shows each finding and remembers where it stopped.
namespace runs {

// 1 when the user stopped at the preference totals of the first check, so
// that the caller opens the "Totales preferencias" window; else 0.
int RunTrialPlacement();

}  // namespace runs
