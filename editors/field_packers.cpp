// The packers the field editors store texts with: hexadecimal digits, two
// to a byte with the first in the low nibble, and one bit of a byte.
#include "editors/field_packers.h"

#include <cassert>

#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/text1252.h"

namespace editors {
namespace {

constexpr int kFormatOffset = 148;
constexpr int kDayDigits = 8;

// The value of a digit: its upper-case form less "0", or less "A" + 10 for
// letters, kept to four bits (so "G" counts 0 and "Z" 3, a blank 0).
int DigitValue(char c) {
  const int upper = platform::Upper1252(static_cast<unsigned char>(c));
  return (upper > 64 ? upper - 55 : upper - 48) & 15;
}

// Packs `digits` digits of the text (0 past its end or a zero character,
// and from position `limit` on) into digits / 2 bytes.
void PackNibbles(std::uint8_t* destination, std::string_view text, int digits, int limit) {
  bool ended = false;
  for (int i = 0; i < digits; i += 2) {
    int pair[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const std::size_t at = static_cast<std::size_t>(i + k);
      if (at >= text.size() || text[at] == '\0') ended = true;
      if (!ended && i + k < limit) pair[k] = DigitValue(text[at]);
    }
    destination[i / 2] = static_cast<std::uint8_t>(pair[0] | (pair[1] << 4));
  }
}

}  // namespace

void PackHexMaskText(std::uint8_t* record, std::string_view text) {
  assert(record != nullptr);
  PackNibbles(record + kFormatOffset, text, kFormatDigits, kFormatDigits);
}

void PackDayHexDigits(std::uint8_t* destination, std::string_view text) {
  assert(destination != nullptr);
  PackNibbles(destination, text, kDayDigits, model::DayCount());
}

void SetBitOfByte(std::uint8_t* byte, int bit, int value) {
  assert(byte != nullptr && bit >= 0 && bit < 8);
  const auto mask = static_cast<std::uint8_t>(1u << bit);
  *byte = static_cast<std::uint8_t>((value & 1) != 0 ? (*byte | mask) : (*byte & ~mask));
}

}  // namespace editors
