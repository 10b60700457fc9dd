#pragma once
// Transient windows: tips and popups shown beside the pointer that never take
// the keyboard, and go as soon as the user does anything else.
#include <functional>

#include "platform/types.h"

namespace platform {

// From now until the window hides, the next key pressed anywhere in the
// program, a mouse button pressed outside the window or a menu bar opened
// runs `dismiss` once, before the input goes where it goes, so that dismiss
// can hide the window as the user moves on. Input that long work takes for
// itself does not count.
void DismissOnInputElsewhere(WindowHandle window, std::function<void()> dismiss);

}  // namespace platform
