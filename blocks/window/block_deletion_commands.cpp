// Blocks deleted and things taken out of the selected blocks: the cursor's
// block, every listed block, every incompatibility of the listed blocks, the
// chosen groups, the chosen classes and the chosen fictitious elements. Each takes one undo snapshot and
// ends telling how many of the blocks it deleted or changed have generated
// units.
#include <array>
#include <functional>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/element_choice.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kStrDeleteCursorBlock = 17800;     // "¿Borrar el bloque del cursor?"
constexpr int kStrDeleteListedBlocks = 17801;    // "¿Borrar todos los bloques seleccionados?"
constexpr int kStrDeleteIncompatibilities = 351;  // "¿Borrar todas las incompatibilidades?"
constexpr int kStrGroupsToDelete = 509;           // "Elija grupos para borrar"
constexpr int kStrDeleteRunsOfGroups = 327;       // "¿Borrar asignatura-profesor-aula que sólo afectan a cada grupo?"
constexpr int kUndoDeleteBlock = 100;
constexpr int kUndoDeleteListedBlocks = 101;
constexpr int kUndoDeleteGroups = 102;
constexpr int kUndoDeleteClasses = 103;
constexpr int kUndoDeleteIncompatibilities = 151;
constexpr int kUndoDeleteFictitious = 109;

// The count of a removal told and the list rebuilt.
void FinishRemoval(int withUnits) {
  ReportChangedBlocksWithUnits(withUnits, kStrDeletedBlocksWithUnits);
  RefreshBlockList();
}

void StartRemoval(int undoAction, int block) {
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(undoAction, block);
}

bool IsChosenGroup(int group) {
  return group >= 0 && group < model::kElementMarkArraySize && (model::ElementMarkArray()[group] & ui::kMarkChosen) != 0;
}

}  // namespace

void DeleteCursorBlockCommand(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  if (services::AskYesNoById(kStrDeleteCursorBlock, services::kStyleQuestion) != platform::kAnswerYes) return;
  StartRemoval(kUndoDeleteBlock, block);
  FinishRemoval(DeleteBlocks({block}));
}

void DeleteListedBlocksCommand(int) {
  const std::vector<int> listed = ListedBlocks(kListKindBlocks);
  if (listed.empty() || services::AskTwiceById(kStrDeleteListedBlocks) != platform::kAnswerYes) return;
  StartRemoval(kUndoDeleteListedBlocks, 0);
  FinishRemoval(DeleteBlocks(listed));
}

// Each incompatibility of a listed block leaves both of its blocks.
void DeleteListedIncompatibilitiesCommand(int) {
  const std::vector<int> listed = ListedBlocks(kListKindBlocks);
  if (listed.empty() || services::AskTwiceById(kStrDeleteIncompatibilities) != platform::kAnswerYes) return;
  StartRemoval(kUndoDeleteIncompatibilities, 0);
  {
    BlockChangeScope scope;
    for (int block : listed) {
      for (int other : model::IncompatibleBlocksOf(block)) {
        model::RemoveIncompatibleBlocks(block, other);
        scope.Changed(block);
        scope.Changed(other);
      }
    }
  }
  RefreshBlockList();
}

void DeleteGroupsFromListedBlocksCommand(int) {
  services::ShellState().dialogPurposeCode = 0;
  if (!SomeElementsChosen(ui::RunHazSelImpresion(BlocksWindow().window, services::LoadResString(kStrGroupsToDelete), ui::kOfferAll,
                                                  model::kGroups))) {
    return;
  }
  const int answer = services::AskYesNoCancelById(kStrDeleteRunsOfGroups, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  StartRemoval(kUndoDeleteGroups, 0);
  FinishRemoval(RemoveGroupsFromSelectedBlocks(IsChosenGroup, answer == platform::kAnswerYes));
}

void DeleteChosenClassesFromListedBlocksCommand(int) {
  if (ui::RunElijaAPABorrar(BlocksWindow().window) < 0) return;
  StartRemoval(kUndoDeleteClasses, 0);
  FinishRemoval(RemoveEntriesFromSelectedBlocks(ui::ChosenForDeletion()));
}

void DeleteFictitiousFromListedBlocksCommand(int) {
  if (!HasBlockCursor() || ui::RunElijaFicticios(BlocksWindow().window) <= 0) return;
  StartRemoval(kUndoDeleteFictitious, 0);
  FinishRemoval(RemoveFictitiousFromSelectedBlocks());
}

}  // namespace blocks
