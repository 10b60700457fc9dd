#pragma once
// The clipboard's text for tests: what ClipboardText (os.h) reads next.
#include <string_view>

namespace platform::driver {

// Puts UTF-8 text on the clipboard; an empty text leaves it without text.
void SetClipboardText(std::string_view text);

}  // namespace platform::driver
