#pragma once
// The choice of periods of the day ("HazSelHoras"): the periods the
// timetable views show, or those to set against recess guards, to
// substitute or of an excursion; and, on the same template, the periods
// whose times overlap another period's.
#include <string>

#include "platform/types.h"

namespace ui {

// What the choice is for: mode 0 writes the chosen periods, in increasing
// order, into the shown-periods list of the model header (the caller stores
// the new count); modes 1 to 3 set byte p of the element mark array to 2 for
// each chosen period p.
constexpr int kPeriodsToShow = 0;
constexpr int kPeriodsAgainstGuards = 1;
constexpr int kPeriodsToSubstitute = 2;
constexpr int kPeriodsOfExcursion = 3;

// Runs the dialog in a modal level: the number of periods chosen (at least
// 1), or -1 when cancelled.
int ChoosePeriods(platform::WindowHandle owner, int mode);
// The choice among the periods that overlap another; the chosen ones get
// byte 2 in the element mark array (the others 0). Result as above.
int ChooseOverlappingPeriods(platform::WindowHandle owner);

// The text of period p in the period lists (code page 1252): its label, start
// and end times, second label and hour-type digits.
std::string PeriodRowText(int p);

// PideHorasHorario ("Elija horas a incluir"), run by the caller inside its
// modal level: row 0 is the period before the first, row p + 1 period p.
// Aceptar sets byte r of the element mark array to 2 for each chosen row r
// (the others of rows 0 to the periods per day are cleared) and gives 1;
// Cancelar gives -1.
int RunPideHorasHorario(platform::WindowHandle owner);

}  // namespace ui
