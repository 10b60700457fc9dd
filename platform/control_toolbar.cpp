// Tool bars: buttons from a strip of square images, separators, enabling,
// and tips asked from the parent by command id.
#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <map>
#include <vector>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// A tool bar that keeps itself along its parent's top edge and speaks to the parent by command id.
// It filters the events of the parent, to follow its size, and of its own buttons, to supply their
// tips.
class ToolBarControl : public QToolBar {
 public:
  // The parent must not be null, as it is used at once; CreateToolBar checks this first.
  explicit ToolBarControl(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    parent->installEventFilter(this);
  }

  // Along the top of the parent's client area, below its menu bar.
  void Follow() {
    QWidget* p = parentWidget();
    const Point offset = ClientOffsetOf(p);
    // The height comes from the size hint, so it follows the icon size and the buttons already
    // added.
    setGeometry(offset.x, offset.y, ClientSizeOf(p).width, sizeHint().height());
  }

  void AddButton(const ToolButton& button, const QPixmap& strip, bool flat) {
    // Separators are recorded as 0 to keep their place in the order that ToolButtonCommands
    // returns.
    order_.push_back(button.image < 0 ? 0 : button.command);
    if (button.image < 0) {
      addSeparator();
      return;
    }
    const int side = strip.height();
    QIcon icon;
    // With a strip 160 wide and 16 high, image 3 needs 64 pixels and is cut from x = 48. Image 10
    // would need 176, so that button gets an empty icon. A strip that failed to load has height 0
    // and fails the first test.
    if (side > 0 && (button.image + 1) * side <= strip.width()) icon = QIcon(strip.copy(button.image * side, 0, side, side));
    QAction* action = addAction(icon, QString());
    action->setEnabled(button.enabled);
    // Copied because the lambda outlives the button reference, which points into the caller's
    // list.
    const int command = button.command;
    connect(action, &QAction::triggered, this, [this, command] {
      SendToParent(this, CommandMessage(command, notify::kClicked, HandleOf(this)));
    });
    // If a command is added twice, the later action replaces the earlier one here, and ActionOf
    // finds the later one.
    actions_[command] = action;
    if (QWidget* w = widgetForAction(action)) {
      w->installEventFilter(this);
      // Ties the widget under the mouse back to its command, for eventFilter and ToolButtonAt.
      w->setProperty("vakoCommand", command);
      if (auto* tool = qobject_cast<QToolButton*>(w)) tool->setAutoRaise(flat);
    }
  }

  const std::vector<int>& Order() const { return order_; }
  bool tipsActive = true;

  // Asks the parent for the text. The message points at a local NotifyInfo, so the answer must be
  // in info.text by the time SendToParent returns.
  QString TipFor(int command) {
    if (!tipsActive) return {};
    NotifyInfo info;
    info.from = HandleOf(this);
    info.idFrom = command;
    info.code = notify::kNotifyNeedText;
    Message m;
    m.id = Msg::Notify;
    m.notify = &info;
    SendToParent(this, std::move(m));
    return QtString(info.text);
  }

  QAction* ActionOf(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The resize is not swallowed; it goes on to the parent after the bar has moved.
    if (watched == parentWidget() && event->type() == QEvent::Resize) Follow();
    if (event->type() == QEvent::ToolTip && watched != parentWidget()) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString tip = TipFor(watched->property("vakoCommand").toInt());
      if (tip.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(help->globalPos(), tip, qobject_cast<QWidget*>(watched));
      }
      // Swallowed even when there is no tip, so that Qt's own tip handling does not run for the
      // button.
      return true;
    }
    return QToolBar::eventFilter(watched, event);
  }

 private:
  std::map<int, QAction*> actions_;
  std::vector<int> order_;
};

ToolBarControl* ToolBarOf(WindowHandle handle) { return ControlAs<ToolBarControl>(handle); }

}  // namespace

// The icon size is set before the buttons, and the buttons are added before the size hint is read,
// so the hint covers both. Follow then moves the bar from the provisional rectangle to its place
// in the client area. Without a strip image the bar keeps Qt's default icon size. Returns
// kNoWindow when the parent has no widget.
WindowHandle CreateToolBar(WindowHandle parent, int id, std::string_view strip, const std::vector<ToolButton>& buttons,
                           bool flat) {
  QWidget* p = WidgetOf(parent);
  if (p == nullptr) return kNoWindow;
  auto* bar = new ToolBarControl(p);
  const QPixmap images(QStringLiteral(":/bitmaps/") + QtString(strip) + QStringLiteral(".png"));
  if (images.height() > 0) bar->setIconSize(QSize(images.height(), images.height()));
  for (const ToolButton& button : buttons) bar->AddButton(button, images, flat);
  const WindowHandle handle =
      AdoptControl(bar, "TOOLBAR", id, kStyleChild | kStyleVisible, 0, {0, 0, p->width(), bar->sizeHint().height()});
  bar->Follow();
  return handle;
}

void EnableToolButton(WindowHandle bar, int command, bool enabled) {
  ToolBarControl* b = ToolBarOf(bar);
  if (QAction* action = b != nullptr ? b->ActionOf(command) : nullptr) action->setEnabled(enabled);
}

bool ToolButtonEnabled(WindowHandle bar, int command) {
  ToolBarControl* b = ToolBarOf(bar);
  QAction* action = b != nullptr ? b->ActionOf(command) : nullptr;
  return action != nullptr && action->isEnabled();
}

int ToolBarHeight(WindowHandle bar) {
  ToolBarControl* b = ToolBarOf(bar);
  return b != nullptr ? b->height() : 0;
}

int ToolButtonAt(WindowHandle bar, Point client) {
  ToolBarControl* b = ToolBarOf(bar);
  QWidget* w = b != nullptr ? b->childAt(client.x, client.y) : nullptr;
  // A child without the property, such as a separator, yields an invalid variant, which converts
  // to 0.
  return w != nullptr ? w->property("vakoCommand").toInt() : 0;
}

std::vector<int> ToolButtonCommands(WindowHandle bar) {
  ToolBarControl* b = ToolBarOf(bar);
  return b != nullptr ? b->Order() : std::vector<int>();
}

void ActivateToolBarTips(WindowHandle bar, bool active) {
  if (ToolBarControl* b = ToolBarOf(bar)) b->tipsActive = active;
}

std::string ToolButtonTip(WindowHandle bar, int command) {
  ToolBarControl* b = ToolBarOf(bar);
  // The command is looked up first, so the parent is not asked about a button the bar does not
  // have.
  return b != nullptr && b->ActionOf(command) != nullptr ? b->TipFor(command).toStdString() : std::string();
}

}  // namespace platform
