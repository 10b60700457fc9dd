/*
 * Pending messages are dispatched before the stored quit is reset, so a quit they leave is dropped
 * too.
 */
#include "platform/testing/main_loop.h"

#include "platform/internal/window_state.h"
#include "platform/window.h"

namespace platform::driver {

void ForgetLeftOverQuit() {
  DispatchPending();
  Layer().leftOverQuit = LeftOverQuit{};
}

}  // namespace platform::driver
