// The font dialog worked as a user would, without showing it: the test gets
// back what the dialog would have answered.
#include "platform/internal/font_chooser_dialog.h"
#include "platform/testing/chooser_script.h"

namespace platform::driver {

ChooserReply TypeSizeInFontDialog(const ChooserRequest& request, const std::string& typed) {
  FontChooserDialog dialog(request);
  dialog.TypeSizeAndConfirm(typed);
  return dialog.Reply();
}

}  // namespace platform::driver
