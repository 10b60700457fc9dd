#include "platform/application.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {
std::unique_ptr<QApplication> g_app;
}

void InitApplication(int& argc, char** argv) {
  if (g_app) return;
  const char* forced = std::getenv("QT_QPA_PLATFORM");
  if ((forced == nullptr || *forced == '\0') && std::getenv("DISPLAY") != nullptr) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  g_app = std::make_unique<QApplication>(argc, argv);
}

void ShutdownApplication() { g_app.reset(); }

bool ApplicationStarted() { return g_app != nullptr; }

}  // namespace platform
