// The caret: one per program, a blinking block shown over a window's client area.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Shows the caret's cell again (only that part of the window is repainted).
void ShowCaretArea() {
  const CaretState& caret = Layer().caret;
  QWidget* widget = WidgetOf(caret.window);
  if (widget == nullptr) return;
  const Point offset = ClientOffsetOf(widget);
  widget->update(caret.position.x + offset.x, caret.position.y + offset.y, caret.size.width, caret.size.height);
}

QTimer& BlinkTimer() {
  static QTimer* timer = [] {
    auto* t = new QTimer(QApplication::instance());
    QObject::connect(t, &QTimer::timeout, [] {
      Layer().caret.blinkOn = !Layer().caret.blinkOn;
      ShowCaretArea();
    });
    return t;
  }();
  return *timer;
}

}  // namespace

bool MakeCaret(WindowHandle window, Size size) {
  if (WidgetOf(window) == nullptr) return false;
  RemoveCaret();
  CaretState& caret = Layer().caret;
  caret = CaretState{};
  caret.window = window;
  caret.size = size;
  const int blink = QApplication::cursorFlashTime();
  if (blink > 0) BlinkTimer().start(blink / 2);
  return true;
}

void RemoveCaret() {
  CaretState& caret = Layer().caret;
  if (caret.window == kNoWindow) return;
  ShowCaretArea();
  caret = CaretState{};
  BlinkTimer().stop();
}

void SetCaretPosition(Point client) {
  CaretState& caret = Layer().caret;
  ShowCaretArea();
  caret.position = client;
  caret.blinkOn = true;
  ShowCaretArea();
}

Point CaretPosition() { return Layer().caret.position; }

// Hides nest: a caret hidden twice is shown again by the second show.
void SetCaretShown(bool shown) {
  CaretState& caret = Layer().caret;
  if (caret.window == kNoWindow) return;
  if (shown) {
    if (caret.hideCount > 0) --caret.hideCount;
  } else {
    ++caret.hideCount;
  }
  caret.blinkOn = true;
  ShowCaretArea();
}

WindowHandle CaretWindow() { return Layer().caret.window; }

bool CaretVisible() {
  const CaretState& caret = Layer().caret;
  return caret.window != kNoWindow && caret.hideCount == 0;
}

}  // namespace platform
