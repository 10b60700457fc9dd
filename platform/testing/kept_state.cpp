/*
 * Records the program folder when constructed and brings it back in PutBack, which also clears the
 * driver's scripts and records. The names of all entries show what was added since; the bytes kept
 * of the smaller files show what changed or vanished.
 */
#include "platform/testing/kept_state.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/os.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/modifier_release.h"
#include "platform/testing/print_script.h"

namespace platform::driver {
namespace {

namespace fs = std::filesystem;

// Files beside the program larger than this (the test program itself) are
// never written by a test and are not copied.
constexpr std::uintmax_t kLargestKeptFile = 1 << 20;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Scripts, records and injected faults of the driver back to none.
void ClearDriver() {
  ClearDialogScripts();
  ScriptMessageBoxAnswers({});
  ClearShownMessageBoxes();
  ScriptChooserAnswers({});
  ClearShownChoosers();
  ScriptPopupMenuChoices({});
  ClearShownPopupMenus();
  ClearDroppedCommands();
  ClearBrowserRequests();
  ReleaseFixedClock();
  ClearFileFault();
  RemoveTestPrinter();
  LetGoOfHeldInput();
}

}  // namespace

KeptState::KeptState() {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(ProgramFolder(), error)) {
    const std::string name = entry.path().filename().string();
    names_.push_back(name);
    std::error_code sizeError;
    // The limit itself, 1048576 bytes, is still kept. Folders, larger files and files whose size
    // cannot be read are remembered by name only.
    if (entry.is_regular_file(sizeError) && entry.file_size(sizeError) <= kLargestKeptFile && !sizeError) {
      files_.push_back({name, FileBytes(entry.path())});
    }
  }
}

void KeptState::PutBack() {
  ClearDriver();
  const fs::path folder = ProgramFolder();
  std::error_code error;
  // Collected first and removed afterwards, because deleting entries during the walk leaves open
  // what the iterator still returns.
  std::vector<fs::path> added;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) added.push_back(entry.path());
  }
  // Removes added folders with their contents. Only the folder's own level is compared, not what
  // lies inside subfolders.
  for (const fs::path& path : added) fs::remove_all(path, error);
  for (const KeptFile& file : files_) {
    const fs::path path = folder / file.name;
    // Unchanged files are not written again; a missing one is created anew from its kept bytes.
    if (fs::exists(path, error) && FileBytes(path) == file.bytes) continue;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  }
}

}  // namespace platform::driver
