#pragma once
// "AnadeBloque" and "AnadeBloquePr" (each also in its larger layout): new
// blocks built by double-clicking their subjects (with their teachers) and
// groups, stored one after another as the user adds them.
#include "platform/types.h"

namespace blocks {

// Opens the dialog (with teachers or not) over the owner on an empty block
// that will be stored as block `insertAt`, reopening it in its other layout
// as often as the user asks. The number of blocks stored.
int RunAddBlockDialog(platform::WindowHandle owner, bool withTeachers, int insertAt);

}  // namespace blocks
