#pragma once
// The system colour pairs (background and text) of the classic drawing styles.
#include "platform/canvas.h"

namespace services {

// Rows that cannot be chosen in a list that still reads them (rooms taken at
// the unit's cell, teachers not offered): the window's background, the text
// half way between the window's text and background. It stands out from the
// background as the greyed text of a disabled control does not.
constexpr int kStyleUnavailable = 12;

// Sets the background and text colours of a style; returns the previous
// text colour, 0 for a style without colours.
platform::ColourRef SetSystemColours(platform::Canvas& canvas, int style);

}  // namespace services
