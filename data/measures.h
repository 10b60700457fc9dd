#pragma once
// The font measures the data window lays itself out in: the fixed system
// font (cw, ch), the bold interface font (fw, fh), the list font (lw, lch)
// and the line height lh of the captions and status texts.

namespace data {

struct Measures {
  int cw = 8;
  int ch = 16;
  int fw = 8;
  int fh = 16;
  int lw = 8;
  int lch = 16;
  int lh = 16;
};

Measures CurrentMeasures();

}  // namespace data
