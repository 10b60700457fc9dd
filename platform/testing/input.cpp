/*
 * Turns key, text and mouse requests into Qt events and posts them to the widget that should get
 * them. Keys go through KeyTarget and QtKeyOf, mouse actions through TargetAt; the Queue functions
 * stop once the events are posted, while the others also call DispatchPending. Targets are looked
 * up when an event is queued, not when it is delivered, so what an earlier queued event changes
 * does not redirect the later ones. Where held modifiers are let go, their release is queued after
 * the events that carry them.
 */
#include "platform/testing/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform/controls.h"
#include "platform/message.h"
#include "platform/window.h"
#include "platform/internal/pump_filter.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/testing/modifier_release.h"

namespace platform::driver {
namespace {

// The defaults stand for a code without a mapping: it is still posted, as Key_unknown with no
// text.
struct QtKey {
  int key = Qt::Key_unknown;
  bool keypad = false;
  QString text;
};

// The Qt key (and the character it types) behind one of our key codes.
QtKey QtKeyOf(int virtualKey, unsigned modifiers) {
  const bool shift = (modifiers & mod::kShift) != 0;
  const bool ctrl = (modifiers & mod::kControl) != 0;
  if (virtualKey >= key::kA && virtualKey <= key::kA + 25) {
    // Control wins over Shift and gives the control character: C is 2 past kA, so Ctrl+C types
    // character 3. Otherwise Shift keeps the capital, and adding 32 gives the small letter. The Qt
    // key is the capital's code in all these cases.
    const QChar c = ctrl ? QChar(virtualKey - key::kA + 1) : QChar(shift ? virtualKey : virtualKey + 32);
    return {virtualKey, false, QString(c)};
  }
  // Shift does not change the text here: Shift with 1 still types "1".
  if (virtualKey >= key::k0 && virtualKey <= key::k0 + 9) return {virtualKey, false, QString(QChar(virtualKey))};
  if (virtualKey >= key::kNumpad0 && virtualKey <= key::kNumpad0 + 9) {
    const int digit = virtualKey - key::kNumpad0;
    // A keypad digit has the same Qt key as the one in the main row; the flag makes KeyModifiers
    // add KeypadModifier, which tells them apart.
    return {Qt::Key_0 + digit, true, QString(QChar('0' + digit))};
  }
  // Qt numbers its function keys in sequence, so the distance from F1 carries over: kF1 + 4
  // becomes Key_F5.
  if (virtualKey >= key::kF1 && virtualKey <= key::kFunction(24)) return {Qt::Key_F1 + virtualKey - key::kF1, false, {}};
  switch (virtualKey) {
    case key::kBackspace: return {Qt::Key_Backspace, false, QStringLiteral("\b")};
    case key::kTab: return {Qt::Key_Tab, false, QStringLiteral("\t")};
    case key::kEnter: return {Qt::Key_Return, false, QStringLiteral("\r")};
    case key::kEscape: return {Qt::Key_Escape, false, QStringLiteral("\x1b")};
    case key::kSpace: return {Qt::Key_Space, false, QStringLiteral(" ")};
    case key::kAdd: return {Qt::Key_Plus, true, QStringLiteral("+")};
    case key::kSubtract: return {Qt::Key_Minus, true, QStringLiteral("-")};
    case key::kMultiply: return {Qt::Key_Asterisk, true, QStringLiteral("*")};
    case key::kDivide: return {Qt::Key_Slash, true, QStringLiteral("/")};
    case key::kDecimal: return {Qt::Key_Period, true, QStringLiteral(".")};
    case key::kOemPlus: return {Qt::Key_Plus, false, QStringLiteral("+")};
    case key::kOemMinus: return {Qt::Key_Minus, false, QStringLiteral("-")};
    case key::kOemComma: return {Qt::Key_Comma, false, QStringLiteral(",")};
    case key::kOemPeriod: return {Qt::Key_Period, false, QStringLiteral(".")};
    case key::kOemSlash: return {Qt::Key_Slash, false, QStringLiteral("/")};
    case key::kPageUp: return {Qt::Key_PageUp, false, {}};
    case key::kPageDown: return {Qt::Key_PageDown, false, {}};
    case key::kEnd: return {Qt::Key_End, false, {}};
    case key::kHome: return {Qt::Key_Home, false, {}};
    case key::kLeft: return {Qt::Key_Left, false, {}};
    case key::kUp: return {Qt::Key_Up, false, {}};
    case key::kRight: return {Qt::Key_Right, false, {}};
    case key::kDown: return {Qt::Key_Down, false, {}};
    case key::kInsert: return {Qt::Key_Insert, false, {}};
    case key::kDelete: return {Qt::Key_Delete, false, QStringLiteral("\x7f")};
    case key::kShift: return {Qt::Key_Shift, false, {}};
    case key::kControl: return {Qt::Key_Control, false, {}};
    case key::kAlt: return {Qt::Key_Alt, false, {}};
    case key::kApps: return {Qt::Key_Menu, false, {}};
    default: return {};
  }
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers) { return Qt::KeyboardModifiers(QtModifierFlags(modifiers)); }

Qt::MouseButtons QtButtons(unsigned buttons) {
  Qt::MouseButtons b;
  if (buttons & mod::kLeftButton) b |= Qt::LeftButton;
  if (buttons & mod::kRightButton) b |= Qt::RightButton;
  if (buttons & mod::kMiddleButton) b |= Qt::MiddleButton;
  return b;
}

Qt::MouseButton QtButton(Button button) {
  switch (button) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    case Button::Left: break;
  }
  return Qt::LeftButton;
}

Qt::KeyboardModifiers KeyModifiers(const QtKey& k, unsigned modifiers) {
  Qt::KeyboardModifiers m = QtModifiers(modifiers);
  if (k.keypad) m |= Qt::KeypadModifier;
  return m;
}

// The event queue takes ownership of posted events, so they must be created with new and not be
// deleted here. The press goes in first, and both events carry the same modifiers and text.
void PostKeyEvents(QWidget* widget, const QtKey& k, unsigned modifiers) {
  const Qt::KeyboardModifiers m = KeyModifiers(k, modifiers);
  QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, k.key, m, k.text));
  QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, k.key, m, k.text));
}

