// The file menu of the units window and the program-wide keys: timetable
// and days-and-periods files, closing, quitting, undo, notes and help.
#include "services/help.h"
#include "ui/notes_editor.h"
#include "ui/work_window_files.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

platform::WindowHandle Owner() { return UnitsWindow().window; }

}  // namespace

void OpenTimetableFile(int) { ui::OpenDataFileAndReopen(Owner(), ui::kTimetableFileKind, ReopenUnitsWindow); }

void SaveTimetableFile(int) {
  ParkUnitsSelection();
  ui::SaveDataFile(Owner(), ui::kTimetableFileKind, false);
}

void SaveTimetableFileAs(int) {
  ParkUnitsSelection();
  ui::SaveDataFile(Owner(), ui::kTimetableFileKind, true);
}

void OpenDaysPeriodsFile(int) { ui::OpenDataFileAndReopen(Owner(), ui::kDaysPeriodsFileKind, ReopenUnitsWindow); }

void SaveDaysPeriodsFile(int) { ui::SaveDataFile(Owner(), ui::kDaysPeriodsFileKind, true); }

void CloseCommand(int) { CloseUnitsWindow(); }

void QuitProgram(int) { ui::QuitFromWorkWindow(); }

void UndoChanges(int) { ui::UndoChangesAndReopen(Owner(), ReopenUnitsWindow); }

void ToggleNotesEditorCommand(int) { ui::ToggleNotesEditor(); }

void ContextHelpCommand(int) { services::ShowContextHelp(Owner()); }

}  // namespace units
