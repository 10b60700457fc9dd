#pragma once
// The mark the dialogs leave in the model's element mark array for a chosen
// element or period.
#include <cstdint>

namespace ui {

inline constexpr std::uint8_t kChosenMark = 2;

}  // namespace ui
