/*
 * Reads and writes preference fields in the shell state by byte offset; access is bounds-checked,
 * and the bit helpers build on the byte functions.
 */
#include "services/program_preferences.h"

#include "services/shell_state.h"

namespace services::pref {

std::uint8_t Byte(int offset) { return ShellState().preferences.at(offset); }

void SetByte(int offset, std::uint8_t value) { ShellState().preferences.at(offset) = value; }

bool AnyBit(int offset, std::uint8_t mask) { return (Byte(offset) & mask) != 0; }

void ToggleBits(int offset, std::uint8_t mask) { SetByte(offset, static_cast<std::uint8_t>(Byte(offset) ^ mask)); }

int Int16(int offset) {
  const auto& p = ShellState().preferences;
  // The low byte comes first; the cast restores the sign, so 0xFF 0xFF reads as -1.
  return static_cast<std::int16_t>(p.at(offset) | (p.at(offset + 1) << 8));
}

void SetInt16(int offset, int value) {
  auto& p = ShellState().preferences;
  p.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
  p.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace services::pref
