// Send, post and the procedures of windows.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Carries a message through Qt's event queue, which owns the event and deletes it after delivery.
// PreviewEvent takes the message out again.
class PostedMessageEvent : public QEvent {
 public:
  explicit PostedMessageEvent(Message m) : QEvent(PostedType()), message(std::move(m)) {}
  static QEvent::Type PostedType() {
    // Registered once, on first use, so that all these events share the number PostedMessageOf
    // looks for.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  Message message;
};

struct CommandWatch {
  CommandObserver observer;
  int depth = 0;  // the chosen commands being carried out, one inside another
};

CommandWatch& Watch() {
  static CommandWatch watch;
  return watch;
}

// A command from a control counts only if that control is a toolbar; commands from other sources
// count without this test.
bool ChosenCommand(const Message& message) {
  if (message.id != Msg::Command) return false;
  return message.commandSource != CommandSource::Control || ClassNameOf(message.control) == "TOOLBAR";
}

std::intptr_t CallProcedure(const Message& message, const WindowProcedure& procedure) {
  return procedure ? procedure(message) : DefaultProcedure(message);
}

}  // namespace

void SetCommandObserver(CommandObserver observer) { Watch().observer = std::move(observer); }

// The pointer leads into the event and is valid only as long as the event lives.
const Message* PostedMessageOf(const QEvent* event) {
  if (event->type() != PostedMessageEvent::PostedType()) return nullptr;
  return &static_cast<const PostedMessageEvent*>(event)->message;
}

void RepostMessage(const Message& message) {
  // Quit belongs to no window, so it goes to the application object; PostMsg would refuse it for
  // want of a widget.
  if (message.id == Msg::Quit) {
    QCoreApplication::postEvent(QCoreApplication::instance(), new PostedMessageEvent(message));
  } else {
    PostMsg(message.window, message);
  }
}

std::intptr_t SendMsg(WindowHandle window, Message message) {
  WindowRecord* record = RecordOf(window);
  if (record == nullptr) return 0;
  message.window = window;
  // A copy, so that a procedure replaced or a window destroyed meanwhile stays callable.
  const WindowProcedure procedure = record->procedure;
  if (!ChosenCommand(message)) return CallProcedure(message, procedure);
  std::intptr_t result;
  {
    // Counted down however the procedure leaves.
    struct Depth {
      Depth() { ++Watch().depth; }
      ~Depth() { --Watch().depth; }
    } depth;
    result = CallProcedure(message, procedure);
  }
  // Only the outermost command reports. If one command sends another, the depth goes 1, 2, 1, 0
  // and the observer runs once, with the outer window, which may be destroyed by then.
  if (Watch().depth == 0 && Watch().observer) Watch().observer(window);
  return result;
}

// Queued on the widget itself, so Qt drops the message if the widget is destroyed before delivery.
bool PostMsg(WindowHandle window, Message message) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  message.window = window;
  QCoreApplication::postEvent(widget, new PostedMessageEvent(std::move(message)));
  return true;
}

// The old procedure is handed back so that the new one can call it. It is empty if the window is
// unknown.
WindowProcedure ReplaceProcedure(WindowHandle window, WindowProcedure procedure) {
  WindowRecord* record = RecordOf(window);
  if (record == nullptr) return {};
  WindowProcedure old = std::move(record->procedure);
  record->procedure = std::move(procedure);
  return old;
}

}  // namespace platform
