#pragma once
// The numbers the day boxes are laid out by: the six field widths in
// characters (as typed, and as used: a blank more for a field shown) and the
// blocks per row; and the notes printed under the table.
#include <array>

namespace substitutions {

constexpr int kDayBoxFields = 6;  // "Hora", absent teacher, subject, group, room, substitute
constexpr int kDayBoxNoteLines = 4;
constexpr int kDayBoxNoteSlot = 64;

struct DayBoxWidths {
  std::array<int, kDayBoxFields> typed{};
  std::array<int, kDayBoxFields> used{};
  int perRow = 1;
};

// The stored numbers (or their defaults), within their bounds.
DayBoxWidths DayBoxWidthsInUse();

}  // namespace substitutions
