/*
 * Moves a split bar under the mouse, ends its drag and steps the split line. The id in
 * ShellState().draggedBar links the two drag functions: they act only when it equals the bar they
 * are given.
 */
#include "services/split_bar_drag.h"

#include "platform/window.h"
#include "services/shell_state.h"

namespace services {

namespace {
constexpr int kSplitBarHalfHeight = 2;
}

void FollowDraggedSplitBar(const platform::Message& m, int barId) {
  if (ShellState().draggedBar != barId || platform::MouseCaptor() != m.window) return;
  const platform::WindowHandle bar = platform::ChildById(m.window, barId);
  if (bar == platform::kNoWindow) return;
  const int width = platform::ClientRect(m.window).Width();
  platform::MoveWindowTo(bar, {0, m.point.y - kSplitBarHalfHeight, width, m.point.y + kSplitBarHalfHeight});
}

bool EndSplitBarDrag(int barId) {
  if (ShellState().draggedBar != barId) return false;
  ShellState().draggedBar = 0;
  platform::ReleaseMouse();
  return true;
}

bool StepSplitBar(int& splitter, int step, int lineHeight, int clientHeight) {
  // Tested before the step is added: with a line height of 16 and a client height of 200, an
  // upward step is refused at 16 and a downward one at 184.
  if ((step < 0 && splitter <= lineHeight) || (step > 0 && splitter >= clientHeight - lineHeight)) return false;
  splitter += step;
  return true;
}

}  // namespace services
