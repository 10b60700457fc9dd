// Showing, placing and sizing windows; rectangles and coordinates; z-order.
#include <algorithm>
#include <QApplication>
#include <QStyle>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/qt_rects.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Applies a state change of ours (not one the window system offers as a system command).
template <typename Change>
void ApplyState(Change change) {
  WindowLayerState& layer = Layer();
  // The earlier value is put back, not false, so a change nested in another does not clear the
  // flag for the outer one.
  const bool was = layer.applyingState;
  layer.applyingState = true;
  change();
  layer.applyingState = was;
}

// Qt places a child from the corner of its parent widget, while callers count from the parent's
// client area; this is the difference between the two. Top-level windows have none.
Point ParentClientOffset(QWidget* widget) {
  return widget->isWindow() ? Point{} : ClientOffsetOf(widget->parentWidget());
}

// The frame the window system drew around a top-level window; none before
// it has framed the window.
FrameWidths OwnFrameOf(const QWidget* widget) {
  const QRect frame = widget->frameGeometry();
  const QRect client = widget->geometry();
  // Both rectangles count right and bottom as the last pixel inside, so the differences are exact
  // widths. All four are zero while the window has no frame.
  return FrameWidths{client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom()};
}

// The frame last seen around a window of the type; before any, the one around
// a plain window (the first owned window of the main window frames as it).
FrameWidths SeenFrame(Qt::WindowType type) {
  const std::map<int, FrameWidths>& seen = Layer().seenFrames;
  auto found = seen.find(static_cast<int>(type));
  if (found == seen.end()) found = seen.find(static_cast<int>(Qt::Window));
  return found == seen.end() ? FrameWidths{} : found->second;
}

// The frame around a top-level window: its own once the window system has
// framed it; before that (a window being made, or shown a moment ago) the one
// last seen around a window of its type.
FrameWidths FrameOf(QWidget* widget) {
  if (widget->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  // Noted first, so that a frame present now can also serve later windows of the same type that
  // have none yet.
  NoteFrameOf(widget);
  const FrameWidths own = OwnFrameOf(widget);
  return own == FrameWidths{} ? SeenFrame(widget->windowType()) : own;
}

}  // namespace

// The result tells whether the window was visible before the call, not whether showing it worked.
bool ShowWindowAs(WindowHandle window, ShowMode mode) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  const bool wasVisible = widget->isVisible();
  const bool activate = mode != ShowMode::ShowNoActivate && mode != ShowMode::Hide;
  if (widget->isWindow()) {
    // Qt reads this attribute when the window is shown, so it has to be set before the switch
    // below.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    const WindowHandle active = ActiveWindow();
    if (WindowRecord* record = RecordOf(window)) {
      // The active window was read before showing could change it. NoteActivation gives the
      // activation back to this keeper if the window system activates the new window anyway; any
      // other mode clears it, so normal activation works again.
      record->activationKeeper = mode == ShowMode::ShowNoActivate && active != window ? active : kNoWindow;
    }
  }
  ApplyState([&] {
    switch (mode) {
      case ShowMode::Hide: widget->hide(); break;
      case ShowMode::Normal:
      case ShowMode::Restore:
        // Minimised, maximised and restored are states of top-level windows; a child is simply
        // shown.
        if (widget->isWindow()) widget->showNormal(); else widget->show();
        break;
      case ShowMode::Show:
      case ShowMode::ShowNoActivate: widget->show(); break;
      case ShowMode::Maximised:
        if (widget->isWindow()) widget->showMaximized(); else widget->show();
        break;
      case ShowMode::Minimised:
        if (widget->isWindow()) widget->showMinimized(); else widget->show();
        break;
    }
  });
  if (activate && widget->isWindow() && mode != ShowMode::Minimised) {
    widget->raise();
    widget->activateWindow();
  }
  return wasVisible;
}

// An open modal dialog blocks input to the other windows. Shown as application modal after it,
// this window can be used while the dialog stays open.
bool ShowWindowOverDialogs(WindowHandle window, ShowMode mode) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || !widget->isWindow()) return false;
  // Modality is read when a window is shown: set it while hidden.
  const bool overDialogs = QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != widget;
  if (widget->isVisible()) ApplyState([&] { widget->hide(); });
  // With no other modal window open, this also undoes the modality left by an earlier call.
  widget->setWindowModality(overDialogs ? Qt::ApplicationModal : Qt::NonModal);
  return ShowWindowAs(window, mode);
}

// A window being destroyed no longer exists for callers, although its record is still there.
bool WindowExists(WindowHandle window) { return RecordOf(window) != nullptr && !RecordOf(window)->destroying; }

bool WindowVisible(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isVisible();
}

bool IsMinimised(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isMinimized();
}

bool IsMaximised(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isMaximized();
}

