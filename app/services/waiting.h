#pragma once
// A plain wait for a number of seconds, doing nothing else meanwhile.

namespace app {

void WaitSeconds(int seconds);

}  // namespace app
