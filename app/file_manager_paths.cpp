// The file manager's paths: the mount points it offers as drives, the free
// space of a file system, a typed mask completed into the mask path, and the
// last folder used on each fixed drive.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/file_manager_state.h"
#include "platform/os.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace app {
namespace {

// Turns typed text into an accepted mask path and ties paths to drives. SetMaskPath makes the text
// absolute and normal, adds "*.*" to a bare folder, finds the drive, asks its free space and last
// checks the folder. FileManagerDrives reads the mounts anew on each call, so an index is good
// only with the list it came from. driveRoot and freeBytes in the shared FileManager() state are
// set along the way.
constexpr int kStrPathNotFound = 231;   // "Path no encontrado"
constexpr int kStrDriveNotReady = 271;  // "Unidad no preparada"
constexpr std::size_t kMaxPath = 4095;
constexpr const char* kAllFiles = "*.*";

// Mount points of removable and other volumes, as the desktop mounts them.
constexpr const char* kVolumeParents[] = {"/media/", "/mnt/", "/run/media/"};

// /proc/self/mounts writes blanks and some other bytes as "\ooo".
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // For "\040" the digits are "040", octal for 32, a blank; i += 3 and the loop's own step then
    // pass all four characters. A backslash without three octal digits after it is copied as it
    // stands.
    const std::string digits = field[i] == '\\' ? field.substr(i + 1, 3) : std::string();
    if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
      out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

// A typed text made absolute: "/..." as it stands, "~" and "~/..." below the
// home folder, anything else below the folder shown.
std::string AbsoluteText(const std::string& text) {
  if (!text.empty() && text[0] == '/') return text;
  // The minimum handles "~" alone, whose size is 1: substr(1) is empty, where substr(2) would
  // throw. With HOME unset the base becomes "/".
  if (text == "~" || text.starts_with("~/")) return WithSlash(HomeFolder()) + text.substr(std::min<std::size_t>(2, text.size()));
  // The base is empty while the mask path has no '/', as with a bare "*.tod"; the process's
  // current folder then stands in.
  std::string base = MaskFolder(FileManager().maskPath);
  if (base.empty()) {
    std::error_code error;
    base = WithSlash(std::filesystem::current_path(error).string());
  }
  return base + text;
}

}  // namespace

std::string MaskFolder(const std::string& maskPath) {
  const std::size_t slash = maskPath.rfind('/');
  return slash == std::string::npos ? std::string() : maskPath.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<Drive> FileManagerDrives() {
  std::vector<Drive> drives;
  for (const auto& root : platform::FixedDrives()) drives.push_back({root.string(), {}});
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, point;
    // The fields are split before unescaping, because a blank inside a mount point is still "\040"
    // here and cannot break the field in two.
    fields >> device >> point;
    point = UnescapeMountField(point);
    const bool volume = std::any_of(std::begin(kVolumeParents), std::end(kVolumeParents),
                                    [&](const char* parent) { return point.starts_with(parent); });
    const bool known = std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.root == point; });
    if (volume && !known) drives.push_back({point, FileNamePart(point)});
  }
  return drives;
}

int DriveOfPath(const std::vector<Drive>& drives, const std::string& path) {
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < drives.size(); ++i) {
    // The final '/' keeps the root "/home/ana" from claiming "/home/anabel/x". For "/home/ana/x"
    // both "/" (length 1) and "/home/ana/" (length 10) match, and the longer wins.
    const std::string root = WithSlash(drives[i].root);
    const bool holds = path.starts_with(root) || path == drives[i].root;
    if (holds && (best < 0 || root.size() > bestLength)) {
      best = static_cast<int>(i);
      bestLength = root.size();
    }
  }
  return best;
}

int FixedDriveSlot(const std::string& root) {
  const auto fixed = platform::FixedDrives();
  const auto& folders = services::ShellState().fixedDriveFolders;
  for (std::size_t i = 0; i < fixed.size() && i < folders.size(); ++i) {
    if (fixed[i].string() == root) return static_cast<int>(i);
  }
  return -1;
}

void RememberDriveFolder() {
  const std::string& path = FileManager().maskPath;
  const auto drives = FileManagerDrives();
  const int drive = DriveOfPath(drives, path);
  if (drive < 0) return;
  const int slot = FixedDriveSlot(drives[static_cast<std::size_t>(drive)].root);
  if (slot >= 0) services::ShellState().fixedDriveFolders[static_cast<std::size_t>(slot)] = path;
}

int GetDiskFreeBytes(const std::string& root) {
  FileManagerData& fm = FileManager();
  const std::int64_t free = platform::FreeDiskSpace(root);
  if (free < 0) {
    services::ShowErrorById(kStrDriveNotReady);
    // ShowCounts asks again on every paint while driveRoot is set, so clearing it keeps this
    // message from returning with each paint.
    fm.driveRoot.clear();
    return 0;
  }
  fm.freeBytes = free;
  return 1;
}

int SetMaskPath(std::string& out, const std::string& text) {
  std::string full = std::filesystem::path(AbsoluteText(text)).lexically_normal().string();
  if (IsFolder(full) || full.back() == '/') full = WithSlash(full) + kAllFiles;
  const auto drives = FileManagerDrives();
  const int drive = DriveOfPath(drives, full);
  const std::string root = drive < 0 ? std::string("/") : drives[static_cast<std::size_t>(drive)].root;
  // Set before the call below, which clears it again when the free space cannot be read.
  FileManager().driveRoot = root;
  if (GetDiskFreeBytes(root) == 0) return 0;
  if (full.size() > kMaxPath || !IsFolder(MaskFolder(full))) {
    services::ShowErrorById(kStrPathNotFound);
    return 0;
  }
  out = full;
  return 1;
}

}  // namespace app
