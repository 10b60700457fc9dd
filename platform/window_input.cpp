// Keys, modifiers, mouse capture and the cursor.
#include <algorithm>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// One row of the tables below. Two Qt keys may share a virtual key, and a search takes the first
// row that fits.
struct KeyPair {
  int qt;
  int virtualKey;
};

// These are searched before the keypad table, so a key listed here gives the same code on either
// part of the keyboard. Return and Enter both become kEnter. Tab and Backtab both become kTab, so
// only the modifiers of the message tell them apart.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, key::kBackspace}, {Qt::Key_Tab, key::kTab},          {Qt::Key_Backtab, key::kTab},
    {Qt::Key_Return, key::kEnter},        {Qt::Key_Enter, key::kEnter},      {Qt::Key_Shift, key::kShift},
    {Qt::Key_Control, key::kControl},     {Qt::Key_Alt, key::kAlt},          {Qt::Key_Pause, key::kPause},
    {Qt::Key_CapsLock, key::kCapsLock},   {Qt::Key_Escape, key::kEscape},    {Qt::Key_Space, key::kSpace},
    {Qt::Key_PageUp, key::kPageUp},       {Qt::Key_PageDown, key::kPageDown}, {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome},           {Qt::Key_Left, key::kLeft},        {Qt::Key_Up, key::kUp},
    {Qt::Key_Right, key::kRight},         {Qt::Key_Down, key::kDown},        {Qt::Key_Print, key::kPrintScreen},
    {Qt::Key_Insert, key::kInsert},       {Qt::Key_Delete, key::kDelete},    {Qt::Key_NumLock, key::kNumLock},
    {Qt::Key_ScrollLock, key::kScrollLock}, {Qt::Key_Menu, key::kApps},
};

// Keys that mean something else on the keypad.
constexpr KeyPair kMainKeys[] = {
    {Qt::Key_Plus, key::kOemPlus},   {Qt::Key_Equal, key::kOemPlus},    {Qt::Key_Minus, key::kOemMinus},
    {Qt::Key_Comma, key::kOemComma}, {Qt::Key_Period, key::kOemPeriod}, {Qt::Key_Slash, key::kOemSlash},
};
// Searched only for events with the keypad flag. A keypad key with no row here, such as Equal,
// falls through to kMainKeys and becomes kOemPlus.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Plus, key::kAdd},      {Qt::Key_Minus, key::kSubtract}, {Qt::Key_Slash, key::kDivide},
    {Qt::Key_Asterisk, key::kMultiply}, {Qt::Key_Period, key::kDecimal}, {Qt::Key_Comma, key::kDecimal},
};

// Gives -1 for a key without a row, so callers test for >= 0.
int Lookup(const KeyPair* begin, const KeyPair* end, int qtKey) {
  for (const KeyPair* p = begin; p != end; ++p) {
    if (p->qt == qtKey) return p->virtualKey;
  }
  return -1;
}

Qt::CursorShape QtShapeOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::Hand: return Qt::PointingHandCursor;
    case CursorShape::No: return Qt::ForbiddenCursor;
    case CursorShape::AppStarting: return Qt::BusyCursor;
    case CursorShape::Hidden: return Qt::BlankCursor;
  }
  return Qt::ArrowCursor;
}

// The cursor belongs to the window holding the capture, else to the one the
// mouse is over.
QWidget* CursorTarget() {
  // MouseCaptor() clears a captor whose widget is gone, so a destroyed window cannot keep the
  // cursor from the one under the mouse.
  if (QWidget* captor = WidgetOf(MouseCaptor())) return captor;
  if (QWidget* under = WidgetOf(Layer().mouseWindow)) return under;
  return QApplication::widgetAt(QCursor::pos());
}

}  // namespace

// Gives 0 for a key that has no virtual key. The ranges rely on consecutive codes: Qt::Key_5 is 5
// past Qt::Key_0, so it becomes kNumpad0 + 5 on the keypad and k0 + 5 elsewhere.
int VirtualKeyOf(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::kF1 + (qtKey - Qt::Key_F1);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? key::kNumpad0 : key::k0) + (qtKey - Qt::Key_0);
  // Qt numbers the letter keys by their capital ASCII codes, 0x41 to 0x5A, whether or not Shift is
  // down, so they pass unchanged.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (const int named = Lookup(std::begin(kNamedKeys), std::end(kNamedKeys), qtKey); named >= 0) return named;
  if (keypad) {
    if (const int pad = Lookup(std::begin(kKeypadKeys), std::end(kKeypadKeys), qtKey); pad >= 0) return pad;
  }
  // Turns the -1 of a failed search into 0.
  return std::max(0, Lookup(std::begin(kMainKeys), std::end(kMainKeys), qtKey));
}