// The widget that gets a mouse action at a client point, and the point in it.
struct MouseTarget {
  // Stays null when the window has no widget; PostMouse then drops the action.
  QWidget* widget = nullptr;
  QPointF local;
  QPointF global;
};

MouseTarget TargetAt(WindowHandle window, Point client) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  // The point goes from client to widget to screen coordinates, and at the end from the screen
  // into the target, which also works when the target lies in another window. With a client offset
  // of (0, 20), client point (5, 5) is (5, 25) in the widget, and a child whose corner is at (0,
  // 20) gets it as (5, 5).
  const Point offset = ClientOffsetOf(widget);
  const QPoint inWidget(client.x + offset.x, client.y + offset.y);
  const QPoint global = widget->mapToGlobal(inWidget);
  // A captor gets the action wherever the point lies. Without one it goes to the child under the
  // point, or to the window itself where there is no child.
  QWidget* target = WidgetOf(MouseCaptor());
  if (target == nullptr) {
    QWidget* child = widget->childAt(inWidget);
    target = child != nullptr ? child : widget;
  }
  return {target, QPointF(target->mapFromGlobal(global)), QPointF(global)};
}

void PostMouse(const MouseTarget& t, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               unsigned modifiers) {
  if (t.widget == nullptr) return;
  QApplication::postEvent(t.widget, new QMouseEvent(type, t.local, t.global, button, held, QtModifiers(modifiers)));
}

void QueuePress(WindowHandle window, Point client, Button button, unsigned modifiers) {
  // Qt reports the buttons as they are after the event, so a press names its button among those
  // held, while the release in QueueRelease passes NoButton.
  PostMouse(TargetAt(window, client), QEvent::MouseButtonPress, QtButton(button), QtButton(button), modifiers);
}

