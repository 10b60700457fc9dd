/*
 * Runs Qt's event loop in short bursts on behalf of a busy loop and turns the user's input into a
 * list of records instead of letting it act. One static state links the parts: BeginLongWork arms
 * it, a burst sets its pumping flag, and during the burst PumpFilters swallows or records events
 * while PumpHoldsBack stores messages. PumpLongWork hands over the records, and EndLongWork
 * disarms the state and reposts the stored messages. RunNestedLoopUntil is separate from this and
 * uses none of that state.
 */
#include "platform/pump.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/message.h"
#include "platform/internal/pump_filter.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

struct PumpState {
  bool active = false;
  bool pumping = false;       // inside PumpLongWork
  WindowHandle scope = kNoWindow;
  WindowHandle button = kNoWindow;
  PaintedHook afterPaint;
  WindowHandle passThrough = kNoWindow;
  std::vector<int> reportedKeys;
  std::vector<PumpInput> inputs;
  // Set by a left press recorded as LeftPress, not by one on the chosen button; cleared by a left
  // release or EndLongWork.
  bool primaryHeld = false;
  std::vector<Message> heldBack;
  std::function<void()> observer;
};

PumpState& Pump() {
  static PumpState state;
  return state;
}

// A root of kNoWindow matches everything, so callers for whom it means "none" (button,
// passThrough) must test for it first. Qt's isAncestorOf stops at window borders: a separate
// top-level window owned by root does not count.
bool Within(WindowHandle root, QWidget* widget) {
  if (root == kNoWindow) return true;
  QWidget* top = WidgetOf(root);
  return top != nullptr && widget != nullptr && (top == widget || top->isAncestorOf(widget));
}

// The press of a mouse button elsewhere than on the chosen button, with the
// point in the client area of the window pressed on.
PumpInput MouseOn(QWidget* widget, const QMouseEvent& mouse, PumpInput::Kind kind) {
  PumpInput input;
  input.kind = kind;
  input.modifiers = ModifiersOf(mouse.modifiers().toInt(), 0);
  input.window = KnownHandleOf(widget);
  const Point offset = ClientOffsetOf(widget);
  const QPoint at = mouse.position().toPoint();
  // The event's position counts from the widget's corner, so the client offset comes off: a press
  // at (30, 50) with an offset of (0, 20) becomes (30, 30).
  input.point = Point{at.x() - offset.x, at.y() - offset.y};
  return input;
}

// Keys meant for the pass-through window: the reported ones become inputs
// carrying the window, every other one goes on to it.
bool PassThroughFilters(PumpState& pump, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  const bool down = event->type() == QEvent::KeyPress;
  const Message key = KeyMessageOf(keyEvent, down);
  if (std::find(pump.reportedKeys.begin(), pump.reportedKeys.end(), key.key) == pump.reportedKeys.end()) return false;
  // Swallowed without a record, so a held key gives one KeyUp, at its real release.
  if (!down && keyEvent.isAutoRepeat()) return true;
  PumpInput input;
  input.kind = down ? PumpInput::Kind::Key : PumpInput::Kind::KeyUp;
  input.key = key.key;
  input.modifiers = key.modifiers;
  input.repeat = keyEvent.isAutoRepeat();
  input.window = pump.passThrough;
  pump.inputs.push_back(input);
  return true;
}

// Key events and button presses are absent because PumpFilters handles them in cases of their own.
// Whatever is not listed, such as painting and timers, must give false or windows would stop
// refreshing.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

void BeginLongWork(WindowHandle scope, WindowHandle button, PaintedHook afterPaint) {
  PumpState& pump = Pump();
  pump.active = true;
  pump.scope = scope;
  pump.button = button;
  pump.afterPaint = std::move(afterPaint);
  pump.inputs.clear();
}

namespace {

void HandlePending(PumpState& pump) {
  // The flag spans both calls, since the filters, the hold-back and the paint hook do nothing
  // without it. Neither call waits for new events.
  pump.pumping = true;
  QApplication::sendPostedEvents();
  QApplication::processEvents(QEventLoop::AllEvents);
  pump.pumping = false;
}

}  // namespace

std::vector<PumpInput> PumpLongWork() {
  PumpState& pump = Pump();
  // A handler that calls this during a burst gets an empty list, and the records stay for the
  // outer call.
  if (!pump.active || pump.pumping) return {};
  // Runs before the burst, so events the observer posts are handled in this same call.
  if (pump.observer) pump.observer();
  HandlePending(pump);
  return std::exchange(pump.inputs, {});
}

bool PrimaryButtonHeld() {
  PumpState& pump = Pump();
  if (!pump.active) return false;
  // Within a burst the flag is read as it stands, which avoids nesting a second burst.
  if (!pump.pumping) HandlePending(pump);
  return pump.primaryHeld;
}

