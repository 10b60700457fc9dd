/*
 * Builds the caption of the open file from the shell state's path, lets an optional notification
 * extend it, and puts a label before it for status lines.
 */
#include "ui/file_caption.h"

#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "ui/notifications.h"

namespace ui {

std::string GetPathWithCodesCaption(char separator) {
  // The path keeps its case: file names are case-sensitive here.
  std::string text = platform::ShownFileName(services::ShellState().currentFilePath);
  // The hook may be unset; then the path stands alone.
  if (Notifications().codesCaption) Notifications().codesCaption(text, separator);
  return text;
}

std::string CurrentFileStatusText() {
  constexpr char kFileStatusSeparator = '-';
  const std::string label = services::LoadResString(services::kStrFileLabel);
  if (label.empty()) return label;
  return label + GetPathWithCodesCaption(kFileStatusSeparator);
}

}  // namespace ui
