#pragma once
// Texts kept whole in the room they have: the font narrowed as little as a
// text needs, the rows accented capitals ink above a text cell, and the
// columns a text's glyphs ink beside it.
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
// The text's cell drawn with its top left at (x, y) in the selected font,
// widened to the columns its glyphs ink left or right of it (a bold digit's
// antialiased edge can pass its advance): filled before an opaque text is
// drawn again over itself, it leaves no edge darkened by the drawings before.
Rect TextInkRow(Canvas& canvas, int x, int y, std::string_view text);

}  // namespace platform
