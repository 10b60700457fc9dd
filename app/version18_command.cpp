#include "app/version18_command.h"

#include <cstdint>

#include "app/command_table.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"

namespace app {
namespace {

constexpr int kSaveAsMode = 3;
constexpr int kNotesEdit = 200;
constexpr int kContinueButton = 1;
constexpr int kCancelButton = 2;
constexpr int kStrSaveQuestion = 13;  // "¿Grabar?"
constexpr std::intptr_t kAskToSave = 1;

// AvisoNotasEditor: the notes text, and with parameter 1 the first button
// asks "¿Grabar?". 1 for the first button, -1 for "Cancelar".
std::intptr_t AvisoNotasEditorDlgProc(const platform::Message& message) {
  const platform::WindowHandle dialog = message.window;
  switch (message.id) {
    case platform::Msg::Create:
      services::CentreDialog(dialog);
      platform::SetItemText(dialog, kNotesEdit, platform::Utf8From1252(files::TimetableFile().notesText));
      if (message.createParam == kAskToSave) {
        platform::SetItemText(dialog, kContinueButton, services::LoadResString(kStrSaveQuestion));
      }
      platform::FocusItem(dialog, kContinueButton);
      return 0;
    case platform::Msg::Command:
      if (message.commandId == kContinueButton) platform::EndDialog(dialog, 1);
      if (message.commandId == kCancelButton) platform::EndDialog(dialog, -1);
      return 1;
    default:
      return 0;
  }
}

// The writer of the version 18 file: the notes editor's text goes into the
// file only when the user says so.
// The gap warning over the working timetable's base tables; without them
// (a build that failed) the write goes on unwarned.
int WarnBeforeVersion18() {
  if (model::BuildBaseTables(true, 0) != 0) return 1;
  const int answer = ui::WarnSingleGroupsWithGaps();
  model::FreeBaseTables(true);
  return answer < 0 ? answer : 1;
}

bool WriteVersion18(std::vector<std::uint8_t>& out, int) {
  files::Version18Answers answers;
  answers.groupsWarning = WarnBeforeVersion18();
  if (answers.groupsWarning < 0) return false;
  if (files::Notifications().collectNotesText) files::Notifications().collectNotesText();
  if (!files::TimetableFile().notesText.empty()) {
    answers.writeNotes =
        services::RunDialogInModalLevel("AvisoNotasEditor", services::ShellState().mainWindow, AvisoNotasEditorDlgProc, kAskToSave) == 1;
  }
  return files::WriteVersion18File(out, answers) == 1;
}

}  // namespace

void RegisterVersion18Command() {
  files::RegisterDataKindWriter(files::kKindVersion18, WriteVersion18);
  RegisterCommandAction(kCmdSaveAsVersion18,
                        [](int) { files::ChooseDataFile(services::ShellState().mainWindow, files::kKindVersion18, kSaveAsMode); });
}

}  // namespace app
