#pragma once
// "Intercambiar horas": the classes of the editor's current period of a day
// exchanged with those of another period of the same day, each unit put into
// the other cell when the conditions allow it.
#include "platform/types.h"

namespace views {

// "PideHorInter": the period (0-based) to exchange with, -1 for "Cancelar".
int AskPeriodToSwap(platform::WindowHandle owner, int day, int period);

// Asks for the other period and exchanges the units that are valid, alone in
// their chain and free to move; a unit that fits in neither of two passes
// stays unplaced. Works on the editor's working timetable, which is written
// back into the units and reloaded; 1 when the exchange was made.
int SwapPeriodsOfDay(platform::WindowHandle owner, int day, int period);

}  // namespace views
