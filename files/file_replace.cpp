#include "files/file_replace.h"

#include <filesystem>

#include "files/data_kinds.h"
#include "files/file_messages.h"
#include "files/file_primitives.h"
#include "platform/os.h"
#include "services/message_boxes.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// The message of a failed step, unless the caller reports failures itself.
void Report(int id, const std::string& path) {
  if (WriteErrorsSilent()) return;
  if (path.empty()) {
    services::ShowErrorById(id);
  } else {
    services::ShowErrorByIdWithText(id, path, '\n');
  }
}

int RefuseToOpen(const std::string& path) {
  Report(kStrOpenError, path);
  return -1;
}

// The bytes in a new temporary file beside the target, flushed to the disk
// and closed; an empty path after the message of the step that failed,
// which names the file the user asked for.
fs::path WriteTemporaryFile(const fs::path& target, bool targetExists, std::span<const std::uint8_t> bytes,
                            const std::string& path) {
  platform::TemporaryFile temp = platform::CreateTemporaryFileBeside(target);
  if (temp.file == kNoFile) {
    RefuseToOpen(path);
    return {};
  }
  if (targetExists) platform::CopyPermissions(target, temp.file);
  bool whole = bytes.empty() || platform::FileWrite(temp.file, bytes) == static_cast<std::int64_t>(bytes.size());
  whole = whole && platform::SyncFile(temp.file);
  if (!whole) Report(kStrWriteError, path);
  if (!platform::CloseFile(temp.file)) {
    if (whole) Report(kStrCloseError, path);
    whole = false;
  }
  if (!whole) {
    platform::DeleteFileAt(temp.path);
    return {};
  }
  return temp.path;
}

// Keeps the old file under its backup name without taking it from its path:
// a second name for it (or a copy), the previous backup to the trash.
bool KeepBackup(const fs::path& target) {
  const fs::path backup = BackupFileName(target.string());
  std::error_code ec;
  if (fs::exists(fs::symlink_status(backup, ec)) && !platform::DeleteFileToRecycleBin(backup)) {
    platform::DeleteFileAt(backup);
  }
  return platform::LinkFile(target, backup) || platform::CopyFileTo(target, backup, false);
}

// Writes the bytes as `target`, the file the user's `path` stands for; a
// link at `target` that is to be replaced counts as no file.
int ReplaceTarget(const fs::path& target, bool linkReplaced, const std::string& path, std::span<const std::uint8_t> bytes,
                  int mode) {
  const PathKind kind = linkReplaced ? PathKind::Missing : KindOfPath(target.string());
  if (kind == PathKind::NotAFile || (kind == PathKind::File && platform::IsReadOnlyFile(target))) {
    return RefuseToOpen(path);
  }
  const bool exists = kind == PathKind::File;
  platform::RemoveTemporaryFilesOf(target);
  const fs::path temp = WriteTemporaryFile(target, exists, bytes, path);
  if (temp.empty()) return -1;
  if (exists && mode == kWriteKeepBackup && !KeepBackup(target)) {
    platform::DeleteFileAt(temp);
    Report(kStrRenameError, path);
    return -1;
  }
  // The old file goes to the trash as the user asked, yet stays at its path
  // until the new one replaces it.
  if (exists && mode == kWriteReplace) platform::CopyToTrash(target);
  if (!platform::RenameOver(temp, target)) {
    platform::DeleteFileAt(temp);
    Report(kStrRenameError, path);
    return -1;
  }
  if (!platform::SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."))) {
    Report(kStrWriteError, path);
    return -1;
  }
  return 1;
}

}  // namespace

int ReplaceFileWithBytes(const std::string& path, std::span<const std::uint8_t> bytes, int mode) {
  return ReplaceTarget(platform::FollowLinks(path), false, path, bytes, mode);
}

int ReplaceFileNotFollowingLinks(const std::string& path, std::span<const std::uint8_t> bytes, int mode) {
  std::error_code ec;
  const bool link = fs::is_symlink(fs::symlink_status(path, ec));
  return ReplaceTarget(fs::path(path), link, path, bytes, mode);
}

}  // namespace files
