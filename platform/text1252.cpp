/*
 * Converts text between Windows-1252, OEM 850 and UTF-8, and folds, compares and sorts 1252
 * strings. Conversions pass through Unicode code points: two tables give those of the high bytes,
 * and the way back searches the same tables, with -1 for a character the target lacks, which the
 * callers turn into their replacement. Folding works byte for byte and so keeps the length.
 * Comparison builds on Upper1252, and collation on Upper1252 and StripAccent1252 together.
 */
#include "platform/text1252.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Unicode of the 1252 bytes 0x80-0x9F. The five undefined bytes map to the
// control character of the same number, which keeps every byte string intact.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Unicode of the OEM 850 bytes 0x80-0xFF.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Lies above U+10FFFF, so it can't collide with a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Outside 0x80-0x9F the byte is its own code point: 0xE9 gives U+00E9, while 0x80 gives U+20AC.
char32_t UnicodeOf1252(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c;
}

char32_t UnicodeOf850(unsigned char c) { return c < 0x80 ? c : kCp850High[c - 0x80]; }

// The 1252 byte of a code point, or -1 when 1252 lacks it.
int Cp1252ByteOf(char32_t cp) {
  // U+0080 to U+009F are left to the table: U+0081 is listed and gives 0x81, U+0080 isn't and
  // gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == cp) return 0x80 + i;
  }
  return -1;
}

// The search returns the table index plus 0x80: U+00E9 stands at index 2, so its byte is 0x82.
int Cp850ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i) {
    if (kCp850High[i] == cp) return 0x80 + i;
  }
  return -1;
}

// Writes at most three bytes, so the code point must not exceed U+FFFF, which holds for both
// tables. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at pos and moves pos past it; a malformed
// sequence (bad lead or continuation byte, overlong form, surrogate, beyond
// U+10FFFF, cut short) gives kInvalid and moves one byte on.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes; a smaller result is an overlong form. C0
  // 80 decodes to 0, below 0x80, and is refused.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kInvalid;
  }
  // Checked before the continuation bytes are read, so the loop below stays inside the string. E2
  // 82 at the very end needs a third byte and stops here.
  if (pos + extra >= s.size()) {
    ++pos;
    return kInvalid;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      // Moving on by one byte keeps a good character after a bad lead: C3 41 gives kInvalid, then
      // the letter A.
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kInvalid;
  }
  pos += extra + 1;
  return cp;
}

// One byte in gives one byte out, so the length is kept and a replacement stands exactly where the
// character it replaces stood.
template <typename ToUnicode, typename ToByte>
std::string Recode(std::string_view bytes, ToUnicode toUnicode, ToByte toByte, char replacement) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const int b = toByte(toUnicode(static_cast<unsigned char>(c)));
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

