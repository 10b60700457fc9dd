// Transient windows: tips and popups that go away as soon as the user does
// anything else, though they never hold the keyboard.
#include <QEvent>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/transients.h"

namespace platform {
namespace {

struct Transient {
  WindowHandle window = kNoWindow;
  std::function<void()> dismiss;
};

std::vector<Transient>& Transients() {
  static std::vector<Transient> transients;
  return transients;
}

bool Inside(const QWidget* target, WindowHandle window) {
  const QWidget* transient = WidgetOf(window);
  return target != nullptr && transient != nullptr && (target == transient || transient->isAncestorOf(target));
}

}  // namespace

void DismissOnInputElsewhere(WindowHandle window, std::function<void()> dismiss) {
  std::vector<Transient>& transients = Transients();
  std::erase_if(transients, [window](const Transient& t) { return t.window == window; });
  transients.push_back({window, std::move(dismiss)});
}

void DismissTransientsFor(const QWidget* inputTarget) {
  std::vector<Transient> due;
  std::vector<Transient>& transients = Transients();
  std::erase_if(transients, [&](Transient& t) {
    if (!WindowVisible(t.window)) return true;  // hidden meanwhile: nothing left to dismiss
    if (Inside(inputTarget, t.window)) return false;
    due.push_back(std::move(t));
    return true;
  });
  for (const Transient& t : due) t.dismiss();
}

}  // namespace platform
