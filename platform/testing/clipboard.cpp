/*
 * Sets Qt's clipboard for tests, or does nothing when there is none.
 */
#include "platform/testing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace platform::driver {

void SetClipboardText(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  if (text.empty()) {
    clipboard->clear();
  } else {
    // A view need not end in a null, so its length is passed.
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
}

}  // namespace platform::driver
