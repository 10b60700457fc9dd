#pragma once
// "TU:" and a number, the count of units the reports and the unit
// preferences show beside an element.
#include "platform/canvas.h"

namespace runs {

// Draws "TU:" followed by the number on one line, ending at the
// rectangle's right edge.
void DrawLabelledNumber(platform::Canvas& canvas, platform::Rect rect, int number);

}  // namespace runs