// The modifiers held for the click go up after it.
void QueueRelease(WindowHandle window, Point client, Button button, unsigned modifiers) {
  const MouseTarget t = TargetAt(window, client);
  PostMouse(t, QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, modifiers);
  QueueModifierRelease(t.widget, modifiers);
}

// Gives 0 for a key that is no modifier, which QueueKeyUp uses to choose its way.
unsigned ModifierBitOf(int virtualKey) {
  switch (virtualKey) {
    case key::kShift: return mod::kShift;
    case key::kControl: return mod::kControl;
    case key::kAlt: return mod::kAlt;
    default: return 0;
  }
}

// Keys go to the window named, or where the keyboard is when none is named.
QWidget* KeyTarget(WindowHandle window) {
  if (window != kNoWindow) return WidgetOf(window);
  // With no focused widget the active window gets the key; if there is none either, the result is
  // null and the callers queue nothing.
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return QApplication::activeWindow();
}

}  // namespace

void QueueKey(WindowHandle window, int virtualKey, unsigned modifiers) {
  QWidget* widget = KeyTarget(window);
  if (widget == nullptr) return;
  PostKeyEvents(widget, QtKeyOf(virtualKey, modifiers), modifiers);
  QueueModifierRelease(widget, modifiers);
}

void QueueKeyDown(WindowHandle window, int virtualKey, unsigned modifiers, bool repeat) {
  QWidget* widget = KeyTarget(window);
  if (widget == nullptr) return;
  const QtKey k = QtKeyOf(virtualKey, modifiers);
  // Neither the key nor its modifiers are released here. The caller ends the hold with QueueKeyUp,
  // for the key and for each modifier separately.
  QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, k.key, KeyModifiers(k, modifiers), k.text, repeat));
}

void QueueSystemKey(WindowHandle window, int virtualKey, unsigned modifiers) {
  QWidget* widget = KeyTarget(window);
  // Posting to the QWindow instead of the widget leaves it to Qt to find the focused widget. The
  // handle is null until the native window exists, and then nothing is queued.
  QWindow* top = widget != nullptr ? widget->window()->windowHandle() : nullptr;
  if (top == nullptr) return;
  const QtKey k = QtKeyOf(virtualKey, modifiers);
  QApplication::postEvent(top, new QKeyEvent(QEvent::KeyPress, k.key, KeyModifiers(k, modifiers), k.text));
  QApplication::postEvent(top, new QKeyEvent(QEvent::KeyRelease, k.key, KeyModifiers(k, modifiers), k.text));
  QueueModifierRelease(widget, modifiers);
}

// The release of a modifier key leaves it up for Qt's keyboard record too.
void QueueKeyUp(WindowHandle window, int virtualKey, unsigned modifiers) {
  QWidget* widget = KeyTarget(window);
  if (widget == nullptr) return;
  if (const unsigned bit = ModifierBitOf(virtualKey); bit != 0) {
    QueueModifierRelease(widget, bit, modifiers);
    // Returning here keeps the plain KeyRelease below from being posted as well.
    return;
  }
  const QtKey k = QtKeyOf(virtualKey, modifiers);
  QApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, k.key, KeyModifiers(k, modifiers), k.text));
}

void PressKey(WindowHandle window, int virtualKey, unsigned modifiers) {
  QueueKey(window, virtualKey, modifiers);
  DispatchPending();
}

void QueueText(WindowHandle window, std::string_view text) {
  QWidget* widget = KeyTarget(window);
  if (widget == nullptr) return;
  const QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Going by UTF-32 keeps a character outside the basic plane, two units in a QString, as one key
  // press.
  for (const char32_t c : all.toUcs4()) {
    QtKey k;
    k.text = QString::fromUcs4(&c, 1);
    // Qt has one key code for both cases, the capital's: 'a' is 97 and becomes 65. Characters not
    // handled here, such as '+' or a line break, keep Key_unknown and are known only by their
    // text, so a line break does not arrive as Key_Return.
    if (c >= 'a' && c <= 'z') k.key = static_cast<int>(c - 32);
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) k.key = static_cast<int>(c);
    else if (c == ' ') k.key = Qt::Key_Space;
    // Shift is held for each capital by itself and let go before the next character: "aB" is A
    // without Shift, then B with it.
    const unsigned shift = (c >= 'A' && c <= 'Z') ? mod::kShift : 0;
    PostKeyEvents(widget, k, shift);
    QueueModifierRelease(widget, shift);
  }
}

