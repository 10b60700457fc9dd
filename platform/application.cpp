#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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
std::unique_ptr<QTranslator> g_translator;

// The standard dialogs (files, colours, fonts, printers) speak Spanish like
// the rest of the program, whatever the user's locale.
void LoadSpanishTranslation() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  g_translator = std::make_unique<QTranslator>();
  if (g_translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(g_translator.get());
  }
}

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
  LoadSpanishTranslation();
  StartSurfaceHooks();
  StartSystemEvents();
}

void ShutdownApplication() {
  g_translator.reset();
  g_app.reset();
}

bool ApplicationStarted() { return g_app != nullptr; }

}  // namespace platform
