#pragma once
// What the layouts of the two editor forms share: a size scaled by a zoom
// percentage, a box from its edges, a child of the editor moved into place,
// and the fewest lines a grid is laid out for.
#include "platform/types.h"
#include "platform/window.h"
#include "views/editor_state.h"

namespace views {

constexpr int kMinimumGridLines = 20;

inline int ScalePercent(int value, int percent) { return (value * percent + 50) / 100; }

inline platform::Rect BoxFromEdges(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

inline void PlaceEditorChild(int id, int x, int y, int width, int height) {
  const platform::WindowHandle child = EditorChild(id);
  if (child != platform::kNoWindow) platform::MoveWindowTo(child, {x, y, x + width, y + height});
}

}  // namespace views
