// Opening and saving a timetable: the save question, the opener with its
// version check, the recent-files list and the commands of the main window.
#include <algorithm>
#include <array>
#include <optional>

#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "files/shown_file_name.h"
#include "files/timetable_reader.h"
#include "files/upgrade/upgrade_chain.h"
#include "files/upgrade/upgrade_steps.h"
#include "model/model.h"
#include "model/undo/undo.h"

namespace files {
namespace {

constexpr int kStrChanged = 12;
constexpr int kStrSave = 13;
constexpr int kStrRecover = 43;
constexpr int kStrFileStatus = 556;
constexpr int kTodIndex = 5;
constexpr int kLastOlderStep = 13;  // the steps of files older than version 16
constexpr int kFirstConvertibleVersion = 7;
constexpr int kLastConvertibleVersion = 18;
constexpr int kOldestVersionNamed = 3;
constexpr int kNewestVersionNamed = 29;
constexpr int kMaxRecentPath = kRecentFileEntrySize - kRecentFilePathOffset - 1;
constexpr std::size_t kMaxMenuText = 64;
constexpr std::size_t kMenuTail = 57;

using RecentBlock = std::array<std::uint8_t, kRecentFileCount * kRecentFileEntrySize>;

std::string PathWithoutExtension(const std::string& path) { return path.substr(0, FindExtensionDot(path)); }

std::string EntryPath(const RecentBlock& block, int entry) {
  const auto* start = block.data() + entry * kRecentFileEntrySize + kRecentFilePathOffset;
  const auto* end = std::find(start, start + kMaxRecentPath + 1, 0);
  return std::string(start, end);
}

// Writes the entry's path; a settings file whose list has no menu prefixes
// yet gets "&n) " before it.
void SetEntryPath(RecentBlock& block, int entry, const std::string& path) {
  auto* prefix = block.data() + entry * kRecentFileEntrySize;
  if (prefix[0] != '&') {
    const auto text = RecentFilePrefix(entry);
    std::copy(text.begin(), text.end(), prefix);
  }
  auto* start = prefix + kRecentFilePathOffset;
  std::fill(start, start + kMaxRecentPath + 1, 0);
  std::copy(path.begin(), path.end(), start);
}

bool SamePathNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The menu text of an entry: prefix and path in lower case (ASCII letters, so
// that UTF-8 names stay whole), long paths cut to their last characters.
std::string MenuText(const RecentBlock& block, int entry) {
  const auto* prefix = block.data() + entry * kRecentFileEntrySize;
  std::string path = platform::ShownFileName(EntryPath(block, entry));
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) {
    return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
  });
  std::string text(prefix, std::find(prefix, prefix + kRecentFilePathOffset, 0));
  if (text.size() + path.size() > kMaxMenuText) return text + "..." + path.substr(path.size() - kMenuTail);
  return text + path;
}

void RefreshRecentMenu(const RecentBlock& block, int mode, int lastChanged) {
  const auto& notify = Notifications().setRecentFileItem;
  if (!notify) return;
  for (int entry = lastChanged; entry >= 0; --entry) {
    const std::string text = MenuText(block, entry);
    notify(mode, entry, text,
           text.size() >= static_cast<std::size_t>(kRecentFilePathOffset) && !EntryPath(block, entry).empty());
  }
}

// After a timetable was opened or written under path.
void FollowCurrentFile(const std::string& path, bool addToRecent) {
  services::ShellState().currentFilePath = PathWithoutExtension(path);
  if (addToRecent) RecentFileList(0);
  RememberFolder(path);
  OpenedFile().intermediateRunFile.clear();
  OpenedFile().timetableFile = path;
  // Writing the file leaves the undo ring as it was: when the data changed
  // since the newest snapshot, the next change still takes a slot of its own.
  int& flags = model::Model().modifiedFlags;
  flags = model::kLoadedFlags | (flags & model::kModifiedNewUndoSlot);
  if (Notifications().fileStatusChanged) Notifications().fileStatusChanged();
}

// Whether the first two bytes of a ".tod" file are a timetable's: the
// current version with the timetable kind, or another version that the
// message "Parece un archivo de la versión" names.
bool LooksLikeTimetable(const std::array<std::uint8_t, 2>& head) {
  if (head[0] == kCurrentVersion) return head[1] == kTimetableKind;
  return head[0] >= kOldestVersionNamed && head[0] <= kNewestVersionNamed;
}

// The version byte of a ".tod" file: -1 after a message when it cannot be
// read or is not a timetable at all (its path on the message's next line).
int ReadVersionByte(const std::string& path) {
  FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting, platform::FileAccess::Read);
  if (file == kNoFile) {
    services::ShowErrorById(kStrReadError);
    return -1;
  }
  std::array<std::uint8_t, 2> head{};
  const long got = ReadFileAt(file, 0, head);
  CloseFileChecked(file);
  if (got < 0) return -1;
  if (got < static_cast<long>(head.size()) || !LooksLikeTimetable(head)) {
    services::ShowErrorByIdWithText(kMsgNotATimetable, path, '\n');
    return -1;
  }
  return head[0];
}

// Asks whether to convert a file of an older version. 1 to convert, -1 when
// declined, 0 after a message for a version no converter knows.
int AskVersionConversion(int version) {
  if (version < kFirstConvertibleVersion || version > kLastConvertibleVersion) {
    services::ShowErrorByIdWithText(kMsgLooksLikeVersion, std::to_string(version), ' ');
    return 0;
  }
  const std::string question = services::LoadResString(kMsgLooksLikeVersion) + " " + std::to_string(version);
  const int answer = services::AskYesNoWithLines(kStrRecover, services::kStyleQuestion | services::kStyleSecondDefault,
                                            0, question);
  return answer == platform::kAnswerYes ? 1 : -1;
}

}  // namespace

