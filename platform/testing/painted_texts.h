#pragma once
// The texts a window's own painting draws, each with the colour it was drawn
// in and the colour behind it on the screen, to judge whether a user can
// read it.
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::driver {

struct PaintedText {
  std::string text;                 // UTF-8
  WindowHandle painter = kNoWindow;  // the window or control that painted it
  Rect box;             // where its characters went, in the coordinates of CaptureRendered(window)
  ColourRef colour = 0;  // the text's own colour
  ColourRef fill = 0;    // the colour most pixels of its box show: what lies behind the text
  bool enabled = true;   // whether what painted it takes input (greyed text belongs to one that does not)
};

// Renders the window afresh with every window inside it, as CaptureRendered
// does, and returns every text their painting drew that shows in that
// rendering: texts of blanks, texts scrolled out of their control or lying
// under another window, and texts painted over afterwards (no pixel of
// their box shows their colour) are left out; a text drawn twice at one
// place counts once.
std::vector<PaintedText> RenderedTexts(WindowHandle window);

// The contrast ratio of two colours as the Web Content Accessibility
// Guidelines reckon it: 1 for two colours of one lightness, 21 for black on
// white.
double ContrastRatio(ColourRef a, ColourRef b);

}  // namespace platform::driver
