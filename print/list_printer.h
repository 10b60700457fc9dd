#pragma once
// The printer set-up of the printed lists: the title's printer and font,
// again until a page holds the lines a list needs and more characters than
// its fewest.
#include "platform/types.h"

namespace print {

// Sets up the printer for the report kind with the font categories, the
// required characters per line for an automatic font size; the body then
// ends two lines above the page's foot. False when the user gives up after
// "La fuente elegida es demasiado grande", or cancels.
bool SetUpListPrinter(platform::WindowHandle owner, int reportKind, int categories, int requiredChars, int fewestChars);

}  // namespace print
