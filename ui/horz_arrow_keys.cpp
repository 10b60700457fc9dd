/*
 * Builds a key filter that turns Left and Right in a list into single steps of the work window's
 * scroll bar, followed by a repaint of the list.
 */
#include "ui/horz_arrow_keys.h"

#include "platform/window.h"
#include "services/shell_state.h"

namespace ui {

platform::ControlKeyFilter HorzArrowKeysSubclassProc(platform::WindowHandle list) {
  return [list](platform::Message& m) {
    if (m.id != platform::Msg::KeyDown || (m.key != platform::key::kLeft && m.key != platform::key::kRight)) return false;
    const platform::WindowHandle work = services::ShellState().workWindow;
    const platform::WindowHandle bar = work == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(work, kWorkHorizontalBar);
    // Without a bar the key goes on to the list.
    if (bar == platform::kNoWindow) return false;
    const int position = platform::ScrollControlPosition(bar);
    // Already leftmost: the key is consumed without a repaint.
    if (m.key == platform::key::kLeft && position <= 0) return true;
    platform::SetScrollControlPosition(bar, position + (m.key == platform::key::kLeft ? -1 : 1));
    platform::RedrawList(list);
    return true;
  };
}

}  // namespace ui
