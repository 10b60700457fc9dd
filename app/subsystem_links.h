#pragma once
// Operations of other subsystems that the start-up and the main window call.
// Each is empty until the subsystem that owns it is linked in (LinkSubsystems);
// the shell then skips the step, and the menu commands that need it stay
// greyed.
#include <functional>
#include <string>

#include "platform/types.h"

namespace app {

// Menu commands of the recent files, entry 0 to 9.
constexpr int kFirstRecentFileCommand = 2200;
constexpr int kLastRecentFileCommand = 2209;

struct SubsystemLinks {
  // Opens a timetable file: > 0 opened, 0 the caller must stop, < 0 failed.
  std::function<int(const std::string& path, platform::WindowHandle owner)> openTimetableFile;
  // Opens entry n of the recent files; with report, a missing file is reported.
  std::function<int(int entry, bool report)> openRecentFile;
  // The path of entry n of the recent files, as the status line shows it.
  std::function<std::string(int entry)> recentFilePath;
  // Asks whether to save changed data: the message box answer Yes, No or Cancel.
  std::function<int(platform::WindowHandle owner)> askSaveChanges;
  // Loads a data file of a kind (for example 8, the print strings).
  std::function<int(const std::string& path, int kind)> loadDataFile;
  // The access password at start-up (mode 128) and from the menu: 1 to go on.
  std::function<int(int mode)> accessPasswordCheck;
  // Fills the recent-files menu from the settings file.
  std::function<void()> fillRecentFilesMenu;
  // Creates the tool bar; returns it.
  std::function<platform::WindowHandle(platform::WindowHandle mainWindow)> createToolBar;
  // Registers the window classes of a subsystem and creates the shell's
  // auxiliary windows (notes editor, two-list window, preferences popup,
  // hover tip). False when a registration failed.
  std::function<bool()> registerWindowClasses;
  std::function<void(platform::WindowHandle mainWindow)> createAuxiliaryWindows;
  // The window-placement dialog: bits of what to reset, -1 cancelled.
  std::function<int()> runWindowPlacementDialog;
  // The timetable views (command 1149).
  std::function<void()> openTimetableViews;
  // The initial-conditions dialog at a page (after "Nuevo...").
  std::function<int(int page)> runConditionsDialog;
  // Empties the notes editor's text; its text is empty.
  std::function<void()> clearNotesText;
  std::function<bool()> notesTextEmpty;
  // Switches the administration codes state off (after "Nuevo...").
  std::function<void()> resetAdministrationCodes;
  // Allocates the undo buffers and resets the snapshots; empties them.
  std::function<void()> allocateUndoBuffers;
  std::function<void()> resetUndoSnapshots;
  std::function<bool()> undoSnapshotExists;
  std::function<void()> freeUndoBuffers;
  // The dialog that asks for a new name of a file ("" when cancelled).
  std::function<std::string(const std::string& path)> renameFileDialog;
  // Chooses and opens or saves a data file of a kind (mode 0 open, 1 save, 3 save as).
  std::function<int(platform::WindowHandle owner, int kind, int mode)> chooseDataFile;
  // Frees the tables of the subsystems at the end of the run.
  std::function<void()> freeSubsystemTables;
  // The school-administration system whose codes are active, -1 when none.
  std::function<int()> administrationCodesSystem;
  // The department distribution table holds pairs.
  std::function<bool()> distributionTableUsed;
  // "Unir horas iguales" can run.
  std::function<bool()> joinEqualPeriodsAvailable;
  // The centre name (school name) as UTF-8; empty when blank.
  std::function<std::string()> centreName;
  // Closes the hover state of a work window and frees the block-session list
  // before a work window is closed.
  std::function<void()> beforeCloseWorkWindow;
};

SubsystemLinks& Links();

// Fills the links and the command actions of the subsystems built so far.
void LinkSubsystems();

}  // namespace app
