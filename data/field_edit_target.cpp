// The data window as the field editors see it: the current kind, element
// and field, the focus they give back and the redisplay after a change.
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "platform/window.h"

namespace data {

editors::FieldEditTarget CurrentFieldEditTarget() {
  const DataWindowState& w = DataWindow();
  editors::FieldEditTarget t;
  t.window = w.window;
  t.kind = w.kind;
  t.element = w.currentElement;
  t.firstEditable = w.firstMovable;
  t.fieldPosition = w.clickedLabelField >= 0 ? w.clickedLabelField : w.fieldCursor;
  t.singleElement = w.singleElementMode;
  return t;
}

void MakeFieldCurrent(int code) {
  if (SetFieldCursorByCode(code)) InvalidateFieldLabels();
}

void ReturnFocusToList() {
  const DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  platform::GiveFocus(w.singleElementMode ? w.window : ListPaneHandle());
}

void RedisplayField(int code) { RefreshFieldControls(code); }

void RedisplayCurrentElement() {
  if (DataWindow().window != platform::kNoWindow) SetCurrentElement(DataWindow().currentElement);
}

// The frame and the panes inside it (the element list, the preference
// grids): an edit of the current element or of the selection shows in any
// of them, and a pane does not repaint with its frame.
void RepaintDataWindow() {
  const platform::WindowHandle window = DataWindow().window;
  if (window == platform::kNoWindow) return;
  platform::InvalidateWindow(window, true);
  for (const platform::WindowHandle pane : platform::ChildrenOf(window)) platform::InvalidateWindow(pane, true);
}

int SelectedElementCount() { return DataWindow().window == platform::kNoWindow ? 0 : DataWindow().selectionCount; }

}  // namespace data
