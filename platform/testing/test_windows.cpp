#include "platform/testing/test_windows.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/internal/window_registry.h"

namespace platform::driver {

WindowHandle CreateTestWindow(const std::string& className, const Rect& rect, WindowProcedure procedure) {
  if (!WindowClassRegistered(className)) {
    WindowClass cls;
    cls.name = className;
    cls.procedure = std::move(procedure);
    RegisterWindowClass(cls);
  }
  WindowSpec spec;
  spec.className = className;
  spec.style = kStyleOverlappedWindow | kStyleVisible;
  spec.rect = rect;
  return CreateAppWindow(spec);
}

std::vector<WindowHandle> TopLevelWindows() {
  std::vector<WindowHandle> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const WindowHandle h = KnownHandleOf(widget);
    if (h != kNoWindow && WindowExists(h)) windows.push_back(h);
  }
  std::sort(windows.begin(), windows.end());
  return windows;
}

}  // namespace platform::driver
