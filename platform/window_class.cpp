// Window classes, creation and destruction.
#include <algorithm>
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

constexpr Size kDefaultSize{640, 480};

// Works in three cases. A top-level window with both position and size given goes to PlaceTopLevel
// whole. Otherwise the size is set first, and the widget is moved only if left was given: left 10,
// top 20 and right kDefaultPlace make a 640 by 480 window at 10, 20.
void PlaceNewWidget(QWidget* widget, const WindowSpec& spec, bool child) {
  const Rect& r = spec.rect;
  const bool defaultPosition = r.left == kDefaultPlace;
  const bool defaultSize = r.right == kDefaultPlace;
  if (!child && !defaultPosition && !defaultSize) {
    PlaceTopLevel(widget, r);
    return;
  }
  // A rectangle turned inside out gives an empty size, not a negative one: left 30 and right 20
  // make width 0.
  const Size size = defaultSize ? kDefaultSize : Size{std::max(0, r.Width()), std::max(0, r.Height())};
  SetWidgetSize(widget, size);
  if (defaultPosition) return;
  // A child's rectangle counts from its parent's client area, while Qt counts from the parent
  // widget's corner, so the client offset is added.
  const Point offset = child ? ClientOffsetOf(widget->parentWidget()) : Point{};
  widget->move(r.left + offset.x, r.top + offset.y);
}

// Tells a window before its children, so a parent's procedure handles Destroy while its children
// still exist. Children that are windows themselves are left out, because DestroyAppWindow has
// dealt with owned windows before.
void SendDestroyToTree(QWidget* widget) {
  if (const WindowHandle window = KnownHandleOf(widget); window != kNoWindow) {
    Message destroy;
    destroy.id = Msg::Destroy;
    SendMsg(window, destroy);
  }
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) SendDestroyToTree(child);
  }
}

// Gives up the mouse capture and the caret when the widget or a descendant has them. It finds
// their holders by handle, so it has to run before ForgetWidgetTree drops the handles.
void ReleaseWhatTheTreeHolds(QWidget* widget) {
  WindowLayerState& layer = Layer();
  QWidget* captor = WidgetOf(layer.captor);
  if (captor != nullptr && (captor == widget || widget->isAncestorOf(captor))) ReleaseMouse();
  QWidget* caret = WidgetOf(layer.caret.window);
  if (caret != nullptr && (caret == widget || widget->isAncestorOf(caret))) RemoveCaret();
}

}  // namespace

// The upper-cased name is the key, which makes names case-insensitive. emplace leaves an existing
// entry alone, so a second registration returns false and the first class stays.
bool RegisterWindowClass(const WindowClass& windowClass) {
  if (windowClass.name.empty() || !windowClass.procedure) return false;
  return Layer().classes.emplace(UpperName(windowClass.name), windowClass).second;
}

bool WindowClassRegistered(std::string_view name) { return FindClass(name) != nullptr; }

