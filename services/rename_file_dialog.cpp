#include "services/rename_file_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace services {
namespace {

using platform::WindowHandle;

constexpr int kPathLabel = 100;
constexpr int kNameEdit = 102;
constexpr int kNameLimit = 200;
constexpr std::size_t kNameTaken = 255;

struct RenameDialog {
  std::string path;
  std::string entered;
};

RenameDialog& Current() {
  static RenameDialog d;
  return d;
}

std::intptr_t RenombrarArchivoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      CentreDialog(m.window);
      platform::SetItemText(m.window, kPathLabel, Current().path);
      const WindowHandle edit = platform::DialogItem(m.window, kNameEdit);
      platform::SetEditLimit(edit, kNameLimit);
      platform::SetItemText(m.window, kNameEdit, Current().path);
      platform::GiveFocus(edit);
      platform::SelectAllEditText(edit);
      return 0;
    }
    case platform::Msg::Command:
      if (m.commandId == 1) {
        Current().entered = platform::ItemText(m.window, kNameEdit).substr(0, kNameTaken);
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

std::string AskNewFileName(WindowHandle owner, const std::string& path) {
  Current() = {path, {}};
  if (RunDialogInModalLevel("RenombrarArchivo", owner, RenombrarArchivoDlgProc) != 1) return {};
  return Current().entered;
}

}  // namespace services
