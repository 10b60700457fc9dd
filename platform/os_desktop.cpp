// The user's browser and the clipboard.
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/internal/canvas_qt.h"
#include "platform/os.h"
#include "platform/internal/os_hooks.h"

namespace platform {
namespace {

BrowserRecorder& BrowserRecording() {
  static BrowserRecorder recorder;
  return recorder;
}

// A web address keeps its scheme; a local file, optionally followed by
// "#anchor", becomes a file address.
QUrl UrlOf(std::string_view addressOrPath) {
  const QString text = QtString(addressOrPath);
  if (!text.startsWith(QLatin1Char('/'))) return QUrl(text, QUrl::StrictMode);
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  QUrl url = QUrl::fromLocalFile(hash < 0 ? text : text.left(hash));
  if (hash >= 0) url.setFragment(text.mid(hash + 1));
  return url;
}

}  // namespace

void SetBrowserRecorder(BrowserRecorder recorder) { BrowserRecording() = std::move(recorder); }

bool OpenInBrowser(std::string_view addressOrPath) {
  if (BrowserRecording()) return BrowserRecording()(addressOrPath);
  const QUrl url = UrlOf(addressOrPath);
  return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}

std::string ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard == nullptr ? std::string() : clipboard->text().toStdString();
}

}  // namespace platform
