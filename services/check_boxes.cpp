/*
 * Maps a dialog's check box state to a bool and back; on reading, a state other than Checked
 * counts as false.
 */
#include "services/check_boxes.h"

#include "platform/controls.h"
#include "platform/dialog.h"

namespace services {

bool IsItemChecked(platform::WindowHandle dialog, int id) {
  return platform::ItemCheck(dialog, id) == platform::CheckState::Checked;
}

void SetItemChecked(platform::WindowHandle dialog, int id, bool on) {
  platform::CheckItem(dialog, id, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
}

}  // namespace services
