#include "platform/button_wait.h"

#include <QApplication>
#include <cstdint>

#include "platform/message.h"
#include "platform/os.h"
#include "platform/window.h"

namespace platform {

bool WaitButtonHeld() {
  if (!IsKeyHeld(key::kLeftButton)) return false;  // a key step: nothing to wait for
  constexpr std::uint32_t kHoldMs = 200;
  constexpr std::uint32_t kPollMs = 10;
  const std::uint32_t start = TickCount();
  for (;;) {
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    if (!IsKeyHeld(key::kLeftButton)) return false;
    if (TickCount() - start > kHoldMs) return true;
    SleepMilliseconds(kPollMs);
  }
}

}  // namespace platform
