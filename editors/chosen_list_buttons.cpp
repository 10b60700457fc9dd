/*
 * Brings the enabled state of a dialog's accept and remove buttons into line with its list of
 * chosen fields, reading the list afresh on each call, so a change of rows or selection shows only
 * after another call.
 */
#include "editors/chosen_list_buttons.h"

#include "platform/controls.h"
#include "platform/dialog.h"

namespace editors {
namespace {

constexpr int kAccept = 99;
constexpr int kChosenList = 202;
constexpr int kRemove = 203;
constexpr int kChosenListSwitch = 204;

}  // namespace

void EnableListDialogButtons(platform::WindowHandle dialog) {
  const platform::WindowHandle chosen = platform::DialogItem(dialog, kChosenList);
  const bool any = platform::ListCount(chosen) > 0;
  platform::EnableItem(dialog, kAccept, any);
  platform::EnableItem(dialog, kRemove, platform::ListCurrent(chosen) >= 0);
  if (platform::DialogItem(dialog, kChosenListSwitch) != platform::kNoWindow) platform::EnableItem(dialog, kChosenList, any);
}

}  // namespace editors
