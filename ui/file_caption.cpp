#include "ui/file_caption.h"

#include "services/shell_state.h"
#include "ui/notifications.h"

namespace ui {

std::string FileWithCodesCaption() {
  // The path is shown as it is: file names are case-sensitive here.
  std::string text = services::ShellState().currentFilePath;
  if (Notifications().codesCaption) {
    const std::string caption = Notifications().codesCaption();
    if (!caption.empty()) text += "-" + caption;
  }
  return text;
}

}  // namespace ui
