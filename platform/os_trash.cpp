// Moving files to the desktop trash the way freedesktop desktops keep it:
// the file goes to Trash/files/<name> and a Trash/info/<name>.trashinfo
// records where it came from and when, so the desktop can put it back.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

#include "platform/internal/file_faults.h"
#include "platform/os.h"
#include "platform/internal/os_internal.h"

namespace platform {
namespace {

// The path as the trash info wants it: bytes outside the unreserved set
// percent-encoded, '/' kept.
std::string EncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const LocalTime t = LocalNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// Claims a free name in the trash by creating its info file exclusively;
// returns the name, or "" when none could be claimed.
std::string ClaimTrashName(const std::filesystem::path& info, const std::string& name,
                           const std::string& content) {
  if (FileStepFails(FileStep::Open)) return "";
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
    const std::filesystem::path infoFile = info / (candidate + ".trashinfo");
    const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return "";
    }
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    if (::close(fd) != 0 || !written) {
      ::unlink(infoFile.c_str());
      return "";
    }
    return candidate;
  }
  return "";
}

// Claims a name in the trash for the file at path, with its info, and puts
// the file there by `put` (from, to); the info is withdrawn when that fails.
bool PutInTrash(const std::filesystem::path& path,
                const std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>& put) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec || !std::filesystem::exists(std::filesystem::symlink_status(absolute, ec))) return false;
  const std::filesystem::path trash = DataHomeFolder() / "Trash";
  const std::filesystem::path files = trash / "files";
  const std::filesystem::path info = trash / "info";
  std::filesystem::create_directories(files, ec);
  std::filesystem::create_directories(info, ec);
  if (ec) return false;
  const std::string content = "[Trash Info]\nPath=" + EncodePath(absolute.string()) +
                              "\nDeletionDate=" + DeletionDate() + "\n";
  const std::string name = ClaimTrashName(info, absolute.filename().string(), content);
  if (name.empty()) return false;
  if (put(absolute, files / name)) return true;
  ::unlink((info / (name + ".trashinfo")).c_str());
  return false;
}

}  // namespace

bool DeleteFileToRecycleBin(const std::filesystem::path& path) { return PutInTrash(path, MoveFileTo); }

bool CopyToTrash(const std::filesystem::path& path) {
  return PutInTrash(path, [](const std::filesystem::path& from, const std::filesystem::path& to) {
    return LinkFile(from, to) || CopyFileTo(from, to, false);
  });
}

}  // namespace platform
