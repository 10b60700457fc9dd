#pragma once
// A drag handed from a control to a window. A control's mouse filter, seeing
// the left button held since it went down on one of the control's rows and
// moved far enough, calls BeginDrag: from then until the button goes up the
// window holds the mouse and the window layer hands each move and the
// release to the drag's functions instead of to any window (the control
// forgets its press). The release over the window's client area drops there;
// a release outside it, or Escape, cancels the drag.
#include <functional>

#include "platform/types.h"

namespace platform {

struct DragHandlers {
  std::function<void(Point)> follow;  // a move with the button held (the window's client coordinates)
  std::function<void(Point)> drop;    // the button released over the window's client area
  std::function<void()> cancel;       // released outside it, or Escape pressed
};

// False, and nothing happens, when the left button is not held, the window
// does not exist or a drag is already under way.
bool BeginDrag(WindowHandle window, DragHandlers handlers);
bool DragUnderWay();

}  // namespace platform
