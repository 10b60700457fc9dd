#pragma once
// Operating-system services: files read and written at absolute offsets,
// file search, disk space, the program folder, file locks, the desktop trash,
// file moves and copies, memory size, local time, a millisecond tick count,
// one running program per folder, the user's browser and the clipboard.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Files at absolute offsets.

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

enum class OpenMode {
  OpenExisting,  // fails when the file does not exist
  CreateAlways,  // creates or empties
  CreateNew,     // fails when the file exists
  OpenAlways     // opens, creating it when missing
};
enum class FileAccess { Read, ReadWrite };

// kNoFile on failure, and for anything but a regular file (a folder, a pipe,
// a device), which is refused without waiting on it.
FileHandle OpenFile(const std::filesystem::path& path, OpenMode mode,
                    FileAccess access = FileAccess::ReadWrite);
// Closes the handle; false when closing failed (kNoFile is ignored: true).
bool CloseFile(FileHandle file);
// Size in bytes, -1 on failure.
std::int64_t FileSize(FileHandle file);
// Sets the position for the next FileRead or FileWrite; false on failure.
bool FileSeek(FileHandle file, std::int64_t offset);
// At the current position: the number of bytes read (fewer at the end of
// the file) or written, -1 on failure. The position moves past them.
std::int64_t FileRead(FileHandle file, std::span<std::uint8_t> buffer);
std::int64_t FileWrite(FileHandle file, std::span<const std::uint8_t> data);
// Positions the file at offset, then reads or writes as above.
std::int64_t FileReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer);
std::int64_t FileWriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> data);
// Exclusive lock of an open file, held until it is closed or unlocked. Never
// waits: false when another handle or program holds it.
bool LockFileExclusive(FileHandle file);
void UnlockFile(FileHandle file);

// ---- Saving over a file: its path holds the old file or the new one at
// every instant, whatever happens in between.

// A new, empty file under a unique name beside `target` ("<name>.vako-tmp-"
// and six letters or digits), created exclusively, never through a link.
struct TemporaryFile {
  FileHandle file = kNoFile;
  std::filesystem::path path;
};
TemporaryFile CreateTemporaryFileBeside(const std::filesystem::path& target);
// Removes the temporary files of `target` that an interrupted save left.
void RemoveTemporaryFilesOf(const std::filesystem::path& target);
// Flushes the open file, or the names in a folder, to the disk.
bool SyncFile(FileHandle file);
bool SyncFolder(const std::filesystem::path& folder);
// A second name for an existing file (a hard link); fails when `to` exists.
bool LinkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames `from` to `to` in one step, replacing a file at `to`.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// The file a path names once every link on the way is followed (the path
// itself when it is no link); a link to nowhere gives the path it names.
std::filesystem::path FollowLinks(const std::filesystem::path& path);
// Gives the open file the permission bits of the file at `model`.
bool CopyPermissions(const std::filesystem::path& model, FileHandle file);
// True when a regular file at path may not be written: no write permission
// bit is set, or the user may not write it.
bool IsReadOnlyFile(const std::filesystem::path& path);

// ---- Time.

struct LocalTime {
  int year = 0;
  int month = 0;      // 1-12
  int day = 0;        // 1-31
  int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Local date and time now (the fixed clock under the test driver when set).
LocalTime LocalNow();
// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t TickCount();
// Waits the milliseconds (under the test driver's fixed clock: moves it on).
void SleepMilliseconds(std::uint32_t milliseconds);
// The local date and time of a moment given in seconds since 1970 (UTC).
LocalTime LocalTimeFromSeconds(std::int64_t secondsSince1970);

// ---- File search and file operations.

struct FoundFile {
  std::string name;  // UTF-8, without folder
  bool isFolder = false;
  bool readOnly = false;
  bool hidden = false;  // name begins with '.'
  std::uint64_t size = 0;
  LocalTime modified;  // local time of the last change
};

// Entries of a folder whose names match the mask ('*' and '?', letters
// compared without regard to case; "*.*" matches every name). "." and ".."
// are not listed. Sorted by name. Empty when the folder cannot be read.
std::vector<FoundFile> FindFiles(const std::filesystem::path& folder, std::string_view mask);

// Moves or renames; fails when the target exists.
bool MoveFileTo(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies a file; fails when the target exists unless `overwrite`, which puts
// a whole copy in the target's place in one step: a copy that fails leaves
// the old file as it was.
bool CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
bool DeleteFileAt(const std::filesystem::path& path);
// A new folder inside parent that only the user can enter, under a name no
// other program can guess or create first; empty on failure.
std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent);
// Removes the folder with everything it holds (links are removed, never
// followed); false when something could not be removed.
bool RemoveFolderTree(const std::filesystem::path& folder);
// Moves a file to the desktop trash ($XDG_DATA_HOME/Trash, with its
// .trashinfo), where the file manager of the desktop can restore it.
bool DeleteFileToRecycleBin(const std::filesystem::path& path);
// Puts a copy of a file in the desktop trash (a hard link when the trash is
// on the same file system) and leaves the file where it is.
bool CopyToTrash(const std::filesystem::path& path);

// Bytes free for the user on the file system holding path; -1 on failure.
std::int64_t FreeDiskSpace(const std::filesystem::path& path);
// The roots the program treats as fixed drives: "/" and the user's home.
std::vector<std::filesystem::path> FixedDrives();
// The user's documents folder ("Documentos" or "Documents" in the home
// folder), else the home folder.
std::filesystem::path DocumentsFolder();

// The folder of the executable (where the program's shipped files lie).
std::filesystem::path InstallFolder();
// The folder of the settings file, backups and temporary files: the
// executable's folder when writable, else $XDG_DATA_HOME/vako (created).
std::filesystem::path ProgramFolder();

// Total physical memory in bytes (0 when unknown).
std::uint64_t TotalPhysicalMemory();

// ---- One running program per folder.
// The running program listens on a local socket of the user (an abstract Unix
// socket: no file to remove) named after its folder; a later start from the
// same folder asks it, through that socket, to show itself.

// "vako-<uid>-<hash of the canonical folder>": programs run from two folders
// do not meet.
std::string InstanceName(const std::filesystem::path& programFolder);
// Starts listening under the name (one name at a time); false when another
// program already listens under it or the socket cannot be made.
bool ListenAsInstance(std::string_view name);
// Asks the program listening under the name to show itself; false when none answers.
bool AskInstanceToShow(std::string_view name);
// The number of asks that arrived since the last call; never waits. 0 when
// not listening.
int TakeInstanceAsks();
void StopListeningAsInstance();

// ---- Desktop.

// Opens a web address or a local HTML file (an absolute path, optionally
// followed by "#anchor") in the user's browser. Under the test driver the
// request is recorded instead. False when it could not be started.
bool OpenInBrowser(std::string_view addressOrPath);

// The clipboard's text (UTF-8), empty when it holds none.
std::string ClipboardText();

}  // namespace platform
