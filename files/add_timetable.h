#pragma once
// "Añadir horario...": another timetable appended to the open one, its
// elements matched with the current ones, optionally its periods after the
// current periods of each day.
#include "platform/types.h"

namespace files {

// Everything is reported to the user; 1 when the timetable was added.
int AddTimetableCommand(platform::WindowHandle owner);

}  // namespace files
