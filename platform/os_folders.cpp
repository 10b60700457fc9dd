// The program's folders, fixed drives, free disk space and memory size.
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/os.h"
#include "platform/internal/os_hooks.h"
#include "platform/internal/os_internal.h"

namespace platform {
namespace {

// Works out the program's folders from the environment and /proc, and asks the system for disk
// space and memory. ProgramFolder tries the override, then the executable's folder, then one under
// DataHomeFolder, which in turn falls back on the home folder. Only the override is stored; the
// rest is looked up again at each call.
std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::filesystem::path(home) : std::filesystem::path("/");
}

}  // namespace

std::filesystem::path DataHomeFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is ignored, as the XDG rules ask, and the default under the home
  // folder applies.
  if (data != nullptr && *data == '/') return data;
  return HomeFolder() / ".local" / "share";
}

std::filesystem::path InstallFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

namespace {

std::filesystem::path& ProgramFolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetProgramFolderOverride(std::filesystem::path folder) { ProgramFolderOverride() = std::move(folder); }

std::filesystem::path ProgramFolder() {
  // An empty path means no override, so setting one brings back the normal search.
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  const std::filesystem::path install = InstallFolder();
  if (::access(install.c_str(), W_OK) == 0) return install;
  const std::filesystem::path own = DataHomeFolder() / "vako";
  std::error_code ec;
  std::filesystem::create_directories(own, ec);
  return own;
}

std::vector<std::filesystem::path> FixedDrives() { return {"/", HomeFolder()}; }

std::filesystem::path DocumentsFolder() {
  std::error_code error;
  for (const char* name : {"Documentos", "Documents"}) {
    const std::filesystem::path folder = HomeFolder() / name;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return HomeFolder();
}

std::int64_t FreeDiskSpace(const std::filesystem::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return -1;
  // f_bavail leaves out blocks reserved for root and counts in units of f_frsize: 1000 blocks of
  // 4096 bytes give 4096000.
  return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

std::uint64_t TotalPhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // sysconf reports failure as -1, which the unsigned casts below would turn into a huge size.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace platform
