#include "data/data_state.h"
#include "data/data_window.h"
#include "platform/window.h"

namespace data {

using platform::WindowHandle;

// The wheel acts on what has the keyboard: the preference grid (either grid
// of the single-element window) moves by one period, the element list by
// whole notches times the desktop's wheel lines, and a field with a spin
// bar steps its number. A turn of 0 counts as a turn towards the user. The
// grid always shows every day, so Ctrl gives no sideways step: it scrolls
// the periods like a plain turn.
void ScrollDataWindowByWheel(int wheelDelta, WindowHandle window) {
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::kNoWindow) return;
  const bool down = wheelDelta <= 0;
  const bool grid = focus == platform::ChildById(window, kGridPaneId) ||
                    (DataWindow().singleElementMode && focus == platform::ChildById(window, kSecondGridPaneId));
  if (grid) {
    ScrollPreferencePane(down ? 1 : -1);
  } else if (focus == ListPaneHandle()) {
    ScrollListByWheel(wheelDelta);
  } else if (IsFieldControl(focus)) {
    const WindowHandle spin = platform::ChildById(window, platform::WindowId(focus) + kSpinBarOffset);
    if (spin != platform::kNoWindow) {
      StepFieldBySpin(window, spin, down ? platform::ScrollCode::LineDown : platform::ScrollCode::LineUp);
    }
  }
}

}  // namespace data
