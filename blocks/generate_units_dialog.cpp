/*
 * Asks what to do with existing units and then generates the units of blocks one after another.
 * GenerateAllBlockUnits prepares and checks the block data, runs the dialog and passes its answer
 * to GenerateBlocksInTurn. The dialog does more than ask: accepting takes the undo snapshot and
 * deletes the units chosen for deletion before it closes, so by the time the answer arrives the
 * unit count is already the one generation starts from.
 */
#include "blocks/generate_units_dialog.h"

#include <string>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/generated_units.h"
#include "blocks/window/blocks_window.h"
#include "files/files.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_generation.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kAcceptChoice = 1;
constexpr int kCancelChoice = 2;
constexpr int kSaveAs = 997;
constexpr int kSaveAsMode = 3;
constexpr int kKeepGenerated = 300;
constexpr int kDeleteSelectedBlocksUnits = 301;
constexpr int kDeleteAllUnits = 302;
constexpr int kHelpContext = 31143;
constexpr int kUndoGeneration = 52;

// The read-only figures of the dialog.
enum Figure : int {
  kTotalBlocks = 200,
  kSelectedBlocks = 201,
  kWithoutTeacher = 202,
  kImpossible = 203,
  kNotAllCommonDays = 204,
  kSplitSubjects = 205,
  kWithGeneratedUnits = 206,
  kCurrentUnits = 207,
  kUnitsOfSelectedBlocks = 208,
  kWithConsecutive = 209,
  kWithJoined = 210,
};

std::vector<int> SelectedBlocks() {
  std::vector<int> blocks;
  // The model ends the selection with 0, which works because blocks are numbered from 1. The
  // result is a copy, so callers can go through it while the model changes.
  for (int position = 0; int block = model::SelectedBlockAt(position); ++position) blocks.push_back(block);
  return blocks;
}

void ShowFigure(WindowHandle dialog, int id, int value) { platform::SetItemText(dialog, id, std::to_string(value)); }

void ShowFigures(WindowHandle dialog) {
  const std::vector<int> selected = SelectedBlocks();
  // Counts blocks, not entries: a block adds one however many of its entries match, and the same
  // block can add to several figures.
  auto count = [&selected](auto test) {
    int n = 0;
    for (int block : selected) n += test(block) ? 1 : 0;
    return n;
  };
  ShowFigure(dialog, kTotalBlocks, model::BlockCount());
  ShowFigure(dialog, kSelectedBlocks, static_cast<int>(selected.size()));
  ShowFigure(dialog, kWithoutTeacher, count([](int b) { return model::SumBlockEntriesMatching(b, 3, 0) > 0; }));
  ShowFigure(dialog, kImpossible, count([](int b) { return model::IsImpossibleBlock(b) != 0; }));
  ShowFigure(dialog, kNotAllCommonDays, count([](int b) { return model::BlockAllCommonDays(b) == 0; }));
  // Both low bits must be set for a block to count, so flags of 1 or 2 alone do not.
  ShowFigure(dialog, kSplitSubjects, count([](int b) { return (model::BlockSplitSubjectFlags(b) & 3) == 3; }));
  ShowFigure(dialog, kWithConsecutive, count([](int b) { return model::BlockHasConsecutiveEntries(b) != 0; }));
  ShowFigure(dialog, kWithJoined, count([](int b) { return model::BlockHasJoinedEntries(b) != 0; }));
  ShowFigure(dialog, kWithGeneratedUnits, count([](int b) { return model::BlockHasGeneratedUnits(b) != 0; }));
  ShowFigure(dialog, kCurrentUnits, model::UnitCount());
  int generated = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // A unit that no block generated gives 0 and is left out, as is one whose block is outside the
    // selection.
    const int block = model::GeneratingBlockOf(unit);
    generated += block != 0 && model::FindBlockInSelection(block) >= 0 ? 1 : 0;
  }
  ShowFigure(dialog, kUnitsOfSelectedBlocks, generated);
}

void OnOpen(WindowHandle dialog, int preselected) {
  services::CentreDialog(dialog);
  // The three options have consecutive ids, so preselected 0, 1 or 2 picks 300, 301 or 302.
  // Another value would name a control outside the group.
  platform::CheckRadioItem(dialog, kKeepGenerated, kDeleteAllUnits, kKeepGenerated + preselected);
  ShowFigures(dialog);
  if (model::UnitCount() == 0) {
    // With no units there is nothing to keep or delete; Accept then ignores the options and has
    // every block generated.
    for (int id = kKeepGenerated; id <= kDeleteAllUnits; ++id) platform::EnableItem(dialog, id, false);
  }
  services::ShellState().helpContextId = kHelpContext;
  platform::GiveFocus(platform::DialogItem(dialog, kAcceptChoice));
}

