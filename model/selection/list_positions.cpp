/*
 * Looks up numbers in the units list and passes remembered elements on to the list cursors. The
 * lookups read the shared UnitSelectionList, and SyncElementDisplayPositions reads the array that
 * callers fill through RememberedElements.
 */
#include "model/selection/list_positions.h"

#include <algorithm>

#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/list_cursors.h"
#include "model/selection/unit_selection.h"

namespace model {

int FindInSelectionListLinear(int number) {
  const SelectionList& list = UnitSelectionList();
  // The smaller of the two sizes keeps the walk inside the vector.
  const int count = std::min(list.count, static_cast<int>(list.items.size()));
  for (int p = 0; p < count; ++p) {
    if (list.items[static_cast<std::size_t>(p)] == number) return p;
  }
  return -1;
}

int FindInSelectionClamped(int number) {
  const int found = FindInSelectionListLinear(number);
  if (found >= 0) return found;
  const SelectionList& list = UnitSelectionList();
  const int count = std::min(list.count, static_cast<int>(list.items.size()));
  if (count <= 0) return 0;
  const auto below = std::count_if(list.items.begin(), list.items.begin() + count, [&](int n) { return n < number; });
  // For the list 8, 3, 12, the number 10 has two below it and gives 2; 20 has three and is held to
  // 2.
  return std::min(static_cast<int>(below), count - 1);
}

std::array<int, 4>& RememberedElements() {
  static std::array<int, 4> elements{-1, -1, -1, -1};
  return elements;
}

void SyncElementDisplayPositions() {
  for (int kind = 0; kind < kElementKindCount; ++kind) {
    const int element = RememberedElements()[static_cast<std::size_t>(kind)];
    // A skipped kind keeps its present cursor.
    if (element < 0 || element >= ElementCountOfKind(kind)) continue;
    SetListCursorOf(kind, OrderPositionOf(kind, element));
  }
}

}  // namespace model
