// The main loop: posted messages, the key filter of dialogs and menus, the
// modeless dialog's first look and the application's accelerator table.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "platform/internal/menu_state.h"
#include "platform/internal/pump_filter.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

std::optional<KeyFilterContext> KeyContextOf(QWidget* widget) {
  if (qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) return KeyFilterContext::Menu;
  if (qobject_cast<QDialog*>(widget->window()) != nullptr) return KeyFilterContext::Dialog;
  return std::nullopt;
}

// The main loop's hooks apply outside modal dialogs and open menus.
bool LoopHooksApply() {
  return Layer().inMainLoop && QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

Message KeyDownOf(QWidget* widget, const QKeyEvent& event) {
  Message key = KeyMessageOf(event, true);
  key.window = HandleOf(widget);
  return key;
}

bool PreviewKey(QWidget* widget, const QKeyEvent& event) {
  WindowLayerState& layer = Layer();
  const Message key = KeyDownOf(widget, event);
  if (layer.keyFilter) {
    if (const auto context = KeyContextOf(widget); context && layer.keyFilter(*context, key)) return true;
  }
  if (!LoopHooksApply()) return false;
  const MainLoopHooks& hooks = layer.loopHooks;
  if (hooks.firstLook && hooks.firstLook(key)) return false;  // the modeless dialog handles it
  if (!hooks.chooseAccelerator) return false;
  const AcceleratorChoice choice = hooks.chooseAccelerator(key);
  return choice.table != kNoAccelerators && ApplyAccelerator(choice.target, choice.table, key);
}

// Accelerators come before the window system's own shortcuts (such as a
// menu bar's Alt+letter): a key the chosen table translates is kept a key.
bool KeepKeyForAccelerator(QWidget* widget, QKeyEvent& event) {
  const MainLoopHooks& hooks = Layer().loopHooks;
  if (!LoopHooksApply() || !hooks.chooseAccelerator) return false;
  const Message key = KeyDownOf(widget, event);
  const AcceleratorChoice choice = hooks.chooseAccelerator(key);
  if (choice.table == kNoAccelerators || !AcceleratorMatches(choice.table, key)) return false;
  event.accept();
  return true;
}

// A key pressed with Alt (without Ctrl) in one of our windows reaches its
// procedure first, as every other key does: the underlined letters of the
// menu bar open their popups through the default procedure, after the
// window has had its say, not as shortcuts of the window system.
bool KeepAltKeyForWindow(QWidget* widget, QKeyEvent& event) {
  const WindowRecord* record = RecordOf(KnownHandleOf(widget));
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (record == nullptr || !record->ours || !modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier)) {
    return false;
  }
  event.accept();
  return true;
}

bool IsUserPress(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: return true;
    default: return false;
  }
}

void EndMainLoop(int exitCode) {
  if (Layer().inMainLoop) {
    QApplication::exit(exitCode);
  } else {
    Layer().leftOverQuit = LeftOverQuit{true, exitCode};
  }
}

}  // namespace

bool PreviewEvent(QObject* receiver, QEvent* event) {
  if (const Message* posted = PostedMessageOf(event)) {
    if (PumpHoldsBack(*posted)) return true;
    if (posted->id == Msg::Quit) {
      EndMainLoop(posted->exitCode);
    } else if (WindowExists(posted->window)) {
      SendMsg(posted->window, *posted);
    }
    return true;
  }
  NoteInputModifiers(event);
  if (FilterDragEvent(receiver, event)) return true;
  if (PumpFilters(receiver, event)) return true;
  NoteSystemEvent(receiver, event);
  // A key counts wherever it goes; a mouse button only outside the window.
  if (IsUserPress(event) && receiver->isWidgetType()) {
    DismissTransientsFor(event->type() == QEvent::KeyPress ? nullptr : static_cast<QWidget*>(receiver));
  }
  if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
    return PreviewKey(static_cast<QWidget*>(receiver), static_cast<const QKeyEvent&>(*event));
  }
  if (event->type() == QEvent::ShortcutOverride && receiver->isWidgetType()) {
    QWidget* widget = static_cast<QWidget*>(receiver);
    auto& key = static_cast<QKeyEvent&>(*event);
    return KeepKeyForAccelerator(widget, key) || KeepAltKeyForWindow(widget, key);
  }
  return false;
}

void SetKeyFilter(KeyFilter filter) { Layer().keyFilter = std::move(filter); }

int RunMainLoop(const MainLoopHooks& hooks) {
  WindowLayerState& layer = Layer();
  LeftOverQuit& quit = layer.leftOverQuit;
  if (quit.asked) {
    quit.asked = false;
    return quit.exitCode;
  }
  layer.loopHooks = hooks;
  layer.inMainLoop = true;
  const int code = QApplication::exec();
  layer.inMainLoop = false;
  layer.loopHooks = {};
  return code;
}

// A queued message: what is already queued is handled first.
void QuitMainLoop(int exitCode) {
  Message quit;
  quit.id = Msg::Quit;
  quit.exitCode = exitCode;
  RepostMessage(quit);
}

void DispatchPending(int waitMs) {
  QApplication::sendPostedEvents();
  QApplication::processEvents(QEventLoop::AllEvents);
  if (waitMs > 0) {
    QEventLoop loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform
