#pragma once
// ElijaFormaAsigna ("Asignación de aulas de grupos") and its short layout
// ElijaFormaAsign1 ("Aulas"): the rooms that count as "sin aula" (kept with
// the search conditions of the timetable) and, in the long layout, the
// classes that take the group's room.
#include "platform/types.h"

namespace units {

// The options byte of the program preferences and its bits.
constexpr int kGroupRoomOptionsPreference = 1249;
constexpr int kGroupRoomWithoutTeacher = 0x04;  // "sin profesor"
constexpr int kGroupRoomDoubles = 0x08;         // "dobles grupo (grupos=profesores)"
constexpr int kGroupRoomMixed = 0x10;           // "mixtas grupo (grupos<profesores)"

// Runs the template (either layout): 1 for "Aceptar", 0 for "Cancelar".
int AskGroupRoomOptions(platform::WindowHandle owner, const char* templateName);
// "S:" and the number of selected rooms into control 303; the number.
int ShowRoomCount(platform::WindowHandle dialog);

}  // namespace units
