#pragma once
// The modal dialogs around "Probar horario": its options before it starts,
// and the question when something seems impossible.
#include <string>

namespace setup {

// "Prueba horario": 1 to run (from the start, the point kept or the next
// one), 0 cancelled. *selectionOnly tells whether only the selection to
// place takes part.
int RunTrialOptionsDialog(bool* selectionOnly);

// "Parece imposible " and what the trial is at (UTF-8, may be empty):
// true for "Sí" (keep the current timetable).
bool AskKeepTrialTimetable(const std::string& what);

}  // namespace setup
