#pragma once
// "Pedir número" of the gap views: the least number of gaps to show and
// how gaps are counted.
#include <cstdint>

#include "platform/types.h"

namespace ui {

// The gap-view setting: bits 0-7 the least number of gaps shown, bit 8
// "Descontar clases no puestas" (or its variant), bit 9 "Algún día de la
// semana".
constexpr std::uint32_t kGapMinimumMask = 0xFF;
constexpr std::uint32_t kGapDiscountBit = 0x100;
constexpr std::uint32_t kGapAnyDayBit = 0x200;
std::uint32_t& GapViewSetting();

// Runs PideNumeroHuecos in a modal level: the new setting (also stored), or
// -1 when cancelled. A minimum above 255 is kept as 255, the most the
// setting holds.
int AskGapViewSetting(platform::WindowHandle owner);

}  // namespace ui
