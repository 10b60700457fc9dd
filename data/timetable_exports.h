#pragma once
// What the timetable exports of other folders take from the data window's
// general export: the export of the placed classes and the weekday letters.
#include <array>
#include <functional>

#include "platform/types.h"

namespace data {

// The general export of the placed classes ("Exportación general..."): the
// layout dialog of the timetable's fields, then prepareUnits makes the
// units list the units to export (false: nothing is written), then the save
// dialog writes the classes of the list's units.
void ExportPlacedClasses(platform::WindowHandle owner, const std::function<bool()>& prepareUnits);
// The seven weekday letters of the exports ("LMXJVSD" unless edited), kept
// for the run with the general export's layout.
std::array<char, 7>& DayLetters();

}  // namespace data
