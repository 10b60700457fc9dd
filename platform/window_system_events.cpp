// Events of the whole session passed on to our top-level windows: the end of
// the session, a change of the screen size and a change of the system colours.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QWidget>

#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

std::vector<WindowHandle> TopLevelWindows() {
  std::vector<WindowHandle> tops;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const WindowHandle h = KnownHandleOf(widget);
    if (h != kNoWindow && WindowExists(h)) tops.push_back(h);
  }
  return tops;
}

void SendToTopLevels(const Message& message) {
  for (WindowHandle h : TopLevelWindows()) {
    if (WindowExists(h)) SendMsg(h, message);
  }
}

// Every window is asked; one refusal keeps the session from ending.
void OnCommitData(QSessionManager& manager) {
  Message query;
  query.id = Msg::QueryEndSession;
  bool allowed = true;
  for (WindowHandle h : TopLevelWindows()) {
    if (WindowExists(h) && SendMsg(h, query) == 0) {
      allowed = false;
      break;
    }
  }
  Message end;
  end.id = Msg::EndSession;
  end.flag = allowed;
  SendToTopLevels(end);
  if (!allowed) manager.cancel();
}

void WatchScreen(QScreen* screen) {
  if (screen == nullptr) return;
  QObject::connect(screen, &QScreen::geometryChanged, QApplication::instance(), [](const QRect& geometry) {
    Message m;
    m.id = Msg::DisplayChange;
    m.size = {geometry.width(), geometry.height()};
    SendToTopLevels(m);
  });
}

}  // namespace

void NoteSystemEvent(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::ApplicationPaletteChange || receiver != QApplication::instance()) return;
  Message m;
  m.id = Msg::SysColourChange;
  SendToTopLevels(m);
}

void StartSystemEvents() {
  auto* app = static_cast<QGuiApplication*>(QApplication::instance());
  QObject::connect(app, &QGuiApplication::commitDataRequest, app, OnCommitData);
  WatchScreen(QGuiApplication::primaryScreen());
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, WatchScreen);
}

}  // namespace platform
