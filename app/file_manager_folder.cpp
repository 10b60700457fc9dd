// The file manager's folder: the path items and subfolders of the folder
// list, the files that match the mask, their order by the chosen key, and
// the texts that describe a file.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>

#include "app/file_manager.h"
#include "app/file_manager_state.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace app {
namespace {

constexpr std::size_t kShortNameLimit = 15;
constexpr std::size_t kInfoWidth = 56;
// The five letters fill columns 51 to 55, the end of the 56-column line.
constexpr std::size_t kAttributesColumn = 51;  // 'A', 'D', 'S', 'H', 'R'
constexpr std::size_t kAttributeLetters = 5;

// The values are those of the kPrefFileSortKey byte, so their order must not change; kAsRead and
// above mean no sorting.
enum SortKey { kByName, kByExtension, kBySize, kByDate, kAsRead };

// Compares byte by byte after lower-casing, and a name that begins another comes first: "Aula"
// before "aula2". The casts matter because std::tolower is undefined for negative char values
// other than EOF.
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The first three characters after the first '.'; none for a name without one.
std::string ExtensionKey(const std::string& name) {
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1, 3);
}

int CompareByKey(const FileEntry& a, const FileEntry& b, int key) {
  switch (key) {
    case kByName: return CompareNoCase(a.name, b.name);
    case kByExtension: {
      const bool aHas = a.name.find('.') != std::string::npos;
      const bool bHas = b.name.find('.') != std::string::npos;
      // Names without a '.' go before those with one, even when the key is empty in both, as for
      // "datos" and "datos.".
      if (aHas != bHas) return aHas ? 1 : -1;
      return CompareNoCase(ExtensionKey(a.name), ExtensionKey(b.name));
    }
    case kBySize: return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    case kByDate: {
      const auto fields = [](const platform::LocalTime& t) {
        return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
      };
      return fields(a.modified) == fields(b.modified) ? 0 : (fields(a.modified) < fields(b.modified) ? -1 : 1);
    }
    default: return 0;
  }
}

bool ShortNameTaken(const std::vector<FileEntry>& files, const std::string& name) {
  return std::any_of(files.begin(), files.end(),
                     [&](const FileEntry& f) { return CompareNoCase(f.shortName, name) == 0; });
}

// A name too long for the list's column keeps its first characters, "~N"
// with the first N that no other file of the folder shows, and its
// extension (at most three characters).
std::string UniqueShortName(const std::string& name, const std::vector<FileEntry>& files) {
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot, 4);
  for (std::size_t n = 1;; ++n) {
    const std::string suffix = '~' + std::to_string(n);
    // The parts add up to at most 14 characters: for "horario_general.dat", 14 less 4 for ".dat"
    // and 2 for "~1" leaves room for 8, giving "horario_~1.dat". A longer number shortens the stem
    // further.
    const std::size_t room = kShortNameLimit - 1 - extension.size() - suffix.size();
    const std::string candidate = stem.substr(0, room) + suffix + extension;
    if (!ShortNameTaken(files, candidate)) return candidate;
  }
}

void PutAt(std::string& line, std::size_t column, const std::string& text) {
  const std::string field = text + ' ';
  for (std::size_t i = 0; i < field.size() && column + i < line.size(); ++i) line[column + i] = field[i];
}

}  // namespace

FileManagerData& FileManager() {
  static FileManagerData data;
  return data;
}

std::string FileDisplayName(int position) {
  const FileManagerData& fm = FileManager();
  if (position < 0 || position >= static_cast<int>(fm.order.size())) return {};
  return fm.files[static_cast<std::size_t>(fm.order[static_cast<std::size_t>(position)])].name;
}

// Fills the folder list and fm.files, but not the file list: SortFileList must follow, as it
// orders the files and adds them to the control.
void ReadFolder(platform::WindowHandle window, const std::string& nameToFind) {
  FileManagerData& fm = FileManager();
  const platform::WindowHandle folders = platform::ChildById(window, kFileManagerFolders);
  platform::ListReset(folders);
  platform::SetWindowTitle(window, services::LoadResString(kStrFilesTitle) + fm.maskPath);

  // The path items: the root, then each folder down to the one shown.
  const std::string folder = MaskFolder(fm.maskPath);
  platform::ListAddItem(folders, "/");
  // Needs a folder that ends in '/', so that find always meets a slash. "/datos/curso/" gives the
  // items "/", "datos" and "curso", and folderLevels becomes 3: positions 0 to 2 are path items,
  // later ones subfolders.
  for (std::size_t start = 1; start < folder.size();) {
    const std::size_t slash = folder.find('/', start);
    platform::ListAddItem(folders, folder.substr(start, slash - start));
    start = slash + 1;
  }
  fm.folderLevels = platform::ListCount(folders);
  platform::SetListCurrent(folders, fm.folderLevels - 1);

  std::vector<std::string> subfolders;
  fm.files.clear();
  // Subfolders are read with "*" because the mask applies to file names only. Skipping names that
  // start with '.' drops "." and ".." as well as hidden folders.
  for (const platform::FoundFile& found : platform::FindFiles(folder, "*")) {
    if (found.isFolder && !found.name.starts_with('.')) subfolders.push_back(found.name);
  }
  std::stable_sort(subfolders.begin(), subfolders.end(),
                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  for (const std::string& name : subfolders) platform::ListAddItem(folders, name);

  for (const platform::FoundFile& found : platform::FindFiles(folder, FileNamePart(fm.maskPath))) {
    if (found.isFolder) continue;
    FileEntry entry;
    entry.name = found.name;
    // Longer names stay empty until every file is read, so that a made-up "~N" name cannot equal a
    // real short one found later in the folder.
    if (found.name.size() < kShortNameLimit) entry.shortName = found.name;
    // Sizes above 32 bits are held at 4294967295 instead of wrapping to a small number.
    entry.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(found.size, 0xFFFFFFFFu));
    entry.modified = found.modified;
    entry.readOnly = found.readOnly;
    entry.hidden = found.hidden;
    fm.files.push_back(std::move(entry));
  }
  for (FileEntry& entry : fm.files) {
    if (entry.shortName.empty()) entry.shortName = UniqueShortName(entry.name, fm.files);
  }
  fm.order.resize(fm.files.size());
  std::iota(fm.order.begin(), fm.order.end(), 0);
  // The file to find is handed to SortFileList through position 0: if it is file 7, order[0]
  // becomes 7 and selected 0. The order then holds 7 twice and is no longer a true list until
  // SortFileList, called with keepSelection, notes the 7 and rebuilds it.
  if (fm.selected == -1 && !nameToFind.empty()) {
    for (std::size_t i = 0; i < fm.files.size(); ++i) {
      if (CompareNoCase(fm.files[i].name, nameToFind) == 0) {
        fm.selected = 0;
        fm.order[0] = static_cast<int>(i);
        break;
      }
    }
  }
}

