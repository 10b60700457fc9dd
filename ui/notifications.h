#pragma once
// The calls from the window kit up to the window folders above it. They
// register them at start-up; an unregistered notification does nothing.
#include <functional>
#include <string>

namespace ui {

struct UiNotifications {
  // The caption of the school-administration codes in use, appended to the
  // file path in the status line and the tips ("" when none).
  std::function<std::string()> codesCaption;
};

UiNotifications& Notifications();

}  // namespace ui