// Builds the widget and its record first, then title, menu, scroll bars and place, and only then
// connects the procedure and sends Create. Size and move are reported after Create has succeeded,
// and showing comes last.
WindowHandle CreateAppWindow(const WindowSpec& spec) {
  const WindowClass* windowClass = FindClass(spec.className);
  if (windowClass == nullptr) return kNoWindow;
  const bool child = (spec.style & kStyleChild) != 0;
  QWidget* parent = WidgetOf(spec.parent);
  if (child && parent == nullptr) return kNoWindow;
  // A window is owned by a top-level window: the one of the child named as owner.
  if (!child && parent != nullptr) parent = parent->window();

  QWidget* widget = MakeAppWidget(spec, *windowClass, parent);
  // Qt shows every child not hidden on purpose when its parent first shows;
  // a child is hidden until the visible style (below) or the program shows it.
  if (child) widget->hide();
  const WindowHandle window = HandleOf(widget);
  WindowRecord& record = Layer().records[window];
  record = WindowRecord{};
  record.className = windowClass->name;
  record.style = spec.style;
  record.exStyle = spec.exStyle;
  record.id = child ? spec.id : 0;
  record.owner = child ? kNoWindow : HandleOf(parent);
  record.ours = true;
  record.surface = NewSurface();

  widget->setWindowTitle(QString::fromUtf8(spec.title.data(), static_cast<int>(spec.title.size())));
  if (!child && !windowClass->iconImage.empty()) {
    widget->setWindowIcon(QIcon(QStringLiteral(":/icons/") + QString::fromStdString(windowClass->iconImage) +
                                QStringLiteral(".png")));
  }
  if ((spec.style & kStyleDisabled) != 0) {
    widget->setEnabled(false);
  } else if (!child) {
    widget->setEnabled(true);  // also under a disabled owner, which Qt would pass on
  }
  if (!child) {
    // A menu named in the spec wins; the class's menu resource is loaded only without one.
    const MenuHandle menu = spec.menu != kNoMenu ? spec.menu : LoadMenuResource(windowClass->menuName);
    if (menu != kNoMenu) SetWindowMenu(window, menu);
  }
  if ((spec.style & kStyleHScroll) != 0) ShowWindowScrollBar(window, ScrollBarKind::Horizontal, true);
  if ((spec.style & kStyleVScroll) != 0) ShowWindowScrollBar(window, ScrollBarKind::Vertical, true);
  PlaceNewWidget(widget, spec, child);
  ResizeSurface(widget);

  // From here on the procedure sees the window's messages.
  record.procedure = windowClass->procedure;
  Message create;
  create.id = Msg::Create;
  create.createParam = spec.createParam;
  create.text = spec.title;
  if (SendMsg(window, create) == -1) {
    DestroyAppWindow(window);
    return kNoWindow;
  }
  // The procedure may have destroyed its own window during Create without answering -1. The handle
  // is looked up again because the widget pointer could then be dangling.
  if (WidgetOf(window) == nullptr) return kNoWindow;
  ReportSizeAndMove(widget);
  if ((spec.style & kStyleVisible) != 0) {
    // Maximised is tested first, so it wins when both styles are set.
    const ShowMode mode = (spec.style & kStyleMaximised) != 0   ? ShowMode::Maximised
                          : (spec.style & kStyleMinimised) != 0 ? ShowMode::Minimised
                                                                : ShowMode::Show;
    ShowWindowAs(window, mode);
  }
  return window;
}

bool DestroyAppWindow(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  WindowRecord* record = RecordOf(window);
  if (widget == nullptr || record == nullptr) return false;
  // A procedure that destroys its window again while handling Destroy ends here with true, so the
  // teardown does not start twice.
  if (record->destroying) return true;
  record->destroying = true;

  // Owned windows go first.
  for (QWidget* owned : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Owned windows are Qt children of their owner that are windows themselves. Each goes through
    // the full teardown, so its own owned windows go before it.
    if (owned->isWindow()) {
      if (const WindowHandle h = KnownHandleOf(owned); h != kNoWindow) DestroyAppWindow(h);
    }
  }
  ReleaseWhatTheTreeHolds(widget);
  SendDestroyToTree(widget);
  if (WidgetOf(window) != widget) return true;  // a procedure already deleted it
  // Handles are dropped before the widget is deleted, so that none leads to a deleted widget. The
  // record is erased here too, and the record pointer must not be used from here on.
  ForgetWidgetTree(widget);
  widget->hide();
  // A widget whose events are being handled is deleted when they are done.
  if (Layer().dispatchDepth > 0) {
    // Detached at once, the widget is no longer among its parent's children while it waits for
    // deletion.
    widget->setParent(nullptr);
    widget->deleteLater();
  } else {
    delete widget;
  }
  return true;
}

// The menu handles are read from the record, so the menus are destroyed before it is erased.
void ForgetWindow(WindowHandle window) {
  auto& records = Layer().records;
  if (auto it = records.find(window); it != records.end()) {
    // A window's menus go with it.
    DestroyMenu(it->second.menu);
    DestroyMenu(it->second.systemMenu);
    records.erase(it);
  }
  ForgetHandle(window);
}

// Unlike the direct-children searches above, this one takes in all descendants. The search leaves
// out the widget itself, so it is appended; widgets without a handle are skipped.
void ForgetWidgetTree(QWidget* widget) {
  QList<QWidget*> tree = widget->findChildren<QWidget*>();
  tree.append(widget);
  for (QWidget* w : tree) {
    if (const WindowHandle h = KnownHandleOf(w); h != kNoWindow) ForgetWindow(h);
  }
}

}  // namespace platform
