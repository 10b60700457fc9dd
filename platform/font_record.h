#pragma once
// The stored 60-byte font description, as kept in the settings file, in the
// timetable file header and in the print font tables:
//   0 height i32 (negative: character height; positive: cell height; 0: default)
//   4 width i32 (0: natural width)   8 escapement i32 (tenths of a degree)
//  12 orientation i32   16 weight i32 (0 default, 400 normal, 700 bold)
//  20 italic u8   21 underline u8   22 strike-out u8   23 character set u8
//  24 output precision u8   25 clip precision u8   26 quality u8
//  27 pitch and family u8 (bits 0-1 pitch, bits 4-7 family)
//  28 face name, 32 bytes of code page 1252, zero-terminated
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t kFontRecordSize = 60;
constexpr std::size_t kFontFaceSize = 32;
using FontRecord = std::array<std::uint8_t, kFontRecordSize>;
using FontBytes = std::span<const std::uint8_t, kFontRecordSize>;
using MutableFontBytes = std::span<std::uint8_t, kFontRecordSize>;

namespace font_offset {
constexpr std::size_t kHeight = 0;
constexpr std::size_t kWidth = 4;
constexpr std::size_t kEscapement = 8;
constexpr std::size_t kOrientation = 12;
constexpr std::size_t kWeight = 16;
constexpr std::size_t kItalic = 20;
constexpr std::size_t kUnderline = 21;
constexpr std::size_t kStrikeOut = 22;
constexpr std::size_t kCharset = 23;
constexpr std::size_t kOutPrecision = 24;
constexpr std::size_t kClipPrecision = 25;
constexpr std::size_t kQuality = 26;
constexpr std::size_t kPitchAndFamily = 27;
constexpr std::size_t kFaceName = 28;
static_assert(kFaceName + kFontFaceSize == kFontRecordSize);
}  // namespace font_offset

// Pitch (bits 0-1) and family (bits 4-7) of the pitch-and-family byte.
constexpr std::uint8_t kPitchDefault = 0;
constexpr std::uint8_t kPitchFixed = 1;
constexpr std::uint8_t kPitchVariable = 2;
constexpr std::uint8_t kFamilyDontCare = 0x00;
constexpr std::uint8_t kFamilyRoman = 0x10;
constexpr std::uint8_t kFamilySwiss = 0x20;
constexpr std::uint8_t kFamilyModern = 0x30;
constexpr std::uint8_t kFamilyScript = 0x40;
constexpr std::uint8_t kFamilyDecorative = 0x50;

constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;

inline std::int32_t FontInt(FontBytes r, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(r[at]) | (static_cast<std::uint32_t>(r[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(r[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(r[at + 3]) << 24));
}
inline void SetFontInt(MutableFontBytes r, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

inline std::int32_t FontHeight(FontBytes r) { return FontInt(r, font_offset::kHeight); }
inline void SetFontHeight(MutableFontBytes r, std::int32_t v) { SetFontInt(r, font_offset::kHeight, v); }
inline std::int32_t FontWidth(FontBytes r) { return FontInt(r, font_offset::kWidth); }
inline void SetFontWidth(MutableFontBytes r, std::int32_t v) { SetFontInt(r, font_offset::kWidth, v); }
inline std::int32_t FontEscapement(FontBytes r) { return FontInt(r, font_offset::kEscapement); }
inline void SetFontEscapement(MutableFontBytes r, std::int32_t v) { SetFontInt(r, font_offset::kEscapement, v); }
inline std::int32_t FontWeight(FontBytes r) { return FontInt(r, font_offset::kWeight); }
inline void SetFontWeight(MutableFontBytes r, std::int32_t v) { SetFontInt(r, font_offset::kWeight, v); }
inline bool FontItalic(FontBytes r) { return r[font_offset::kItalic] != 0; }
inline void SetFontItalic(MutableFontBytes r, bool v) { r[font_offset::kItalic] = v ? 1 : 0; }
inline bool FontUnderline(FontBytes r) { return r[font_offset::kUnderline] != 0; }
inline void SetFontUnderline(MutableFontBytes r, bool v) { r[font_offset::kUnderline] = v ? 1 : 0; }
inline bool FontStrikeOut(FontBytes r) { return r[font_offset::kStrikeOut] != 0; }
inline void SetFontStrikeOut(MutableFontBytes r, bool v) { r[font_offset::kStrikeOut] = v ? 1 : 0; }
inline std::uint8_t FontPitchAndFamily(FontBytes r) { return r[font_offset::kPitchAndFamily]; }
inline void SetFontPitchAndFamily(MutableFontBytes r, std::uint8_t v) { r[font_offset::kPitchAndFamily] = v; }

// The face name as stored (code page 1252), up to the first zero byte or the
// end of the 32-byte field when a damaged record has none.
inline std::string FontFaceName(FontBytes r) {
  const auto* first = reinterpret_cast<const char*>(r.data() + font_offset::kFaceName);
  std::size_t n = 0;
  while (n < kFontFaceSize && first[n] != '\0') ++n;
  return std::string(first, n);
}
// Stores the face name (code page 1252), cut to 31 bytes, zero-filled.
inline void SetFontFaceName(MutableFontBytes r, std::string_view face1252) {
  const std::size_t n = face1252.size() < kFontFaceSize - 1 ? face1252.size() : kFontFaceSize - 1;
  for (std::size_t i = 0; i < kFontFaceSize; ++i) {
    r[font_offset::kFaceName + i] = i < n ? static_cast<std::uint8_t>(face1252[i]) : 0;
  }
}

}  // namespace platform
