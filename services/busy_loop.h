#pragma once
// Long loops outside the generation runs (prints, exports, searches over the
// data). While a BusyLoop lives the screen keeps painting and every other
// input is held back, so no command can start; between its steps the loop
// calls PumpMessagesWhileBusy, which turns Escape (or a click on the watched
// "Cancelar" button) into the shared stop flag and returns that flag.
#include "platform/types.h"

namespace services {

class BusyLoop {
 public:
  explicit BusyLoop(platform::WindowHandle cancelButton = platform::kNoWindow);
  ~BusyLoop();
  BusyLoop(const BusyLoop&) = delete;
  BusyLoop& operator=(const BusyLoop&) = delete;

 private:
  bool started_ = false;
};

// Handles what is waiting and returns the stop flag (1 once Escape was
// pressed). Outside a BusyLoop it only returns the flag.
int PumpMessagesWhileBusy();

}  // namespace services