void DeleteAllUnits() {
  model::MarkDataModified();
  // An end word at the very start makes the table read as empty; the capacity test avoids writing
  // into a table without room for it. The count, the notes' references to units and the index must
  // follow, and the index comes last so that it is built from the emptied table.
  if (model::TableCapacity(model::kUnitTable) >= 2) model::SetWordAt(model::TableData(model::kUnitTable), 0, model::kEndWord);
  model::SetElementCount(model::kCountUnits, 0);
  model::ClearNoteUnitReferences();
  model::RebuildUnitIndex();
}

void DeleteUnitsOfSelectedBlocks() {
  // The row count of the selection is put back afterwards, whatever the deletions do to it.
  const int rows = model::Model().selectionRowCount;
  for (int block : SelectedBlocks()) {
    if (model::BlockHasGeneratedUnits(block) != 0) DeleteGeneratedUnitsOfBlock(block);
  }
  model::Model().selectionRowCount = rows;
}

int Accept(WindowHandle dialog) {
  services::ShellState().programFlags &= ~services::kStateOlderFile;
  // The snapshot must precede the deletions below, or undoing the generation could not bring the
  // deleted units back.
  model::TakeUndoSnapshot(kUndoGeneration, 0);
  if (model::UnitCount() == 0) return kGenerateEveryBlock;
  if (platform::ItemCheck(dialog, kDeleteAllUnits) == platform::CheckState::Checked) {
    DeleteAllUnits();
    return kGenerateEveryBlock;
  }
  if (platform::ItemCheck(dialog, kDeleteSelectedBlocksUnits) == platform::CheckState::Checked) {
    DeleteUnitsOfSelectedBlocks();
    return kGenerateEveryBlock;
  }
  return kGenerateBlocksWithoutUnits;
}

std::intptr_t GeneraUnidadesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnOpen(m.window, static_cast<int>(m.createParam)); return 0;
    case platform::Msg::Command:
      // Figures in this id range hand the focus straight on to the cancel button, so the caret
      // does not stay in them.
      if (m.commandId >= kSelectedBlocks && m.commandId <= kUnitsOfSelectedBlocks && m.notifyCode == platform::notify::kEditSetFocus) {
        platform::GiveFocus(platform::DialogItem(m.window, kCancelChoice));
      } else if (m.commandId == kSaveAs) {
        // Saving leaves the dialog open, so the data can be stored before units are deleted or
        // generated.
        files::ChooseDataFile(m.window, files::kKindTimetable, kSaveAsMode);
      } else if (m.commandId == services::kHelpCommand) {
        services::ShowContextHelp(m.window);
      } else if (m.commandId == kCancelChoice) {
        platform::EndDialog(m.window, -1);
      } else if (m.commandId == kAcceptChoice) {
        platform::EndDialog(m.window, Accept(m.window));
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunGeneraUnidades(int preselected) {
  const int answer = services::RunDialogInModalLevel("GeneraUnidades", services::ShellState().workWindow,
                                                     GeneraUnidadesDlgProc, preselected);
  // Any result other than the two known answers, such as a dialog that could not be run, is
  // treated as a cancel.
  return answer == kGenerateEveryBlock || answer == kGenerateBlocksWithoutUnits ? answer : -1;
}

void GenerateBlocksInTurn(int answer, const std::vector<int>& blocks) {
  const services::WaitCursor wait;
  for (int block : blocks) {
    // Tested just before each block's turn, so it sees the units as they are then and not as they
    // were when the list was made.
    if (answer == kGenerateBlocksWithoutUnits && model::BlockHasGeneratedUnits(block) != 0) continue;
    if (model::GenerateBlockUnits(block) != model::kGenerationDone) return;
  }
}

int GenerateAllBlockUnits() {
  // The active state is the blocks' only while their window is open; after
  // another work window it holds that window's criteria, which must not be
  // parked as the blocks'.
  if (BlocksWindowHandle() != platform::kNoWindow) ParkBlockSelectionState();
  ResetBlockListCursor();
  int result = kGenerationCancelled;
  // The steps run in this order and the first failure skips the rest, leaving the cancelled
  // result. The selection has to be rebuilt before the dialog opens because its figures are taken
  // from it.
  if (model::BuildBlockOffsets() != nullptr && model::CheckBlockRecords(1) == 0 && RebuildBlockSelection() != nullptr) {
    const int answer = RunGeneraUnidades(0);
    if (answer >= 0) {
      // Read after the dialog on purpose. With 120 units kept this is 120 and the first new unit
      // is 121; if all were deleted it is 0 and the first new one is 1.
      result = model::UnitCount();
      std::vector<int> blocks;
      for (int block = 1; block <= model::BlockCount(); ++block) blocks.push_back(block);
      GenerateBlocksInTurn(answer, blocks);
    }
  }
  // Reached on success, on cancel and after a failed check alike, so the session list is released
  // each time.
  model::FreeBlockSessionList();
  return result;
}

}  // namespace blocks
