// Files read and written at absolute offsets through POSIX descriptors, and
// exclusive locks of open files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/file_faults.h"
#include "platform/os.h"

namespace platform {
namespace {

// Hands the rest of the program plain descriptors as file handles. OpenFile combines these flags
// with a type check, and the other functions take the descriptor it returns. A read or write at an
// offset is a seek followed by a transfer, so both move the one position the handle keeps, and
// threads that share a handle must take turns. Opening, seeking, reading and writing ask
// FileStepFails first, so that a test can make them go wrong.
int OpenFlags(OpenMode mode, FileAccess access) {
  // Without blocking: opening a pipe or a device waits on nothing.
  int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::OpenExisting: break;
    case OpenMode::CreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case OpenMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case OpenMode::OpenAlways: flags |= O_CREAT; break;
  }
  return flags;
}

}  // namespace

FileHandle OpenFile(const std::filesystem::path& path, OpenMode mode, FileAccess access) {
  // Emptying a file needs write access whatever the caller asked for.
  if (mode == OpenMode::CreateAlways) access = FileAccess::ReadWrite;
  if (FileStepFails(FileStep::Open)) return kNoFile;
  int fd;
  do {
    fd = ::open(path.c_str(), OpenFlags(mode, access), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kNoFile;
  // Only regular files are the program's files; reads and writes then block
  // as usual.
  struct stat st {};
  // The type is checked before the blocking flag is cleared, and a failure at any point closes the
  // descriptor, so kNoFile leaves nothing open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}

bool CloseFile(FileHandle file) {
  if (file == kNoFile) return true;
  return ::close(file) == 0;
}

std::int64_t FileSize(FileHandle file) {
  struct stat st {};
  if (file < 0 || ::fstat(file, &st) != 0) return -1;
  return st.st_size;
}

bool FileSeek(FileHandle file, std::int64_t offset) {
  if (file < 0 || offset < 0 || FileStepFails(FileStep::Seek)) return false;
  return ::lseek(file, offset, SEEK_SET) == offset;
}

std::int64_t FileRead(FileHandle file, std::span<std::uint8_t> buffer) {
  if (file < 0) return -1;
  // An injected fault gives a short read, not an error: a 100-byte buffer receives at most 50
  // bytes, and the caller must compare the count with what it asked for.
  if (FileStepFails(FileStep::Read)) buffer = buffer.first(buffer.size() / 2);
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(file, buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;  // end of file
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t FileWrite(FileHandle file, std::span<const std::uint8_t> data) {
  if (file < 0 || FileStepFails(FileStep::Write)) return -1;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(file, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes counts as a failure, since repeating it might never end. Bytes
    // written before a failure stay in the file.
    if (n <= 0) return -1;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t FileReadAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer) {
  return FileSeek(file, offset) ? FileRead(file, buffer) : -1;
}

std::int64_t FileWriteAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> data) {
  return FileSeek(file, offset) ? FileWrite(file, data) : -1;
}

bool LockFileExclusive(FileHandle file) {
  if (file < 0) return false;
  int r;
  do {
    // The lock belongs to this opening of the file, so a second OpenFile of the same file is
    // refused even within one program.
    r = ::flock(file, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

void UnlockFile(FileHandle file) {
  if (file >= 0) ::flock(file, LOCK_UN);
}

}  // namespace platform
