/*
 * Writes the timetables a gap run keeps to result files. Each writer puts the wanted snapshot into
 * the working timetable, or takes it as it stands, and ends in WriteWorkingTimetable, which maps
 * the name to a free file name and notes failures in GapRunState. Since kept minima are written by
 * restoring them, a caller that goes on working has to restore the step snapshot, as
 * WritePendingMinima does. Put-off writes pass from NoteNewMinimumForWriting to WritePendingMinima
 * through the pending flags.
 */
#include "runs/gap_minima_files.h"

#include <array>
#include <filesystem>

#include "files/files.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/gap_alternation.h"
#include "runs/gap_panel.h"
#include "runs/run_controls.h"
#include "runs/result_files.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kStrWriteError = 166;
constexpr std::uint32_t kMinimaWriteInterval = 10000;
constexpr int kWriteNow = 2;
constexpr int kWritePeriodically = 1;

}  // namespace

namespace {

// The file the run writes for the name, never the open timetable; empty when
// no free name is left.
const std::string& GapResultFileFor(GapRunState& g, const std::string& name) {
  // The runs of one alternation share the names: one command, one free name.
  std::map<std::string, std::string>* shared = AlternationResultNames();
  // The first request for a name settles its file, and later ones get the same entry, so a new
  // minimum overwrites the run's own file. An empty answer is kept too and makes each later write
  // under that name fail.
  auto [entry, added] = (shared != nullptr ? *shared : g.resultFiles).try_emplace(name);
  if (added) entry->second = FreeResultName(ResultFolder(), name, false);
  return entry->second;
}

}  // namespace

// The working timetable as it stands, written under the name.
bool WriteWorkingTimetable(GapRunState& g, const std::string& name) {
  FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  const std::string& file = GapResultFileFor(g, name);
  const std::string path = (ResultFolder() / (file.empty() ? name : file)).string();
  if (!file.empty() && files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup) == 1) return true;
  // A path is listed and counted once, however often its write fails.
  for (const std::string& failed : g.failedWrites) {
    if (failed == path) return false;
  }
  g.failedWrites.push_back(path);
  DrawFailedWrites(static_cast<int>(g.failedWrites.size()));
  return false;
}

namespace {

bool WriteKeptMinimumAs(GapRunState& g, int k, const std::string& name) {
  generator::RestoreTimetableSnapshot(g.minimumSnapshots[static_cast<std::size_t>(k - 1)]);
  // Time and pending flag are set whatever the write answers, so a failed one is not put off for
  // another try.
  g.minimumWritten[static_cast<std::size_t>(k - 1)] = platform::TickCount();
  g.minimumPending[static_cast<std::size_t>(k - 1)] = false;
  return WriteWorkingTimetable(g, name);
}

}  // namespace

bool WriteKeptMinimum(GapRunState& g, int k) {
  return WriteKeptMinimumAs(g, k, MinimumFileName(k, generator::Run().saveMode));
}

bool WriteCurrentTimetable(GapRunState& g) {
  generator::RestoreTimetableSnapshot(kStepSnapshot);
  return WriteWorkingTimetable(g, "hor_act.tod");
}

std::string MinimumFileName(int k, int fileMode) {
  return fileMode == kAllMode ? FormatResultTag(k) : "hor_min" + std::to_string(k) + ".tod";
}

void WriteMinimaFiles(GapRunState& g) {
  if (generator::Run().saveMode != kMinimaMode) return;
  // All three names are made before the loop restores the first snapshot and changes the working
  // timetable.
  const std::array<std::string, 3> names = {FormatResultTag(1), FormatResultTag(2), FormatResultTag(3)};
  for (int k = 1; k <= 3; ++k) WriteKeptMinimumAs(g, k, names[static_cast<std::size_t>(k - 1)]);
}

void WriteRequestedMinima(GapRunState& g) {
  for (int k = 1; k <= 3; ++k) WriteKeptMinimumAs(g, k, MinimumFileName(k, kMinimaMode));
}

void NoteNewMinimumForWriting(GapRunState& g, int k) {
  const int mode = generator::Run().saveMode;
  if (mode != kMinimaMode && mode != kAllMode) return;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  // Zero means not yet written. After a write at tick 50000, a minimum at 57000 is put off and one
  // at 60000 is written, which also clears the pending flag.
  if (g.minimumWritten[i] != 0 && platform::TickCount() - g.minimumWritten[i] < kMinimaWriteInterval) {
    g.minimumPending[i] = true;
    return;
  }
  WriteWorkingTimetable(g, MinimumFileName(k, mode));
  g.minimumWritten[i] = platform::TickCount();
  g.minimumPending[i] = false;
}

void WritePendingMinima(GapRunState& g) {
  bool wrote = false;
  for (int k = 1; k <= 3; ++k) {
    if (!g.minimumPending[static_cast<std::size_t>(k - 1)]) continue;
    WriteKeptMinimum(g, k);
    wrote = true;
  }
  if (wrote) RestoreStepSnapshot();
}

void WriteCurrentIfDue(GapRunState& g) {
  RunControls& c = Controls();
  if (!c.moveTimetableSwitch || model::Condition(model::kWordMoveTimetableCycle) != 0 || c.currentTimetableSave == 0) return;
  const int every = model::Condition(model::kWordSaveTimetableCycle);
  if (c.currentTimetableSave != kWriteNow && !(every != 0 && g.cycle % every == 0)) return;
  WriteWorkingTimetable(g, "hor_act.tod");
  // An immediate request turns into a periodic one here: with a period of 25 the next write comes
  // at a multiple of 25, and with 0 none follows by itself.
  c.currentTimetableSave = kWritePeriodically;
}

void ReportFailedWrites(const GapRunState& g) {
  if (g.failedWrites.empty()) return;
  std::string names;
  for (const std::string& path : g.failedWrites) names += "\n" + path;
  services::ShowErrorByIdWithText(kStrWriteError, names, ' ');
}

}  // namespace runs
