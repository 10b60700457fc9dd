#include "services/busy_loop.h"

#include "platform/pump.h"
#include "platform/message.h"
#include "services/shell_state.h"

namespace services {

BusyLoop::BusyLoop(platform::WindowHandle cancelButton) {
  // A loop inside another one (a print started from a long export) keeps
  // the outer scope.
  if (platform::LongWorkActive()) return;
  platform::BeginLongWork(platform::kNoWindow, cancelButton);
  started_ = true;
}

BusyLoop::~BusyLoop() {
  if (started_) platform::EndLongWork();
}

int PumpMessagesWhileBusy() {
  for (const platform::PumpInput& input : platform::PumpLongWork()) {
    if (input.kind == platform::PumpInput::Kind::ButtonClick ||
        (input.kind == platform::PumpInput::Kind::Key && input.key == platform::key::kEscape)) {
      ShellState().stopFlag = 1;
    }
  }
  return ShellState().stopFlag;
}

}  // namespace services
