// Parents, owners, children, ids, classes, titles and the program's own data of a window.
#include <QApplication>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {

// A top-level window answers kNoWindow even when it has a Qt parent, because that parent counts as
// its owner and is given by OwnerOf.
WindowHandle ParentOf(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || widget->isWindow()) return kNoWindow;
  return HandleOf(widget->parentWidget());
}

WindowHandle OwnerOf(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || !widget->isWindow()) return kNoWindow;
  // A dialog stands over its owner without being its Qt child: its record
  // names the owner.
  const WindowRecord* record = RecordOf(window);
  // The recorded owner may have been destroyed since it was noted, so it counts only while it
  // exists; otherwise the Qt parent is answered.
  if (record != nullptr && record->owner != kNoWindow && WindowExists(record->owner)) return record->owner;
  return HandleOf(widget->parentWidget());
}

WindowHandle TopLevelOf(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget == nullptr ? kNoWindow : HandleOf(widget->window());
}

// Lists direct children only. Owned top-level windows can be Qt children too and are left out, as
// are plain Qt widgets that have no handle of ours.
std::vector<WindowHandle> ChildrenOf(WindowHandle window) {
  std::vector<WindowHandle> children;
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return children;
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    if (const WindowHandle h = KnownHandleOf(child); h != kNoWindow && WindowExists(h)) children.push_back(h);
  }
  return children;
}

// When several children share an id, the first in the order of ChildrenOf is answered.
WindowHandle ChildById(WindowHandle parent, int id) {
  for (WindowHandle child : ChildrenOf(parent)) {
    if (RecordOf(child)->id == id) return child;
  }
  return kNoWindow;
}

// The answer 0 stands both for a window without a record and for a record whose id is 0.
int WindowId(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr ? 0 : record->id;
}

void SetWindowId(WindowHandle window, int id) {
  if (WindowRecord* record = RecordOf(window)) record->id = id;
}

std::string ClassNameOf(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr ? std::string() : record->className;
}

std::uint32_t WindowStyle(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr ? 0 : record->style;
}

// Both names are upper-cased before they are compared, so case makes no difference. With several
// windows of the class, the first in Qt's list wins.
WindowHandle FindTopLevelWindow(std::string_view className) {
  const std::string wanted = UpperName(className);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const WindowHandle h = KnownHandleOf(widget);
    if (h != kNoWindow && WindowExists(h) && UpperName(ClassNameOf(h)) == wanted) return h;
  }
  return kNoWindow;
}

WindowHandle WindowAtPoint(Point screen) {
  QWidget* widget = QApplication::widgetAt(screen.x, screen.y);
  // The widget under the point may be one without a handle of ours, so the search climbs to the
  // nearest ancestor that has one. It stops at the top-level window, since the next step up would
  // answer the owner, which does not lie under the point.
  for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    if (const WindowHandle h = KnownHandleOf(widget); h != kNoWindow && WindowExists(h)) return h;
  }
  return kNoWindow;
}

void SetWindowTitle(WindowHandle window, std::string_view title) {
  if (QWidget* widget = WidgetOf(window)) {
    // The length is passed because a string_view need not end in a null character.
    widget->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
}

std::string WindowTitle(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget == nullptr ? std::string() : widget->windowTitle().toStdString();
}

void SetWindowData(WindowHandle window, std::intptr_t data) {
  if (WindowRecord* record = RecordOf(window)) record->data = data;
}

std::intptr_t WindowData(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr ? 0 : record->data;
}

}  // namespace platform
