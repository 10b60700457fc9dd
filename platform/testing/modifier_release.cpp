#include "platform/testing/modifier_release.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/button_wait.h"
#include "platform/message.h"
#include "platform/window.h"

// Qt's own way for scripted key presses to reach its shortcuts and its
// keyboard record (exported by Qt GUI, declared by Qt's test library).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace platform::driver {
namespace {

struct ModifierKey {
  unsigned bit;
  int virtualKey;
  Qt::Key key;
  Qt::KeyboardModifier qt;
};
constexpr ModifierKey kModifierKeys[] = {{mod::kShift, key::kShift, Qt::Key_Shift, Qt::ShiftModifier},
                                         {mod::kControl, key::kControl, Qt::Key_Control, Qt::ControlModifier},
                                         {mod::kAlt, key::kAlt, Qt::Key_Alt, Qt::AltModifier}};
constexpr unsigned kModifierBits = mod::kShift | mod::kControl | mod::kAlt;

}  // namespace

int QtModifierFlags(unsigned modifiers) {
  Qt::KeyboardModifiers m;
  for (const ModifierKey& k : kModifierKeys) {
    if ((modifiers & k.bit) != 0) m |= k.qt;
  }
  return m.toInt();
}

// The program takes as held the modifiers of the last input event and those
// of Qt's keyboard record, which a scripted key press sets (through its
// shortcut override) and no scripted release clears: the override of the bare
// modifier key with what stays held sets the record, the release the rest.
void ReleaseModifiers(QWidget* widget, unsigned released, unsigned held) {
  if (widget == nullptr) return;
  const Qt::KeyboardModifiers still(QtModifierFlags(held & ~released));
  for (const ModifierKey& k : kModifierKeys) {
    if ((released & k.bit) == 0) continue;
    qt_sendShortcutOverrideEvent(widget, 0, k.key, still);
    QKeyEvent release(QEvent::KeyRelease, k.key, still);
    QApplication::sendEvent(widget, &release);
  }
}

// Queued twice: what the earlier input posted while it was handled comes
// before the second turn.
void QueueModifierRelease(QWidget* widget, unsigned released, unsigned held) {
  if ((released & kModifierBits) == 0 || widget == nullptr) return;
  // A click that closes its dialog takes the widget with it; the keys still
  // go up, on a stand-in.
  const auto release = [guard = QPointer<QWidget>(widget), released, held] {
    if (guard != nullptr) {
      ReleaseModifiers(guard.data(), released, held);
      return;
    }
    QWidget standIn;
    ReleaseModifiers(&standIn, released, held);
  };
  QMetaObject::invokeMethod(
      qApp, [release] { QMetaObject::invokeMethod(qApp, release, Qt::QueuedConnection); }, Qt::QueuedConnection);
}

void LetGoOfHeldInput() {
  QWidget standIn;
  unsigned held = 0;
  for (const ModifierKey& k : kModifierKeys) {
    if (IsKeyHeld(k.virtualKey)) held |= k.bit;
  }
  ReleaseModifiers(&standIn, held);
  const auto letGo = [&standIn](Qt::MouseButton button) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&standIn, &release);
  };
  if (PrimaryButtonDown()) letGo(Qt::LeftButton);
  if (IsKeyHeld(key::kRightButton)) letGo(Qt::RightButton);
}

}  // namespace platform::driver
