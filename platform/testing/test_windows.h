#pragma once
// Plain windows for the tests that need a window to paint on or to hold a
// control: a class of the test's own, registered on first use; and the
// top-level windows the program has made.
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform::driver {

// A visible top-level window of the class (its procedure the given one, the
// default procedure when none).
WindowHandle CreateTestWindow(const std::string& className, const Rect& rect,
                              WindowProcedure procedure = DefaultProcedure);

// Every top-level window of the program that still exists, shown or hidden,
// in the order of their handles.
std::vector<WindowHandle> TopLevelWindows();

// The top-level window the window system keeps this one above (the one it is
// named transient for), none when any window may cover it.
WindowHandle KeptAbove(WindowHandle window);

}  // namespace platform::driver
