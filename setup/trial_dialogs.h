#pragma once
// The modal dialogs around "Probar horario": its options before it starts,
// and the question when something seems impossible.
#include <string>

namespace setup {

// "Prueba horario": 1 to run (from the start, the point kept or the next
// one), 0 cancelled. *selectionOnly tells whether only the selection to
// place takes part.
int RunTrialOptionsDialog(bool* selectionOnly);

// "Parece imposible " about the stage and step the trial stopped at: true
// for "Sí" (keep the current timetable). An element (stages 1-3), the units
// marked with 3 (stage 0) or two or more groups of a set (stage 4, the step
// packing their display positions + 1 from the highest byte) are named, and
// with the box ticked become the only selection to place.
bool AskKeepTrialTimetable(int stage, int step);

}  // namespace setup
