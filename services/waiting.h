#pragma once
// A plain wait for a number of seconds, doing nothing else meanwhile.

namespace services {

void WaitSeconds(int seconds);

}  // namespace services
