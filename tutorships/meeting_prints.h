#pragma once
// The printed lists of the meeting finder: its rows with their candidates
// ("Listado de grupos") and the sets of teachers to leave out of the
// meeting ("Impresión de profesores").
#include "platform/types.h"

namespace tutorships {

void PrintMeetingGroups(platform::WindowHandle owner);
void PrintTeachersToIgnore(platform::WindowHandle owner);

}  // namespace tutorships
