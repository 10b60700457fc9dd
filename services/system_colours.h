#pragma once
// The system colour pairs (background and text) of the classic drawing styles.
#include "platform/canvas.h"

namespace services {

// Sets the background and text colours of a style; returns the previous
// text colour, 0 for a style without colours.
platform::ColourRef SetSystemColours(platform::Canvas& canvas, int style);

}  // namespace services
