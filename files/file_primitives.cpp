/*
 * Wraps the platform's file calls so that a failure shows the program's message and reaches the
 * caller as a result, and gathers the path helpers for dialogs and file names. ReadExactlyAt
 * builds on ReadFileAt and WriteFileAt on WriteFileChecked; failed writes and seeks meet in
 * WriteFailed, which obeys the silent switch. That switch and the last folder used are kept in one
 * static state shared by all callers. The path helpers work on the text of a path with '/' as
 * separator, while KindOfPath asks the file system.
 */
#include "files/file_primitives.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/exact_read.h"
#include "files/file_messages.h"
#include "services/message_boxes.h"
#include "platform/os.h"
#include "platform/window.h"

namespace files {
namespace {

struct PrimitivesState {
  bool silentWriteErrors = false;
  std::string lastFolder;
};

// Created at the first call, so it is ready even when used while other statics are being
// initialised.
PrimitivesState& State() {
  static PrimitivesState state;
  return state;
}

// Gives -1 with or without the message, so a caller that silenced the errors must still look at
// the result.
int WriteFailed() {
  if (!State().silentWriteErrors) services::ShowErrorById(kStrWriteError);
  return -1;
}

std::string WithTrailingSlash(std::string folder) {
  // An empty folder would become "/", the root, so GetProgramFolder and ProgramFolder test for
  // empty before calling this.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Fixed disks here are the file systems of the program's fixed drives ("/"
// and the home folder); removable and network mounts have other devices.
bool IsOnFixedDisk(const std::string& folder) {
  struct stat target {};
  // A folder that cannot be examined counts as not on a fixed disk.
  if (::stat(folder.c_str(), &target) != 0) return false;
  for (const auto& drive : platform::FixedDrives()) {
    struct stat fixed {};
    if (::stat(drive.c_str(), &fixed) == 0 && fixed.st_dev == target.st_dev) return true;
  }
  return false;
}

// Where a file dialog opens with no file named: the sample schools' folder
// of the source tree that holds the program (a build made inside it), else
// the user's documents. Never the folder the program runs in, which holds
// its settings and backups and, in a build, the build's files.
std::filesystem::path FolderWithoutFile() {
  std::error_code error;
  for (std::filesystem::path folder = platform::InstallFolder(); !folder.empty(); folder = folder.parent_path()) {
    const std::filesystem::path samples = folder / "samples";
    if (std::filesystem::is_regular_file(samples / "colegio.tod", error)) return samples;
    // The root is its own parent, so without this the climb would never end.
    if (folder == folder.parent_path()) break;
  }
  return platform::DocumentsFolder();
}

}  // namespace

long ReadFileAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return 0;
  // A negative offset is treated as a failed read without calling the platform.
  const std::int64_t n = offset < 0 ? -1 : platform::FileReadAt(file, offset, buffer);
  if (n < 0) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    services::ShowErrorById(kStrReadError);
    return -1;
  }
  return static_cast<long>(n);
}

bool ReadExactlyAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer) {
  const long got = ReadFileAt(file, offset, buffer);
  if (got == static_cast<long>(buffer.size())) return true;
  // For -1 ReadFileAt has already shown the message; only a short read still needs one here.
  if (got >= 0) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    services::ShowErrorById(kStrReadError);
  }
  return false;
}

int WriteFileChecked(FileHandle file, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 1;
  // A partial write is a failure too, though the bytes already written stay in the file.
  if (platform::FileWrite(file, bytes) != static_cast<std::int64_t>(bytes.size())) {
    return WriteFailed();
  }
  return 1;
}

int WriteFileAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (offset < 0 || !platform::FileSeek(file, offset)) return WriteFailed();
  return WriteFileChecked(file, bytes);
}

int CloseFileChecked(FileHandle& file) {
  if (file == kNoFile) return 0;
  const bool closed = platform::CloseFile(file);
  // The handle is forgotten even when closing failed, so a second call does nothing and returns 0.
  file = kNoFile;
  if (!closed) {
    services::ShowErrorById(kStrCloseError);
    return -1;
  }
  return 0;
}

int RenameFileChecked(const std::string& oldPath, const std::string& newPath) {
  if (platform::MoveFileTo(oldPath, newPath)) return 0;
  services::ShowErrorByIdWithText(kStrRenameError, oldPath, '\n');
  return 1;
}

void SetSilentWriteErrors(bool silent) { State().silentWriteErrors = silent; }
bool WriteErrorsSilent() { return State().silentWriteErrors; }

bool FileExists(const std::string& path) { return KindOfPath(path) == PathKind::File; }

PathKind KindOfPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before error, because a missing path can set error as well and would otherwise pass for
  // NotAFile.
  if (status.type() == std::filesystem::file_type::not_found) return PathKind::Missing;
  return !error && std::filesystem::is_regular_file(status) ? PathKind::File : PathKind::NotAFile;
}

std::size_t FindExtensionDot(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last '/' belongs to a folder: "/x.d/file" has no extension and gives its
  // length, 9.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return path.size();
  }
  return dot;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  std::string result(path.substr(0, FindExtensionDot(path)));
  // The new extension must bring its own dot: "a.txt" with ".bak" gives "a.bak".
  result += extension;
  return result;
}

std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// "/a/b" gives "/a" and "/a" gives "/". With a final '/' only that is cut, so RememberFolder keeps
// the whole folder when given "/a/b/".
std::string StripLastPathComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  if (slash == 0) return "/";  // keep the root
  return std::string(path.substr(0, slash));
}

std::string GetProgramFolder() {
  const std::string folder = platform::InstallFolder().string();
  return folder.empty() ? folder : WithTrailingSlash(folder);
}

std::string ProgramFolder() {
  const std::string folder = platform::ProgramFolder().string();
  return folder.empty() ? folder : WithTrailingSlash(folder);
}

bool GetDialogStartFolder(std::string& path) {
  if (!path.empty()) {
    path = StripLastPathComponent(path);
    return true;
  }
  // Gives the samples folder or, when none is found above the program, the user's documents.
  path = FolderWithoutFile().string();
  return !path.empty();
}

void RememberFolder(std::string_view path) {
  const std::string folder = StripLastPathComponent(path);
  // A name without '/' comes back whole from StripLastPathComponent and is refused here for not
  // being absolute; the folder remembered before then stays.
  if (folder.empty() || folder.front() != '/' || !IsOnFixedDisk(folder)) return;
  State().lastFolder = WithTrailingSlash(folder);
}

// Refers to the shared state itself, so the text changes with the next folder remembered; copy it
// to keep it.
const std::string& LastFolder() { return State().lastFolder; }

}  // namespace files
