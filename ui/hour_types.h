#pragma once
// The hour types a period may have: 1 to 8, one bit each.

namespace ui {

inline constexpr int kHourTypes = 8;

}  // namespace ui
