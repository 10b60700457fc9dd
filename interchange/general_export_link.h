#pragma once
// What the timetable exports share with the data windows' general export,
// which the data windows put in place when their classes are registered:
// the general export of the placed classes, and two choices of its layout
// that every timetable export keeps for the run, "Varios profesores aula"
// and the seven weekday letters. Until then the choices are kept here and
// the general export does nothing.
#include <array>
#include <functional>

#include "platform/types.h"

namespace interchange {

struct GeneralExportLink {
  // The layout dialog of the timetable's fields, then prepareUnits makes the
  // units list the units to export (false: nothing is written), then the
  // save dialog writes the classes of the list's units.
  std::function<void(platform::WindowHandle owner, const std::function<bool()>& prepareUnits)> exportPlacedClasses;
  std::function<bool&()> keepPreviousRoom;
  std::function<std::array<char, 7>&()> dayLetters;
};
GeneralExportLink& GeneralExport();

// The general export of the placed classes ("Exportación general...").
void ExportPlacedClasses(platform::WindowHandle owner, const std::function<bool()>& prepareUnits);
// "Varios profesores aula": a class without a room takes the room of the
// teacher's previous class.
bool& KeepPreviousRoom();
// The seven weekday letters of the exports ("LMXJVSD" unless edited).
std::array<char, 7>& DayLetters();

}  // namespace interchange
