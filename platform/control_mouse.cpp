// The mouse filter of a control: presses, double clicks, moves and releases
// over the control (and, when asked, right-button presses) reach the program
// before the control handles them. A list (a scroll area) is watched on its
// rows' viewport and on itself, which gets the mouse while it holds the
// capture; points are given in row coordinates.
#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <map>

#include "platform/control_mouse.h"
#include "platform/controls.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

struct MouseFilter {
  ControlMouseFilter filter;
  bool rightButton = false;  // right-button presses are given too
};

std::map<WindowHandle, MouseFilter>& Filters() {
  static std::map<WindowHandle, MouseFilter> filters;
  return filters;
}

Msg MouseMessageOf(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress: return Msg::LeftButtonDown;
    case QEvent::MouseButtonDblClick: return Msg::LeftButtonDoubleClick;
    case QEvent::MouseMove: return Msg::MouseMove;
    case QEvent::MouseButtonRelease: return Msg::LeftButtonUp;
    default: return Msg::None;
  }
}

class MouseWatcher : public QObject {
 public:
  MouseWatcher(QWidget* parent, WindowHandle control, QWidget* rows)
      : QObject(parent), control_(control), rows_(rows) {}
  ~MouseWatcher() override { Filters().erase(control_); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    Msg id = MouseMessageOf(event->type());
    if (id == Msg::None) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const auto it = Filters().find(control_);
    if (it == Filters().end()) return false;
    if (id == Msg::LeftButtonDown && mouse->button() == Qt::RightButton && it->second.rightButton) {
      id = Msg::RightButtonDown;
    } else if (id != Msg::MouseMove && mouse->button() != Qt::LeftButton) {
      return false;
    }
    ControlMouseFilter filter = it->second.filter;  // a copy: the filter may replace itself
    Message m;
    m.window = control_;
    m.id = id;
    QPoint p = mouse->position().toPoint();
    if (watched != rows_) p = rows_->mapFrom(static_cast<QWidget*>(watched), p);
    m.point = {p.x(), p.y()};
    m.modifiers = ModifiersOf(mouse->modifiers().toInt(), mouse->buttons().toInt());
    return filter(m);
  }

 private:
  WindowHandle control_;
  QWidget* rows_;  // the widget whose coordinates the filter gets
};

void SetFilter(WindowHandle control, ControlMouseFilter filter, bool rightButton) {
  QWidget* widget = WidgetOf(control);
  if (widget == nullptr) return;
  if (!filter) {
    Filters().erase(control);
    return;
  }
  Filters()[control] = {std::move(filter), rightButton};
  if (widget->property("vakoMouseWatched").toBool()) return;
  widget->setProperty("vakoMouseWatched", true);
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  QWidget* rows = area != nullptr ? area->viewport() : widget;
  rows->setMouseTracking(true);
  auto* watcher = new MouseWatcher(widget, control, rows);
  rows->installEventFilter(watcher);
  if (rows != widget) widget->installEventFilter(watcher);
}

}  // namespace

void SetControlMouseFilter(WindowHandle control, ControlMouseFilter filter) { SetFilter(control, std::move(filter), false); }

void SetControlMouseFilterWithRightButton(WindowHandle control, ControlMouseFilter filter) {
  SetFilter(control, std::move(filter), true);
}

}  // namespace platform
