#pragma once
// The type bits of an element record the dialogs set or test.

namespace ui {

inline constexpr int kType16 = 0x8000;

}  // namespace ui
