/*
 * Helpers for text in fixed-size byte fields, for UTF-8 measured in characters, for
 * length-prefixed chains and for file extensions. The two number formats share LastDigits and the
 * two chain lengths share ChainLength, differing in the padding or end value they pass.
 */
#include "services/fixed_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace services {
namespace {

constexpr std::array<std::string_view, 6> kTimetableExtensions = {
    ".to3", ".to4", ".to5", ".to6", ".to7", ".tod"};

// The last `width` characters of `padding` followed by the number, and a zero.
void LastDigits(std::span<std::uint8_t> destination, std::string padding, int number) {
  const std::string text = padding + std::to_string(number);
  // The last byte is reserved for the zero. With five bytes and padding "000", 42 becomes "00042"
  // and is stored as "0042", while 12345 loses its first digit and is stored as "2345".
  const std::size_t width = destination.size() - 1;
  std::copy(text.end() - static_cast<std::ptrdiff_t>(width), text.end(), destination.begin());
  destination[width] = 0;
}

// Hops from length byte to length byte until one is not above lastEndValue. With an end value of
// 5, a piece of length 6 followed by a byte 2 moves pos from 0 to 6 and gives 7, the end byte
// included.
std::size_t ChainLength(std::span<const std::uint8_t> chain, std::uint8_t lastEndValue) {
  std::size_t pos = 0;
  while (pos < chain.size() && chain[pos] > lastEndValue) pos += chain[pos];
  return pos < chain.size() ? pos + 1 : chain.size();
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Passing both ends makes texts of different lengths unequal instead of reading past the shorter
  // one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void PadWithBlanks(std::string_view text, std::span<std::uint8_t> field) {
  const std::size_t n = std::min(text.size(), field.size());
  std::copy_n(text.begin(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

std::string FirstCodePoints(std::string_view utf8, int count) {
  std::size_t end = 0;
  for (int n = 0; n < count && end < utf8.size(); ++n) {
    // Takes a lead byte, then the continuation bytes (binary 10xxxxxx) that belong to it, so a
    // character is not split.
    ++end;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(utf8.substr(0, end));
}

int CodePointCount(std::string_view utf8) {
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsFiveBlanks(std::span<const std::uint8_t> text) {
  // The size test comes first, so a shorter text gives false without being read beyond its end.
  return text.size() >= 5 && std::all_of(text.begin(), text.begin() + 5,
                                         [](std::uint8_t c) { return c == ' '; });
}

void FiveDigitText(std::span<std::uint8_t, 5> destination, int number) {
  // Three zeros are enough, since a number has at least one digit: 7 gives "0007".
  LastDigits(destination, "000", number);
}

void ZeroPaddedText5(std::span<std::uint8_t, 6> destination, int number) {
  LastDigits(destination, "0000", number);
}

std::size_t StringBlockLength(std::span<const std::uint8_t> chain) { return ChainLength(chain, 5); }

std::size_t StringBlockLength4(std::span<const std::uint8_t> chain) { return ChainLength(chain, 4); }

int TimetableExtensionIndex(std::string_view path) {
  // Without this test the subtraction below would wrap around and substr would throw.
  if (path.size() < 4) return -1;
  const std::string_view tail = path.substr(path.size() - 4);
  for (int i = static_cast<int>(kTimetableExtensions.size()) - 1; i >= 0; --i) {
    if (EqualNoCase(tail, kTimetableExtensions[i])) return i;
  }
  return -1;
}

}  // namespace services
