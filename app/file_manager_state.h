#pragma once
// State of the file manager window: the mask path it shows, the files of its
// folder and their order, and its measures.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/types.h"

namespace app {

// The title string of the window ("Archivos: "), and the program
// preferences of the list's order: the sort key and the options (bit 0
// descending).
constexpr int kStrFilesTitle = 903;
constexpr int kPrefFileSortKey = 111;
constexpr int kPrefFileListOptions = 112;
constexpr std::uint8_t kFileListDescending = 0x01;

// A file of the folder shown. A name longer than 14 characters shows, unless
// "Nombres largos de archivos" is on, as a short name unique in the folder:
// its first characters, "~1" (or the next free number) and its extension.
struct FileEntry {
  std::string name;
  std::string shortName;
  std::uint32_t size = 0;  // 0xFFFFFFFF for 4 GiB and more
  platform::LocalTime modified;
  bool readOnly = false;
  bool hidden = false;
};

struct FileManagerData {
  // The folder and the file mask: "/home/ana/horarios/*.tod". Kept for the run.
  std::string maskPath;
  std::vector<FileEntry> files;   // in the order the folder gave them
  std::vector<int> order;         // file number per list position
  int selected = 0;               // position to select; -1 while a name is looked up
  int folderLevels = 0;           // path items at the top of the folder list
  std::string driveRoot;          // mount point of the last accepted mask path
  std::int64_t freeBytes = 0;
  int splitter = 0;               // width of the folder list
  int columnWidth = 0;
  int rowHeight = 0;
  int statusId = 0;               // text id shown last in the status bar
  int statusBarHeight = 0;
  bool dragging = false;
  platform::WindowHandle window = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
};

FileManagerData& FileManager();

// The mask path's parts: its folder with the final '/' and the mask after it.
std::string MaskFolder(const std::string& maskPath);
std::string FileNamePart(const std::string& path);

// Accepts a typed path or mask (absolute, "~/"-relative, or relative to the
// folder shown) as the new mask path: 1 with out set, 0 after message 271
// (the file system cannot be read) or 231 (no such folder).
int SetMaskPath(std::string& out, const std::string& text);
// Asks the free bytes of the file system at root; 0 after message 271.
int GetDiskFreeBytes(const std::string& root);

// The drives of the combo box: "/", the home folder and the mounted volumes.
struct Drive {
  std::string root;
  std::string label;
};
std::vector<Drive> FileManagerDrives();
// The drive (index of FileManagerDrives) that holds path: the longest root.
int DriveOfPath(const std::vector<Drive>& drives, const std::string& path);
// Index of a drive's remembered folder, -1 when it is no fixed drive.
int FixedDriveSlot(const std::string& root);
// Keeps the mask path as its fixed drive's last folder.
void RememberDriveFolder();

// Reading and ordering the folder (the window's lists follow).
void ReadFolder(platform::WindowHandle window, const std::string& nameToFind);
void SortFileList(platform::WindowHandle window, bool keepSelection);
// The selected file's full path and position; -1 when none.
int SelectedFilePath(platform::WindowHandle window, std::string& out);
// "1.234.567": groups of three digits separated by '.'.
std::string GroupedDigits(std::uint64_t value);
// The information line of a file: name, size, date, time and attributes.
std::string FileInfoLine(const FileEntry& file);

// The operations of the window's commands: 1 when they changed something.
int AskFileMask(platform::WindowHandle owner, std::string& text);
int OpenSelectedTimetable(platform::WindowHandle window);
int DeleteSelectedFile(platform::WindowHandle window);
int RenameOrMoveSelectedFile(platform::WindowHandle window);
void CopySelectedFile(platform::WindowHandle window);
void SaveTimetableFromFileManager(platform::WindowHandle window);
// The folder choice: 1 with text set to an existing folder, -1 when
// cancelled; text is the folder the dialog starts with.
int ChooseFolderInDialog(platform::WindowHandle owner, std::string& text);
// 1 when the text names an existing folder.
int FolderExists(const std::string& text);
// The folder browser from the text's folder: the chosen folder, or the text
// unchanged when cancelled.
std::string BrowseForFolder(platform::WindowHandle owner, const std::string& text);

}  // namespace app
