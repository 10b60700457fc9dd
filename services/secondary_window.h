#pragma once
// A second window over the work window (the substitution totals over the
// substitutions): while it is open the work window stays disabled, and the
// keys, the end of a modal level and the report grid go to it instead.
#include "platform/types.h"

namespace services {

// The open secondary window, kNoWindow while there is none.
platform::WindowHandle& SecondaryWindow();
// The window the user works in: the secondary window while it is open, else
// the work window.
platform::WindowHandle FrontWorkWindow();

}  // namespace services
