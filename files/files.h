#pragma once
// Chief header of the timetable and data files: the settings file, the file
// primitives, the data kinds with their common reader and writer, the state
// that travels with a timetable file, and the commands of the main window
// that open and save timetables.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_kinds.h"
#include "files/file_primitives.h"
#include "files/notifications.h"
#include "files/print_settings.h"
#include "files/settings_file.h"
#include "files/timetable_state.h"
#include "files/version18_writer.h"
#include "platform/types.h"

namespace files {

// State of the open file beside the shell's current file path.
struct OpenedFileState {
  std::string intermediateRunFile; // the runs' intermediate file, cleared on open and save
  // The file the timetable was last opened from or written to: "Grabar"
  // writes over any other file only after asking.
  std::string timetableFile;
};
OpenedFileState& OpenedFile();

// The save question's answer when nothing changed.
constexpr int kNothingChanged = 0;

// The save question before data are given up: 0 when nothing changed, else
// the message box answer Yes (saved under a name chosen in the save dialog), No, or Cancel (also
// when the save dialog was cancelled or the write failed). Callers stop their
// command on Cancel.
int AskSaveChanges(platform::WindowHandle owner);

// Opens a timetable: 1 on success, 0 when it does not exist, has no timetable
// extension or could not be read (the open timetable stays as it was), -1
// when the user declined the conversion of an older file.
int OpenTimetableFile(const std::string& path, platform::WindowHandle owner);

// The commands "Abrir...", "Grabar", "Grabar como..." and the recent files
// (entry 0 to 9, command 2200 + entry). 1 when a file was read or written.
int OpenTimetableCommand(platform::WindowHandle owner);
int SaveTimetableFile(platform::WindowHandle owner);
int SaveTimetableFileAs(platform::WindowHandle owner);
int OpenRecentFile(platform::WindowHandle owner, int entry, bool reportMissing);

// The file dialog of mask table 1 followed by the read or the write (modes:
// 0 open, 1 save under the current name, 3 save as, 13 save as with the name
// check of kind 13, 100 choose a name only, 1000 the same with "*.cdg").
// `name` is the proposed name (empty: the current file path) and receives the
// chosen one in modes 100 and 1000. 1 when a file was read or written.
int ChooseDataFile(platform::WindowHandle owner, int kind, int mode);
// Before a command cuts the school down: the save-as dialog of the
// timetable, for a copy of the whole school. True when the copy was written
// or, without one, the user goes on ("No se ha grabado una copia.
// ¿Continuar?", No by default).
bool SaveCopyBeforeCutting(platform::WindowHandle owner);
int ChooseDataFileWithName(platform::WindowHandle owner, int kind, int mode, std::string& name);
// The open dialog of the kind's masks: the path of an existing file, or
// nothing when cancelled.
std::optional<std::string> ChooseFileOfKind(platform::WindowHandle owner, int kind);
// The open dialog of an import kind, then the import into an emptied model:
// the data are replaced only when the whole import succeeded, and kept as
// they were otherwise. 1 when the file was imported.
int ImportAfresh(platform::WindowHandle owner, int kind);
// The dialog of mask table 2 for kind variant + 64, then the read or write.
// The dialog proposes the name given, else the current file's name.
int ChooseInterchangeFile(platform::WindowHandle owner, int variant, bool save, std::string_view proposedName = {});
// The open dialog of a mask: the chosen file open for reading, or kNoFile
// when cancelled. initialName: a string id, -1 for the current file path, 0
// for none.
FileHandle ChooseAndOpenFileByMask(platform::WindowHandle owner, std::string_view mask, int initialName);
// The save dialog of a mask, the question when the file exists, then the
// bytes as that whole file by the one safe replacement (the old file kept as
// the backup or moved to the trash by the backup mode, and left whole when the
// write fails). 1 when written, 0 when cancelled, -1 after an error message.
int ChooseAndWriteFileByMask(platform::WindowHandle owner, std::string_view mask, int initialName,
                             std::span<const std::uint8_t> bytes);

// The recent files: mode 0 puts the current file path first and refreshes
// the main menu; 1 only refreshes the main menu; 2 the work window's menu.
void RecentFileList(int mode);
// Entry n of the list as stored (path without extension); empty on failure.
std::string RecentFilePath(int entry);

// "Archivo: " and the current file path, as the status lines show it.
std::string FileStatusText();

// After a timetable was written to path: the current file path, the recent
// files, the folder, the modified flags and the status line follow it.
void TimetableSavedAs(const std::string& path);

}  // namespace files
