#pragma once
// The model header areas of versions 7 and 8, which lack the course count
// (area offset n is ModelHeader offset n + 4), and the repair of their
// selection states.
#include <array>
#include <cstdint>

namespace files::upgrade {

constexpr int kVersion8AreaSize = 920;
constexpr int kVersion7AreaSize = 872;

// The defaults a new ModelHeader has at offsets 4 to 631, four bytes lower;
// the rest zero. Version 7 lacks the 48 per-period bytes at 580.
std::array<std::uint8_t, kVersion8AreaSize> DefaultVersion8ModelArea();
std::array<std::uint8_t, kVersion7AreaSize> DefaultVersion7ModelArea();

// A 52-byte selection state whose unit criteria "Día: ", "DíaH: " or
// "Hora: " hold 0xFFFE get the not-placed value 254.
void NormaliseOldSelectionState(std::uint8_t* state);

}  // namespace files::upgrade
