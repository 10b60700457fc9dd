// The folder choice of the file manager: a folder typed, taken from the
// folder shown or chosen in the folder browser, accepted only when it exists.
#include <filesystem>
#include <string>

#include "app/file_manager_state.h"
#include "platform/choosers.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace app {
namespace {

// Runs a modal dialog that asks for a folder and hands back only one that exists when it is
// accepted. ChooseFolderInDialog puts the starting text into the static Choice, the dialog
// procedure shows it in the edit, and command 1 writes the edit's text back there once
// FolderExists agrees. The caller's string is replaced only after that result. Since Choice is
// shared by every run, one run must end before another starts.
constexpr int kFolderEdit = 102;
constexpr int kShownFolderButton = 139;
constexpr int kBrowseButton = 140;
constexpr int kEditLimit = 200;
constexpr std::size_t kTaken = 255;
constexpr int kStrInvalidFolder = 5363;  // "El directorio introducido no es válido"
constexpr int kStrBrowseTitle = 5364;    // "Seleccione el directorio"

struct FolderChoice {
  std::string text;
};

FolderChoice& Choice() {
  static FolderChoice choice;
  return choice;
}

// The folder of the mask path without its final '/', unless it is the root.
std::string ShownFolder() {
  std::string folder = MaskFolder(FileManager().maskPath);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::intptr_t FolderChoiceDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const platform::WindowHandle edit = platform::DialogItem(m.window, kFolderEdit);
      platform::SetEditLimit(edit, kEditLimit);
      platform::SetItemText(m.window, kFolderEdit, Choice().text);
      platform::GiveFocus(edit);
      platform::SelectAllEditText(edit);
      return 0;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kShownFolderButton: platform::SetItemText(m.window, kFolderEdit, ShownFolder()); break;
        case kBrowseButton:
          // The browser returns the text it was given when cancelled, so the edit can be set
          // without testing the outcome.
          platform::SetItemText(m.window, kFolderEdit,
                                BrowseForFolder(m.window, platform::ItemText(m.window, kFolderEdit)));
          break;
        case 1: {
          const std::string text = platform::ItemText(m.window, kFolderEdit).substr(0, kTaken);
          if (FolderExists(text) == 0) {
            services::ShowErrorById(kStrInvalidFolder);
            // Leaves without EndDialog, so the dialog stays open with the typed text still in the
            // edit.
            break;
          }
          Choice().text = text;
          platform::EndDialog(m.window, 1);
          break;
        }
        case 2: platform::EndDialog(m.window, -1); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int FolderExists(const std::string& text) {
  std::error_code error;
  // With the error code a folder that cannot be examined counts as missing instead of throwing.
  return !text.empty() && std::filesystem::is_directory(text, error) ? 1 : 0;
}

std::string BrowseForFolder(platform::WindowHandle owner, const std::string& text) {
  const auto chosen = platform::ChooseFolder(owner, services::LoadResString(kStrBrowseTitle), text);
  return chosen ? chosen->string() : text;
}

int ChooseFolderInDialog(platform::WindowHandle owner, std::string& text) {
  Choice().text = text;
  if (services::RunDialogInModalLevel("EligeDirectorio", owner, FolderChoiceDlgProc) != 1) return -1;
  text = Choice().text;
  return 1;
}

}  // namespace app