void EndLongWork() {
  PumpState& pump = Pump();
  pump.active = false;
  pump.primaryHeld = false;
  pump.afterPaint = nullptr;
  pump.passThrough = kNoWindow;
  pump.reportedKeys.clear();
  pump.inputs.clear();
  // The list is taken out of the state before the loop, so nothing done while reposting can change
  // the vector being walked. Messages go back in the order they were held.
  for (const Message& m : std::exchange(pump.heldBack, {})) RepostMessage(m);
}

bool LongWorkActive() { return Pump().active; }

// EndLongWork leaves the observer set; an empty function removes it.
void SetPumpObserver(std::function<void()> observer) { Pump().observer = std::move(observer); }

void LetLongWorkInputThrough(WindowHandle window, std::vector<int> reportedKeys) {
  PumpState& pump = Pump();
  pump.passThrough = window;
  pump.reportedKeys = std::move(reportedKeys);
}

void NotePaintedDuringPump(WindowHandle window) {
  PumpState& pump = Pump();
  if (!pump.pumping || !pump.afterPaint || !Within(pump.scope, WidgetOf(window))) return;
  // Called through a copy: a hook that calls EndLongWork clears afterPaint, which would otherwise
  // destroy the function while it runs.
  const PaintedHook hook = pump.afterPaint;
  hook(window);
}

bool PumpHoldsBack(const Message& message) {
  PumpState& pump = Pump();
  if (!pump.pumping) return false;
  pump.heldBack.push_back(message);
  return true;
}

bool PumpFilters(QObject* receiver, QEvent* event) {
  PumpState& pump = Pump();
  if (!pump.pumping) return false;
  // The window system hands input to the top-level QWindow first, which
  // passes it on to the widget under the pointer or with the focus: it is
  // judged there, where the widget is known.
  if (!receiver->isWidgetType()) return false;
  QWidget* widget = static_cast<QWidget*>(receiver);
  // Tested before scope and button, so the pass-through window wins even when it lies inside them.
  if (pump.passThrough != kNoWindow && Within(pump.passThrough, widget)) {
    return PassThroughFilters(pump, event);
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
      const bool down = event->type() == QEvent::KeyPress;
      // A held key repeats its press alone: no release comes between.
      if ((!down && keyEvent.isAutoRepeat()) || !Within(pump.scope, widget)) return true;
      const Message key = KeyMessageOf(keyEvent, down);
      PumpInput input;
      input.kind = down ? PumpInput::Kind::Key : PumpInput::Kind::KeyUp;
      input.key = key.key;
      input.modifiers = key.modifiers;
      input.repeat = keyEvent.isAutoRepeat();
      pump.inputs.push_back(input);
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      // Tested before scope, so the button works even outside the watched windows. The click is
      // recorded at the press, without waiting for the release.
      if (mouse.button() == Qt::LeftButton && pump.button != kNoWindow && Within(pump.button, widget)) {
        PumpInput click;
        click.kind = PumpInput::Kind::ButtonClick;
        click.modifiers = ModifiersOf(mouse.modifiers().toInt(), 0);
        pump.inputs.push_back(click);
      } else if (!Within(pump.scope, widget)) {
        return true;
      } else if (mouse.button() == Qt::LeftButton) {
        pump.primaryHeld = true;
        pump.inputs.push_back(MouseOn(widget, mouse, PumpInput::Kind::LeftPress));
      } else if (mouse.button() == Qt::RightButton) {
        pump.inputs.push_back(MouseOn(widget, mouse, PumpInput::Kind::RightPress));
      }
      // Other buttons, such as the middle one, are swallowed without a record.
      return true;
    }
    case QEvent::MouseButtonRelease:
      // Not tested against scope, so a release that reaches a widget outside it still ends the
      // hold.
      if (static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) pump.primaryHeld = false;
      return true;
    case QEvent::MouseMove:
      if (Within(pump.scope, widget)) {
        // Only neighbouring moves merge, which keeps their order among other inputs: move A, move
        // B, key, move C leaves B, key, C.
        if (!pump.inputs.empty() && pump.inputs.back().kind == PumpInput::Kind::MouseMove) pump.inputs.pop_back();
        pump.inputs.push_back(MouseOn(widget, static_cast<const QMouseEvent&>(*event), PumpInput::Kind::MouseMove));
      }
      return true;
    default:
      return IsInput(event->type());
  }
}

namespace {

// Never reset, so a caller measures one loop by the difference between two readings.
std::uint64_t& NestedLoopWakeupCount() {
  static std::uint64_t count = 0;
  return count;
}

}  // namespace

void RunNestedLoopUntil(const std::function<bool()>& done) {
  QApplication::sendPostedEvents();
  while (!done()) {
    // Sleeps when nothing is pending, so done() must change through an event; a change made
    // without one goes unnoticed until the next wake-up.
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ++NestedLoopWakeupCount();
  }
  // Objects that handlers gave to deleteLater are deleted here, before the caller goes on; Qt's
  // ordinary delivery of posted events can leave them waiting for an outer loop.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::uint64_t NestedLoopWakeups() { return NestedLoopWakeupCount(); }

}  // namespace platform
