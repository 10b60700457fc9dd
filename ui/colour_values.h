#pragma once
// Colour values and colour table indices several painters of the folder share.
#include <cstdint>

#include "platform/canvas.h"

namespace ui {

inline constexpr platform::ColourRef kBlack = 0x000000;
// A stored colour with a top byte stands for the system's colour.
inline constexpr std::uint32_t kWindowsColour = 0x80000000u;

// The entries of a cell grid's colour table (CellGridColour) for a blank
// cell and for a recess.
inline constexpr int kBlankColour = 6;
inline constexpr int kRecessColour = 7;

}  // namespace ui
