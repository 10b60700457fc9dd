// Fonts made from the stored font record, and the stock fonts.
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/text1252.h"

namespace platform {

struct Font::Impl {
  FontRecord record{};
  QFont font;
};

namespace {

// Heights beyond this (a damaged record) are taken as this.
constexpr int kMaxPixelSize = 2000;
// The size a record with height 0 gets: the cell height of the system font.
constexpr int kDefaultCellHeight = 16;

QFont::StyleHint StyleHintOf(std::uint8_t pitchAndFamily) {
  // The upper four bits hold the family and the lowest two the pitch. The pitch decides only when
  // no listed family matches.
  switch (pitchAndFamily & 0xF0) {
    case kFamilyRoman: return QFont::Serif;
    case kFamilySwiss: return QFont::SansSerif;
    case kFamilyModern: return QFont::TypeWriter;
    case kFamilyScript: return QFont::Cursive;
    case kFamilyDecorative: return QFont::Decorative;
    default: return (pitchAndFamily & 3) == kPitchFixed ? QFont::TypeWriter : QFont::AnyStyle;
  }
}

// The pixel size whose ascent plus descent comes closest to a cell height.
int PixelSizeForCell(QFont font, int cellHeight) {
  // Measures the font at the wanted height and scales in proportion: if size 16 measures 18 high,
  // 16 * 16 / 18 = 14.2 gives 14. Rounding can leave the cell too tall, so up to three single
  // steps down follow. The font is a copy, so the caller's is untouched.
  font.setPixelSize(cellHeight);
  const int measured = QFontMetrics(font).height();
  if (measured <= 0) return cellHeight;
  int size = std::max(1, static_cast<int>(std::lround(double(cellHeight) * cellHeight / measured)));
  // Step down while the cell is still taller than asked.
  for (int i = 0; i < 3 && size > 1; ++i) {
    font.setPixelSize(size);
    if (QFontMetrics(font).height() <= cellHeight) break;
    --size;
  }
  return size;
}

QFont QtFontFromRecord(FontBytes record) {
  QFont font;
  const std::string face = FontFaceName(record);
  const std::uint8_t pitchAndFamily = FontPitchAndFamily(record);
  font.setStyleHint(StyleHintOf(pitchAndFamily));
  // With an empty family Qt chooses by the style hint set above.
  font.setFamily(face.empty() ? QString() : QtString(Utf8From1252(face)));
  font.setFixedPitch((pitchAndFamily & 3) == kPitchFixed);
  // Widened before taking the absolute value, because the smallest int has no positive counterpart
  // in int.
  const long long height = FontHeight(record);
  const int magnitude = static_cast<int>(std::min<long long>(std::llabs(height), kMaxPixelSize));
  // A negative height is the character size and is used directly; a positive one is the whole cell
  // and needs measuring, as does 0 with its default of 16. Family and pitch are set before this
  // because the measuring depends on them.
  if (height < 0) {
    font.setPixelSize(magnitude);
  } else {
    font.setPixelSize(PixelSizeForCell(font, height == 0 ? kDefaultCellHeight : magnitude));
  }
  const int weight = FontWeight(record);
  // Qt weights run from 1 to 1000, so others are clamped; 0 or less means normal.
  font.setWeight(weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  font.setItalic(FontItalic(record));
  font.setUnderline(FontUnderline(record));
  font.setStrikeOut(FontStrikeOut(record));
  const int width = FontWidth(record);
  if (width > 0) {
    // Measured only now, because size, weight and slant affect the natural width. A record width
    // of 8 against a natural 10 gives a stretch of 80 percent; width 0 or less keeps the natural
    // shape.
    const int natural = QFontMetrics(font).averageCharWidth();
    // 64-bit product: a damaged record may hold any width.
    if (natural > 0) {
      font.setStretch(static_cast<int>(std::clamp<long long>(100LL * width / natural, 1, 4000)));
    }
  }
  return font;
}

FontRecord MakeRecord(int height, int weight, std::uint8_t pitchAndFamily, std::string_view face) {
  FontRecord r{};
  SetFontHeight(r, height);
  SetFontWeight(r, weight);
  SetFontPitchAndFamily(r, pitchAndFamily);
  SetFontFaceName(r, face);
  return r;
}

}  // namespace

// Goes through the cached stock font, so default-made fonts share one Impl and compare equal.
Font::Font() : Font(StockFontOf(StockFont::SystemBold)) {}
Font::Font(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
const FontRecord& Font::Record() const { return impl_->record; }

Font FontFromRecord(FontBytes record) {
  auto impl = std::make_shared<Font::Impl>();
  // The record is kept as given; limits on height, weight and width affect only the QFont.
  std::copy(record.begin(), record.end(), impl->record.begin());
  impl->font = QtFontFromRecord(record);
  return Font(std::move(impl));
}

Font NarrowedFont(const Font& font, int percent) {
  // Works on a copy, since other Font objects may share the Impl. The result compares unequal to
  // the original even at 100 percent, because equality compares pointers.
  auto impl = std::make_shared<Font::Impl>(font.impl());
  const int natural = impl->font.stretch() > 0 ? impl->font.stretch() : QFont::Unstretched;
  // Scales the stretch already there: 80 narrowed to 50 percent gives 40. An unset stretch counts
  // as 100.
  impl->font.setStretch(std::max(1, natural * std::clamp(percent, 1, 100) / 100));
  return Font(std::move(impl));
}

// These heights are positive, so they are cell heights, fitted by PixelSizeForCell.
FontRecord StockFontRecord(StockFont which) {
  switch (which) {
    case StockFont::Fixed: return MakeRecord(13, kWeightNormal, kPitchFixed | kFamilyModern, "Courier New");
    case StockFont::Variable: return MakeRecord(13, kWeightNormal, kPitchVariable | kFamilySwiss, "Arial");
    case StockFont::SystemBold: break;
  }
  return MakeRecord(16, kWeightBold, kPitchVariable | kFamilySwiss, "Arial");
}

Font StockFontOf(StockFont which) {
  // Made once: the stock fonts compare equal wherever they are selected.
  static std::array<std::optional<Font>, 3> made;
  // The enum value is the index, so the array must grow with StockFont.
  auto& slot = made[static_cast<std::size_t>(which)];
  if (!slot) slot = FontFromRecord(StockFontRecord(which));
  return *slot;
}

int FontHeightFromPoints(int points, int dpi) {
  // 10 points at 96 dpi: 960 / 72 = 13.3, stored as -13.
  return -static_cast<int>(std::lround(double(points) * dpi / 72.0));
}

int FontPointsFromHeight(int height, int dpi) {
  if (dpi <= 0) return 0;
  // The sign is ignored: -13 at 96 dpi gives 9.75, rounded to 10 points.
  return static_cast<int>(std::lround(std::abs(double(height)) * 72.0 / dpi));
}

// The reference is valid only while some Font still shares this Impl.
const QFont& QtFontOf(const Font& font) { return font.impl().font; }

}  // namespace platform
