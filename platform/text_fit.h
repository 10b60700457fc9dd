#pragma once
// Texts kept whole in the room they have: the font narrowed as little as a
// text needs, and the rows accented capitals ink above a text cell.
#include <string_view>

#include "platform/canvas.h"

namespace platform {

// Selects the canvas's font narrowed as little as needed for the text to be
// at most maxWidth wide (nothing changes when it fits, or when maxWidth is
// not positive); returns the font selected before, to be put back.
Font SelectFontToFit(Canvas& canvas, std::string_view text, int maxWidth);
// The rows the selected font's accented capitals ink above its ascent: a
// text cell filled from its top does not erase them.
int InkAboveAscent(Canvas& canvas);

}  // namespace platform
