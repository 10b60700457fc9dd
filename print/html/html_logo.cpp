// The logo beside an HTML page: the centre's logo bitmap written as a BMP
// file "±logo_vako±.bmp" in the page's folder, and the size in pixels the
// image tag gives it.
#include <filesystem>

#include "files/file_replace.h"
#include "files/files.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kBmpFileHeader = 14;
constexpr int kBmpInfoHeader = 40;
constexpr int kLogoBitsPerPixel = 24;
constexpr const char* kLogoFileName = "\xC2\xB1logo_vako\xC2\xB1.bmp";

// Low byte first, as BMP files store numbers: 24 becomes the bytes 18 00 in hexadecimal.
void PutU16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) out.push_back(static_cast<std::uint8_t>((value >> (8 * byte)) & 0xFF));
}

// Tenths of a millimetre as pixels of the tag: 4 characters of the screen's
// fixed font per 100 tenths, rounded.
int LogoTagPixels(int tenths) {
  // With a character width of 8, 255 tenths give 255 * 4 * 8 = 8160, and (8160 + 50) / 100 = 82
  // pixels.
  const int scaled = tenths * 4 * services::ShellState().fonts.fixedCharWidth;
  return (scaled + 50) / 100;
}

}  // namespace

// Builds the whole file in memory: 14 bytes of file header, 40 of bitmap header, then the rows.
// The sizes in the headers are worked out beforehand, so they must agree with the bytes the row
// loop adds.
std::vector<std::uint8_t> BmpFileBytes(const platform::Bitmap& bitmap) {
  const platform::Size size = bitmap.Dimensions();
  // Each BMP row is filled up to a multiple of 4 bytes. A width of 5 has 120 bits, and (120 + 31)
  // / 32 * 4 = 16 bytes: 15 of pixels and 1 of filling.
  const std::uint32_t rowBytes = static_cast<std::uint32_t>((size.width * kLogoBitsPerPixel + 31) / 32 * 4);
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(size.height);
  const std::uint32_t pixelOffset = kBmpFileHeader + kBmpInfoHeader;  // no colour table at 24 bits
  std::vector<std::uint8_t> out;
  out.reserve(pixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, pixelOffset + imageSize);
  PutU32(out, 0);  // the two reserved words
  PutU32(out, pixelOffset);
  PutU32(out, kBmpInfoHeader);
  PutU32(out, static_cast<std::uint32_t>(size.width));
  PutU32(out, static_cast<std::uint32_t>(size.height));  // positive: the rows go bottom up
  PutU16(out, 1);
  PutU16(out, kLogoBitsPerPixel);
  // No compression, the image size, and zeros for the resolution and the colour counts.
  for (std::uint32_t field : {0u, imageSize, 0u, 0u, 0u, 0u}) PutU32(out, field);
  // The last row goes first, to match the positive height in the header.
  for (int y = size.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < size.width; ++x) {
      const platform::ColourRef colour = bitmap.PixelAt(x, y);
      // BMP pixels are stored blue, green, red, while the colour value has red in its lowest byte.
      out.push_back(static_cast<std::uint8_t>((colour >> 16) & 0xFF));
      out.push_back(static_cast<std::uint8_t>((colour >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(colour & 0xFF));
    }
    // Fills the row with zeros up to rowBytes; without it every following row would be read from
    // the wrong place.
    out.resize(rowStart + rowBytes, 0);
  }
  return out;
}

// Returns without writing when the height is not positive, the header option is off or the bitmap
// cannot be used. The pixel sizes in HtmlOutput() then keep their earlier values.
void WriteLogoBitmapFile(const std::string& pagePath) {
  const int height = services::pref::Int16(services::pref::kLogoHeight);
  if (height <= 0 || !services::pref::AnyBit(services::pref::kHeaderOptions, services::pref::kHeaderLogo)) return;
  const platform::Bitmap logo = platform::LoadBitmapFile(platform::ProgramFolder() / services::kLogoFileName);
  if (logo.IsNull()) return;
  const platform::Size size = logo.Dimensions();
  if (size.width <= 0 || size.height <= 0) return;
  // A width of 0 is worked out from the height in the bitmap's proportions and stored in the
  // preferences, so later outputs find it set. A bitmap of 100 by 30 with height 50 gives (5000 +
  // 15) / 30 = 167.
  if (services::pref::Int16(services::pref::kLogoWidth) == 0) {
    services::pref::SetInt16(services::pref::kLogoWidth, (size.width * height + size.height / 2) / size.height);
  }
  HtmlOutput().logoPixelWidth = LogoTagPixels(services::pref::Int16(services::pref::kLogoWidth));
  HtmlOutput().logoPixelHeight = LogoTagPixels(height);
  // This name is the one declared above in this file; the bitmap was read under the separate name
  // from services.
  const std::filesystem::path logoPath = std::filesystem::path(pagePath).parent_path() / kLogoFileName;
  files::ReplaceFileNotFollowingLinks(logoPath.string(), BmpFileBytes(logo), files::kWriteNoBackup);
}

}  // namespace print
