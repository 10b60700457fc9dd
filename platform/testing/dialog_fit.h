#pragma once
// What a user sees of a dialog's controls as the window layer lays them out:
// texts cut by their control in the font each is painted in, and controls
// over each other.
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::driver {

// One line per fault of the dialog's controls: a text that does not fit its
// control (a push button, check box, radio button or group box title on one
// line; a static text or a word-wrapped button within its height; any item of
// a drop-down list in its closed box), hidden
// controls included, since a dialog shared by several commands shows each of
// them for one; or two shown controls over each other: what one shows (the
// text of a static, the box and caption of a check box or radio button, the
// whole of any other control) meets what the other shows by more than a
// pixel line (neighbours edge to edge in dialog units may share one, as
// positions and sizes are rounded to pixels apart). Group boxes,
// frames and lines, which frame others, are left out, and so are controls
// whose tops are a few pixels apart: the alternatives a shared dialog shows
// one at a time at one place. Empty when none.
std::vector<std::string> DialogLayoutFaults(WindowHandle dialog);

}  // namespace platform::driver