void TypeText(WindowHandle window, std::string_view text) {
  QueueText(window, text);
  DispatchPending();
}

void QueueClick(WindowHandle window, Point client, Button button, unsigned modifiers) {
  // Both targets are found before either event is delivered, so a capture that the press takes
  // does not redirect this release. MouseDown followed by MouseUp dispatches in between and lets
  // it.
  QueuePress(window, client, button, modifiers);
  QueueRelease(window, client, button, modifiers);
}

void Click(WindowHandle window, Point client, Button button, unsigned modifiers) {
  QueueClick(window, client, button, modifiers);
  DispatchPending();
}

void ClickTakingFocus(WindowHandle window, Point client) {
  const MouseTarget t = TargetAt(window, client);
  if (t.widget == nullptr) return;
  QWidget* top = t.widget->window();
  top->activateWindow();
  // activateWindow only asks the window system, which may answer later; this call makes the window
  // active for Qt at once, so that the setFocus below takes effect before the click.
  QApplication::setActiveWindow(top);
  // Climbs from the widget under the point to the first enabled one that accepts focus by click,
  // so a click on a plain label can focus the panel around it. The top-level window is the last
  // one tried, so the focus does not pass to its owner.
  for (QWidget* w = t.widget; w != nullptr; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) != 0) {
      w->setFocus(Qt::MouseFocusReason);
      break;
    }
    if (w->isWindow()) break;
  }
  Click(window, client);
}

void DoubleClick(WindowHandle window, Point client, Button button, unsigned modifiers) {
  // Qt reports a double click as press, release, double click, release: the second press is
  // replaced, not added to. All four are queued before anything is dispatched.
  QueueClick(window, client, button, modifiers);
  PostMouse(TargetAt(window, client), QEvent::MouseButtonDblClick, QtButton(button), QtButton(button), modifiers);
  QueueRelease(window, client, button, modifiers);
  DispatchPending();
}

void QueueMouseDown(WindowHandle window, Point client, Button button, unsigned modifiers) {
  QueuePress(window, client, button, modifiers);
}

void QueueHeldMouseDown(WindowHandle window, Point client, Button button, unsigned modifiers) {
  // Recorded at once, before the press is delivered, and added to the bits already there so that a
  // second held button joins the first. The bits are Qt's button values, not mod:: bits.
  DriverHeldButtons() |= static_cast<unsigned>(QtButton(button));
  QueuePress(window, client, button, modifiers);
}

void QueueMouseUp(WindowHandle window, Point client, Button button, unsigned modifiers) {
  QueueRelease(window, client, button, modifiers);
}

void QueueMouseMove(WindowHandle window, Point client, unsigned buttons) {
  // No button causes a move, so the button is NoButton and the held ones go only into the set.
  PostMouse(TargetAt(window, client), QEvent::MouseMove, Qt::NoButton, QtButtons(buttons), 0);
}

void MouseDown(WindowHandle window, Point client, Button button, unsigned modifiers) {
  QueuePress(window, client, button, modifiers);
  DispatchPending();
}

void MouseUp(WindowHandle window, Point client, Button button, unsigned modifiers) {
  QueueRelease(window, client, button, modifiers);
  DispatchPending();
}

void MoveMouse(WindowHandle window, Point client, unsigned buttons) {
  PostMouse(TargetAt(window, client), QEvent::MouseMove, Qt::NoButton, QtButtons(buttons), 0);
  DispatchPending();
}

