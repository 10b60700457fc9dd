#pragma once
// Little-endian reads and writes at any byte address, and bit fields of one
// byte. The settings sections, the shell's tables and the model's tables are
// byte buffers whose layouts are file formats, so every field is reached
// through these helpers rather than through structs.
#include <cstdint>

namespace services {

inline std::uint16_t ReadU16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline void WriteU16(std::uint8_t* bytes, int value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

inline std::int16_t ReadI16(const std::uint8_t* bytes) { return static_cast<std::int16_t>(ReadU16(bytes)); }

inline std::uint32_t ReadU32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void WriteU32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::int32_t ReadI32(const std::uint8_t* bytes) { return static_cast<std::int32_t>(ReadU32(bytes)); }

inline void WriteI32(std::uint8_t* bytes, std::int32_t value) { WriteU32(bytes, static_cast<std::uint32_t>(value)); }

// The value of `width` bits from `shift`, and a write that keeps the other
// bits of the byte.
inline int ReadBits(const std::uint8_t* byte, int shift, int width) { return (*byte >> shift) & ((1 << width) - 1); }

inline void WriteBits(std::uint8_t* byte, int shift, int width, int value) {
  const int mask = ((1 << width) - 1) << shift;
  *byte = static_cast<std::uint8_t>((*byte & ~mask) | ((value << shift) & mask));
}

}  // namespace services