// Maximised, minimised and full-screen windows may be framed differently, so they are not noted.
// An empty frame is skipped too, so it cannot replace a real one seen earlier.
void NoteFrameOf(QWidget* widget) {
  const bool restored = !widget->isMaximized() && !widget->isMinimized() && !widget->isFullScreen();
  const FrameWidths own = OwnFrameOf(widget);
  if (restored && own != FrameWidths{}) Layer().seenFrames[static_cast<int>(widget->windowType())] = own;
}

// Takes the rectangle with the frame included and gives Qt the client part. An outer rectangle
// from (100, 100) to (500, 400) with frame widths 8, 30, 8 and 8 (left, top, right, bottom) makes
// a client of 384 by 262 at (108, 130).
void PlaceTopLevel(QWidget* widget, const Rect& outer) {
  const FrameWidths frame = FrameOf(widget);
  if (WindowRecord* record = RecordOf(KnownHandleOf(widget)); record != nullptr) {
    const bool guessed = !widget->windowFlags().testFlag(Qt::FramelessWindowHint) && OwnFrameOf(widget) == FrameWidths{};
    // After a guess the wanted rectangle is kept, and ReportSizeAndMove places the window again
    // once the real frame is there. Otherwise an older rectangle is dropped, so it cannot move the
    // window later.
    record->outerBeforeFrame = guessed ? std::optional<Rect>(outer) : std::nullopt;
  }
  // The size goes first because Qt may hold it to the widget's limits; the geometry below then
  // uses the size it really took.
  SetWidgetSize(widget, Size{std::max(0, outer.Width() - frame.left - frame.right),
                             std::max(0, outer.Height() - frame.top - frame.bottom)});
  // The client's place: the window system puts its frame around it.
  widget->setGeometry(QRect(QPoint(outer.left + frame.left, outer.top + frame.top), widget->size()));
}

// The rectangle is in screen coordinates for a top-level window and in the parent's client
// coordinates for a child.
void MoveWindowTo(WindowHandle window, const Rect& outer, bool repaint) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  if (widget->isWindow()) {
    PlaceTopLevel(widget, outer);
  } else {
    const Point offset = ParentClientOffset(widget);
    widget->move(outer.left + offset.x, outer.top + offset.y);
    SetWidgetSize(widget, Size{std::max(0, outer.Width()), std::max(0, outer.Height())});
  }
  if (repaint) InvalidateWindow(window, true);
}

void PlaceWindow(WindowHandle window, Point topLeft) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  if (widget->isWindow()) {
    // The present outer size, frame included, is carried over, so only the position changes.
    const Rect now = WindowRect(window);
    PlaceTopLevel(widget, Rect{topLeft.x, topLeft.y, topLeft.x + now.Width(), topLeft.y + now.Height()});
    return;
  }
  const Point offset = ClientOffsetOf(widget->parentWidget());
  widget->move(topLeft.x + offset.x, topLeft.y + offset.y);
}

void ResizeWindow(WindowHandle window, Size outerSize) {
  const Rect now = WindowRect(window);
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  // WindowRect answers in screen coordinates for children too, while MoveWindowTo expects the
  // parent's client coordinates for them.
  const Point topLeft = widget->isWindow() ? Point{now.left, now.top} : ToClient(ParentOf(window), Point{now.left, now.top});
  MoveWindowTo(window, Rect{topLeft.x, topLeft.y, topLeft.x + outerSize.width, topLeft.y + outerSize.height}, true);
}

// Right and bottom lie one past the last pixel, so Width and Height come out as sizes. QRect's
// right() is the last pixel itself, hence the added 1: a client at 100 that is 50 wide has right()
// 149 and ends at 150.
Rect WindowRect(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  if (widget->isWindow()) {
    const FrameWidths frame = FrameOf(widget);
    const QRect client = widget->geometry();
    return Rect{client.left() - frame.left, client.top() - frame.top, client.right() + 1 + frame.right,
                client.bottom() + 1 + frame.bottom};
  }
  const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
  return Rect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
}

Rect ClientRect(WindowHandle window) {
  const Size size = ClientSizeOf(WidgetOf(window));
  return Rect{0, 0, size.width, size.height};
}

// Qt maps from the widget's corner, so the drawn frame parts are added first; ToClient takes them
// off after mapping. Without a widget, both return the point unchanged.
Point ToScreen(WindowHandle window, Point client) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return client;
  const Point offset = ClientOffsetOf(widget);
  const QPoint p = widget->mapToGlobal(QPoint(client.x + offset.x, client.y + offset.y));
  return {p.x(), p.y()};
}

Point ToClient(WindowHandle window, Point screen) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return screen;
  const Point offset = ClientOffsetOf(widget);
  const QPoint p = widget->mapFromGlobal(QPoint(screen.x, screen.y));
  return {p.x() - offset.x, p.y() - offset.y};
}

