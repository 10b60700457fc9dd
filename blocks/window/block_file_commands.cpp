// The file menu of the blocks window: timetable and days-and-periods files
// (a file read opens the window again on the new data), the blocks as
// comma-separated text out and in (the listed ones alone, or with the
// blocks incompatible with them), and the undo of the last changes.
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "files/files.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "ui/work_window_files.h"
#include "units/selection/related_records_saving.h"

namespace blocks {
namespace {

constexpr int kFileOpen = 0;
constexpr int kFileSaveAs = 3;
constexpr int kUndoImportBlocks = 107;

platform::WindowHandle FileOwner() { return BlocksWindow().window; }

}  // namespace

std::vector<int> ListedBlocks(int) {
  std::vector<int> listed;
  for (int position = 0; int block = model::SelectedBlockAt(position); ++position) listed.push_back(block);
  return listed;
}

void OpenTimetableCommand(int) { ui::OpenDataFileAndReopen(FileOwner(), ui::kTimetableFileKind, ReopenBlocksWindow); }

// "&Grabar" (1003) and "Grabar &como..." (1004).
void SaveTimetableCommand(int id) {
  constexpr int kCmdSave = 1003;
  ParkBlockSelectionState();
  ui::SaveDataFile(FileOwner(), ui::kTimetableFileKind, id != kCmdSave);
}

void OpenDaysPeriodsCommand(int) { ui::OpenDataFileAndReopen(FileOwner(), ui::kDaysPeriodsFileKind, ReopenBlocksWindow); }

void SaveDaysPeriodsCommand(int) { ui::SaveDataFile(FileOwner(), ui::kDaysPeriodsFileKind, true); }

void ExportBlocksTextCommand(int) {
  ParkBlockSelectionState();
  files::ChooseDataFile(FileOwner(), files::kKindBlocksText, kFileSaveAs);
}

void ImportBlocksTextCommand(int) {
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoImportBlocks, 0);
  if (files::ChooseDataFile(FileOwner(), files::kKindBlocksText, kFileOpen) == 1) RefreshBlockList();
}

// "Grabar bloques selección...": the listed blocks with the blocks
// incompatible with them.
void SaveListedBlocksCommand(int) { units::SaveRecordsWithRelated(FileOwner(), kListKindBlocks, ListedBlocks(kListKindBlocks)); }

void UndoBlocksCommand(int) { ui::UndoChangesAndReopen(FileOwner(), ReopenBlocksWindow); }

}  // namespace blocks
