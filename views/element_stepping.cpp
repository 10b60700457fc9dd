/*
 * Walks the elements of a kind by display position, not by number. FindNextElement repeats
 * NextElementInList, which takes its direction from the shared editor state, until an element
 * passes both tests.
 */
#include "views/element_stepping.h"

#include "model/model.h"
#include "views/editor_state.h"

namespace views {

bool IsSearchableElement(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return false;
  return (model::ElementRecordAt(kind, element)[kMarkByte] & kIgnoredInSearches) == 0;
}

int NextElementInList(int element, int kind) {
  const int count = model::ElementCountOfKind(kind);
  if (count <= 0) return element;
  // With 6 rooms the walk covers positions 1 to 5: forward from 5 it wraps to 1, backward from 1
  // to 5.
  const int first = (kind == model::kRooms || kind == model::kTeachers) && count > 1 ? 1 : 0;
  int position = model::OrderPositionOf(kind, element) + Editor().searchDirection;
  if (position >= count) position = first;
  if (position < first) position = count - 1;
  return model::ElementAtOrderPosition(kind, position);
}

int FindNextElement(int kind, int start, int steps, const std::function<bool(int)>& passes) {
  int element = start;
  for (int i = 0; i < steps; ++i) {
    element = NextElementInList(element, kind);
    if (IsSearchableElement(kind, element) && passes(element)) return element;
  }
  return -1;
}

}  // namespace views
