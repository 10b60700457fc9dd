#pragma once
// The file manager window "Archivos" (class ProgHorArchivos): the folders of
// the mounted file systems, the files of a folder that match a mask, sorted
// by a key, and the commands that open, save, copy, rename, move and delete
// them.
#include <string>

#include "platform/types.h"

namespace app {

constexpr const char* kFileManagerClass = "ProgHorArchivos";
constexpr int kFileManagerCommand = 1005;

// Ids of the window's children.
constexpr int kFileManagerDrives = 1;
constexpr int kFileManagerMask = 2;
constexpr int kFileManagerFolders = 3;
constexpr int kFileManagerFiles = 4;
constexpr int kFileManagerSplitter = 99;
constexpr int kFileManagerTotal = 101;
constexpr int kFileManagerFree = 102;
constexpr int kFileManagerInfo = 104;
constexpr int kFileManagerName = 105;

bool RegisterFileManagerClass();

// The command "Archivos": opens the window on the folder of the open
// timetable (or the one it showed last).
void OpenFileManagerWindow();
// Whether a command of the window's menu or keys reaches an action.
bool FileManagerCommandBuilt(int id);

// The name of the file at a position of the file list as the user sees it
// with long names ("" beyond the list).
std::string FileDisplayName(int position);

}  // namespace app
