// Saving over a file without a moment when its path holds neither the old
// file nor the new one: a uniquely named temporary file beside the target,
// flushed to the disk, then renamed over the target in one step, and the
// folder flushed so that the new name survives a power cut.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "platform/internal/file_faults.h"
#include "platform/os.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Supplies the separate steps of a save, which the caller must put in order: FollowLinks on the
// target, a temporary file, its content, SyncFile, RenameOver and SyncFolder. Creation and cleanup
// recognise each other's files by this mark and the suffix length, so a change to either strands
// temporary files left earlier.
constexpr std::string_view kTemporaryMark = ".vako-tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;
constexpr int kMaxLinksFollowed = 40;  // as the system's own limit

std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive and sizeof counts the closing zero: 62 characters make a size of 63,
  // so the last index is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kLetters[pick(random)];
  return suffix;
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool IsTemporaryNameOf(const std::string& name, const std::string& targetName) {
  const std::string prefix = targetName + std::string(kTemporaryMark);
  // For "a.txt", the name "a.txt.vako-tmp-Ab12Cd" matches, while "a.txt.vako-tmp-notes1234" is too
  // long and is kept.
  return name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix);
}

}  // namespace

TemporaryFile CreateTemporaryFileBeside(const fs::path& target) {
  const std::string base = target.filename().string() + std::string(kTemporaryMark);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // The same folder means the same file system, which the later rename needs.
    const fs::path path = FolderOf(target) / (base + RandomSuffix());
    if (FileStepFails(FileStep::Open)) return {};
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return {fd, path};
    // Only a name already taken is worth another draw; a missing folder or a denied permission
    // would fail again.
    if (errno != EEXIST) return {};
  }
  return {};
}

// Must not run while a save of the same target is under way, as it would remove that save's file
// too.
void RemoveTemporaryFilesOf(const fs::path& target) {
  const std::string targetName = target.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTemporaryNameOf(it->path().filename().string(), targetName)) continue;
    if (!it->is_directory(ec)) ::unlink(it->path().c_str());
  }
}

bool SyncFile(FileHandle file) {
  if (FileStepFails(FileStep::Sync)) return false;
  return file >= 0 && ::fsync(file) == 0;
}

bool SyncFolder(const fs::path& folder) {
  if (FileStepFails(FileStep::Sync)) return false;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // The close comes first in the expression so that the descriptor is released even when the flush
  // failed.
  return ::close(fd) == 0 && synced;
}

bool LinkFile(const fs::path& from, const fs::path& to) {
  if (FileStepFails(FileStep::Link)) return false;
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
  if (FileStepFails(FileStep::Rename)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  std::error_code ec;
  for (int i = 0; i < kMaxLinksFollowed && fs::is_symlink(fs::symlink_status(current, ec)); ++i) {
    const fs::path named = fs::read_symlink(current, ec);
    if (ec) break;
    // A relative link counts from the folder that holds it: "/a/b/link" naming "../c" becomes
    // "/a/b/../c".
    current = named.is_absolute() ? named : FolderOf(current) / named;
  }
  return current;
}

bool CopyPermissions(const fs::path& model, FileHandle file) {
  struct stat st {};
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. Unlike
  // the mode given at creation, fchmod is not narrowed by the umask.
  return ::stat(model.c_str(), &st) == 0 && ::fchmod(file, st.st_mode & 07777) == 0;
}

bool IsReadOnlyFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The bits are tested apart because access lets root write even a file of mode 0444.
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace platform
