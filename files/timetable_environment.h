#pragma once
// The environment file (data kind 5): the header blocks of a timetable, from
// the screen font to the ParameterBlock, without any data.
#include <cstdint>
#include <span>

namespace files {

// Takes the header blocks of an environment file image (version and kind
// bytes included): exactly 12,632 bytes, the ParameterBlock checked as for
// a timetable. 1 when taken; 0 after a message, nothing changed.
int LoadEnvironment(std::span<const std::uint8_t> bytes);

}  // namespace files
