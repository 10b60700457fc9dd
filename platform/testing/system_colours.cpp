/*
 * Replaces one system colour, reading the old one before the palette changes.
 */
#include "platform/testing/system_colours.h"

#include "platform/internal/canvas_qt.h"

namespace platform::driver {

ColourRef SetSystemColour(SysColour which, ColourRef colour) {
  const ColourRef old = SystemColour(which);
  SetSystemColourInPalette(which, colour);
  return old;
}

}  // namespace platform::driver
