#pragma once
// Files read and written at absolute offsets with the program's own error
// messages, and the path helpers of the file dialogs and the shell.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/os.h"

namespace files {

// Messages about files shared by the readers and writers.
constexpr int kStrWrongLength = 160;  // "Longitud no requerida de archivo"
constexpr int kStrReadError = 161;    // "Error al leer el archivo"
constexpr int kStrRenameError = 165;  // "Error al renombrar el archivo"
constexpr int kStrWriteError = 166;   // "Error al escribir en el archivo"
constexpr int kStrOpenError = 209;    // "Error al abrir el archivo"

// Files are opened with platform::OpenFile; these wrappers add the messages.
using FileHandle = platform::FileHandle;
constexpr FileHandle kNoFile = platform::kNoFile;

// Reads buffer.size() bytes at offset. Returns the bytes read (fewer at the
// end of the file), 0 without touching the file for an empty buffer, or -1
// after the arrow cursor and "Error al leer el archivo".
long ReadFileAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer);

// Writes all bytes at the current position: 1 when all were written (also for
// none), else -1 and "Error al escribir en el archivo" unless write errors
// are silenced.
int WriteFileChecked(FileHandle file, std::span<const std::uint8_t> bytes);

// Positions the file at offset and writes; a failed positioning is reported
// like a failed write.
int WriteFileAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes);

// Closes and forgets the handle; kNoFile is ignored (result 0). A failed
// close shows "Error al cerrar el archivo" and gives -1.
int CloseFileChecked(FileHandle& file);

// Renames or moves a file: 0 on success; otherwise "Error al renombrar el
// archivo", a line break and the old path, and a nonzero result.
int RenameFileChecked(const std::string& oldPath, const std::string& newPath);

// While set, failed writes are not reported (generation runs writing results
// report them themselves): neither the write nor the replacement of a file.
void SetSilentWriteErrors(bool silent);
bool WriteErrorsSilent();

// True when path names an existing regular file.
bool FileExists(const std::string& path);
// What a path names: nothing (no such file or folder on the way), a regular
// file, or something that cannot be opened as a file (a folder, a device, a
// path longer than the system allows, a folder on the way the user may not enter).
enum class PathKind { Missing, File, NotAFile };
PathKind KindOfPath(const std::string& path);

// Index of the last '.' after the last '/'; the length when there is none.
std::size_t FindExtensionDot(std::string_view path);
// The path with its extension replaced by (or extended with) extension.
std::string WithExtension(std::string_view path, std::string_view extension);
// Index just after the last '/'; 0 when there is none.
std::size_t FileNameStart(std::string_view path);
// Cuts the path at its last '/', keeping the first '/' of an absolute path so
// that the root stays "/"; a path without '/' is left as it is.
std::string StripLastPathComponent(std::string_view path);

// Folder of the program file, with a trailing '/'; empty when unknown.
std::string GetProgramFolder();

// The folder of the settings file, backups and temporary files, with a
// trailing '/': the program's folder when writable, else the user's data folder.
std::string ProgramFolder();

// Start folder of a file dialog: an empty path becomes the current folder (or
// the program's folder); a given path loses its last component. Returns false
// when an empty path could be filled by neither.
bool GetDialogStartFolder(std::string& path);

// Remembers the folder of path (with a trailing '/') as the last folder used,
// when it lies on a fixed disk (the root's or the home folder's file system);
// folders on removable or network mounts are not remembered.
void RememberFolder(std::string_view path);
const std::string& LastFolder();

}  // namespace files
