/*
 * Answers whether the primary button is noted as down, and times a hold by polling that note,
 * handling queued events between looks so that a release can end the wait early.
 */
#include "platform/button_wait.h"

#include <QApplication>
#include <cstdint>

#include "platform/internal/window_state.h"
#include "platform/os.h"

namespace platform {

bool PrimaryButtonDown() { return PrimaryButtonNoted(); }

bool WaitButtonHeld() {
  if (!PrimaryButtonNoted()) return false;  // a key step: nothing to wait for
  constexpr std::uint32_t kHoldMs = 200;
  constexpr std::uint32_t kPollMs = 10;
  const std::uint32_t start = TickCount();
  for (;;) {
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    if (!PrimaryButtonNoted()) return false;
    // Exactly 200 milliseconds still waits.
    if (TickCount() - start > kHoldMs) return true;
    SleepMilliseconds(kPollMs);
  }
}

}  // namespace platform
