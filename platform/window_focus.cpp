// Enabling, keyboard focus and activation.
#include <QApplication>
#include <QWidget>
#include <vector>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {

// Each top-level window has an enabled state of its own: disabling a window
// leaves the windows it owns as they are. Qt carries a widget's disabling
// down to every widget it holds, owned windows included; an owned window is
// marked disabled while the change spreads, so that Qt passes it by (and its
// focus and children stay untouched), and unmarked after.
bool SetWindowEnabled(WindowHandle window, bool enabled) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  const bool was = widget->isEnabled();
  std::vector<QWidget*> owned;
  if (!enabled) {
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow() || child->testAttribute(Qt::WA_Disabled)) continue;
      child->setAttribute(Qt::WA_Disabled, true);
      owned.push_back(child);
    }
  }
  widget->setEnabled(enabled);
  for (QWidget* child : owned) child->setAttribute(Qt::WA_Disabled, false);
  return was;
}

bool WindowEnabled(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isEnabled();
}

WindowHandle GiveFocus(WindowHandle window) {
  const WindowHandle before = FocusedWindow();
  if (window == kNoWindow) {  // no window keeps the keyboard
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    return before;
  }
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return before;
  if (widget->focusPolicy() == Qt::NoFocus) widget->setFocusPolicy(Qt::ClickFocus);
  widget->setFocus(Qt::OtherFocusReason);
  return before;
}

WindowHandle FocusedWindow() { return KnownHandleOf(QApplication::focusWidget()); }

bool ActivateWindow(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QWidget* top = widget->window();
  // The program moves the activation: the windows shown without it keep it
  // for this window now.
  const WindowHandle topHandle = KnownHandleOf(top);
  for (auto& [handle, record] : Layer().records) {
    if (record.activationKeeper != kNoWindow && handle != topHandle) record.activationKeeper = topHandle;
  }
  top->activateWindow();
  QApplication::setActiveWindow(top);
  return true;
}

WindowHandle ActiveWindow() { return KnownHandleOf(QApplication::activeWindow()); }

WindowHandle LastActivePopup(WindowHandle owner) {
  WindowRecord* record = RecordOf(owner);
  if (record == nullptr) return kNoWindow;
  const WindowHandle popup = record->lastActivePopup;
  return WindowExists(popup) && OwnerOf(popup) == owner && WindowVisible(popup) ? popup : owner;
}

bool ActivationKeptElsewhere(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record != nullptr && WindowExists(record->activationKeeper);
}

void NoteActivation(QWidget* widget, bool active) {
  const WindowHandle window = KnownHandleOf(widget);
  if (window == kNoWindow) return;
  // A window shown without activation that the window system activated all
  // the same: the window that had the activation gets it back, and neither
  // change reaches the window's procedure.
  if (ActivationKeptElsewhere(window)) {
    const WindowHandle keeper = RecordOf(window)->activationKeeper;
    if (active) QMetaObject::invokeMethod(qApp, [keeper] { ActivateWindow(keeper); }, Qt::QueuedConnection);
    return;
  }
  if (active) {
    for (WindowHandle owner = OwnerOf(window); owner != kNoWindow; owner = OwnerOf(owner)) {
      if (WindowRecord* record = RecordOf(owner)) record->lastActivePopup = window;
    }
  }
  Message m;
  m.id = Msg::Activate;
  m.activation = active ? ActivateKind::Active : ActivateKind::Inactive;
  m.other = active ? kNoWindow : KnownHandleOf(QApplication::activeWindow());
  SendMsg(window, m);
}

}  // namespace platform
