#pragma once
// A name printed in a field of a report: drawn whole inside the field.
#include <string_view>

#include "platform/types.h"

namespace services {

// As DrawPrintText, with the font narrowed as needed for the text (its
// trailing blanks aside) to be drawn whole inside the rectangle's width.
int DrawPrintTextWhole(std::string_view text, platform::Rect rect, unsigned format);

}  // namespace services
