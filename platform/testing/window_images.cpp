/*
 * Renders a window into an image after pending events have run, then saves it, digests it or reads
 * one pixel. A null image stands for an unknown window.
 */
#include "platform/testing/window_images.h"

#include <QHashFunctions>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/window.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform::driver {
namespace {

QImage ImageOf(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  DispatchPending();
  // The dispatched events may have closed the window, so the earlier pointer can't be reused.
  widget = WidgetOf(window);
  if (widget == nullptr) return {};
  return widget->grab().toImage();
}

}  // namespace

bool SaveWindowImage(WindowHandle window, const std::string& path) {
  const QImage image = ImageOf(window);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

std::size_t WindowImageDigest(WindowHandle window) {
  const QImage image = ImageOf(window);
  if (image.isNull()) return 0;
  const std::size_t pixels = qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
  // Mixing in the size tells apart images with equal bytes but another shape: 2x8 mixes in
  // 0x20008, 8x2 mixes in 0x80002.
  return pixels ^ (static_cast<std::size_t>(image.width()) << 16) ^ static_cast<std::size_t>(image.height());
}

ColourRef WindowPixel(WindowHandle window, Point client) {
  const QImage image = ImageOf(window);
  if (image.isNull()) return kNoPixel;
  const Point offset = ClientOffsetOf(WidgetOf(window));
  const double ratio = image.devicePixelRatio();
  // The image is in device pixels: at ratio 2, client point (10, 5) with offset (1, 20) is read at
  // (22, 50).
  const QPoint at(static_cast<int>((client.x + offset.x) * ratio), static_cast<int>((client.y + offset.y) * ratio));
  if (!image.rect().contains(at)) return kNoPixel;
  const QRgb rgb = image.pixel(at);
  return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

}  // namespace platform::driver
