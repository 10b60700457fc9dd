#pragma once
// The undo command and its dialog "DeshacerCambios": one row per snapshot
// age with its time, window, action and the item it concerned; the chosen
// snapshot replaces the data.
#include <string>

#include "platform/types.h"

namespace app {

constexpr int kUndoHelpTopic = 3313;

// Hands the undo the parts of the timetable that the files layer keeps
// (header blocks, administration codes, course and code records, session
// map) and the current window kind. Called at
// start-up before the undo buffers are allocated.
void InstallUndoOuterSections();

// The undo command: returns the restored age, or a negative value when
// nothing was restored.
int UndoChangesCommand(platform::WindowHandle owner);

// The detail text of the row of an age, as the dialog draws it (UTF-8).
std::string UndoRowDetailText(int age);

}  // namespace app