void DragFromList(WindowHandle list, int row, WindowHandle window, Point to, unsigned modifiers) {
  const Rect item = ListItemRect(list, row);
  // A row without an area offers no point to press, so no button goes down that would need a
  // release.
  if (item.Width() <= 0 || item.Height() <= 0) return;
  const Point centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  // Every move is dispatched by itself, so that what it starts, such as a capture, is in place
  // when the next target is looked up.
  const auto moveWithButton = [modifiers](WindowHandle over, Point at) {
    PostMouse(TargetAt(over, at), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, modifiers);
    DispatchPending();
  };
  MouseDown(list, centre, Button::Left, modifiers);
  moveWithButton(list, centre);
  // For a row from (0, 40) to (100, 60) the centre is (50, 50) and the height 20, so the mouse
  // moves to (70, 70).
  moveWithButton(list, {centre.x + item.Height(), centre.y + item.Height()});
  moveWithButton(window, to);
  MouseUp(window, to, Button::Left, modifiers);
}

void Wheel(WindowHandle window, Point client, int delta, unsigned modifiers) {
  const MouseTarget t = TargetAt(window, client);
  if (t.widget == nullptr) return;
  // The delta is passed as the vertical angle in eighths of a degree, so 120 is a notch of 15
  // degrees; the pixel delta stays empty, as for a plain wheel. The modifiers travel only in the
  // event, and no release is queued for them.
  QApplication::postEvent(t.widget, new QWheelEvent(t.local, t.global, QPoint(), QPoint(0, delta), Qt::NoButton,
                                                    QtModifiers(modifiers), Qt::NoScrollPhase, false));
  DispatchPending();
}

// Each repeat of a held arrow is the step Qt's repeat timer triggers; the
// release ends the hold.
void HoldScrollArrow(WindowHandle bar, bool up, int steps) {
  auto* scroll = dynamic_cast<QScrollBar*>(WidgetOf(bar));
  // Also leaves here when the handle belongs to a control that is no scroll bar.
  if (scroll == nullptr) return;
  for (int i = 0; i < steps; ++i) {
    scroll->triggerAction(up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
  }
  const QPointF centre(scroll->width() / 2.0, scroll->height() / 2.0);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, scroll->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Sent directly, so it is handled before the call returns; only because of that may the event
  // live on the stack. With steps at 0 the bar still gets this release.
  QApplication::sendEvent(scroll, &release);
  DispatchPending();
}

// The window system changes the state of its window and reports it, as a
// window manager does.
void ChangeStateFromTitleBar(WindowHandle window, ShowMode mode) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || widget->windowHandle() == nullptr) return;
  // Any mode other than Minimised and Maximised restores the window.
  const Qt::WindowState state = mode == ShowMode::Minimised   ? Qt::WindowMinimized
                                : mode == ShowMode::Maximised ? Qt::WindowMaximized
                                                              : Qt::WindowNoState;
  widget->windowHandle()->setWindowStates(state);
  DispatchPending();
}

void CloseFromTitleBar(WindowHandle window) {
  // The window may refuse to close, or be deleted by closing, so the widget is not used after this
  // call.
  if (QWidget* widget = WidgetOf(window)) widget->close();
  DispatchPending();
}

void AtLongWorkPump(int n, std::function<void()> action) {
  // The counter is shared because a std::function may be copied, and each copy must count down the
  // same number.
  auto remaining = std::make_shared<int>(n);
  SetPumpObserver([remaining, action = std::move(action)] {
    // With n = 3 the first two pumps leave 2 and 1 and return, and the third reaches 0 and acts.
    // An n of 0 or less acts at the first pump.
    if (--*remaining > 0) return;
    // Clearing the observer may destroy this lambda and the action it holds, so the action is
    // copied out first. It runs after the clearing so that it can itself call AtLongWorkPump
    // without having the new observer wiped.
    const std::function<void()> run = action;
    SetPumpObserver(nullptr);
    run();
  });
}

void ForgetLongWorkPumpAction() { SetPumpObserver(nullptr); }

}  // namespace platform::driver
