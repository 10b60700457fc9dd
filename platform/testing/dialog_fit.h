#pragma once
// What a user sees of a dialog's controls as the window layer lays them out:
// texts cut by their control in the dialog's font, and check boxes or radio
// buttons that overlap.
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::driver {

// One line per fault of the dialog's controls: a text that does not fit its
// control (a push button, check box, radio button or group box title on one
// line; a static text or a word-wrapped button within its height), hidden
// controls included, since a dialog shared by several commands shows each of
// them for one; or two shown check boxes or radio buttons of different rows
// whose rectangles meet (those of one row at one place are the alternatives
// a shared dialog shows one at a time). Empty when none.
std::vector<std::string> DialogLayoutFaults(WindowHandle dialog);

}  // namespace platform::driver
