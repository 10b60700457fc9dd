#pragma once
// Scripted answers for message boxes, and a record of every box shown.
#include <vector>

#include "platform/msgbox.h"
#include "platform/window.h"

namespace platform::driver {

// Routes every message box to the record below (done by InstallTestDriver).
void InstallMessageBoxRecorder();

// Answers for the next boxes, used in order. When the script runs out, a box
// is answered with its default button.
void ScriptMessageBoxAnswers(std::vector<int> answers);

// Every box shown since the last ClearShownMessageBoxes, oldest first
// (caption is as shown: "Error" when the caller gave none).
const std::vector<MessageBoxSpec>& ShownMessageBoxes();
// The cursor shape while each of those boxes was shown.
const std::vector<CursorShape>& CursorsAtShownBoxes();
void ClearShownMessageBoxes();

}  // namespace platform::driver
