// The file menu of the units window and the program-wide keys: timetable
// and days-and-periods files, closing, quitting, undo, notes and help.
#include "files/files.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kKindDaysPeriods = 4;
constexpr int kKindTimetable = 6;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;

platform::WindowHandle Owner() { return UnitsWindow().window; }

// A file read replaces the data: the window opens again on it.
void OpenAndReopen(int kind) {
  if (files::ChooseDataFile(Owner(), kind, kModeOpen) == 1) ReopenUnitsWindow();
}

}  // namespace

void OpenTimetableFile(int) { OpenAndReopen(kKindTimetable); }

void SaveTimetableFile(int) {
  ParkUnitsSelection();
  files::ChooseDataFile(Owner(), kKindTimetable, kModeSave);
}

void SaveTimetableFileAs(int) {
  ParkUnitsSelection();
  files::ChooseDataFile(Owner(), kKindTimetable, kModeSaveAs);
}

void OpenDaysPeriodsFile(int) { OpenAndReopen(kKindDaysPeriods); }

void SaveDaysPeriodsFile(int) { files::ChooseDataFile(Owner(), kKindDaysPeriods, kModeSaveAs); }

void CloseCommand(int) { CloseUnitsWindow(); }

void QuitProgram(int) {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(services::ShellState().mainWindow, close);
}

void UndoChanges(int) {
  if (!ui::Notifications().undoChanges) return;
  if (ui::Notifications().undoChanges(Owner()) >= 0) ReopenUnitsWindow();
}

void ToggleNotesEditorCommand(int) { ui::ToggleNotesEditor(); }

void ContextHelpCommand(int) { services::ShowContextHelp(Owner()); }

}  // namespace units
