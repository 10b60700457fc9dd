/*
 * Chooses where a run's result timetables go, finds names for them that do not hit the open
 * timetable, and writes them. PrepareIntermediateFileFolder must come first, since it sets the
 * folder and clears the write record that the later functions share. New bests then arrive through
 * NoteNewBestForWriting, which spaces the writes out, and WriteLastBest writes one still waiting.
 * Minima asked for during a run go through WriteRequestedResultFiles. Both routes put a snapshot
 * into the units before the data file is written.
 */
#include "runs/result_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <system_error>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/f_fixed_cells.h"
#include "runs/place_change_state.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kStrChooseFolder = 278;  // "Elija un directorio para grabar mínimos"
constexpr const char* kBestName = "hor_minp.tod";
constexpr const char* kExtension = ".tod";
constexpr int kSuffixes = 1000;
constexpr std::uint32_t kBestWriteInterval = 10000;  // ms between writes of a new best
constexpr int kSnapshotWordBase = 5;             // word 49 + 5, + 6: minima II and III
constexpr int kPhaseWriting = 2;
constexpr std::size_t kFileNameLimit = NAME_MAX;

// The pacing of best writes: pending marks a best not yet in a file, and written tells whether
// lastWrite holds a real time, so that the first best of a run need not wait.
struct BestWrites {
  bool pending = false;
  bool written = false;
  std::uint32_t lastWrite = 0;
};

BestWrites& Writes() {
  static BestWrites writes;
  return writes;
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// accented letters can give as plain char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// When the system does not report the same file, for instance because one does not exist yet, the
// absolute normalized paths are compared without case. Names differing only in case therefore
// count as the same file. An empty path matches nothing.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return Lower(std::filesystem::absolute(a, ec).lexically_normal().string()) ==
         Lower(std::filesystem::absolute(b, ec).lexically_normal().string());
}

// Asked of the system, without touching a file in the folder, so that no
// name planted there can be turned against another file.
bool FolderWritable(const std::filesystem::path& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Only the folder of the chosen name is kept; the file name itself is dropped, as the writers form
// their own. False leaves the folder as it was.
bool ChooseFolder() {
  services::ShowNoticeById(kStrChooseFolder);
  std::string name = "hor_min1.tod";
  if (files::ChooseDataFileWithName(services::ShellState().mainWindow, files::kKindTimetable, 100, name) != 1) {
    return false;
  }
  Folder() = std::filesystem::path(name).parent_path();
  return true;
}

bool WritingOn() { return generator::Run().phases[kPlaceChangeSwitch] == kPhaseWriting; }

// Passing false to FreeResultName lets each new best overwrite the previous hor_minp.tod; another
// name is used only if that one is the open timetable. With no usable name it returns early and
// the best stays pending.
void WriteBestNow() {
  const std::string name = FreeResultName(Folder(), kBestName, false);
  if (name.empty()) return;
  if (generator::Run().selectedClassCells != 0) FixUnitsInSelectedCells(0);
  WriteKeptTimetable(0, name);
  Writes().pending = false;
  Writes().written = true;
  Writes().lastWrite = platform::TickCount();
}

}  // namespace

const std::filesystem::path& ResultFolder() { return Folder(); }
void SetResultFolder(const std::filesystem::path& folder) { Folder() = folder; }

// The shell keeps the path without its extension, so it is added here. An empty result means that
// no timetable file is open.
std::filesystem::path OpenTimetablePath() {
  const std::string& path = services::ShellState().currentFilePath;
  if (path.empty()) return {};
  return std::filesystem::path(path + kExtension);
}

// Returns the file mode, or 0 when the user cancels either the options or the folder choice;
// callers must then end the run. The open timetable's folder is preferred, and the user is asked
// only if there is none or it cannot be written to.
int PrepareIntermediateFileFolder(bool ask) {
  const int fileMode = ask ? setup::RunPideArchivoIndef() : 1;
  if (fileMode == 0) return 0;
  // Reset only after the options are accepted, so cancelling there leaves the folder and write
  // record of the run before untouched.
  Writes() = BestWrites{};
  // The folder is found afresh for every run: a timetable never saved asks
  // for one, so that its results never land where another school's did.
  Folder().clear();
  const std::filesystem::path open = OpenTimetablePath();
  if (!open.empty()) {
    std::filesystem::path folder = open.parent_path();
    // A bare file name has no parent path, so the current directory stands for it.
    if (folder.empty()) folder = ".";
    if (FolderWritable(folder)) {
      Folder() = folder;
      return fileMode;
    }
  }
  return ChooseFolder() ? fileMode : 0;
}

// The letter is x, y or z for k from 1 to 3. Of the packed value only the top 12 and the low 12
// bits are shown: total 7, packed 0x00300005 and k 1 give "7x3_5.tod".
std::string ResultTag(std::uint32_t total, std::uint32_t packed, int k) {
  return std::to_string(total) + static_cast<char>('w' + k) + std::to_string(packed >> 20) + "_" +
         std::to_string(packed & 0xFFF) + kExtension;
}

