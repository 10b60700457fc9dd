// Tooltips: texts for tools (windows), given once or asked from the owner
// each time the tip shows; the whole tip can be switched off and on.
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <map>

#include "platform/internal/control_internal.h"
#include "platform/controls.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// A hidden widget that gives the tooltip a handle and watches its tools; the text itself is drawn
// by Qt's shared QToolTip.
class ToolTipControl : public QWidget {
 public:
  // The explicit hide matters: a child hidden this way stays hidden when its parent is shown.
  explicit ToolTipControl(QWidget* owner) : QWidget(owner), owner_(owner) { hide(); }

  struct Tool {
    int id = 0;
    QString text;
  };

  // Adding a tool again replaces its id and text. Qt keeps one entry for a filter installed twice,
  // so the tip event is still handled once.
  void Add(QWidget* tool, int id, const QString& text) {
    tools_[tool] = {id, text};
    tool->installEventFilter(this);
  }

  // Tries in order: nothing when switched off or the tool is unknown, then the fixed text, then
  // the owner's answer. That answer is not stored, so the owner can give a different text each
  // time.
  QString TextFor(QWidget* tool) {
    const auto it = tools_.find(tool);
    if (!active || it == tools_.end()) return {};
    if (!it->second.text.isEmpty()) return it->second.text;
    NotifyInfo info;
    info.from = HandleOf(this);
    info.idFrom = it->second.id;
    info.code = notify::kNotifyNeedText;
    Message m;
    m.id = Msg::Notify;
    m.notify = &info;
    m.control = HandleOf(this);
    // The owner must fill info.text before SendTo returns, since info lives on this stack frame.
    if (owner_ != nullptr) SendTo(owner_, std::move(m));
    return QtString(info.text);
  }

  bool active = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* tool = qobject_cast<QWidget*>(watched);
      const QString text = TextFor(tool);
      if (text.isEmpty()) {
        // Clears a tip that may still be showing from another tool.
        QToolTip::hideText();
      } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, tool);
      }
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> owner_;
  std::map<QWidget*, Tool> tools_;
};

}  // namespace

WindowHandle CreateToolTip(WindowHandle owner) {
  QWidget* o = WidgetOf(owner);
  if (o == nullptr) return kNoWindow;
  return AdoptControl(new ToolTipControl(o), "TOOLTIP", 0, 0, 0, {});
}

void AddTool(WindowHandle tip, WindowHandle tool, int toolId, std::string_view text) {
  auto* t = ControlAs<ToolTipControl>(tip);
  QWidget* w = WidgetOf(tool);
  if (t != nullptr && w != nullptr) t->Add(w, toolId, QtString(text));
}

void ActivateToolTip(WindowHandle tip, bool active) {
  if (auto* t = ControlAs<ToolTipControl>(tip)) {
    t->active = active;
    // The flag only affects later requests, so a tip already on screen has to be hidden here.
    if (!active) QToolTip::hideText();
  }
}

std::string ToolTipTextFor(WindowHandle tip, WindowHandle tool) {
  auto* t = ControlAs<ToolTipControl>(tip);
  // A tool handle without a widget gives a null key, which AddTool never stores, so the result is
  // empty.
  return t != nullptr ? t->TextFor(WidgetOf(tool)).toStdString() : std::string{};
}

}  // namespace platform
