#pragma once
// "Asignaturas profesor-grupo": for every teacher and chosen group how many
// entries of the group's blocks the teacher teaches and how many entries
// without teacher he could still take; a cell opens the dialog that assigns
// or removes him entry by entry, and a command assigns automatically.
#include "platform/types.h"

namespace reports {

constexpr int kTeacherGroupSubjectsCommand = 2590;
constexpr int kTeacherGroupSubjectsWindowKind = 32;  // also its placement record

platform::WindowHandle OpenTeacherGroupSubjectsWindow();
// "Asigne o quite asignaturas" for the cell's entries: assigned ones first,
// then the open ones; a double click (or Return) toggles the teacher.
void RunTeacherGroupEntriesDialog(platform::WindowHandle owner, int teacher, int group);

}  // namespace reports