void SortFileList(platform::WindowHandle window, bool keepSelection) {
  FileManagerData& fm = FileManager();
  const platform::WindowHandle list = platform::ChildById(window, kFileManagerFiles);
  platform::ListReset(list);
  const int count = static_cast<int>(fm.files.size());
  // Taken before the order is rebuilt, because selected is a position and only the old order tells
  // which file stood there.
  const int remembered = keepSelection && fm.selected >= 0 && fm.selected < static_cast<int>(fm.order.size())
                             ? fm.order[static_cast<std::size_t>(fm.selected)]
                             : -1;
  fm.order.resize(fm.files.size());
  std::iota(fm.order.begin(), fm.order.end(), 0);
  const int key = services::pref::Byte(kPrefFileSortKey);
  if (key < kAsRead) {
    const bool descending = services::pref::AnyBit(kPrefFileListOptions, kFileListDescending);
    std::stable_sort(fm.order.begin(), fm.order.end(), [&](int a, int b) {
      const FileEntry& fa = fm.files[static_cast<std::size_t>(a)];
      const FileEntry& fb = fm.files[static_cast<std::size_t>(b)];
      int c = CompareByKey(fa, fb, key);
      if (c == 0) c = fa.shortName.compare(fb.shortName);  // ties by the short names, byte by byte
      // Strict in both directions: equal files give false, as std::stable_sort requires.
      // Descending turns the ties round too.
      return descending ? c > 0 : c < 0;
    });
  }
  for (int position = 0; position < count; ++position) {
    const int file = fm.order[static_cast<std::size_t>(position)];
    // Items go in by fm.order, so that a list position leads FileDisplayName to the same file.
    platform::ListAddItem(list, fm.files[static_cast<std::size_t>(file)].name.substr(0, 1));
    if (file == remembered) fm.selected = position;
  }
  if (fm.selected >= 0 && fm.selected < count) platform::SetListCurrent(list, fm.selected);
  platform::InvalidateWindow(window);
}

// Asks the control, not fm.selected, for the current position. With none it returns -1 and leaves
// out unchanged.
int SelectedFilePath(platform::WindowHandle window, std::string& out) {
  const FileManagerData& fm = FileManager();
  const int position = platform::ListCurrent(platform::ChildById(window, kFileManagerFiles));
  if (position < 0 || position >= static_cast<int>(fm.order.size())) return -1;
  out = MaskFolder(fm.maskPath) + FileDisplayName(position);
  return position;
}

std::string GroupedDigits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right so that each '.' leaves the earlier positions valid: 1234567 becomes
  // 1234.567, then 1.234.567. Stopping at 0 avoids a leading dot on 123.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

std::string FileInfoLine(const FileEntry& file) {
  std::string line(kInfoWidth, ' ');
  // Each text stands at its column, or a blank after the text before it when
  // that one is longer (a short name of 14 characters): texts never meet.
  std::size_t next = 0;
  auto put = [&line, &next](std::size_t column, const std::string& text) {
    column = std::max(column, next);
    next = column + text.size() + 1;
    // Grows first, since PutAt would cut the text at the end of the line.
    if (next > line.size()) line.resize(next, ' ');
    PutAt(line, column, text);
  };
  const platform::LocalTime& t = file.modified;
  // With a 14-character name and a 10-digit size, the size starts at 15, a ten-character date at
  // 26 and a twelve-character time at 37; next is then 50, so the letters still start at 51.
  put(0, file.shortName);
  put(14, std::to_string(file.size));
  put(24, std::to_string(t.day) + '-' + std::to_string(t.month) + '-' + std::to_string(t.year));
  put(36, std::to_string(t.hour) + ':' + std::to_string(t.minute) + ':' + std::to_string(t.second) + '.' +
              std::to_string(t.millisecond));
  // The archive, folder and system letters stay blank: the files listed are
  // no folders, and Linux keeps no archive or system attribute.
  const std::size_t attributes = std::max<std::size_t>(kAttributesColumn, next);
  line.resize(std::max(line.size(), attributes + kAttributeLetters), ' ');
  line[attributes + 3] = file.hidden ? 'H' : ' ';
  line[attributes + 4] = file.readOnly ? 'R' : ' ';
  return line;
}

}  // namespace app
