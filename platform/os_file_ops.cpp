// File search, moves, copies and deletion.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/internal/file_faults.h"
#include "platform/os.h"

namespace platform {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// '*' any run of characters, '?' one character; letters without regard to case.
bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// Every byte from one open file to the other.
bool CopyBetweenOpenFiles(int from, int to) {
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (FileStepFails(FileStep::Write)) return false;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// The copy in a new temporary file beside the target, with the source's
// permissions, flushed to the disk; its path, or empty with nothing left.
std::filesystem::path CopyIntoTemporaryBeside(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return {};
  const TemporaryFile temp = CreateTemporaryFileBeside(to);
  bool whole = temp.file != kNoFile && CopyPermissions(from, temp.file) &&
               CopyBetweenOpenFiles(source, temp.file) && SyncFile(temp.file);
  ::close(source);
  if (temp.file == kNoFile) return {};
  if (::close(temp.file) != 0) whole = false;
  if (whole) return temp.path;
  ::unlink(temp.path.c_str());
  return {};
}

// The target's place is taken by a whole copy in one step, so that a failed
// copy leaves the old file as it was.
bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::filesystem::path target = FollowLinks(to);
  const std::filesystem::path temp = CopyIntoTemporaryBeside(from, target);
  if (temp.empty()) return false;
  if (RenameOver(temp, target)) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace

std::vector<FoundFile> FindFiles(const std::filesystem::path& folder, std::string_view mask) {
  std::vector<FoundFile> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!MatchesMask(name, mask)) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;  // a broken link
    FoundFile f;
    f.name = name;
    f.isFolder = S_ISDIR(st.st_mode);
    f.readOnly = ::access(it->path().c_str(), W_OK) != 0;
    f.hidden = name.starts_with('.');
    f.size = f.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    f.modified = LocalTimeFromSeconds(st.st_mtim.tv_sec);
    found.push_back(std::move(f));
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

bool MoveFileTo(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return false;
  if (FileStepFails(FileStep::Rename)) return false;
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  // Across file systems a move is a copy and a deletion.
  if (errno != EXDEV) return false;
  if (!std::filesystem::copy_file(from, to, ec)) return false;
  if (::unlink(from.c_str()) == 0) return true;
  ::unlink(to.c_str());
  return false;
}

bool CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) {
  if (overwrite) return CopyFileOver(from, to);
  if (FileStepFails(FileStep::Write)) return false;
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec) && !ec;
}

bool DeleteFileAt(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace platform
