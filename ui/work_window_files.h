#pragma once
// The file menu items the units and blocks windows share: the timetable
// and days-and-periods files, the undo of the last changes and quitting
// the program. Each window passes in its frame and how it opens again on
// new data.
#include <functional>

#include "platform/types.h"

namespace ui {

// The file kinds of the shared items.
constexpr int kDaysPeriodsFileKind = 4;
constexpr int kTimetableFileKind = 6;

// A file of the kind chosen and read: it replaces the data, so the window
// opens again on it.
void OpenDataFileAndReopen(platform::WindowHandle owner, int kind, const std::function<void()>& reopen);
// The file of the kind written under its current name (`saveAs` false) or
// under a name the user chooses.
void SaveDataFile(platform::WindowHandle owner, int kind, bool saveAs);
// The undo of the last changes, as registered; the window opens again when
// anything was undone.
void UndoChangesAndReopen(platform::WindowHandle owner, const std::function<void()>& reopen);
// The main window is asked to close, which ends the program.
void QuitFromWorkWindow();

}  // namespace ui
