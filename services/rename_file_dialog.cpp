/*
 * Runs a modal dialog that shows one text, lets the user edit another and hands back what was
 * accepted. The caller's values go into one static record before the dialog starts; the dialog
 * procedure fills the controls from it on creation and stores the typed text there on acceptance,
 * where the caller reads it after the modal run ends. As the record is shared, a second run
 * started from inside the first would overwrite its values.
 */
#include "services/rename_file_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace services {
namespace {

using platform::WindowHandle;

constexpr int kShownLabel = 100;
constexpr int kTextEdit = 102;
constexpr int kTextLimit = 200;
constexpr std::size_t kRenameTaken = 255;

struct PathDialog {
  std::string shown;
  std::string initial;
  std::size_t taken = 0;
  std::string entered;
};

PathDialog& Current() {
  static PathDialog d;
  return d;
}

std::intptr_t PathDialogProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      CentreDialog(m.window);
      platform::SetItemText(m.window, kShownLabel, Current().shown);
      const WindowHandle edit = platform::DialogItem(m.window, kTextEdit);
      platform::SetEditLimit(edit, kTextLimit);
      platform::SetItemText(m.window, kTextEdit, Current().initial);
      platform::GiveFocus(edit);
      platform::SelectAllEditText(edit);
      return 0;
    }
    case platform::Msg::Command:
      if (m.commandId == 1) {
        // Read before the dialog ends, while the edit still exists. The cut counts bytes: with
        // taken 3, "abcd" is stored as "abc".
        Current().entered = platform::ItemText(m.window, kTextEdit).substr(0, Current().taken);
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

std::optional<std::string> AskPathInDialog(std::string_view templateName, WindowHandle owner,
                                           const std::string& shown, const std::string& initial,
                                           std::size_t taken) {
  Current() = {shown, initial, taken, {}};
  // Only result 1 is an acceptance, so an accepted empty text still differs from a cancelled
  // dialog here.
  if (RunDialogInModalLevel(templateName, owner, PathDialogProc) != 1) return std::nullopt;
  return Current().entered;
}

std::string AskNewFileName(WindowHandle owner, const std::string& path) {
  return AskPathInDialog("RenombrarArchivo", owner, path, path, kRenameTaken).value_or(std::string());
}

}  // namespace services
