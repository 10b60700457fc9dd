#pragma once
// A name printed in a field of a report: drawn whole inside the field, and
// the room a text takes on the page.
#include <string_view>

#include "platform/types.h"

namespace services {

// As DrawPrintText, with the font narrowed as needed for the text (its
// trailing blanks aside) to be drawn whole inside the rectangle's width.
int DrawPrintTextWhole(std::string_view text, platform::Rect rect, unsigned format);
// The width of the text (UTF-8) as DrawPrintText would draw it in the font
// category; the character width for each byte when no page is open.
int PrintTextWidth(std::string_view text, int category);

}  // namespace services
