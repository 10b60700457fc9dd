/*
 * Edits a group of flags held in one preference byte through a modal dialog. AskCheckBoxOptions
 * publishes the caller's options in a static pointer and runs the dialog; the procedure then fills
 * the boxes on creation and writes the byte only on acceptance, so cancelling leaves the
 * preference as it was. The pointer has to be set before the dialog starts, because the creation
 * message already reads it.
 */
#include "ui/check_box_options.h"

#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"

namespace ui {
namespace {

// The options of the dialog that is open (one modal dialog at a time).
const CheckBoxOptions*& OpenOptions() {
  static const CheckBoxOptions* open = nullptr;
  return open;
}

void ShowCheckBoxes(platform::WindowHandle dialog, const CheckBoxOptions& o) {
  services::CentreDialog(dialog);
  const int bits = services::pref::Byte(o.preference);
  for (int i = 0; i < o.boxes; ++i) services::SetItemChecked(dialog, o.firstBox + i, ((bits >> i) & 1) != 0);
}

void AcceptCheckBoxes(platform::WindowHandle dialog, const CheckBoxOptions& o) {
  int bits = 0;
  for (int i = 0; i < o.boxes; ++i) {
    if (services::IsItemChecked(dialog, o.firstBox + i)) bits |= 1 << i;
  }
  // The whole byte is replaced, so bits without a box become 0. With three boxes and the first and
  // last ticked, 1 | 4 stores 5.
  services::pref::SetByte(o.preference, static_cast<std::uint8_t>(bits));
  platform::EndDialog(dialog, 1);
}

std::intptr_t CheckBoxOptionsDlgProc(const platform::Message& m) {
  const CheckBoxOptions* o = OpenOptions();
  if (o == nullptr) return 0;
  switch (m.id) {
    case platform::Msg::Create: ShowCheckBoxes(m.window, *o); return 1;
    case platform::Msg::Command:
      if (m.commandId == 1) AcceptCheckBoxes(m.window, *o);
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      if (m.commandId == services::kHelpCommand) services::OpenHelpTopic(o->helpTopic);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskCheckBoxOptions(platform::WindowHandle owner, const CheckBoxOptions& options) {
  const CheckBoxOptions* outer = OpenOptions();
  OpenOptions() = &options;
  const int result = services::RunDialogInModalLevel(options.templateName, owner, CheckBoxOptionsDlgProc);
  // Puts back the options of an enclosing run, or null when there was none.
  OpenOptions() = outer;
  return result == 1 ? 1 : -1;
}

}  // namespace ui
