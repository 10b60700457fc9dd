#pragma once
// Inside the window layer only: what a Canvas holds. No Qt header here.
#include <functional>
#include <string_view>
#include <memory>

#include "platform/canvas.h"

class QImage;
class QPainter;
class QTransform;

namespace platform {

struct Canvas::State {
  State();
  ~State();

  QPainter* painter = nullptr;         // the painter every call goes to
  std::unique_ptr<QPainter> ownedPainter;
  std::unique_ptr<QImage> ownedImage;  // scratch device of a query canvas
  std::unique_ptr<QTransform> baseTransform;  // the painter's transform when wrapped
  std::function<void()> onEnd;         // runs after the painter has ended
  bool query = false;
  // Told of every text drawn, with its rectangle (device units) and its
  // DrawText flags (0 for TextOut); for tests.
  std::function<void(const Rect&, std::string_view, unsigned)> onText;
  // Told of every line, filled rectangle and bitmap drawn; for tests.
  std::function<void(Point from, Point to)> onLine;
  std::function<void(const Rect&, const Brush&)> onFill;
  std::function<void(const Rect& destination)> onBitmap;

  Pen pen = StockPenOf(StockPen::Black);
  Brush brush = StockBrushOf(StockBrush::White);
  Font font;
  ColourRef textColour = 0;
  ColourRef backColour = 0xFFFFFF;
  BackMode backMode = BackMode::Opaque;
  unsigned textAlign = kAlignLeft | kAlignTop;
  RasterMode rasterMode = RasterMode::Copy;
  Point position;
  Mapping mapping;
  bool clipped = false;
  Rect clip;
};

// Sets the painter up for outlines with the selected pen (and its XOR mode).
void ApplyPen(Canvas::State& s);
// Sets the painter up for fills with the selected brush and no pen.
void ApplyBrush(Canvas::State& s, const Brush& brush);
// Sets the painter up for text: selected font, text colour, copy mode.
void ApplyText(Canvas::State& s);

}  // namespace platform
