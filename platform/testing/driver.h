#pragma once
// Test driver of the window layer: scripted answers, dialog scripts, input
// injection and window images, so windows can be driven headless.

namespace platform::testing {

// True when the process runs under the test driver (environment VAKO_TEST=1).
bool UnderTest();

}  // namespace platform::testing
