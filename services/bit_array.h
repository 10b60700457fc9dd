#pragma once
// Bit arrays: bit n is bit (n mod 8) of byte n / 8, the lowest bit first.
#include <cstdint>

namespace services {

inline bool TestBit(int n, const std::uint8_t* bits) { return n >= 0 && (bits[n / 8] & (1 << (n % 8))) != 0; }
inline void SetBit(int n, std::uint8_t* bits) {
  if (n >= 0) bits[n / 8] = static_cast<std::uint8_t>(bits[n / 8] | (1 << (n % 8)));
}
inline void ClearBit(int n, std::uint8_t* bits) {
  if (n >= 0) bits[n / 8] = static_cast<std::uint8_t>(bits[n / 8] & ~(1 << (n % 8)));
}

}  // namespace services
