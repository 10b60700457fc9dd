// A drag handed from a control to a window: while it lasts the window holds
// the capture (so the pointer is followed outside it too) and every mouse
// event and Escape are taken here, before any widget sees them.
#include <QKeyEvent>
#include <QObject>
#include <QMouseEvent>
#include <utility>

#include "platform/drag.h"
#include "platform/internal/window_state.h"
#include "platform/window.h"

namespace platform {
namespace {

struct DragState {
  bool active = false;
  WindowHandle window = kNoWindow;
  DragHandlers handlers;
};

DragState& Drag() {
  static DragState state;
  return state;
}

// The drag is over before its last function runs, which may open dialogs.
DragHandlers EndDrag() {
  DragState& d = Drag();
  d.active = false;
  d.window = kNoWindow;
  if (MouseCaptor() != kNoWindow) ReleaseMouse();
  return std::exchange(d.handlers, {});
}

void Cancel() {
  const DragHandlers handlers = EndDrag();
  if (handlers.cancel) handlers.cancel();
}

void Release(Point at) {
  const WindowHandle window = Drag().window;
  const Rect client = ClientRect(window);
  const bool inside = at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
  const DragHandlers handlers = EndDrag();
  if (inside && handlers.drop) {
    handlers.drop(at);
  } else if (handlers.cancel) {
    handlers.cancel();
  }
}

Point ClientPointOf(const QMouseEvent& mouse) {
  const QPoint global = mouse.globalPosition().toPoint();
  return ToClient(Drag().window, {global.x(), global.y()});
}

}  // namespace

bool BeginDrag(WindowHandle window, DragHandlers handlers) {
  DragState& d = Drag();
  if (d.active || !WindowExists(window) || !PrimaryButtonNoted()) return false;
  d.active = true;
  d.window = window;
  d.handlers = std::move(handlers);
  CaptureMouse(window);
  return true;
}

bool DragUnderWay() { return Drag().active; }

bool FilterDragEvent(const QObject* receiver, const QEvent* event) {
  DragState& d = Drag();
  if (!d.active || !receiver->isWidgetType()) return false;
  if (!WindowExists(d.window)) {
    EndDrag();
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      if (!mouse.buttons().testFlag(Qt::LeftButton)) {
        Release(ClientPointOf(mouse));  // the release happened where the program could not see it
      } else if (d.handlers.follow) {
        d.handlers.follow(ClientPointOf(mouse));
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      if (mouse.button() == Qt::LeftButton) Release(ClientPointOf(mouse));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress:
      if (static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
      Cancel();
      return true;
    default: return false;
  }
}

}  // namespace platform
