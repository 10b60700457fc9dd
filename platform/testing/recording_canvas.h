#pragma once
// A canvas that draws into a bitmap and records every text it draws with its
// rectangle and colours, so that painter tests read what was written where.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform::driver {

struct DrawnText {
  std::string text;      // UTF-8
  Rect rect;             // logical units
  ColourRef textColour = 0;
  ColourRef backColour = 0;
  int width = 0;         // the text's advance in the font it was drawn in
  int height = 0;        // that font's ascent plus descent
  unsigned flags = 0;    // the DrawText flags (kText...), 0 for TextOut
};

struct DrawnLine {
  Point from;
  Point to;
  Pen pen;  // the pen that drew it
};

struct DrawnFill {
  Rect rect;
  Brush brush;
};

// What a canvas drew: its texts, lines, fills and bitmaps, in order.
struct DrawingRecord {
  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnFill> fills;
  std::vector<Rect> bitmaps;  // where each bitmap went
};

// Makes the canvas add everything it draws to the record.
void RecordDrawing(Canvas& canvas, std::shared_ptr<DrawingRecord> record);

class RecordingCanvas {
 public:
  RecordingCanvas(int width, int height);
  // The same at a resolution of its own.
  RecordingCanvas(int width, int height, Size dpi);
  Canvas& canvas() { return canvas_; }
  const std::vector<DrawnText>& Texts() const { return record_->texts; }
  const std::vector<DrawnLine>& Lines() const { return record_->lines; }
  const std::vector<DrawnFill>& Fills() const { return record_->fills; }
  const std::vector<Rect>& Bitmaps() const { return record_->bitmaps; }
  const Bitmap& Image() const { return bitmap_; }
  // The texts drawn whose text contains the piece.
  std::vector<DrawnText> Containing(const std::string& piece) const;

 private:
  Bitmap bitmap_;
  std::shared_ptr<DrawingRecord> record_;
  Canvas canvas_;
};

}  // namespace platform::driver
