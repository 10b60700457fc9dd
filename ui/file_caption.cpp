#include "ui/file_caption.h"

#include "services/shell_state.h"
#include "ui/notifications.h"

namespace ui {

std::string FileWithCodesCaption(char separator) {
  // The path is shown as it is: file names are case-sensitive here.
  std::string text = services::ShellState().currentFilePath;
  if (Notifications().codesCaption) Notifications().codesCaption(text, separator);
  return text;
}

}  // namespace ui
