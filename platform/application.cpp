#include "platform/application.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Every event passes here once before delivery, so that the window layer
// can look at it first.
class Application final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    WindowLayerState& layer = Layer();
    ++layer.dispatchDepth;
    const bool result = PreviewEvent(receiver, event) || QApplication::notify(receiver, event);
    --layer.dispatchDepth;
    return result;
  }
};

std::unique_ptr<Application> g_app;

}  // namespace

void InitApplication(int& argc, char** argv) {
  if (g_app) return;
  const char* forced = std::getenv("QT_QPA_PLATFORM");
  if ((forced == nullptr || *forced == '\0') && std::getenv("DISPLAY") != nullptr) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  g_app = std::make_unique<Application>(argc, argv);
  // The program ends when it asks to (QuitMainLoop), not when its last window closes.
  g_app->setQuitOnLastWindowClosed(false);
  StartSurfaceHooks();
  StartSystemEvents();
}

void ShutdownApplication() { g_app.reset(); }

bool ApplicationStarted() { return g_app != nullptr; }

}  // namespace platform
