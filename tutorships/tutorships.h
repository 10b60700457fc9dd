#pragma once
// Tutorships of groups and teachers.
#include "platform/types.h"

namespace tutorships {

// Prints the tutorships of the groups (variant 1: each group with its tutor)
// or of the teachers (variant 3: each teacher with the group they tutor).
void PrintTutorshipsCommand(platform::WindowHandle owner, int listKind, int variant);

}  // namespace tutorships