// Here k counts from 1, unlike the snapshot numbers; any value other than 1 or 2 gives minimum III
// with its letter z.
std::string FormatResultTag(int k) {
  const model::GapScoreboard& g = model::Working().placement.gapScoreboard;
  switch (k) {
    case 1: return ResultTag(g.minimumOneTotal, g.minimumOnePacked, k);
    case 2: return ResultTag(g.minimumTwoTotal, g.minimumTwoPacked, k);
    default: return ResultTag(g.minimumThreeTotal, g.minimumThreePacked, 3);
  }
}

// Walks the folder instead of testing one path, so that a name differing only in case is found on
// a case-sensitive file system too. A folder that cannot be read ends the loop and counts as not
// holding the name.
bool ResultNameExists(const std::filesystem::path& folder, const std::string& name) {
  const std::string wanted = Lower(name);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (Lower(it->path().filename().string()) == wanted) return true;
  }
  return false;
}

// With evenWhenExisting false, an existing file keeps its name and will be overwritten; with true,
// it also leads to a suffixed name. The open timetable's name is refused either way: with
// hor_min1.tod open, the result is hor_min1-0.tod, then -1, up to -999. An empty string means that
// the name is too long or every suffix is taken.
std::string FreeResultName(const std::filesystem::path& folder, const std::string& name, bool evenWhenExisting) {
  // The name keeps its case; the checks against the open file and the
  // existing files ignore it.
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  auto usable = [&](const std::string& candidate) {
    return !SameFile(folder / candidate, OpenTimetablePath()) && !ResultNameExists(folder, candidate);
  };
  auto fits = [](const std::string& candidate) { return candidate.size() <= kFileNameLimit; };
  if (!fits(name)) return {};
  const bool open = SameFile(folder / name, OpenTimetablePath());
  if (!open && (!evenWhenExisting || !ResultNameExists(folder, name))) return name;
  for (int i = 0; i < kSuffixes; ++i) {
    const std::string candidate = stem + "-" + std::to_string(i) + kExtension;
    // Later suffixes are never shorter, so the search can stop at the first that does not fit.
    if (!fits(candidate)) return {};
    if (usable(candidate)) return candidate;
  }
  return {};
}

// Overwrites the placements in the units with snapshot k, so a caller in the middle of a run must
// save and restore its own step around it.
bool WriteKeptTimetable(int k, const std::string& name) {
  FinishRunWritePlacements(model::GetTimetableSnapshot(k), k);
  return files::WriteDataFile(files::kKindTimetable, (Folder() / name).string(), files::kWriteNoBackup) == 1;
}

void WriteRequestedResultFiles() {
  generator::RunState& run = generator::Run();
  RunControls& controls = Controls();
  if (run.phases[kPlaceChangeSwitch] == 0 && run.phases[kRefillSwitch] == 0) return;
  if (!(controls.runRequests & kRequestSaveMinima)) return;
  // The step is saved before the minima pass through the units and restored below, so that the
  // search goes on from its own timetable.
  SaveStepSnapshot();
  if (run.phases[kPlaceChangeSwitch] != 0) {
    WriteBestNow();
  } else {
    const int depth = model::Condition(model::kWordSearchDepth);
    // These must match the slots PrepareRefill assigns: with a depth of 10, minima I, II and III
    // lie in snapshots 0, 15 and 16.
    const int snapshots[3] = {0, depth + kSnapshotWordBase, depth + kSnapshotWordBase + 1};
    for (int i = 0; i < 3; ++i) {
      const std::string name = FreeResultName(Folder(), "hor_min" + std::to_string(i + 1) + kExtension, false);
      if (!name.empty()) WriteKeptTimetable(snapshots[i], name);
    }
  }
  RestoreStepSnapshot();
  // Cleared once served; otherwise the next call would write the same files again.
  controls.runRequests &= ~kRequestSaveMinima;
}

// Bests with more unplaced classes than the threshold are ignored. After a write at 50000 ms, a
// best at 56000 only stays pending, while one at 61000 is written at once.
void NoteNewBestForWriting() {
  if (!WritingOn() || generator::Run().unplacedCount > files::RunInt16(files::RunShort::WriteThreshold)) return;
  Writes().pending = true;
  // The unsigned difference stays right when the tick count wraps round to 0.
  if (Writes().written && platform::TickCount() - Writes().lastWrite < kBestWriteInterval) return;
  WriteBestNow();
}

// Writes the best that the interval held back; without this call the last one found within 10
// seconds of a write would never reach a file.
void WriteLastBest() {
  if (Writes().pending) WriteBestNow();
}

}  // namespace runs