template <typename Fold>
std::string FoldEach(std::string_view bytes, Fold fold) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(fold(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Utf8From1252(std::string_view bytes) {
  std::string out;
  // Room for a quarter more than the input, as just the high bytes grow to two or three; the
  // string still grows further when needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) AppendUtf8(out, UnicodeOf1252(static_cast<unsigned char>(c)));
  return out;
}

// A well-formed character that 1252 lacks costs one replacement, but a malformed sequence costs
// one for each byte skipped: E2 82 cut short gives two.
std::string Cp1252FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    const int b = cp == kInvalid ? -1 : Cp1252ByteOf(cp);
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

// Example: 0x82 in 850 is U+00E9, which is 0xE9 in 1252.
std::string Cp1252From850(std::string_view oemBytes, char replacement) {
  return Recode(oemBytes, UnicodeOf850, Cp1252ByteOf, replacement);
}

// The euro sign, 0x80 in 1252, isn't in the 850 table and becomes the replacement.
std::string Cp850From1252(std::string_view bytes, char replacement) {
  return Recode(bytes, UnicodeOf1252, Cp850ByteOf, replacement);
}

unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // Accented capitals lie 0x20 below their small letters. 0xF7 is the division sign, and
  // subtracting would turn it into the multiplication sign 0xD7. The sharp s, 0xDF, stays below
  // the range because 1252 has no capital for it.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    // The capital of this letter lies in the 0x80 block; subtracting 0x20 would give the sharp s
    // instead.
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// Reverses Upper1252 for the letters that one changes: 0xC9 gives 0xE9 and 0x9F gives 0xFF. The
// multiplication sign 0xD7 is left out for the same reason as 0xF7 there.
unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

std::string UpperCase1252(std::string_view bytes) { return FoldEach(bytes, Upper1252); }
std::string LowerCase1252(std::string_view bytes) { return FoldEach(bytes, Lower1252); }

unsigned char StripAccent1252(unsigned char c) {
  // Base letters of 0xC0-0xFF; 0 where the byte is not an accented letter.
  static constexpr char kBase[65] =
      "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
  if (c >= 0xC0) {
    // Byte 0xE9 reads entry 41, the letter e. Characters with a zero entry, such as the ligature
    // 0xC6 or the sharp s, come back unchanged.
    const char base = kBase[c - 0xC0];
    return base != '\0' ? static_cast<unsigned char>(base) : c;
  }
  switch (c) {
    case 0x8A: return 'S';
    case 0x9A: return 's';
    case 0x8E: return 'Z';
    case 0x9E: return 'z';
    case 0x9F: return 'Y';
    default: return c;
  }
}

std::string StripAccents1252(std::string_view bytes) { return FoldEach(bytes, StripAccent1252); }

// Orders by the value of the upper-case byte, then puts the shorter string first. Accented letters
// thus come after Z: 0xC9 is greater than 0x5A. Callers may rely on the sign of the result, not on
// its size.
int CompareNoCase1252(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = Upper1252(static_cast<unsigned char>(a[i]));
    const int cb = Upper1252(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase1252(std::string_view a, std::string_view b) { return CompareNoCase1252(a, b) == 0; }

namespace {

// The bands don't overlap: other characters stay at or below 0xFF, digits take 0x100 to 0x109 and
// letters 0x200 to 0x232.
constexpr int kDigitWeights = 0x100;
constexpr int kLetterWeights = 0x200;
constexpr unsigned char kUpperNTilde = 0xD1;

// Primary weight of one byte: other characters by their byte, then digits,
// then the letters A..Z without accent, Ñ right after N.
int CollationWeight(unsigned char c) {
  const unsigned char upper = Upper1252(c);
  // Has to come before the accents are stripped, which would make it a plain N. Letters are two
  // apart to leave room for it: N weighs 0x21A, Ñ 0x21B and O 0x21C.
  if (upper == kUpperNTilde) return kLetterWeights + 2 * ('N' - 'A') + 1;
  const unsigned char plain = StripAccent1252(upper);
  if (plain >= 'A' && plain <= 'Z') return kLetterWeights + 2 * (plain - 'A');
  if (plain >= '0' && plain <= '9') return kDigitWeights + (plain - '0');
  return upper;
}

}  // namespace

// Compares by weight first, so case and accents other than the tilde of Ñ don't count until the
// weights of both strings agree.
int CollateNoCase1252(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int wa = CollationWeight(static_cast<unsigned char>(a[i]));
    const int wb = CollationWeight(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa - wb;
  }
  // Length is decided before accents, so "más" comes before "masa".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached with equal weights and lengths, where the accents break the tie: "mas" comes before
  // "más", as 0x41 is less than 0xC1. Strings that differ just in case remain equal.
  return CompareNoCase1252(a, b);
}

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    unsigned min = 0;
    unsigned code = lead;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, min = 0x10000, code = lead & 0x07;
    } else {
      // Reached by stray continuation bytes, by 0xC0 and 0xC1, which could start nothing but
      // overlong forms, and by 0xF5 and above, whose code points would pass U+10FFFF.
      return false;
    }
    if (i + static_cast<std::size_t>(more) >= bytes.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The lead ranges alone don't exclude these: E0 80 80 gives 0, below 0x800; ED A0 80 gives the
    // surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

}  // namespace

// Decides for the name as a whole. C3 B1 is well-formed and kept as ñ, while a lone F1 isn't and
// is converted from 1252 to the same C3 B1. A 1252 name whose bytes happen to form valid UTF-8 is
// taken as UTF-8.
std::string ShownFileName(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : Utf8From1252(bytes);
}

}  // namespace platform