// Packs keys and buttons into one mask. Qt's other flags, such as Meta and the keypad flag, are
// dropped, so a caller that needs the keypad flag must read it from the event.
unsigned ModifiersOf(unsigned qtModifiers, unsigned qtButtons) {
  unsigned m = 0;
  if (qtModifiers & Qt::ShiftModifier) m |= mod::kShift;
  if (qtModifiers & Qt::ControlModifier) m |= mod::kControl;
  if (qtModifiers & Qt::AltModifier) m |= mod::kAlt;
  if (qtButtons & Qt::LeftButton) m |= mod::kLeftButton;
  if (qtButtons & Qt::RightButton) m |= mod::kRightButton;
  if (qtButtons & Qt::MiddleButton) m |= mod::kMiddleButton;
  return m;
}

// Leaves the window unset; a caller that passes the message on has to fill it in, as KeyDownOf
// does.
Message KeyMessageOf(const QKeyEvent& event, bool down) {
  Message m;
  m.key = VirtualKeyOf(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
  m.modifiers = ModifiersOf(event.modifiers().toInt(), QGuiApplication::mouseButtons().toInt());
  m.autoRepeat = event.isAutoRepeat();
  // Alt with another key counts as a system key even when Ctrl is down too, and F10 counts as one
  // without Alt.
  const bool system = (m.modifiers & mod::kAlt) != 0 || m.key == key::kF10;
  m.id = down ? (system ? Msg::SysKeyDown : Msg::KeyDown) : (system ? Msg::SysKeyUp : Msg::KeyUp);
  const QString text = event.text();
  // Going through UCS-4 keeps a character outside the basic plane whole, where the first QChar
  // would be half a surrogate pair. If the text holds several characters, just the first is kept.
  if (down && !text.isEmpty()) m.character = static_cast<int>(text.toUcs4().value(0));
  return m;
}

// Returns the handle that held the capture before. An unknown window, or the one already holding
// it, changes nothing and sends no message.
WindowHandle CaptureMouse(WindowHandle window) {
  WindowLayerState& layer = Layer();
  const WindowHandle previous = layer.captor;
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || previous == window) return previous;
  if (QWidget* old = WidgetOf(previous)) old->releaseMouse();
  // Recorded before CaptureChanged goes out, so that a procedure asking for the captor while
  // handling it is told the new one.
  layer.captor = window;
  widget->grabMouse();
  if (previous != kNoWindow && WindowExists(previous)) {
    Message m;
    m.id = Msg::CaptureChanged;
    m.other = window;
    SendMsg(previous, m);
  }
  return previous;
}

// Does nothing when no window holds the capture. The captor is cleared before the message is sent,
// so a procedure that calls this again from CaptureChanged returns at once and does not start a
// loop.
void ReleaseMouse() {
  WindowLayerState& layer = Layer();
  const WindowHandle previous = layer.captor;
  if (previous == kNoWindow) return;
  layer.captor = kNoWindow;
  if (QWidget* widget = WidgetOf(previous)) widget->releaseMouse();
  Message m;
  m.id = Msg::CaptureChanged;
  SendMsg(previous, m);
}

// Reading also tidies up: a captor whose widget has been destroyed is replaced by kNoWindow, here
// and in the shared state.
WindowHandle MouseCaptor() {
  WindowLayerState& layer = Layer();
  if (WidgetOf(layer.captor) == nullptr) layer.captor = kNoWindow;
  return layer.captor;
}

// The shape goes to the window under the mouse (or the captor); the busy
// shapes cover the whole program until another shape is set.
void SetCursorShape(CursorShape shape) {
  WindowLayerState& layer = Layer();
  const bool busy = shape == CursorShape::Wait || shape == CursorShape::AppStarting;
  const bool wasBusy = layer.cursor == CursorShape::Wait || layer.cursor == CursorShape::AppStarting;
  // Qt stacks override cursors. Going from Wait to AppStarting pops one and pushes one, so
  // repeated busy shapes leave a single entry for the next ordinary shape to remove.
  if (wasBusy) QApplication::restoreOverrideCursor();
  layer.cursor = shape;
  if (busy) {
    QApplication::setOverrideCursor(QtShapeOf(shape));
    return;
  }
  if (QWidget* target = CursorTarget()) target->setCursor(QtShapeOf(shape));
}

