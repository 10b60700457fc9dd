/*
 * Copies a window's pixels either from what the window system holds or from a fresh rendering of
 * the widget, then cuts, compares or saves the copy. Both ways let pending events run first,
 * convert to 32-bit RGB and pass through FromImage, which reorders the channels to ColourRef. A
 * capture holds width times height pixels, row after row without padding, and the indexing here
 * relies on that. An unknown or hidden window gives an empty capture, which the crops pass on as
 * empty.
 */
#include "platform/testing/screen_capture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/window.h"

namespace platform::driver {
namespace {

// The widget's pixels in its top-level window's backing store, which holds
// what the window system shows: the pending paints are done first, and
// nothing is painted afresh.
QImage ShownImage(QWidget* widget) {
  QWidget* top = widget->window();
  QWindow* handle = top->windowHandle();
  if (!widget->isVisible() || handle == nullptr || handle->screen() == nullptr) return {};
  // A child control is grabbed out of its top-level window's surface, so its origin is first
  // expressed in that window's coordinates.
  const QPoint at = widget->mapTo(top, QPoint(0, 0));
  const QPixmap shown = handle->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height());
  return shown.toImage().convertToFormat(QImage::Format_RGB32);
}

// The window and every window inside it asked to paint again, so that the
// surfaces of our own windows hold what their procedures paint now.
void InvalidateWithChildren(WindowHandle window) {
  InvalidateWindow(window);
  for (const WindowHandle child : ChildrenOf(window)) InvalidateWithChildren(child);
}

ScreenCapture FromImage(const QImage& image) {
  ScreenCapture capture;
  if (image.isNull()) return capture;
  capture.width = image.width();
  capture.height = image.height();
  capture.pixels.resize(static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height));
  // The pointer runs on from row to row without a gap. Alpha is dropped: 0xFF112233 becomes
  // 0x00332211.
  ColourRef* out = capture.pixels.data();
  for (int y = 0; y < capture.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // 0xAARRGGBB to 0x00BBGGRR.
    for (int x = 0; x < capture.width; ++x) *out++ = ((line[x] & 0xFFu) << 16) | (line[x] & 0xFF00u) | ((line[x] >> 16) & 0xFFu);
  }
  return capture;
}

}  // namespace

// Row-major lookup: in a capture 4 wide, point (1, 2) is pixel 2 * 4 + 1 = 9. The result kNoPixel
// can't be mistaken for a captured colour, whose top byte is 0.
ColourRef ScreenCapture::At(Point p) const {
  if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return kNoPixel;
  return pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.x)];
}

void HoldCaretsSteady(bool steady) {
  // Being static, this keeps the flash time found at the first call, so a later call with false
  // can restore it although the current time is then 0.
  static const int blinking = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(steady ? 0 : blinking);
}

ScreenCapture CaptureShown(WindowHandle window) {
  if (WidgetOf(window) == nullptr) return {};
  DispatchPending();
  // Looked up again because the events just dispatched may have destroyed the window and its
  // widget.
  QWidget* widget = WidgetOf(window);
  return widget != nullptr ? FromImage(ShownImage(widget)) : ScreenCapture{};
}

ScreenCapture CaptureRendered(WindowHandle window) {
  if (WidgetOf(window) == nullptr) return {};
  InvalidateWithChildren(window);
  DispatchPending();
  QWidget* widget = WidgetOf(window);
  // Without the visibility test grab() would render a hidden widget as well, and the result would
  // no longer match CaptureShown, which is empty then.
  if (widget == nullptr || !widget->isVisible()) return {};
  return FromImage(widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

Rect ContentsArea(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    // A scroll area paints its contents in its viewport. Right and bottom are one past the last
    // pixel: left 2 and width 100 give 102, whereas QRect::right() would give 101.
    const QRect r = area->viewport()->geometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  const Point offset = ClientOffsetOf(widget);
  const Size size = ClientSizeOf(widget);
  return Rect{offset.x, offset.y, offset.x + size.width, offset.y + size.height};
}

ScreenCapture CaptureContents(WindowHandle window) {
  const ScreenCapture whole = CaptureShown(window);
  return Crop(whole, ContentsArea(window));
}

ScreenCapture RenderedContents(WindowHandle window) {
  const ScreenCapture whole = CaptureRendered(window);
  return Crop(whole, ContentsArea(window));
}

// Right and bottom are clamped from left and top upwards, so a region that is inverted or wholly
// outside gives a size of 0, not a negative one. In a capture 20 wide, -5 to 30 becomes 0 to 20,
// and 25 to 30 becomes 20 to 20.
ScreenCapture Crop(const ScreenCapture& capture, const Rect& region) {
  const int left = std::clamp(region.left, 0, capture.width);
  const int top = std::clamp(region.top, 0, capture.height);
  const int right = std::clamp(region.right, left, capture.width);
  const int bottom = std::clamp(region.bottom, top, capture.height);
  ScreenCapture part;
  part.width = right - left;
  part.height = bottom - top;
  part.pixels.reserve(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
  for (int y = top; y < bottom; ++y) {
    const auto row = capture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * capture.width;
    part.pixels.insert(part.pixels.end(), row + left, row + right);
  }
  return part;
}

int DifferingPixels(const ScreenCapture& a, const ScreenCapture& b) {
  if (a.width != b.width || a.height != b.height) {
    // Captures of 10x12 and 12x10 count 120 differing pixels even if their colours agree, so a
    // change of shape isn't taken for equality.
    return static_cast<int>(std::max(a.pixels.size(), b.pixels.size()));
  }
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return differing;
}

bool SaveCapture(const ScreenCapture& capture, const std::string& path) {
  if (capture.Empty()) return false;
  QImage image(capture.width, capture.height, QImage::Format_RGB32);
  for (int y = 0; y < capture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < capture.width; ++x) {
      const ColourRef c = capture.At({x, y});
      // Puts the channels back in Qt's order, undoing the swap made in FromImage.
      line[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::driver