OpenedFileState& OpenedFile() {
  static OpenedFileState state;
  return state;
}

int AskSaveChanges(platform::WindowHandle owner) {
  const int flags = model::Model().modifiedFlags;
  if ((flags & 3) == 0) return kNothingChanged;
  const std::string pattern = services::LoadResString(kStrChanged);
  if (pattern.empty()) return kNothingChanged;
  std::string text;
  int bits = flags;
  // Each "x" and the character after it become the state of one part: the
  // data by bit 0, the environment by bit 2.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == 'x') {
      text += (bits & 1) ? "Sí" : "No";
      bits >>= 2;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  const int answer = services::AskYesNoCancelWithLines(kStrSave, services::kStyleExclamation, 0, text);
  if (answer == platform::kAnswerYes && ChooseDataFile(owner, kKindTimetable, 3) != 1) return platform::kAnswerCancel;
  return answer;
}

int OpenTimetableFile(const std::string& path, platform::WindowHandle /*owner*/) {
  switch (KindOfPath(path)) {
    case PathKind::Missing: return 0;
    case PathKind::NotAFile: services::ShowErrorByIdWithText(kStrReadError, path, '\n'); return 0;
    case PathKind::File: break;
  }
  const int extension = services::TimetableExtensionIndex(path);
  if (extension < 0) return 0;
  int firstStep = extension;  // the legacy layouts enter at their index
  if (extension == kTodIndex) {
    const int version = ReadVersionByte(path);
    if (version < 0) return 0;
    firstStep = -1;
    if (version != kCurrentVersion) {
      const int convert = AskVersionConversion(version);
      if (convert != 1) return convert;
      firstStep = upgrade::FirstStepOfVersion(version);
    }
  }
  // The upgraded file lives in a private folder that goes when the open ends.
  std::optional<upgrade::UpgradeFolder> folder;
  std::string loadPath = path;
  if (firstStep >= 0) {
    folder.emplace();
    loadPath = upgrade::RunUpgradeChain(path, firstStep, *folder);
    if (loadPath.empty()) return 0;
  }
  {
    // An upgraded copy's faults name the user's file.
    const ShownFileName shown(path);
    if (LoadDataFile(kKindTimetable, loadPath) != 1) return 0;
  }
  if (Notifications().closeModelessDialog) Notifications().closeModelessDialog();
  std::uint32_t& state = services::ShellState().programFlags;
  state &= ~services::kStateOlderFile;
  if (firstStep >= 0 && firstStep <= kLastOlderStep) state |= services::kStateOlderFile;
  model::ResetUndoSnapshots();
  FollowCurrentFile(path, extension == kTodIndex);
  return 1;
}

int OpenTimetableCommand(platform::WindowHandle owner) { return ChooseDataFile(owner, kKindTimetable, 0); }

int SaveTimetableFile(platform::WindowHandle owner) { return ChooseDataFile(owner, kKindTimetable, 1); }

int SaveTimetableFileAs(platform::WindowHandle owner) { return ChooseDataFile(owner, kKindTimetable, 3); }

int OpenRecentFile(platform::WindowHandle owner, int entry, bool reportMissing) {
  if (entry < 0 || entry >= kRecentFileCount) return 0;
  const std::string stored = RecentFilePath(entry);
  if (stored.empty()) return 0;
  const std::string path = stored + ".tod";
  if (!FileExists(path)) {
    if (reportMissing) services::ShowErrorByIdWithText(services::kStrFileNotFound, path, '\n');
    return 0;
  }
  if (AskSaveChanges(owner) == platform::kAnswerCancel) return 0;
  return OpenTimetableFile(path, owner);
}

std::string RecentFilePath(int entry) {
  RecentBlock block{};
  if (entry < 0 || entry >= kRecentFileCount || !ReadSettings(kRecentFilesOffset, block)) return {};
  return EntryPath(block, entry);
}

void RecentFileList(int mode) {
  RecentBlock block{};
  if (!ReadSettings(kRecentFilesOffset, block)) return;
  if (mode != 0) {
    RefreshRecentMenu(block, mode, kRecentFileCount - 1);
    return;
  }
  const std::string& current = services::ShellState().currentFilePath;
  if (current.empty() || current.size() > static_cast<std::size_t>(kMaxRecentPath)) return;
  int found = kRecentFileCount - 1;  // absent: the whole list moves and entry 9 drops
  for (int entry = 0; entry < kRecentFileCount; ++entry) {
    if (SamePathNoCase(EntryPath(block, entry), current)) {
      found = entry;
      break;
    }
  }
  if (found == 0) return;  // already the most recent
  for (int entry = found; entry > 0; --entry) SetEntryPath(block, entry, EntryPath(block, entry - 1));
  SetEntryPath(block, 0, current);
  RefreshRecentMenu(block, 0, found);
  WriteSettings(kRecentFilesOffset, block);
}

std::string FileStatusText() {
  return services::LoadResString(kStrFileStatus) + platform::ShownFileName(services::ShellState().currentFilePath);
}

void TimetableSavedAs(const std::string& path) { FollowCurrentFile(path, true); }

}  // namespace files