Rect ToScreen(WindowHandle window, const Rect& client) {
  // One corner is enough, as the mapping moves a rectangle without resizing it.
  const Point topLeft = ToScreen(window, Point{client.left, client.top});
  return Rect{topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
}

void SetZOrder(WindowHandle window, ZOrder order) {
  QWidget* widget = WidgetOf(window);
  WindowRecord* record = RecordOf(window);
  if (widget == nullptr || record == nullptr) return;
  switch (order) {
    case ZOrder::Top: widget->raise(); break;
    case ZOrder::Bottom: widget->lower(); break;
    case ZOrder::TopMost:
    case ZOrder::NotTopMost: {
      const bool topMost = order == ZOrder::TopMost;
      if (!widget->isWindow()) break;
      record->exStyle = topMost ? (record->exStyle | kExStyleTopMost) : (record->exStyle & ~kExStyleTopMost);
      // Read before the flag changes, since the window is hidden afterwards whatever it was.
      const bool visible = widget->isVisible();
      widget->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);  // hides the window
      if (visible) {
        // Showing it again must not take the activation from the window the user is working in.
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
      }
      widget->raise();
      break;
    }
  }
}

bool IsTopMost(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  return widget != nullptr && widget->isWindow() && (widget->windowFlags() & Qt::WindowStaysOnTopHint);
}

bool BringToFront(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QWidget* top = widget->window();
  top->raise();
  top->activateWindow();
  // activateWindow only asks the window system; this call makes Qt count the window as active at
  // once.
  QApplication::setActiveWindow(top);
  return true;
}

Size ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

// The screen less what the desktop reserves, such as task bars; empty when there is no screen.
Rect WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? Rect{} : FromQRect(screen->availableGeometry());
}

// A top-level window without a sizing border keeps the size the program
// gives it: the user cannot drag it to another.
void SetWidgetSize(QWidget* widget, Size size) {
  const WindowRecord* record = RecordOf(KnownHandleOf(widget));
  const bool fixed = widget->isWindow() && record != nullptr && record->ours &&
                     (record->style & kStyleThickFrame) == 0;
  if (fixed) {
    // This sets the minimum and maximum size as well, so a later change of size has to come
    // through here: a plain resize would be held to the old size.
    widget->setFixedSize(size.width, size.height);
  } else {
    widget->resize(size.width, size.height);
  }
}

// Sends Size and then Move, each only when it differs from what was last reported. The procedure
// may destroy the window while handling a message, so the record is looked up again after each
// step that can reach it.
void ReportSizeAndMove(QWidget* widget) {
  if (widget->isWindow()) NoteFrameOf(widget);
  const WindowHandle window = KnownHandleOf(widget);
  WindowRecord* record = RecordOf(window);
  if (record == nullptr || !record->ours || record->destroying) return;
  const bool restored = !widget->isMaximized() && !widget->isMinimized();
  if (record->outerBeforeFrame && restored && OwnFrameOf(widget) != FrameWidths{}) {
    // This must be a copy: PlaceTopLevel empties outerBeforeFrame before it uses the rectangle.
    // Emptying it also keeps this placing from being repeated.
    const Rect outer = *record->outerBeforeFrame;
    PlaceTopLevel(widget, outer);  // framed now: placed without a guess
    record = RecordOf(window);
    if (record == nullptr) return;
  }
  const SizeKind kind = widget->isMinimized()   ? SizeKind::Minimised
                        : widget->isMaximized() ? SizeKind::Maximised
                                                : SizeKind::Restored;
  // A minimised window reports an empty client, whatever size its widget still has.
  const Size size = kind == SizeKind::Minimised ? Size{} : ClientSizeOf(widget);
  if (size != record->lastSize || kind != record->lastSizeKind) {
    // Stored before sending, so a report made while the procedure handles the message finds
    // nothing new and does not send it twice.
    record->lastSize = size;
    record->lastSizeKind = kind;
    Message m;
    m.id = Msg::Size;
    m.sizeKind = kind;
    m.size = size;
    SendMsg(window, m);
  }
  record = RecordOf(window);
  if (record == nullptr) return;
  // The client origin: in screen coordinates for top-level windows, in the
  // parent's client coordinates for children.
  const Point offset = ClientOffsetOf(widget);
  const Point parentOffset = ParentClientOffset(widget);
  // A child at (11, 55) in a parent whose client starts at (1, 45), with no frame parts of its
  // own, is reported at (10, 10).
  const QPoint origin = widget->isWindow() ? widget->mapToGlobal(QPoint(offset.x, offset.y))
                                           : widget->pos() + QPoint(offset.x - parentOffset.x, offset.y - parentOffset.y);
  const Point position{origin.x(), origin.y()};
  if (!(position == record->lastPosition)) {
    record->lastPosition = position;
    Message m;
    m.id = Msg::Move;
    m.position = position;
    SendMsg(window, m);
  }
}

int ScrollBarThickness() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int WheelScrollLines() {
  const int lines = QApplication::wheelScrollLines();
  // A setting of zero or less counts as one line, so a turn of the wheel still has an amount to
  // scroll.
  return lines > 0 ? lines : 1;
}

}  // namespace platform
