/*
 * Holds the window layer's one shared state behind Layer() and the lookups built on it: records by
 * handle, classes by upper-cased name, and messages addressed to a widget instead of a handle.
 */
#include "platform/internal/window_state.h"

#include <QWidget>
#include <cctype>

#include "platform/internal/window_registry.h"

namespace platform {

WindowLayerState& Layer() {
  static WindowLayerState state;
  return state;
}

WindowRecord* RecordOf(WindowHandle window) {
  // The widget check comes first, so a handle without a widget gives null and never reaches the
  // records.
  if (WidgetOf(window) == nullptr) return nullptr;
  return &Layer().records[window];
}

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

const WindowClass* FindClass(std::string_view name) {
  auto& classes = Layer().classes;
  auto it = classes.find(UpperName(name));
  return it == classes.end() ? nullptr : &it->second;
}

std::intptr_t SendTo(QWidget* widget, Message message) {
  const WindowHandle window = KnownHandleOf(widget);
  return window == kNoWindow ? 0 : SendMsg(window, std::move(message));
}

}  // namespace platform
