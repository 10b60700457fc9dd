/*
 * Makes plain overlapped windows for tests, and finds top-level windows by walking Qt's list of
 * top-level widgets and translating them back to handles through the window registry.
 */
#include "platform/testing/test_windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/internal/window_registry.h"

namespace platform::driver {

WindowHandle CreateTestWindow(const std::string& className, const Rect& rect, WindowProcedure procedure) {
  // A class name already registered keeps its first procedure; the one passed here is then not
  // used.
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
  // Qt lists the widgets in no promised order, so sorting makes the result comparable between
  // calls.
  std::sort(windows.begin(), windows.end());
  return windows;
}

WindowHandle KeptAbove(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  // A widget has no native window until one is created for it, and then nothing can be named its
  // parent.
  const QWindow* native = widget != nullptr ? widget->windowHandle() : nullptr;
  // The window system hears of the owner only for the transient types.
  if (native == nullptr || native->transientParent() == nullptr ||
      (native->type() != Qt::Dialog && native->type() != Qt::Tool)) {
    return kNoWindow;
  }
  // The transient parent is a QWindow, so the widget that owns it has to be searched for.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == native->transientParent()) return KnownHandleOf(top);
  }
  return kNoWindow;
}

}  // namespace platform::driver
