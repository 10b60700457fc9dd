/*
 * Hooks into a canvas's state so that each text, line, fill and bitmap is copied into a
 * DrawingRecord as it is drawn. RecordingCanvas sets this up over a bitmap of its own, and its
 * accessors read the same record the hooks write to. The hooks share ownership of the record, so
 * it lives at least as long as they do.
 */
#include "platform/testing/recording_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"

namespace platform::driver {
namespace {

Bitmap BitmapAt(int width, int height, Size dpi) {
  Bitmap bitmap(width, height);
  SetBitmapResolution(bitmap, dpi);
  return bitmap;
}

}  // namespace

void RecordDrawing(Canvas& canvas, std::shared_ptr<DrawingRecord> record) {
  Canvas::State& state = canvas.state();
  // The state is captured by reference, so the font, colours and pen are those in force at the
  // moment of drawing, not when the hook was set.
  state.onText = [record, &state](const Rect& rect, std::string_view text, unsigned flags) {
    // Measured for the painter's device when there is one, since the same font can have other
    // metrics at another resolution.
    const QFontMetrics metrics = state.painter != nullptr ? QFontMetrics(QtFontOf(state.font), state.painter->device())
                                                          : QFontMetrics(QtFontOf(state.font));
    record->texts.push_back(DrawnText{std::string(text), rect, state.textColour, state.backColour,
                                      metrics.horizontalAdvance(QtString(text)), metrics.ascent() + metrics.descent(), flags});
  };
  state.onLine = [record, &state](Point from, Point to) { record->lines.push_back(DrawnLine{from, to, state.pen}); };
  state.onFill = [record](const Rect& rect, const Brush& brush) { record->fills.push_back(DrawnFill{rect, brush}); };
  state.onBitmap = [record](const Rect& destination) { record->bitmaps.push_back(destination); };
}

RecordingCanvas::RecordingCanvas(int width, int height) : RecordingCanvas(width, height, Size{}) {}

// The bitmap is declared before the canvas, so it exists when CanvasOnBitmap needs it and is
// destroyed after the canvas.
RecordingCanvas::RecordingCanvas(int width, int height, Size dpi)
    : bitmap_(BitmapAt(width, height, dpi)), record_(std::make_shared<DrawingRecord>()), canvas_(CanvasOnBitmap(bitmap_)) {
  RecordDrawing(canvas_, record_);
}

std::vector<DrawnText> RecordingCanvas::Containing(const std::string& piece) const {
  std::vector<DrawnText> found;
  for (const DrawnText& t : record_->texts) {
    if (t.text.find(piece) != std::string::npos) found.push_back(t);
  }
  return found;
}

}  // namespace platform::driver
