// Each of our windows is one AppWidget: its event handlers turn Qt events
// into our messages for the window's procedure.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QWidget>
#include <utility>

#include "platform/internal/window_frame.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

bool CloseAllowedBySystemMenu(WindowHandle window);

class AppWidget final : public QWidget {
 public:
  AppWidget(QWidget* parent, Qt::WindowFlags flags, bool doubleClicks)
      : QWidget(parent, flags), doubleClicks_(doubleClicks) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // A window deleted with its Qt parent (not through DestroyAppWindow) still
  // tells its procedure, and its handle goes. Its children of ours do the
  // same from their own destructors, after it.
  ~AppWidget() override {
    if (const WindowHandle window = KnownHandleOf(this); window != kNoWindow) {
      Message destroy;
      destroy.id = Msg::Destroy;
      SendMsg(window, destroy);
      ForgetWindow(window);
    }
  }

 protected:
  // Tab is a key like the others for our windows.
  bool focusNextPrevChild(bool) override { return false; }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
      NoteActivation(this, e->type() == QEvent::WindowActivate);
    }
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent* e) override {
    const QRect r = e->rect();
    ShowSurface(this, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }

  void resizeEvent(QResizeEvent*) override {
    LayoutFrame(this);
    ResizeSurface(this);
    ReportSizeAndMove(this);
  }

  void moveEvent(QMoveEvent*) override { ReportSizeAndMove(this); }

  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange) {
      OnStateChange(static_cast<QWindowStateChangeEvent*>(e)->oldState());
    } else if (e->type() == QEvent::EnabledChange) {
      Message m;
      m.id = Msg::Enable;
      m.flag = isEnabled();
      SendTo(this, m);
    }
    QWidget::changeEvent(e);
  }

  void showEvent(QShowEvent* e) override { SendShow(e->spontaneous(), true); }
  void hideEvent(QHideEvent* e) override { SendShow(e->spontaneous(), false); }

  void keyPressEvent(QKeyEvent* e) override {
    e->accept();
    const Message down = KeyMessageOf(*e, true);
    SendTo(this, down);
    if (down.character != 0 && (down.modifiers & mod::kAlt) == 0) {
      Message c = down;
      c.id = Msg::Char;
      SendTo(this, c);
    }
  }

  void keyReleaseEvent(QKeyEvent* e) override {
    e->accept();
    SendTo(this, KeyMessageOf(*e, false));
  }

  void mousePressEvent(QMouseEvent* e) override { SendMouse(*e, ButtonMessage(e->button(), false, false)); }
  void mouseReleaseEvent(QMouseEvent* e) override { SendMouse(*e, ButtonMessage(e->button(), true, false)); }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    SendMouse(*e, ButtonMessage(e->button(), false, doubleClicks_));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Layer().mouseWindow = KnownHandleOf(this);
    Message cursor;
    cursor.id = Msg::SetCursor;
    cursor.hitTest = 1;
    SendTo(this, cursor);
    SendMouse(*e, Msg::MouseMove);
  }

  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    Message m;
    m.id = Msg::MouseWheel;
    m.wheelDelta = e->angleDelta().y();
    const QPoint global = e->globalPosition().toPoint();
    m.point = {global.x(), global.y()};
    m.modifiers = ModifiersOf(e->modifiers().toInt(), e->buttons().toInt());
    SendTo(this, m);
  }

  // The focus that the window system's activation of a window shown without
  // activation brings, and takes away again, is not the program's.
  void focusInEvent(QFocusEvent* e) override {
    if (e->reason() == Qt::ActiveWindowFocusReason && ActivationKeptElsewhere(KnownHandleOf(QWidget::window()))) return;
    Message m;
    m.id = Msg::SetFocus;
    m.other = Layer().lastFocus;
    Layer().lastFocus = KnownHandleOf(this);
    SendTo(this, m);
  }
  void focusOutEvent(QFocusEvent* e) override {
    if (e->reason() == Qt::ActiveWindowFocusReason && ActivationKeptElsewhere(KnownHandleOf(QWidget::window()))) return;
    Message m;
    m.id = Msg::KillFocus;
    m.other = KnownHandleOf(QApplication::focusWidget());
    SendTo(this, m);
  }

  // Closing from the title bar or the window manager is the system menu's
  // close command; the procedure decides.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (!CloseAllowedBySystemMenu(KnownHandleOf(this))) return;
    Message m;
    m.id = Msg::SysCommand;
    m.sysCommand = SysCommandCode::Close;
    SendTo(this, m);
  }

  // Context menus come from the button-up and key messages (see DefaultProcedure).
  void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

 private:
  static Msg ButtonMessage(Qt::MouseButton button, bool up, bool doubleClick) {
    if (button == Qt::RightButton) {
      return up ? Msg::RightButtonUp : doubleClick ? Msg::RightButtonDoubleClick : Msg::RightButtonDown;
    }
    if (button == Qt::MiddleButton) return up ? Msg::MiddleButtonUp : Msg::MiddleButtonDown;
    return up ? Msg::LeftButtonUp : doubleClick ? Msg::LeftButtonDoubleClick : Msg::LeftButtonDown;
  }

  void SendMouse(QMouseEvent& e, Msg id) {
    e.accept();
    Message m;
    m.id = id;
    const Point offset = ClientOffsetOf(this);
    const QPoint p = e.position().toPoint();
    m.point = {p.x() - offset.x, p.y() - offset.y};
    m.modifiers = ModifiersOf(e.modifiers().toInt(), e.buttons().toInt());
    SendTo(this, m);
  }

  void SendShow(bool spontaneous, bool shown) {
    if (spontaneous) return;
    Message m;
    m.id = Msg::Show;
    m.flag = shown;
    SendTo(this, m);
  }

  // A minimise, maximise or restore that the window system did on its own
  // is offered to the procedure as a system command; when the procedure
  // keeps it from the default handling, the window goes back, unless the
  // procedure minimised the window's owner instead (a work window minimises
  // the program): the window then stays minimised with its owner, as put
  // back the window system would bring the owner back with it.
  void OnStateChange(Qt::WindowStates oldState) {
    WindowLayerState& layer = Layer();
    if (!layer.applyingState) {
      Message m;
      m.id = Msg::SysCommand;
      m.sysCommand = isMinimized()   ? SysCommandCode::Minimise
                     : isMaximized() ? SysCommandCode::Maximise
                                     : SysCommandCode::Restore;
      layer.sysCommandDefaulted = false;
      layer.applyingState = true;
      SendTo(this, m);
      WindowRecord* record = RecordOf(KnownHandleOf(this));
      if (!layer.sysCommandDefaulted && record != nullptr) {
        record->minimisedWithOwner = isMinimized() && OwnerMinimised();
        if (!record->minimisedWithOwner) setWindowState(oldState);
      }
      layer.applyingState = false;
    }
    if (oldState.testFlag(Qt::WindowMinimized) && !isMinimized()) RestoreWindowsMinimisedWithThis();
    ReportSizeAndMove(this);
  }

  bool OwnerMinimised() const {
    const QWidget* owner = isWindow() && parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    return owner != nullptr && owner->isMinimized();
  }

  // The owned windows left minimised with this one come back with it.
  void RestoreWindowsMinimisedWithThis() {
    for (QWidget* owned : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      WindowRecord* record = owned->isWindow() ? RecordOf(KnownHandleOf(owned)) : nullptr;
      if (record == nullptr || !std::exchange(record->minimisedWithOwner, false) || !owned->isMinimized()) continue;
      WindowLayerState& layer = Layer();
      const bool was = std::exchange(layer.applyingState, true);
      owned->setWindowState(owned->windowState() & ~Qt::WindowMinimized);
      layer.applyingState = was;
    }
  }

  bool doubleClicks_;
};

