/*
 * Creates visible child windows and moves the keyboard focus round a list of them. MakeChildStatic
 * goes through MakeChildControl, while panes are built from a window specification of their own.
 * Each starts as a 1 by 1 rectangle at the origin, so it needs a later layout to become usable.
 */
#include "ui/child_windows.h"

#include "platform/window.h"

namespace ui {

platform::WindowHandle MakeChildControl(platform::WindowHandle parent, platform::ControlKind kind, const char* className, int id,
                                        std::uint32_t style, const std::string& text) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.text = text;
  t.style = platform::kStyleChild | platform::kStyleVisible | style;
  return platform::CreateControl(parent, t, {0, 0, 1, 1});
}

platform::WindowHandle MakeChildStatic(platform::WindowHandle parent, int id, const std::string& text) {
  return MakeChildControl(parent, platform::ControlKind::Static, "STATIC", id, platform::kStaticNoPrefix, text);
}

platform::WindowHandle MakeChildPane(platform::WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | platform::kStyleVisible | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

void CycleChildFocus(const std::vector<platform::WindowHandle>& ring, bool backwards) {
  if (ring.empty()) return;
  const int n = static_cast<int>(ring.size());
  const platform::WindowHandle focused = platform::FocusedWindow();
  int at = 0;
  for (int i = 0; i < n; ++i) {
    if (ring[static_cast<std::size_t>(i)] == focused) at = i;
  }
  // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from being negative:
  // with three windows and the first focused, (0 + 2) % 3 gives the last.
  platform::GiveFocus(ring[static_cast<std::size_t>((at + (backwards ? n - 1 : 1)) % n)]);
}

}  // namespace ui
