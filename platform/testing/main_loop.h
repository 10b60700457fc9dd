#pragma once
// The main loop between tests: a quit that reached the window layer while no
// main loop ran (the main window destroyed at a test's end) would end the
// next test's main loop at once.

namespace platform::driver {

// Handles what is queued, then forgets a quit left for the next main loop.
void ForgetLeftOverQuit();

}  // namespace platform::driver
