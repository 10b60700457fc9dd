#pragma once
// A kind's display order as the sorting of a dialog may change it: its eight
// sort keys, its hand-order and descending bytes of the model header and the
// order word of each of its elements. Dialogs that let the user re-sort a
// kind keep a copy before and put it back after.
#include <array>
#include <cstdint>
#include <vector>

namespace model {

struct KindOrder {
  int kind = 0;
  std::array<std::uint8_t, 8> sortKeys{};
  std::uint8_t handOrder = 0;
  std::uint8_t descending = 0;
  std::vector<int> orderWords;   // one per element, in record order
};

// The copy of a kind (taken modulo 4).
KindOrder SaveKindOrder(int kind);
// Puts a copy back; elements added since keep their order words.
void RestoreKindOrder(const KindOrder& saved);

}  // namespace model
