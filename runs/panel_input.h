#pragma once
// What the panel's key and click handlers ask of a key, of the modifier bits
// held and of a panel cell, and the largest value they step a field to.
#include "platform/message.h"
#include "runs/panel_clicks.h"

namespace runs {

constexpr int kLargest = 999999;

// The digit of a digit key of the main keyboard or of the numpad; -1 for
// any other key.
inline int DigitOf(int k) {
  namespace key = platform::key;
  if (k >= key::k0 && k <= key::k0 + 9) return k - key::k0;
  if (k >= key::kNumpad0 && k <= key::kNumpad0 + 9) return k - key::kNumpad0;
  return -1;
}

inline bool Has(unsigned modifiers, unsigned which) { return (modifiers & which) != 0; }

inline bool Is(PanelCell cell, int column, int row) { return cell.column == column && cell.row == row; }

}  // namespace runs
