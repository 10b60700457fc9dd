#pragma once
// Text in the print job's colour kind and font category on a canvas the
// caller hands in (a page being laid out, or a recording in tests).
#include <string_view>

#include "platform/canvas.h"

namespace services {

// As DrawPrintText, on that canvas; the colour kind and font category go
// back to plain and general after the text.
int DrawPrintTextOn(platform::Canvas& page, std::string_view text, platform::Rect rect, unsigned format);

}  // namespace services
