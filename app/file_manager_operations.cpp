// The operations behind the file manager's commands: a new mask, opening the
// selected timetable, deleting it to the desktop trash, renaming or moving
// it, copying it, and saving the open timetable into the folder shown. Each
// reports its own failures and says whether it changed the folder.
#include <string>

#include "app/file_manager_state.h"
#include "app/file_strings.h"
#include "files/files.h"
#include "files/notifications.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/rename_file_dialog.h"
#include "services/shell_state.h"

namespace app {
namespace {

constexpr int kStrReplaceFile = 8;       // "¿Desea reemplazar el archivo?"
constexpr int kStrOpenFile = 75;         // "Recuperar el archivo:\n"
constexpr int kStrDeleteFile = 76;       // "Borrar el archivo:\n"
constexpr int kStrBadName = 81;          // "El nombre de archivo no es válido"
constexpr int kStrDeleteFailed = 228;    // "No se ha podido borrar el archivo"
constexpr int kStrReadOnly = 229;        // "El archivo está marcado de sólo lectura"
constexpr int kStrCopyFailed = 272;      // "Error al copiar el archivo"
constexpr std::size_t kMaskPathTaken = 200;
constexpr std::size_t kCopyTaken = 260;
constexpr std::size_t kSaveTaken = 255;
constexpr std::size_t kMaxSavedPath = 4095;
constexpr int kQuestionNoDefault = services::kStyleQuestion | services::kStyleSecondDefault;

}  // namespace

int AskFileMask(platform::WindowHandle owner, std::string& text) {
  const std::string& mask = FileManager().maskPath;
  const auto answer = services::AskPathInDialog("PideMasArchivos", owner, mask, mask, kMaskPathTaken);
  if (!answer) return 0;
  text = *answer;
  return 1;
}

int OpenSelectedTimetable(platform::WindowHandle window) {
  std::string path;
  if (SelectedFilePath(window, path) < 0 || services::TimetableExtensionIndex(path) < 0) return 0;
  if (services::AskYesNoByIdWithText(kStrOpenFile, kQuestionNoDefault, path) != platform::kAnswerYes) return 0;
  if (files::AskSaveChanges(window) == platform::kAnswerCancel) return 0;
  return files::OpenTimetableFile(path, window) > 0 ? 1 : 0;
}

int DeleteSelectedFile(platform::WindowHandle window) {
  std::string path;
  if (SelectedFilePath(window, path) < 0) return 0;
  if (platform::IsReadOnlyFile(path)) {
    services::ShowErrorByIdWithText(kStrReadOnly, path, '\n');
    return 0;
  }
  if (services::AskYesNoByIdWithText(kStrDeleteFile, kQuestionNoDefault, path) != platform::kAnswerYes) return 0;
  if (platform::DeleteFileToRecycleBin(path)) return 1;
  services::ShowErrorById(kStrDeleteFailed);
  return 0;
}

int RenameOrMoveSelectedFile(platform::WindowHandle window) {
  std::string path;
  if (SelectedFilePath(window, path) < 0) return 0;
  const std::string target = services::AskNewFileName(window, path);
  if (target.empty()) return 0;
  return files::RenameFileChecked(path, target) == 0 ? 1 : 0;
}

void CopySelectedFile(platform::WindowHandle window) {
  std::string source;
  if (SelectedFilePath(window, source) < 0) return;
  const auto target = services::AskPathInDialog("CopiarArchivo", window, source, source, kCopyTaken);
  if (!target) return;
  const bool exists = files::KindOfPath(*target) != files::PathKind::Missing;
  if (exists &&
      services::AskYesNoWithLines(kStrReplaceFile, kQuestionNoDefault, kStrFileExists, *target) != platform::kAnswerYes) {
    return;
  }
  if (!platform::CopyFileTo(source, *target, exists)) services::ShowErrorByIdWithText(kStrCopyFailed, source, '\n');
}

void SaveTimetableFromFileManager(platform::WindowHandle window) {
  std::string proposal = FileNamePart(services::ShellState().currentFilePath);
  for (;;) {
    const auto typed = services::AskPathInDialog("GrabaArchivo", window, {}, proposal, kSaveTaken);
    if (!typed) return;
    proposal = *typed;
    std::string path = *typed;
    if (path.find('/') == std::string::npos) {
      path = MaskFolder(FileManager().maskPath) + path;
      if (path.size() + 4 > kMaxSavedPath) {
        services::ShowErrorById(kStrBadName);
        continue;
      }
    }
    path = files::WithExtension(path, ".tod");
    if (files::KindOfPath(path) != files::PathKind::Missing) {
      const int answer = services::AskYesNoCancelWithLines(kStrReplaceFile, kQuestionNoDefault, kStrFileExists, path);
      if (answer == platform::kAnswerCancel) return;
      if (answer == platform::kAnswerNo) continue;
    }
    if (files::Notifications().collectNotesText) files::Notifications().collectNotesText();
    if (files::WriteDataFile(files::kKindTimetable, path, model::ParameterWord(model::kBackupModeOffset)) == -1) continue;
    files::TimetableSavedAs(path);
    return;
  }
}

}  // namespace app
