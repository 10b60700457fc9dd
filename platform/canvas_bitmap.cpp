// Bitmaps: blank, from the compiled-in resources and from files; saved as BMP or PNG.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"

namespace platform {

struct Bitmap::Impl {
  QImage image;
};

namespace {

// Our bitmaps are opaque RGB, which also keeps inversion exact.
QImage Normalised(QImage image) {
  if (image.isNull()) return image;
  // RGB32 has no alpha channel, so transparency in a loaded image is dropped here.
  return image.convertToFormat(QImage::Format_RGB32);
}

Bitmap BitmapOfImage(QImage image) {
  auto impl = std::make_shared<Bitmap::Impl>();
  impl->image = Normalised(std::move(image));
  // A failed load ends as an ordinary null bitmap, which still has an Impl holding a null image.
  return impl->image.isNull() ? Bitmap() : Bitmap(std::move(impl));
}

bool SaveAs(const Bitmap& bitmap, const std::filesystem::path& path, const char* format) {
  if (bitmap.IsNull()) return false;
  return bitmap.impl().image.save(QtString(path.string()), format);
}

}  // namespace

Bitmap::Bitmap() : impl_(std::make_shared<Impl>()) {}

Bitmap::Bitmap(int width, int height, ColourRef fill) : impl_(std::make_shared<Impl>()) {
  // A size that is not positive leaves the image null, so IsNull tells the caller.
  if (width <= 0 || height <= 0) return;
  impl_->image = QImage(width, height, QImage::Format_RGB32);
  impl_->image.fill(QColor(RedOf(fill), GreenOf(fill), BlueOf(fill)));
}

// Adopts the Impl without copying. It must not be null, since the other methods dereference it
// unchecked.
Bitmap::Bitmap(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
Bitmap::~Bitmap() = default;
// A copy has its own Impl; the pixels stay shared until one side draws.
Bitmap::Bitmap(const Bitmap& other) : impl_(std::make_shared<Impl>(*other.impl_)) {}
Bitmap& Bitmap::operator=(const Bitmap& other) {
  // A fresh Impl, not a shared pointer: drawing reaches the image through QtImageOf, and a shared
  // Impl would change both bitmaps.
  if (this != &other) impl_ = std::make_shared<Impl>(*other.impl_);
  return *this;
}
// The source gets an empty Impl, so it stays usable as a null bitmap.
Bitmap::Bitmap(Bitmap&& other) noexcept : impl_(std::exchange(other.impl_, std::make_shared<Impl>())) {}
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // The other bitmap takes over the old pixels, which live until it is destroyed or assigned
  // again.
  std::swap(impl_, other.impl_);
  return *this;
}

bool Bitmap::IsNull() const { return impl_->image.isNull(); }

Size Bitmap::Dimensions() const { return Size{impl_->image.width(), impl_->image.height()}; }

ColourRef Bitmap::PixelAt(int x, int y) const {
  if (!impl_->image.valid(x, y)) return 0;
  const QRgb p = impl_->image.pixel(x, y);
  return Rgb(qRed(p), qGreen(p), qBlue(p));
}

bool Bitmap::SaveBmp(const std::filesystem::path& path) const { return SaveAs(*this, path, "BMP"); }
bool Bitmap::SavePng(const std::filesystem::path& path) const { return SaveAs(*this, path, "PNG"); }

Bitmap LoadResourceBitmap(std::string_view name) {
  const QString wanted = QtString(name);
  QDirIterator it(QStringLiteral(":/bitmaps"), QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    // Resource paths are case-sensitive in Qt, so the directory is searched instead of opening a
    // built path. Only the last suffix is cut: "a.b.png" is compared as "a.b". The first match
    // wins.
    if (QFileInfo(path).completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0) {
      return BitmapOfImage(QImage(path));
    }
  }
  return Bitmap();
}

Bitmap LoadBitmapFile(const std::filesystem::path& path) {
  return BitmapOfImage(QImage(QtString(path.string())));
}

// Gives a writable image even for a const Bitmap, because impl() passes constness by.
QImage& QtImageOf(const Bitmap& bitmap) { return bitmap.impl().image; }

}  // namespace platform
