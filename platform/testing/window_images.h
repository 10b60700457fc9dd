#pragma once
// Images of windows as shown: the window with its children, after pending
// paints have been done.
#include <cstddef>
#include <string>

#include "platform/types.h"

namespace platform::driver {

// Saves the image as a PNG file; false when the window is unknown or the file
// cannot be written.
bool SaveWindowImage(WindowHandle window, const std::string& path);

// A digest of the image's size and pixels, to tell cheaply whether what the
// window shows changed; 0 when the window is unknown.
std::size_t WindowImageDigest(WindowHandle window);

// The colour shown at a point of the window's client area (0x00BBGGRR);
// kNoPixel outside the window.
constexpr ColourRef kNoPixel = 0xFFFFFFFF;
ColourRef WindowPixel(WindowHandle window, Point client);

}  // namespace platform::driver
