/*
 * Keeps one shared flag, which EndChoice overwrites on each call before it ends the dialog.
 */
#include "ui/choice_ending.h"

#include "platform/dialog.h"

namespace ui {

int& ChoiceClosedWithEnter() {
  static int closedWithEnter = 0;
  return closedWithEnter;
}

void EndChoice(platform::WindowHandle dialog, int command, int result) {
  ChoiceClosedWithEnter() = command == 1 ? 1 : 0;
  platform::EndDialog(dialog, result);
}

}  // namespace ui
