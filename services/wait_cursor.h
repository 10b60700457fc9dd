#pragma once
// The wait cursor for the length of a scope: long work shows it while it
// runs, and the arrow comes back however the work ends.
#include "platform/window.h"

namespace services {

class WaitCursor {
 public:
  WaitCursor() { platform::SetCursorShape(platform::CursorShape::Wait); }
  ~WaitCursor() { platform::SetCursorShape(platform::CursorShape::Arrow); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace services
