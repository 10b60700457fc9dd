#pragma once
// Other system colours for tests, e.g. a black window colour.
#include "platform/canvas.h"

namespace platform::driver {

// Sets one system colour (SystemColour in canvas.h reports it from now on);
// returns the colour it had, so the test can put it back.
ColourRef SetSystemColour(SysColour which, ColourRef colour);

}  // namespace platform::driver
