/*
 * Gives widgets number handles and finds either from the other, so a window can be remembered
 * without a pointer that may dangle. HandleOf assigns a handle on first use, while the lookups
 * never create one. Destroying a widget empties its QPointer, but its address stays as a key and
 * may be reused, so a handle found by address counts only if its QPointer still names that widget.
 */
#include "platform/internal/window_registry.h"

#include <QPointer>
#include <QWidget>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
  std::unordered_map<WindowHandle, QPointer<QWidget>> widgets;
  std::unordered_map<const QWidget*, WindowHandle> handles;
  std::uintptr_t next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

WindowHandle HandleOf(QWidget* widget) {
  if (widget == nullptr) return kNoWindow;
  Registry& r = TheRegistry();
  auto it = r.handles.find(widget);
  if (it != r.handles.end() && r.widgets[it->second] == widget) return it->second;
  // Numbers only go up, so an old handle does not come to mean a newer window.
  const WindowHandle h = WindowHandle{r.next++};
  r.widgets[h] = widget;
  r.handles[widget] = h;
  return h;
}

QWidget* WidgetOf(WindowHandle handle) {
  if (handle == kNoWindow) return nullptr;
  Registry& r = TheRegistry();
  auto it = r.widgets.find(handle);
  return it == r.widgets.end() ? nullptr : it->second.data();
}

WindowHandle KnownHandleOf(const QWidget* widget) {
  if (widget == nullptr) return kNoWindow;
  Registry& r = TheRegistry();
  auto it = r.handles.find(widget);
  if (it == r.handles.end()) return kNoWindow;
  auto w = r.widgets.find(it->second);
  return w != r.widgets.end() && w->second == widget ? it->second : kNoWindow;
}

void ForgetHandle(WindowHandle handle) {
  Registry& r = TheRegistry();
  auto it = r.widgets.find(handle);
  if (it == r.widgets.end()) return;
  auto h = r.handles.find(it->second.data());
  if (h != r.handles.end() && h->second == handle) r.handles.erase(h);
  r.widgets.erase(it);
}

}  // namespace platform
