// Timers: one QTimer per window and id, a child of the window's widget so
// that it ends with the window.
#include <QTimer>
#include <QWidget>

#include "platform/pump.h"
#include "platform/internal/os_hooks.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

constexpr const char* kTimerIdProperty = "vako-timer-id";

bool& Held() {
  static bool held = false;
  return held;
}

QTimer* FindTimer(QWidget* widget, int timerId) {
  for (QTimer* timer : widget->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
    const QVariant id = timer->property(kTimerIdProperty);
    if (id.isValid() && id.toInt() == timerId) return timer;
  }
  return nullptr;
}

}  // namespace

void SetTimersHeld(bool held) { Held() = held; }
bool TimersHeld() { return Held(); }

bool StartTimer(WindowHandle window, int timerId, int intervalMs) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || intervalMs < 0) return false;
  QTimer* timer = FindTimer(widget, timerId);
  if (timer == nullptr) {
    timer = new QTimer(widget);
    timer->setProperty(kTimerIdProperty, timerId);
    QObject::connect(timer, &QTimer::timeout, widget, [window, timerId] {
      // During long work timer messages are dropped, as other input is.
      if (LongWorkActive() || TimersHeld()) return;
      Message m;
      m.id = Msg::Timer;
      m.timerId = timerId;
      SendMsg(window, m);
    });
  }
  timer->start(intervalMs);
  return true;
}

bool StopTimer(WindowHandle window, int timerId) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QTimer* timer = FindTimer(widget, timerId);
  if (timer == nullptr) return false;
  delete timer;
  return true;
}

}  // namespace platform
