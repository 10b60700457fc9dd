#pragma once
// The two lists of teachers of the blocks window's "Varios" menu, each in
// its dialog (LisProNoRepe: teachers who teach no group two subjects;
// LisProRepe: classes of teachers who teach a group several subjects, with
// the block) over the shown groups, and printed from it.
#include "platform/types.h"

namespace blocks {

// The help topics of the two dialogs, which their prints also stand under.
constexpr int kTeachersWithoutRepeatHelp = 31107;
constexpr int kTeachersWithRepeatHelp = 31106;

// The commands: the list computed from the blocks, the groups to show
// chosen (all offered and chosen), then the dialog; nothing when the
// choice is cancelled.
void ListTeachersWithoutRepeat(platform::WindowHandle owner);
void ListTeachersWithRepeat(platform::WindowHandle owner);

// "Imprimir" of the dialogs over the rows of TeacherReportList (groups as
// chosen in the element mark array).
void PrintTeachersWithoutRepeat(platform::WindowHandle owner);
void PrintTeachersWithRepeat(platform::WindowHandle owner);

}  // namespace blocks