// The name is lowercased to find the resource, so "Hand" loads :/cursors/hand.png. Without such an
// image the cursor stays as it is and the result is false. The hot spot is the centre of the
// image, Qt's default, and the recorded shape does not change.
bool SetCursorImage(std::string_view name) {
  const QPixmap image(QStringLiteral(":/cursors/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower() +
                      QStringLiteral(".png"));
  if (image.isNull()) return false;
  if (QWidget* target = CursorTarget()) target->setCursor(QCursor(image));
  return true;
}

// The class's image comes first; its plain shape is used when no image is named or the image
// cannot be loaded.
void ApplyClassCursor(const WindowClass& windowClass) {
  if (windowClass.cursorImage.empty() || !SetCursorImage(windowClass.cursorImage)) SetCursorShape(windowClass.cursor);
}

CursorShape CurrentCursorShape() { return Layer().cursor; }

namespace {
// Where the last mouse event happened, in screen coordinates.
QPoint& LastMouseEventPosition() {
  static QPoint position;
  return position;
}
}  // namespace

Point MouseScreenPosition() {
  // The offscreen window system has no pointer of its own: there the pointer
  // is where the last mouse event put it.
  const QPoint p = QGuiApplication::platformName() == QLatin1String("offscreen") ? LastMouseEventPosition() : QCursor::pos();
  return {p.x(), p.y()};
}

namespace {
Qt::KeyboardModifiers& InputModifiers() {
  static Qt::KeyboardModifiers modifiers;
  return modifiers;
}
// The mouse buttons held as the last mouse event told: the offscreen window
// system (and the test driver's events) leave the application's own record
// of them untouched.
Qt::MouseButtons& InputButtons() {
  static Qt::MouseButtons buttons;
  return buttons;
}
// The window system tells the state of modifiers and buttons only; the
// Insert key, which keeps a tip shown while it is held, is followed here.
bool& InsertHeld() {
  static bool held = false;
  return held;
}
}  // namespace

// PreviewEvent calls this before its filters, so the state is noted even for events that a filter
// then swallows.
void NoteInputModifiers(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      InputModifiers() = static_cast<const QInputEvent*>(event)->modifiers();
      // Key events carry neither a position nor buttons, so the cast to QMouseEvent is valid for
      // the other types alone.
      if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        LastMouseEventPosition() = mouse->globalPosition().toPoint();
        InputButtons() = mouse->buttons();
        // buttons() already leaves out the released button, but the driver's own mask has to be
        // cleared by hand, one button at a time.
        if (event->type() == QEvent::MouseButtonRelease) DriverHeldButtons() &= ~static_cast<unsigned>(mouse->button());
      }
      break;
    default: break;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    // A held key can repeat as pairs of release and press; skipping these keeps the flag steady
    // until the real release.
    if (keyEvent->key() == Qt::Key_Insert && !keyEvent->isAutoRepeat()) {
      InsertHeld() = event->type() == QEvent::KeyPress;
    }
  }
}

// A mask of Qt::MouseButton values, which IsKeyHeld converts straight back into Qt's flags.
unsigned& DriverHeldButtons() {
  static unsigned buttons = 0;
  return buttons;
}

// Either record is enough: Qt's own, or the one noted from the last mouse event. The driver's mask
// is not asked.
bool PrimaryButtonNoted() { return (QGuiApplication::mouseButtons() | InputButtons()).testFlag(Qt::LeftButton); }

// Joins the live state with the noted one, so a key counts as held if either says so. It knows
// Shift, Control, Alt, three mouse buttons and Insert; other keys give false.
bool IsKeyHeld(int virtualKey) {
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers() | InputModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons() | Qt::MouseButtons::fromInt(static_cast<int>(DriverHeldButtons()));
  switch (virtualKey) {
    case key::kShift: return (mods & Qt::ShiftModifier) != 0;
    case key::kControl: return (mods & Qt::ControlModifier) != 0;
    case key::kAlt: return (mods & Qt::AltModifier) != 0;
    case key::kLeftButton: return (buttons & Qt::LeftButton) != 0;
    case key::kRightButton: return (buttons & Qt::RightButton) != 0;
    case key::kMiddleButton: return (buttons & Qt::MiddleButton) != 0;
    case key::kInsert: return InsertHeld();
    default: return false;
  }
}

}  // namespace platform
