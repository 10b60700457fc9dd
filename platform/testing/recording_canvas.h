#pragma once
// A canvas that draws into a bitmap and records every text it draws with its
// rectangle and colours, so that painter tests read what was written where.
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform::driver {

struct DrawnText {
  std::string text;      // UTF-8
  Rect rect;             // logical units
  ColourRef textColour = 0;
  ColourRef backColour = 0;
};

class RecordingCanvas {
 public:
  RecordingCanvas(int width, int height);
  Canvas& canvas() { return canvas_; }
  const std::vector<DrawnText>& Texts() const { return *texts_; }
  const Bitmap& Image() const { return bitmap_; }
  // The texts drawn whose text contains the piece.
  std::vector<DrawnText> Containing(const std::string& piece) const;

 private:
  Bitmap bitmap_;
  std::shared_ptr<std::vector<DrawnText>> texts_;
  Canvas canvas_;
};

}  // namespace platform::driver