// A system menu whose close item was greyed or removed keeps the window open.
bool CloseAllowedBySystemMenu(WindowHandle window) {
  const WindowRecord* record = RecordOf(window);
  if (record == nullptr || record->systemMenu == kNoMenu) return true;
  const unsigned state = MenuItemState(record->systemMenu, MenuItemRef::Id(kSysItemClose));
  return state != menuflag::kClosed && (state & (menuflag::kGrey | menuflag::kDisabled)) == 0;
}

// An owned window with a caption stays above its owner: the window system
// keeps a window above the one it is transient for, and Qt names that owner
// to it only for its dialog and tool types.
Qt::WindowFlags TopLevelFlags(std::uint32_t style, std::uint32_t exStyle, bool owned) {
  const bool caption = (style & kStyleCaption) == kStyleCaption;
  Qt::WindowFlags flags = (exStyle & kExStyleToolWindow) != 0 ? Qt::Tool
                          : owned && caption                  ? Qt::Dialog
                                                              : Qt::Window;
  if (((style & kStylePopup) != 0 && !caption) || DrawsOwnCaption(style)) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((style & kStyleSysMenu) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((style & kStylePopup) == 0 && (style & kStyleMinimiseBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if ((style & kStylePopup) == 0 && (style & kStyleMaximiseBox) != 0) flags |= Qt::WindowMaximizeButtonHint;
  }
  if ((exStyle & kExStyleTopMost) != 0) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

QWidget* MakeAppWidget(const WindowSpec& spec, const WindowClass& windowClass, QWidget* parentOrOwner) {
  const bool child = (spec.style & kStyleChild) != 0;
  auto* widget = new AppWidget(parentOrOwner, child ? Qt::Widget : TopLevelFlags(spec.style, spec.exStyle, parentOrOwner != nullptr),
                               windowClass.doubleClicks);
  if (!child && (spec.style & kStylePopup) != 0 && (spec.style & kStyleCaption) != kStyleCaption) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  if (!child && DrawsOwnCaption(spec.style)) AddDrawnCaption(widget);
  return widget;
}

}  // namespace platform
