#pragma once
// "AnadeUnidadSimple" (or "AnadeUnidadSimple1"): simple units (one subject,
// one teacher, the chosen groups or none) added one after another, beside
// the classes the chosen teacher already has; a lone class without room can
// be deleted from there.
#include <vector>

#include "platform/types.h"

namespace units {

// Appends the simple unit: one entry of the subject, the teacher and the
// groups, room 0, not placed. Its number, or 0.
int AddSimpleUnit(int subject, int teacher, const std::vector<int>& groups);
// Whether the unit has no relation words, is alone in its chain and has
// exactly one entry.
bool IsLoneSingleEntryUnit(int unit);

// Runs the dialog with the subject position to select (-1 none); the
// groups whose byte in the element mark array is not 0 start selected.
// -2 when the user left with "Salir" or an addition failed.
int RunSimpleUnitDialog(platform::WindowHandle owner, int subjectPosition);

}  // namespace units
