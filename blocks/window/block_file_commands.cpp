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
#include "ui/notifications.h"
#include "units/selection/related_records_saving.h"

namespace blocks {
namespace {

constexpr int kKindDaysPeriodsFile = 4;
constexpr int kKindTimetableFile = 6;
constexpr int kFileOpen = 0;
constexpr int kFileSave = 1;
constexpr int kFileSaveAs = 3;
constexpr int kUndoImportBlocks = 107;

platform::WindowHandle FileOwner() { return BlocksWindow().window; }

void OpenAndReopen(int kind) {
  if (files::ChooseDataFile(FileOwner(), kind, kFileOpen) == 1) ReopenBlocksWindow();
}

}  // namespace

std::vector<int> ListedBlocks(int) {
  std::vector<int> listed;
  for (int position = 0; int block = model::SelectedBlockAt(position); ++position) listed.push_back(block);
  return listed;
}

void OpenTimetableCommand(int) { OpenAndReopen(kKindTimetableFile); }

// "&Grabar" (1003) and "Grabar &como..." (1004).
void SaveTimetableCommand(int id) {
  constexpr int kCmdSave = 1003;
  ParkBlockSelectionState();
  files::ChooseDataFile(FileOwner(), kKindTimetableFile, id == kCmdSave ? kFileSave : kFileSaveAs);
}

void OpenDaysPeriodsCommand(int) { OpenAndReopen(kKindDaysPeriodsFile); }

void SaveDaysPeriodsCommand(int) { files::ChooseDataFile(FileOwner(), kKindDaysPeriodsFile, kFileSaveAs); }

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

void UndoBlocksCommand(int) {
  if (!ui::Notifications().undoChanges) return;
  if (ui::Notifications().undoChanges(FileOwner()) >= 0) ReopenBlocksWindow();
}

}  // namespace blocks
