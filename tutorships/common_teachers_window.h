#pragma once
// The common teachers window ("Profesores comunes"): the chosen groups as
// rows and as columns, each cell the number of teachers the two groups
// share, letters for united groups; the choices it opens with (groups and
// subgroups, minimum common hours, indifferent subjects and teachers),
// the union sizes in its header, its commands and listings.
#include "platform/types.h"

namespace tutorships {

constexpr int kCommonTeachersCommand = 1156;  // "Profesores comunes..."

// Opens the window after its three choices; kNoWindow when one was
// cancelled or a step failed (nothing stays allocated).
platform::WindowHandle OpenCommonTeachersWindow();

// "HazSelGruposSubPC": the subgroups edited on a copy of the groups' bytes
// (written back, with an undo step, when the user accepts and something
// changed) and the groups chosen, with the other groups of their unions.
// 1 when chosen, 0 when cancelled.
int ChooseCommonTeacherGroups(platform::WindowHandle owner);
// "Horas comunes": 1 .. the cells of the week, 0 taken as 1; -1 when
// cancelled.
int AskCommonHoursMinimum(platform::WindowHandle owner);
// The subjects (kind 0) or teachers (kind 3) not to count; the selection
// dialog's result, negative when cancelled.
int ChooseIgnoredElements(platform::WindowHandle owner, int kind);
// "Uniones: " and the unions of one group, of two and of three or more.
void ShowUnionSizes();

// A command of the common teachers window's own; false for any other.
bool OnCommonTeachersCommand(platform::WindowHandle window, int command);
bool CommonTeachersCommandBuilt(int command);

}  // namespace tutorships
