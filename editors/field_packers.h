#pragma once
// Field packers of the field editors: a 16-digit subject format into record
// bytes 148-155, per-day counts (one digit a day) into four bytes, one bit
// of a byte.
#include <cstdint>
#include <string_view>

namespace editors {

void PackHexMaskText(std::uint8_t* record, std::string_view text);
void PackDayHexDigits(std::uint8_t* destination, std::string_view text);
void SetBitOfByte(std::uint8_t* byte, int bit, int value);

}  // namespace editors
