// The file dialog worked as a user would, without showing it: the test sees
// its rows and buttons and gets back what the dialog would have answered.
#include "platform/internal/file_chooser_dialog.h"
#include "platform/testing/chooser_script.h"

namespace platform::driver {

std::vector<std::string> FileDialogButtonTexts(const ChooserRequest& request) {
  return FileChooserDialog(request).ButtonTexts();
}

std::vector<std::string> FileDialogEntries(const ChooserRequest& request) {
  return FileChooserDialog(request).ShownEntries();
}

ChooserReply OpenFileDialogEntries(const ChooserRequest& request, const std::vector<std::string>& shownNames) {
  FileChooserDialog dialog(request);
  for (const std::string& name : shownNames) {
    if (!dialog.OpenEntry(name)) break;
  }
  return dialog.Reply();
}

ChooserReply TypeInFileDialog(const ChooserRequest& request, const std::string& typed) {
  FileChooserDialog dialog(request);
  dialog.ConfirmTypedName(typed);
  return dialog.Reply();
}

}  // namespace platform::driver
