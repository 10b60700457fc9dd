#pragma once
// The teachers' second maximum of gaps (MxHu2) and its dialog.
#include "platform/types.h"

namespace data {

// Byte 205 of the teacher: 0..252, 252 when the condition is not set.
int GetTeacherMaxGaps2(int teacher);
// PideMxHu2 for the teacher, stored by the dialog: -1 cancelled, else bit 0
// gives "1 sesión de huecos" and bit 1 the value to the selected teachers.
int RunPideMxHu2(platform::WindowHandle owner, int teacher);
// "MxHu2..." of the teachers' data window: the dialog for the current
// teacher, then the ticked values to the selected teachers.
void TeacherGaps2Command();

}  // namespace data
