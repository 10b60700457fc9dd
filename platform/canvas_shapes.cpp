// Fills, frames, lines, polygons, inversion and bitmaps of the Canvas.
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"

namespace platform {
namespace {

// Draws the Canvas's shapes and bitmaps through the QPainter in the shared state_, which also
// holds the brush, pen, current position and optional hooks. When state_->query is set nothing is
// painted, though the position still moves. Rectangles are half-open: {0, 0, 3, 2} covers columns
// 0 to 2 and rows 0 to 1, and one without area draws nothing. FrameRect is made of FillRect calls
// and Polyline of LineTo calls, so both take their checks and hooks from those.
bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

QPolygon QtPolygon(std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

}  // namespace

void Canvas::FillRect(const Rect& rect, const Brush& brush) {
  if (state_->query || IsEmpty(rect) || brush.style == BrushStyle::Null) return;
  // The hook sees only fills that pass the checks above; a frame reaches it as four fills, one per
  // side.
  if (state_->onFill) state_->onFill(rect, brush);
  ApplyBrush(*state_, brush);
  // Without this, drawRect would also stroke an outline with whatever pen earlier drawing left
  // behind.
  state_->painter->setPen(Qt::NoPen);
  state_->painter->drawRect(QtRect(rect));
}

void Canvas::FrameRect(const Rect& rect, const Brush& brush) {
  if (IsEmpty(rect)) return;
  // For {0, 0, 4, 3} the strips are {0, 0, 4, 1}, {0, 2, 4, 3}, {0, 0, 1, 3} and {3, 0, 4, 3}, all
  // inside the rectangle.
  const Rect sides[] = {{rect.left, rect.top, rect.right, rect.top + 1},
                        {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                        {rect.left, rect.top, rect.left + 1, rect.bottom},
                        {rect.right - 1, rect.top, rect.right, rect.bottom}};
  for (const Rect& side : sides) FillRect(side, brush);
}

void Canvas::Rectangle(const Rect& rect) {
  if (state_->query || IsEmpty(rect)) return;
  State& s = *state_;
  ApplyBrush(s, s.brush);
  ApplyPen(s);
  // The outline runs on the rectangle's last row and column inside it.
  s.painter->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void Canvas::MoveTo(Point p) { state_->position = p; }

Point Canvas::CurrentPosition() const { return state_->position; }

void Canvas::LineTo(Point p) {
  State& s = *state_;
  const Point from = s.position;
  // The position moves before the query test, so a canvas that does not paint still tracks where
  // the next line starts.
  s.position = p;
  if (s.query || from == p) return;
  if (s.onLine) s.onLine(from, p);
  ApplyPen(s);
  // The raster engine leaves out a line's end point, as the classic line
  // drawing does, so joined lines do not draw their corners twice.
  s.painter->drawLine(QPoint(from.x, from.y), QPoint(p.x, p.y));
}

void Canvas::Polyline(std::span<const Point> points) {
  if (points.empty()) return;
  // LineTo moves the current position, so it is saved here and put back at the end.
  const Point keep = state_->position;
  MoveTo(points.front());
  for (const Point& p : points.subspan(1)) LineTo(p);
  state_->position = keep;
}

void Canvas::Polygon(std::span<const Point> points) {
  if (state_->query || points.size() < 2) return;
  State& s = *state_;
  ApplyBrush(s, s.brush);
  ApplyPen(s);
  // The outline is closed from the last point to the first; areas enclosed an even number of times
  // stay unfilled.
  s.painter->drawPolygon(QtPolygon(points), Qt::OddEvenFill);
}

void Canvas::DrawFocusRect(const Rect& rect) {
  if (state_->query || IsEmpty(rect)) return;
  QPainter& p = *state_->painter;
  p.save();
  // XOR with white turns a colour channel c into 255 - c. The save and restore keep this mode out
  // of later drawing.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Every other pixel around the frame, clockwise from the top-left corner,
  // inverted; each pixel once, so drawing it again removes it.
  std::vector<QPoint> ring;
  // For {0, 0, 4, 3} the four loops add 4, 2, 3 and 1 points, 10 in all, of which those at even
  // indexes are inverted.
  for (int x = rect.left; x < rect.right; ++x) ring.emplace_back(x, rect.top);
  for (int y = rect.top + 1; y < rect.bottom; ++y) ring.emplace_back(rect.right - 1, y);
  // With a single row the bottom edge is the top edge; adding it again could invert a pixel twice
  // and so cancel it. The width test below does the same for a single column.
  if (rect.Height() > 1) {
    for (int x = rect.right - 2; x >= rect.left; --x) ring.emplace_back(x, rect.bottom - 1);
  }
  if (rect.Width() > 1) {
    for (int y = rect.bottom - 2; y > rect.top; --y) ring.emplace_back(rect.left, y);
  }
  for (std::size_t i = 0; i < ring.size(); i += 2) p.fillRect(QRect(ring[i], QSize(1, 1)), Qt::white);
  p.restore();
}

void Canvas::InvertRect(const Rect& rect) {
  if (state_->query || IsEmpty(rect)) return;
  QPainter& p = *state_->painter;
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.fillRect(QtRect(rect), Qt::white);
  p.restore();
}

void Canvas::DrawBitmap(const Bitmap& bitmap, Point at) {
  if (bitmap.IsNull()) return;
  const Size size = bitmap.Dimensions();
  // Equal sizes for source and destination mean no scaling; the query test is left to the other
  // overload.
  DrawBitmap(bitmap, Rect{at.x, at.y, at.x + size.width, at.y + size.height},
             Rect{0, 0, size.width, size.height});
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& destination, const Rect& source) {
  if (state_->query || bitmap.IsNull() || IsEmpty(destination) || IsEmpty(source)) return;
  if (state_->onBitmap) state_->onBitmap(destination);
  QPainter& p = *state_->painter;
  // Blending by alpha lets the destination show through transparent pixels of the bitmap.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QtRect(destination), QtImageOf(bitmap), QtRect(source));
}

}  // namespace platform
