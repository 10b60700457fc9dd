#pragma once
// Test driver of the window layer: scripted answers, dialog scripts, input
// injection and window images, so windows can be driven headless.

namespace platform::driver {

// True when the process runs under the test driver (environment VAKO_TEST=1).
bool UnderTest();

// Puts the driver in charge: message boxes are recorded and answered by
// script, never shown. Called by the test programs' main().
void InstallTestDriver();

}  // namespace platform::driver
