#include "platform/testing/test_windows.h"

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

}  // namespace platform::driver
